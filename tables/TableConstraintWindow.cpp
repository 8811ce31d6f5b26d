#include "tables/TableConstraintWindow.h"

#include "objects/PropertyForm.h"
#include "objects/TfmDDL.h"
#include "shell/Dialogs.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "tables/TableObjectPageParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

namespace {

constexpr int kConstraintWindowsWidth = 1180;
constexpr int kConstraintWindowsHeight = 700;

QString constraintWindowTitle(const QString& schema, const QString& name) {
    return QStringLiteral("Table: ") + schema + QLatin1Char('.') + name;
}

} // namespace

TableConstraintFrame::TableConstraintFrame(const DdlHost& host, const QString& objectName,
                                           const QString& caption, QWidget* parent)
    : QDialog(parent), host_(host) {
    SetUpPropertyWindow(this, objectName, caption, kConstraintWindowsWidth,
                        kConstraintWindowsHeight);
    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = PropertyLabel("txtTableSpaceName", this);
    AddPropertyTitleStrip(layout, txtTableSpaceName);

    btnProperties = PropertyButton("btnProperties", "Refresh", this);
    btnContraintProperties = PropertyButton("btnContraintProperties", "Properties", this);
    btnGetDDL = PropertyButton("btnGetDDL", "DDL", this);
    btnCopy = PropertyButton("btnCopy", "Copy Result", this);
    txtInfoCopied = PropertyLabel("txtInfoCopied", this);
    // Room for the note, so that nothing moves when it appears.
    txtInfoCopied->setMinimumWidth(
        txtInfoCopied->fontMetrics().horizontalAdvance(kTableObjectCopiedText) + 8);
    SearchTBSPName = new QLineEdit(this);
    SearchTBSPName->setObjectName(QStringLiteral("SearchTBSPName"));
    SearchTBSPName->setClearButtonEnabled(true);
    auto* bar = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{btnProperties, btnContraintProperties,
                                                           btnGetDDL, btnCopy, txtInfoCopied})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    bar->addWidget(SearchTBSPName);
    layout->addLayout(bar);
}

TableConstraintFrame::~TableConstraintFrame() = default;

void TableConstraintFrame::placeGrid(GridView* grid) {
    grid_ = grid;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(grid->countLabel());
    layout->addWidget(grid, 1);
    grid->bindRowActions({btnContraintProperties});
    connect(grid, &GridView::refreshed, this, &TableConstraintFrame::enableButtons);
    enableButtons();
    // The layout shrinks the window to its hint: the grid wants the whole width.
    FitWindowOnScreen(this, QSize(kConstraintWindowsWidth, kConstraintWindowsHeight), true);
}

void TableConstraintFrame::enableButtons() {
    const bool rows = grid_->model()->rowCount() > 0;
    btnCopy->setEnabled(rows);
    btnGetDDL->setEnabled(rows);
}

void TableConstraintFrame::copied(const QStringList& lines) {
    CopyLinesToClipboard(lines);
    txtInfoCopied->setText(kTableObjectCopiedText);
}

void TableConstraintFrame::btnGetDDLClick() {
    TfmDDL window(connection(), this);
    window.textTablespacename->setText(constraintWindowTitle(fmTabSchema, fmTabName));
    window.thisTableSchema = fmTabSchema;
    window.thisTableName = fmTabName;
    {
        HourglassGuard hourglass;
        window.DisplayDDL(QStringLiteral("TABLE"), fmTabSchema, fmTabName,
                          QStringLiteral("ShowConstraints"),
                          host_.cplFormat ? host_.cplFormat() : true);
    }
    Dialogs().exec(&window);
}

void ShowTableConstraintWindow(TableConstraintFrame& window, const DdlHost& host,
                               const TTable& table) {
    RunHandler(host.owner, [&] {
        const QString schema = table.TABSCHEMA;
        const QString name = table.TABNAME;
        {
            HourglassGuard hourglass;
            window.GetRuning(schema, name);
        }
        window.txtTableSpaceName->setText(constraintWindowTitle(schema, name));
        Dialogs().exec(&window);
    });
}
