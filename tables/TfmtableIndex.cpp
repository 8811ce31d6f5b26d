#include "tables/TfmtableIndex.h"

#include "model/TableRows.h"
#include "objects/DdlBuilders.h"
#include "objects/DdlLaunchers.h"
#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "tables/TableIndexReaders.h"
#include "tables/TableObjectPageParts.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using TI = TTableIndex;

constexpr int kTableIndexWindowWidth = 1560;
constexpr int kTableIndexWindowHeight = 720;

std::vector<Column<TI>> tableIndexColumns() {
    return {
        CountColumn<TI>("indid", "Ind. ID", "indId", &TI::IID, 55),
        TextColumn<TI>("indschema", "Ind. Shema", "indschema", &TI::INDXSCHEMA, 90),
        TextColumn<TI>("indname", "Ind. Name", "indname", &TI::INDXNAME, 180),
        TextColumn<TI>("indcolumns", "Ind. Columns", "indcolumns", &TI::COLUMNNAMES, 190),
        // Read as a whole number.
        NumberColumn<TI>(
            "pageSaved", "% Saved", "saved", CellKind::Number,
            [](const TI& r) { return r.PERCENTAGEPAGESAVED; }, 65),
        DateTimeColumn<TI>("lastUse", "Last Use", "lasuse", &TI::LASTUSED, 155),
        ImageColumn<TI>(
            "uniquerule", "Unique Rule", "uniquerule",
            [](const TI& r) { return UniqueRuleImage(r.UNIQUERULE); }, 80),
        CountColumn<TI>("pctfree", "PCTFREE", "pctfree", &TI::PCTFREE, 65),
        CountColumn<TI>("colcount", "Col Count", "colcount", &TI::COLCOUNT, 70),
        TextColumn<TI>("type", "Type", "indType", &TI::INDEXTYPE, 50),
        DateTimeColumn<TI>("lastStats", "Last Stats", "lastStat", &TI::STATSTIME, 155),
        TextColumn<TI>(
            "clusterFactor", "Cl. factor", "clusterfactor",
            [](const TI& r) { return FormatGeneral(r.CLUSTERFACTOR); }, 80),
        CountColumn<TI>("clusterRadio", "Cl. Ratio", "clusterratio", &TI::CLUSTERRATIO, 65),
        TextColumn<TI>("compressed", "Compress", "compress", &TI::COMPRESSION, 65),
        CountColumn<TI>("user", "User", "userdefined", &TI::USER_DEFINED, 45),
        CountColumn<TI>("system", "Sys Requiered", "systemreq", &TI::SYSTEM_REQUIRED, 95),
    };
}

std::vector<SortField<TI>> tableIndexSortFields() {
    return {SortByNumber<TI>("indId", &TI::IID),
            SortByText<TI>("indschema", &TI::INDXSCHEMA),
            SortByText<TI>("indname", &TI::INDXNAME),
            SortByText<TI>("indcolumns", &TI::COLUMNNAMES),
            SortByNumber<TI>("saved", &TI::PERCENTAGEPAGESAVED),
            SortByDateTime<TI>("lasuse", &TI::LASTUSED),
            SortByText<TI>("uniquerule", &TI::UNIQUERULE),
            SortByNumber<TI>("pctfree", &TI::PCTFREE),
            SortByNumber<TI>("colcount", &TI::COLCOUNT),
            SortByText<TI>("indType", &TI::INDEXTYPE),
            SortByDateTime<TI>("lastStat", &TI::STATSTIME),
            SortByNumber<TI>("clusterfactor", &TI::CLUSTERFACTOR),
            SortByNumber<TI>("clusterratio", &TI::CLUSTERRATIO),
            SortByText<TI>("compress", &TI::COMPRESSION),
            SortByNumber<TI>("userdefined", &TI::USER_DEFINED),
            SortByNumber<TI>("systemreq", &TI::SYSTEM_REQUIRED)};
}

} // namespace

TfmtableIndex::TfmtableIndex(db::Connection& connection, std::function<bool()> cplFormat,
                             QWidget* parent)
    : QDialog(parent), connection_(connection), cplFormat_(std::move(cplFormat)) {
    SetUpPropertyWindow(this, QStringLiteral("TfmtableIndex"), QStringLiteral("Table Indexes"),
                        kTableIndexWindowWidth, kTableIndexWindowHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    AddPropertyTitleStrip(layout, textTablespacename);

    GridSetup<TI> setup;
    setup.names =
        GridNames{QStringLiteral("TableIndexGrig"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = tableIndexColumns();
    setup.sortFields = tableIndexSortFields();
    TableIndexGrig = new Grid<TI>(std::move(setup), this);
    TableIndexGrig->setLoader(
        [this](const QString&) { return GetTableIndexList(connection_, TabSchema, TabName); });
    TableIndexGrig->setCellToolTip(QStringLiteral("uniquerule"),
                                   [](const TI& r) { return r.UNIQUERULE; });
    layout->addWidget(TableIndexGrig->countLabel());
    layout->addWidget(TableIndexGrig, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setMinimumHeight(180);
    layout->addWidget(Memo1);

    auto* buttons = new QHBoxLayout;
    Button4 = PropertyButton("Button4", "Show DDL", this);
    btnCopy = PropertyButton("btnCopy", "Copy DDL", this);
    btnCancel = PropertyButton("btnCancel", "Close", this);
    buttons->addWidget(Button4);
    buttons->addWidget(btnCopy);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TfmtableIndex::Button4Click));
    connect(btnCopy, &QPushButton::clicked, this, Guarded(this, &TfmtableIndex::btnCopyClick));
    ConnectCloseButton(this, btnCancel);
    // The layout above shrinks the window to its hint: every column wants the full width.
    FitWindowOnScreen(this, QSize(kTableIndexWindowWidth, kTableIndexWindowHeight), true);
}

TfmtableIndex::~TfmtableIndex() = default;

void TfmtableIndex::ColumGrigInitalize() {
    textTablespacename->setText(QStringLiteral("Table: ") + TabSchema + QLatin1Char('.') + TabName);
    TableIndexGrig->load();
}

void TfmtableIndex::btnRefreshGridClick() {
    TableIndexGrig->refresh();
}

// Both getters take the names as stored: an upper-cased name would miss a lower-case table.
// Lines already written stay when the second getter fails.
void TfmtableIndex::Button4Click() {
    Memo1->clear();
    ddlLines_.clear();
    HourglassGuard hourglass;
    const bool cpl = cplFormat_ ? cplFormat_() : true;
    showDdlLines(GetTableIndexDDL(connection_, TabSchema, TabName, cpl));
    showDdlLines(GetTableConstraintDDL(connection_, TabSchema, TabName, cpl));
}

void TfmtableIndex::showDdlLines(const QStringList& lines) {
    for (const QString& line : lines)
        Memo1->appendPlainText(line);
    ddlLines_ += lines;
}

// The lines as built: the memo shows a no-break space as a blank and CR, CR LF, U+2028 and
// U+2029 as line breaks.
void TfmtableIndex::btnCopyClick() {
    Memo1->selectAll();
    QGuiApplication::clipboard()->setText(ddlLines_.join(QLatin1Char('\n')));
}

void ShowTableIndexes(const DdlHost& host, const TTable& table) {
    if (!host.connection)
        return;
    TfmtableIndex window(*host.connection, host.cplFormat, host.owner);
    bool read = false;
    RunHandler(host.owner, [&] {
        HourglassGuard hourglass;
        window.TabSchema = table.TABSCHEMA;
        window.TabName = table.TABNAME;
        window.ColumGrigInitalize();
        window.btnRefreshGridClick();
        read = true;
    });
    if (read)
        Dialogs().exec(&window);
}
