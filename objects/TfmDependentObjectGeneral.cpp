#include "objects/TfmDependentObjectGeneral.h"

#include "objects/DependentObjectRows.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "shell/grid/GridView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

void depRepaint() {
    RepaintNow();
}

const QString kDepShowAll = QStringLiteral("ShowAll");
const QString kDepMultipleSelection = QStringLiteral("Multiple Selection");

} // namespace

TfmDependentObjectGeneral::TfmDependentObjectGeneral(db::Connection& connection,
                                                     DependentDdlWindowFactory ddlWindows,
                                                     QWidget* parent)
    : QDialog(parent), connection_(connection), ddlWindows_(std::move(ddlWindows)) {
    if (!ddlWindows_)
        ddlWindows_ = [this](QWidget* owner) {
            return OpenDdlWindowForDependents(owner, connection_);
        };
    setObjectName(QStringLiteral("TfmDependentObjectGeneral"));
    setWindowTitle(QStringLiteral("Dependent Objects"));
    setModal(true);
    setSizeGripEnabled(true);
    FitWindowOnScreen(this, QSize(945, 756));

    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = new QLabel(QStringLiteral("Something is wrong"), this);
    txtTableSpaceName->setObjectName(QStringLiteral("txtTableSpaceName"));
    QFont titleFont = txtTableSpaceName->font();
    titleFont.setBold(true);
    txtTableSpaceName->setFont(titleFont);
    layout->addWidget(txtTableSpaceName);

    searchRow_ = new QWidget(this);
    searchRow_->setObjectName(QStringLiteral("RectangleSearch"));
    auto* search = new QHBoxLayout(searchRow_);
    search->setContentsMargins(0, 0, 0, 0);
    edtObjectSchema = new QLineEdit(searchRow_);
    edtObjectSchema->setObjectName(QStringLiteral("edtObjectSchema"));
    edtObjectSchema->setClearButtonEnabled(true);
    edtObjectSchema->setPlaceholderText(QStringLiteral("schema.name"));
    search->addWidget(edtObjectSchema, 1);
    search->addStretch();
    layout->addWidget(searchRow_);

    // The grid and, over it, the "No Object Found" text share one cell.
    gridArea_ = new QGridLayout;
    gridArea_->setContentsMargins(0, 0, 0, 0);
    txtInfroNothingFound = new QLabel(QStringLiteral("No Object Found"), this);
    txtInfroNothingFound->setObjectName(QStringLiteral("txtInfroNothingFound"));
    txtInfroNothingFound->setAlignment(Qt::AlignCenter);
    QFont faint = txtInfroNothingFound->font();
    faint.setPointSize(faint.pointSize() * 2);
    txtInfroNothingFound->setFont(faint);
    txtInfroNothingFound->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    txtInfroNothingFound->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtInfroNothingFound->hide();
    gridArea_->addWidget(txtInfroNothingFound, 0, 0);
    layout->addLayout(gridArea_, 1);

    RectangleResult = new QWidget(this);
    RectangleResult->setObjectName(QStringLiteral("RectangleResult"));
    auto* result = new QHBoxLayout(RectangleResult);
    result->setContentsMargins(0, 0, 0, 0);
    result->addWidget(new QLabel(QStringLiteral("Result"), RectangleResult));
    btnCopy = new QPushButton(QStringLiteral("Copy Result"), RectangleResult);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setEnabled(false);
    btnMultipleDDL = new QPushButton(QStringLiteral(" DDL"), RectangleResult);
    btnMultipleDDL->setObjectName(QStringLiteral("btnMultipleDDL"));
    btnMultipleDDL->setEnabled(false);
    result->addWidget(btnCopy);
    result->addWidget(btnMultipleDDL);
    txtInfoCopied = new QLabel(RectangleResult);
    txtInfoCopied->setObjectName(QStringLiteral("txtInfoCopied"));
    result->addWidget(txtInfoCopied, 1);
    textWait = new QLabel(QStringLiteral("wait ...."), RectangleResult);
    textWait->setObjectName(QStringLiteral("textWait"));
    textWait->hide();
    result->addWidget(textWait);
    layout->addWidget(RectangleResult);

    // Escape closes the window through this hidden cancel button.
    btnCLose = new QPushButton(QStringLiteral("Close"), this);
    btnCLose->setObjectName(QStringLiteral("btnCLose"));
    btnCLose->hide();
    connect(btnCLose, &QPushButton::clicked, this, &QDialog::reject);

    PopupObjectDDL = new QMenu(this);
    PopupObjectDDL->setObjectName(QStringLiteral("PopupObjectDDL"));
    QAction* selected = PopupObjectDDL->addAction(QStringLiteral("Selected Record"));
    PopupObjectDDL->addSeparator();
    QAction* marked = PopupObjectDDL->addAction(QStringLiteral("Marked Multiple Records"));
    connect(selected, &QAction::triggered, this,
            Guarded(this, &TfmDependentObjectGeneral::ShowDDL4SelectedObject));
    connect(marked, &QAction::triggered, this,
            Guarded(this, &TfmDependentObjectGeneral::ShowDDL4MarkedObjects));

    connect(btnCopy, &QPushButton::clicked, this,
            Guarded(this, &TfmDependentObjectGeneral::btnCopyClick));
    connect(btnMultipleDDL, &QPushButton::clicked, this,
            Guarded(this, &TfmDependentObjectGeneral::btnMultipleDDLClick));
    connect(edtObjectSchema, &QLineEdit::textChanged, this, [this](const QString& text) {
        RunHandler(this, [&] {
            if (rows_ && !rows_->isEmpty())
                rows_->filter(text);
        });
    });
}

TfmDependentObjectGeneral::~TfmDependentObjectGeneral() = default;

void TfmDependentObjectGeneral::InitializeDependancy(const QString& anObjectSchema,
                                                     const QString& anObjectName,
                                                     const QString& anObjectType,
                                                     const QString& anObjectOwner) {
    ObjectSchema = anObjectSchema;
    objectName_ = anObjectName;
    ObjectType = anObjectType;
    ObjectOwner = anObjectOwner;
    const DependentModeInfo* info = FindDependentMode(anObjectType);
    if (!info)
        throw std::invalid_argument("unknown dependent-objects mode");
    rows_.reset();
    rows_ = ReadDependentRows(*info, connection_, anObjectSchema, anObjectName, anObjectOwner, this,
                              PackageVersion);
    gridArea_->addWidget(rows_->widget(), 0, 0);
    txtInfroNothingFound->raise();
    qobject_cast<QHBoxLayout*>(searchRow_->layout())->insertWidget(0, rows_->countText());
    // Room for the longest count text, so the search edit never moves.
    rows_->countText()->setMinimumWidth(rows_->countText()->fontMetrics().horizontalAdvance(
        QStringLiteral("9,999,999 Records Found")));
    rows_->countText()->clear();
    rows_->table()->horizontalHeader()->setEnabled(false);
    ddlModes_ = info->hasMarks();

    switch (info->title) {
    case DependentTitle::SchemaAndName:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectSchema +
                                   QLatin1Char('.') + anObjectName);
        break;
    case DependentTitle::Owner:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectOwner);
        break;
    case DependentTitle::Schema:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectSchema);
        break;
    case DependentTitle::Name:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectName);
        break;
    }
    if (info->layout == DependentLayout::Workload) {
        edtObjectSchema->hide();
        RectangleResult->hide();
    }

    if (rows_->isEmpty()) {
        txtInfroNothingFound->show();
        return;
    }
    // Each refresh (filter, mark-all) and each mark sets the buttons and the flag.
    connect(rows_->widget(), &GridView::refreshed, this,
            &TfmDependentObjectGeneral::FillObjectGrid);
    connect(rows_->widget(), &GridView::markChanged, this,
            &TfmDependentObjectGeneral::FillObjectGrid);
    rows_->filter(QString());
    // Columns widen to their values (date-times, long names), never below the layout's.
    QTableView* table = rows_->table();
    const QAbstractItemView* view = table; // the size hint is public there
    for (int column = 0; column < table->model()->columnCount(); ++column)
        table->setColumnWidth(
            column, std::max(table->columnWidth(column), view->sizeHintForColumn(column)));
}

void TfmDependentObjectGeneral::FillObjectGrid() {
    if (!rows_)
        return;
    const bool shown = rows_->displayCount() > 0;
    btnCopy->setEnabled(shown);
    btnMultipleDDL->setEnabled(shown && ddlModes_);
    if (ddlModes_)
        someObjectsAreMarked = rows_->anyMarked();
    rows_->table()->horizontalHeader()->setEnabled(shown);
}

void TfmDependentObjectGeneral::btnCopyClick() {
    if (!rows_)
        return;
    QStringList lines;
    lines << (ObjectType == dependent_mode::OwnershipByOwner
                  ? QStringLiteral("List of Objects ") + ObjectOwner + QStringLiteral(" owns:")
                  : QStringLiteral("List of Objects ") + txtTableSpaceName->text() +
                        QStringLiteral(" depends on:"));
    lines << QStringLiteral("Object Schema\tObject Name\tObject Type\tModule Name");
    lines << rows_->copyLines();
    CopyLinesToClipboard(lines);
    txtInfoCopied->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void TfmDependentObjectGeneral::btnMultipleDDLClick() {
    if (someObjectsAreMarked) {
        PopupObjectDDL->popup(btnMultipleDDL->mapToGlobal(QPoint(0, btnMultipleDDL->height())));
        return;
    }
    ShowDDL4SelectedObject();
}

QString TfmDependentObjectGeneral::titleFor(const QString& schema, const QString& name) const {
    return schema + QLatin1Char('.') + name;
}

// Names come from catalog rows and go to the DDL window as stored, only trimmed.
void TfmDependentObjectGeneral::runDdl(DependentDdlWindow& ddl, const DependentDdlObject& object) {
    const DependentDdlKind kind = DependentDdlKindOf(object.typeCode);
    switch (kind.action) {
    case DependentDdlKind::Skip:
        return;
    case DependentDdlKind::Routine:
        ddl.DisplayRoutineDDl(QStringLiteral("PROCEDURE"), object.name, object.schema, QString());
        return;
    case DependentDdlKind::Sequence:
        ddl.DisplaySequenceDDl(kind.typeWord, object.schema, object.name);
        return;
    case DependentDdlKind::Object:
        ddl.DisplayDDL(kind.typeWord, object.schema, object.name, kDepShowAll,
                       App().preferences.usedb2clpsyntax);
        return;
    }
}

namespace {
// The wait text and the hourglass for the life of a DDL run, gone also when it fails.
class DepWaitText {
public:
    explicit DepWaitText(QLabel* text) : text_(text) {
        text_->setText(QStringLiteral("wait ..."));
        text_->show();
        depRepaint();
    }
    ~DepWaitText() { text_->hide(); }
    DepWaitText(const DepWaitText&) = delete;
    DepWaitText& operator=(const DepWaitText&) = delete;

private:
    QLabel* text_;
    HourglassGuard hourglass_;
};
} // namespace

void TfmDependentObjectGeneral::ShowDDL4SelectedObject() {
    if (!rows_)
        return;
    const std::optional<DependentDdlObject> object = rows_->selectedObject();
    if (!object)
        return;
    DepWaitText wait(textWait);
    std::unique_ptr<DependentDdlWindow> ddl = ddlWindows_(this);
    if (!ddl)
        return;
    ddl->setTitle(kDepMultipleSelection);
    ddl->setTitle(DependentDdlKindOf(object->typeCode).typeWord + QStringLiteral(": ") +
                  titleFor(object->schema, object->name));
    runDdl(*ddl, *object);
    depRepaint();
    Dialogs().exec(ddl->window());
}

void TfmDependentObjectGeneral::ShowDDL4MarkedObjects() {
    if (!rows_)
        return;
    const std::vector<DependentDdlObject> marked = rows_->markedObjects();
    if (marked.empty()) {
        ShowDDL4SelectedObject();
        return;
    }
    DepWaitText wait(textWait);
    std::unique_ptr<DependentDdlWindow> ddl = ddlWindows_(this);
    if (!ddl)
        return;
    ddl->setTitle(kDepMultipleSelection);
    const QString count = QString::number(marked.size());
    int done = 0;
    for (const DependentDdlObject& object : marked) {
        textWait->setText(QStringLiteral("wait ... Processing ") + QString::number(++done) +
                          QStringLiteral(" of ") + count);
        depRepaint();
        runDdl(*ddl, object);
    }
    depRepaint();
    Dialogs().exec(ddl->window());
}

void ShowDependentObjects(QWidget* owner, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& mode, const QString& objectOwner) {
    TfmDependentObjectGeneral window(connection, {}, owner);
    window.InitializeDependancy(schema, name, mode, objectOwner);
    Dialogs().exec(&window);
}

void ShowPackageDependents(QWidget* owner, db::Connection& connection, const QString& schema,
                           const QString& name, const QString& version) {
    TfmDependentObjectGeneral window(connection, {}, owner);
    window.PackageVersion = version;
    window.InitializeDependancy(schema, name, dependent_mode::Package, QString());
    Dialogs().exec(&window);
}

void ShowWorkloadConnAttributes(QWidget* owner, db::Connection& connection, int workloadId,
                                const QString& workloadName) {
    ShowDependentObjects(owner, connection, QString::number(workloadId), workloadName,
                         dependent_mode::WorkloadConnAttributes);
}
