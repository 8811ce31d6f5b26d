#include "objects/ProceduresPage.h"

#include "objects/DdlLaunchers.h"
#include "objects/ObjectSearch.h"
#include "objects/RoutineCommands.h"
#include "objects/RoutineReaders.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmProcedureProperties.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/StatementRoad.h"
#include "shell/grid/GridReselect.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace {

using P = TProcedure;

// A column of texts the reader decodes, wide enough for each of them.
Column<P> decoded(Column<P> column, const char* alias) {
    return ShowingWhole(std::move(column), objsql::DecodedTexts(ProcedureDecodings(), alias));
}

std::vector<Column<P>> procColumns() {
    return {
        CheckColumn<P>(QStringLiteral("checkcolumnProcedures"), 40),
        TextColumn<P>("procedureSchema", "Proc Schema", "procSchema", &P::PROCSCHEMA, 100),
        TextColumn<P>("procedureName", "Proc Name", "procName", &P::PROCNAME, 310),
        ImageColumn<P>(
            "procedureValid", "Status", "procValid",
            [](const P& r) { return RoutineStatusImage(r.VALID); }, 90),
        TextColumn<P>("procedurespecificname", "Specific Name", "procSpecificName",
                      &P::SPECIFICNAME, 350),
        CountColumn<P>("procedureParamCount", "Params", "procParams", &P::PARM_COUNT, 44),
        TextColumn<P>("procedureDefiner", "Definer", "procDefiner", &P::DEFINER, 77),
        DateTimeColumn<P>("procedureCreateTime", "Created Time", "procCreateTime", &P::CREATE_TIME,
                          130),
        TextColumn<P>("procedureLanguage", "Language", "procLanguage", &P::LANGUAGE, 57),
        decoded(TextColumn<P>("procedureContainSql", "Contain SQL", "procContainSQL",
                              &P::CONTAINS_SQL, 81),
                "CONTAINS_SQL"),
        decoded(TextColumn<P>("procedureprogramtype", "Program Type", "procProgramType",
                              &P::PROGRAM_TYPE, 87),
                "PROGRAM_TYPE"),
        CountColumn<P>("procedureresultset", "Result Set", "procResultSet", &P::RESULT_SETS, 77),
    };
}

std::vector<SortField<P>> procSortFields() {
    return {SortByText<P>("procSchema", &P::PROCSCHEMA),
            SortByText<P>("procName", &P::PROCNAME),
            SortByText<P>("procValid", &P::VALID),
            SortByText<P>("procSpecificName", &P::SPECIFICNAME),
            SortByText<P>("procDefiner", &P::DEFINER),
            SortByNumber<P>("procParams", &P::PARM_COUNT),
            SortByDateTime<P>("procCreateTime", &P::CREATE_TIME),
            SortByText<P>("procLanguage", &P::LANGUAGE),
            SortByText<P>("procContainSQL", &P::CONTAINS_SQL),
            SortByText<P>("procProgramType", &P::PROGRAM_TYPE),
            SortByNumber<P>("procResultSet", &P::RESULT_SETS)};
}

std::vector<CopyColumn<P>> procCopyColumns() {
    auto text = [](const char* header, QString P::*field) {
        return CopyColumn<P>{QString::fromLatin1(header), [field](const P& r) { return r.*field; }};
    };
    auto number = [](const char* header, int P::*field) {
        return CopyColumn<P>{QString::fromLatin1(header),
                             [field](const P& r) { return QString::number(r.*field); }};
    };
    return {
        text("Proc. Schema", &P::PROCSCHEMA),
        text("Proc Name", &P::PROCNAME),
        text("Status", &P::VALID),
        text("Specific Name", &P::SPECIFICNAME),
        text("Definer", &P::DEFINER),
        number("params", &P::PARM_COUNT),
        {QStringLiteral("Create Time"), [](const P& r) { return FormatDateTime(r.CREATE_TIME); }},
        text("Language", &P::LANGUAGE),
        text("Contains SQL", &P::CONTAINS_SQL),
        text("Program Type", &P::PROGRAM_TYPE),
        number("Result Set", &P::RESULT_SETS)};
}

struct ProcLauncher {
    const char* name;
    void (ProceduresPage::*run)();
};
const ProcLauncher kProcLaunchers[] = {
    {"RebindOneProcedure", &ProceduresPage::RebindOneProcedure},
    {"RebindMultipleProcedures", &ProceduresPage::RebindMultipleProcedures},
    {"RevalidateOneProcedure", &ProceduresPage::RevalidateOneProcedure},
    {"RevalidateMultipleProcedures", &ProceduresPage::RevalidateMultipleProcedures},
};

} // namespace

DisplayList<P> FilterProcedureList(const RowList<P>& loaded, const QString& schema,
                                   const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &P::PROCSCHEMA,
                                  {&P::PROCNAME, &P::SPECIFICNAME});
}

ProceduresPage::ProceduresPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), resources2_(host_.resources2) {
    setObjectName(QStringLiteral("ProceduresPage"));
    SearchStoreProcbyName = ObjectPageSearchEdit("SearchStoreProcbyName", this);
    ButtonGetProcedures = ObjectPageButton("ButtonGetProcedures", "Refresh", this);
    btnStroeProcedureDDL = ObjectPageButton("btnStroeProcedureDDL", "DDL", this);
    BtnCopyProcedureGrid = ObjectPageButton("BtnCopyProcedureGrid", "Copy Result", this);
    txtInfoStoreProcedureGridCopied = ObjectPageLabel("txtInfoStoreProcedureGridCopied", this);
    btnProcedureAuthorization =
        ObjectPageButton("btnProcedureAuthorization", "Authorization", this);
    btnRevalidateProcedure = ObjectPageButton("btnRevalidateProcedure", "Revalidate", this);
    btnRebinddProcedure = ObjectPageButton("btnRebinddProcedure", "Rebind", this);
    btnStoreProcProperties = ObjectPageButton("btnStoreProcProperties", "More", this);
    btnProcedureDepndant = ObjectPageButton("btnProcedureDepndant", "Dependents", this);
    buildGrid();
    LayOutObjectPage(this,
                     {SearchStoreProcbyName, ButtonGetProcedures, btnStroeProcedureDDL,
                      BtnCopyProcedureGrid, btnProcedureAuthorization, btnRevalidateProcedure,
                      btnRebinddProcedure, btnStoreProcProperties, btnProcedureDepndant,
                      txtInfoStoreProcedureGridCopied},
                     GridProcedures);
    connectHandlers();
    RefreshProceduresGrid();
}

ProceduresPage::~ProceduresPage() {
    for (const ProcLauncher& launcher : kProcLaunchers)
        Launchers().Unregister(QString::fromLatin1(launcher.name));
    for (const char* name : {"DisplayProcedureOneDDl", "DisplayProcedureMultipleDDl"})
        Launchers().Unregister(QString::fromLatin1(name));
}

void ProceduresPage::buildGrid() {
    GridSetup<P> setup;
    setup.names = NamesFor<P>(QStringLiteral("GridProcedures"),
                              QStringLiteral("txtShownCountOfStoreProcFound"));
    setup.columns = procColumns();
    setup.sortFields = procSortFields();
    setup.sortState = host_.sortState;
    GridProcedures = new Grid<P>(std::move(setup), this);
    GridProcedures->setCopyColumns(procCopyColumns());
    GridProcedures->setCellToolTip(QStringLiteral("procedureValid"),
                                   [](const P& r) { return r.VALID.trimmed(); });
    GridProcedures->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetProcedureList(PageConnection(host_), schema, name);
    });
    GridProcedures->setFilter([](const RowList<P>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterProcedureList(loaded, schema, name);
    });
}

void ProceduresPage::connectHandlers() {
    GridProcedures->bindSearchEdit(SearchStoreProcbyName);
    connect(ButtonGetProcedures, &QPushButton::clicked, this,
            Guarded(this, &ProceduresPage::ButtonGetProceduresClick));
    connect(BtnCopyProcedureGrid, &QPushButton::clicked, this,
            Guarded(this, &ProceduresPage::BtnCopyProcedureGridClick));
    connect(btnStoreProcProperties, &QPushButton::clicked, this,
            Guarded(this, &ProceduresPage::btnStoreProcPropertiesClick));
    connect(btnProcedureDepndant, &QPushButton::clicked, this,
            Guarded(this, &ProceduresPage::btnProcedureDepndantClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridProcedures, signal, this, &ProceduresPage::RefreshProceduresGrid);
    GridProcedures->bindRowActions({btnStoreProcProperties, btnProcedureDepndant,
                                    btnStroeProcedureDDL, btnRebinddProcedure,
                                    btnProcedureAuthorization});
    GridProcedures->bindRowAction(
        btnRevalidateProcedure,
        [](const P& row) { return row.VALID.trimmed().toUpper() == QLatin1String("N"); }, true);

    for (const ProcLauncher& launcher : kProcLaunchers)
        Launchers().Register(QString::fromLatin1(launcher.name), [this, run = launcher.run] {
            RunHandler(this, [&] { (this->*run)(); });
        });
    RegisterProcedureDdlLaunchers(Launchers(), PageDdlHost(host_, this),
                                  {[this] { return GridProcedures->selectedDisplayRow(); },
                                   [this] { return GridProcedures->lists().loaded(); }},
                                  txtInfoStoreProcedureGridCopied);
    if (resources2_) {
        auto anyMarked = [this] { return GridProcedures->anyMarked(); };
        resources2_->BindButton(btnStroeProcedureDDL, QStringLiteral("PopupProcedureDLL"),
                                anyMarked);
        resources2_->BindButton(btnProcedureAuthorization,
                                QStringLiteral("PopupProcedureAuthorization"), anyMarked);
        resources2_->BindButton(btnRebinddProcedure, QStringLiteral("PopupProcedureRebind"),
                                anyMarked);
        resources2_->BindButton(btnRevalidateProcedure, QStringLiteral("PopupProcedureRevalidate"),
                                anyMarked);
    } else {
        connect(btnRebinddProcedure, &QPushButton::clicked, this,
                Guarded(this, &ProceduresPage::RebindOneProcedure));
        connect(btnRevalidateProcedure, &QPushButton::clicked, this,
                Guarded(this, &ProceduresPage::RevalidateOneProcedure));
    }
}

void ProceduresPage::ButtonGetProceduresClick() {
    GridProcedures->load();
}

void ProceduresPage::RefreshProceduresGrid() {
    const bool rows = GridProcedures->lists().displayCount() > 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{BtnCopyProcedureGrid, GridProcedures->markAllBox()})
        control->setEnabled(rows);
}

void ProceduresPage::BtnCopyProcedureGridClick() {
    CopyLinesToClipboard(GridProcedures->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtInfoStoreProcedureGridCopied->setText(kGridCopiedText);
}

void ProceduresPage::runOn(const DisplayList<P>& rows, QString (*statement)(const P&)) {
    QStringList statements;
    for (const P* row : rows)
        statements << statement(*row);
    if (statements.isEmpty())
        return;
    ShowOutcome(this, RunRoutineCommands(PageConnection(host_), statements));
    // The statements change the procedures' validity: the grid shows it anew.
    ReloadKeepingChoice(GridProcedures, [](const P& row) {
        return row.PROCSCHEMA + QChar(0x1f) + row.SPECIFICNAME;
    });
}

void ProceduresPage::RebindOneProcedure() {
    if (P* row = GridProcedures->selectedDisplayRow())
        runOn({row}, RebindProcedureSql);
}

void ProceduresPage::RebindMultipleProcedures() {
    runOn(GridProcedures->markedRows(), RebindProcedureSql);
}

void ProceduresPage::RevalidateOneProcedure() {
    if (P* row = GridProcedures->selectedDisplayRow())
        runOn({row}, RevalidateProcedureSql);
}

void ProceduresPage::RevalidateMultipleProcedures() {
    runOn(GridProcedures->markedRows(), RevalidateProcedureSql);
}

void ProceduresPage::btnStoreProcPropertiesClick() {
    if (const P* row = GridProcedures->selectedDisplayRow())
        ShowProcedureProperties(this, PageConnection(host_), *row);
}

void ProceduresPage::btnProcedureDepndantClick() {
    if (const P* row = GridProcedures->selectedDisplayRow())
        ShowDependentObjects(this, PageConnection(host_), row->PROCSCHEMA.trimmed(),
                             row->SPECIFICNAME, dependent_mode::Routine);
}

void ProceduresPage::releaseLists() {
    GridProcedures->freeLists();
    GridProcedures->refresh();
}
