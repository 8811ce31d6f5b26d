#include "objects/FunctionsPage.h"

#include "objects/DdlLaunchers.h"
#include "objects/ObjectSearch.h"
#include "objects/RoutineCommands.h"
#include "objects/RoutineReaders.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmFunctionProperties.h"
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

using F = TFunction;

// A column of texts the reader decodes, wide enough for each of them.
Column<F> decoded(Column<F> column, const char* alias) {
    return ShowingWhole(std::move(column), objsql::DecodedTexts(FunctionDecodings(), alias));
}

std::vector<Column<F>> funcColumns() {
    return {
        CheckColumn<F>(QStringLiteral("checkcolumnFunction"), 40),
        TextColumn<F>("functionSchema", "Func Schema", "funcSchema", &F::FUNCSCHEMA, 100),
        TextColumn<F>("functionName", "Func Name", "funcName", &F::FUNCNAME, 280),
        TextColumn<F>("functionSpecificname", "Specific Name", "funcSpecificName", &F::SPECIFICNAME,
                      250),
        CountColumn<F>("functionParamCount", "Params", "funcParams", &F::PARM_COUNT, 44),
        TextColumn<F>("functionDefiner", "Definer", "funcDefiner", &F::DEFINER, 77),
        DateTimeColumn<F>("functionCreateTime", "Created Time", "funcCreateTime", &F::CREATE_TIME,
                          130),
        TextColumn<F>("functionLanguage", "Language", "funcLanguage", &F::LANGUAGE, 57),
        decoded(TextColumn<F>("functionContainSql", "Contain SQL", "funcContainSQL",
                              &F::CONTAINS_SQL, 81),
                "CONTAINS_SQL"),
        decoded(TextColumn<F>("functionOrigin", "Origin", "funcOrigin", &F::ORIGIN, 130), "ORIGIN"),
        decoded(TextColumn<F>("functionType", "Type", "funcType", &F::T_TYPE, 110), "TYPE"),
    };
}

std::vector<SortField<F>> funcSortFields() {
    return {SortByText<F>("funcSchema", &F::FUNCSCHEMA),
            SortByText<F>("funcName", &F::FUNCNAME),
            SortByText<F>("funcSpecificName", &F::SPECIFICNAME),
            SortByText<F>("funcDefiner", &F::DEFINER),
            SortByNumber<F>("funcParams", &F::PARM_COUNT),
            SortByDateTime<F>("funcCreateTime", &F::CREATE_TIME),
            SortByText<F>("funcLanguage", &F::LANGUAGE),
            SortByText<F>("funcContainSQL", &F::CONTAINS_SQL),
            SortByText<F>("funcOrigin", &F::ORIGIN),
            SortByText<F>("funcType", &F::T_TYPE)};
}

std::vector<CopyColumn<F>> funcCopyColumns() {
    auto text = [](const char* header, QString F::*field) {
        return CopyColumn<F>{QString::fromLatin1(header), [field](const F& r) { return r.*field; }};
    };
    return {
        text("Func. Schema", &F::FUNCSCHEMA),
        text("Func Name", &F::FUNCNAME),
        text("Specific Name", &F::SPECIFICNAME),
        text("Definer", &F::DEFINER),
        {QStringLiteral("params"), [](const F& r) { return QString::number(r.PARM_COUNT); }},
        {QStringLiteral("Create Time"), [](const F& r) { return FormatDateTime(r.CREATE_TIME); }},
        text("Language", &F::LANGUAGE),
        text("Contains SQL", &F::CONTAINS_SQL),
        text("Origin", &F::ORIGIN),
        text("Type", &F::T_TYPE)};
}

} // namespace

DisplayList<F> FilterFunctionList(const RowList<F>& loaded, const QString& schema,
                                  const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &F::FUNCSCHEMA,
                                  {&F::FUNCNAME, &F::SPECIFICNAME});
}

FunctionsPage::FunctionsPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), resources2_(host_.resources2) {
    setObjectName(QStringLiteral("FunctionsPage"));
    SearchFunctionbyName = ObjectPageSearchEdit("SearchFunctionbyName", this);
    btnGetFunctions = ObjectPageButton("btnGetFunctions", "Refresh", this);
    btnFunctionDDL = ObjectPageButton("btnFunctionDDL", "DDL", this);
    BtnCopyFunctionsGrid = ObjectPageButton("BtnCopyFunctionsGrid", "Copy Result", this);
    txtInfoFunctionsGridCopied = ObjectPageLabel("txtInfoFunctionsGridCopied", this);
    btnFunctionAuthorization = ObjectPageButton("btnFunctionAuthorization", "Authorization", this);
    btnBindFunction = ObjectPageButton("btnBindFunction", "Revalidate", this);
    btnFunctionProperties = ObjectPageButton("btnFunctionProperties", "More", this);
    btnFuntionDependants = ObjectPageButton("btnFuntionDependants", "Dependents", this);
    buildGrid();
    LayOutObjectPage(this,
                     {SearchFunctionbyName, btnGetFunctions, btnFunctionDDL, BtnCopyFunctionsGrid,
                      btnFunctionAuthorization, btnBindFunction, btnFunctionProperties,
                      btnFuntionDependants, txtInfoFunctionsGridCopied},
                     GridFunctions);
    connectHandlers();
    RefreshFunctionsGrid();
}

FunctionsPage::~FunctionsPage() {
    for (const char* name : {"RevalidateOneFunction", "RevalidateMultipleFunctions",
                             "DisplayFunctionOneDLL", "DisplayfunctionMultipleDDl"})
        Launchers().Unregister(QString::fromLatin1(name));
}

void FunctionsPage::buildGrid() {
    GridSetup<F> setup;
    setup.names = NamesFor<F>(QStringLiteral("GridFunctions"),
                              QStringLiteral("txtShownCountOFunctioncFound"));
    setup.columns = funcColumns();
    setup.sortFields = funcSortFields();
    setup.sortState = host_.sortState;
    GridFunctions = new Grid<F>(std::move(setup), this);
    GridFunctions->setCopyColumns(funcCopyColumns());
    GridFunctions->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetFunctionList(PageConnection(host_), schema, name);
    });
    GridFunctions->setFilter([](const RowList<F>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterFunctionList(loaded, schema, name);
    });
}

void FunctionsPage::connectHandlers() {
    GridFunctions->bindSearchEdit(SearchFunctionbyName);
    connect(btnGetFunctions, &QPushButton::clicked, this,
            Guarded(this, &FunctionsPage::btnGetFunctionsClick));
    connect(BtnCopyFunctionsGrid, &QPushButton::clicked, this,
            Guarded(this, &FunctionsPage::BtnCopyFunctionsGridClick));
    connect(btnFunctionProperties, &QPushButton::clicked, this,
            Guarded(this, &FunctionsPage::btnFunctionPropertiesClick));
    connect(btnFuntionDependants, &QPushButton::clicked, this,
            Guarded(this, &FunctionsPage::btnFuntionDependantsClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridFunctions, signal, this, &FunctionsPage::RefreshFunctionsGrid);
    GridFunctions->bindRowActions(
        {btnFunctionProperties, btnFuntionDependants, btnFunctionAuthorization});
    GridFunctions->bindRowOrMarkedActions({btnFunctionDDL, btnBindFunction});

    Launchers().Register(QStringLiteral("RevalidateOneFunction"),
                         [this] { RunHandler(this, [this] { RevalidateOneFunction(); }); });
    Launchers().Register(QStringLiteral("RevalidateMultipleFunctions"),
                         [this] { RunHandler(this, [this] { RevalidateMultipleFunctions(); }); });
    RegisterFunctionDdlLaunchers(Launchers(), PageDdlHost(host_, this),
                                 {[this] { return GridFunctions->selectedDisplayRow(); },
                                  [this] { return GridFunctions->lists().loaded(); }},
                                 txtInfoFunctionsGridCopied);
    if (resources2_) {
        auto anyMarked = [this] { return GridFunctions->anyMarked(); };
        resources2_->BindButton(btnFunctionDDL, QStringLiteral("PopupFunctionDLL"), anyMarked);
        resources2_->BindButton(btnFunctionAuthorization,
                                QStringLiteral("PopupFunctionAuthorization"), anyMarked);
        resources2_->BindButton(btnBindFunction, QStringLiteral("PopupFunctionRevalidate"),
                                anyMarked);
    } else {
        connect(btnBindFunction, &QPushButton::clicked, this,
                Guarded(this, &FunctionsPage::RevalidateOneFunction));
    }
}

void FunctionsPage::btnGetFunctionsClick() {
    GridFunctions->load();
}

void FunctionsPage::RefreshFunctionsGrid() {
    const bool rows = GridFunctions->lists().displayCount() > 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{GridFunctions->markAllBox(), BtnCopyFunctionsGrid})
        control->setEnabled(rows);
}

void FunctionsPage::BtnCopyFunctionsGridClick() {
    CopyLinesToClipboard(GridFunctions->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtInfoFunctionsGridCopied->setText(kGridCopiedText);
}

void FunctionsPage::revalidate(const DisplayList<F>& rows) {
    QStringList statements;
    for (const F* row : rows)
        statements << RevalidateFunctionSql(*row);
    if (statements.isEmpty())
        return;
    ShowOutcome(this, RunRoutineCommands(PageConnection(host_), statements));
    // Revalidation changes the functions' validity: the grid shows it anew.
    ReloadKeepingChoice(GridFunctions, [](const F& row) {
        return row.FUNCSCHEMA + QChar(0x1f) + row.SPECIFICNAME;
    });
}

void FunctionsPage::RevalidateOneFunction() {
    if (F* row = GridFunctions->selectedDisplayRow())
        revalidate({row});
}

void FunctionsPage::RevalidateMultipleFunctions() {
    revalidate(GridFunctions->markedRows());
}

void FunctionsPage::btnFunctionPropertiesClick() {
    if (const F* row = GridFunctions->selectedDisplayRow())
        ShowFunctionProperties(this, *row);
}

void FunctionsPage::btnFuntionDependantsClick() {
    if (const F* row = GridFunctions->selectedDisplayRow())
        ShowDependentObjects(this, PageConnection(host_), row->FUNCSCHEMA.trimmed(),
                             row->SPECIFICNAME, dependent_mode::Routine);
}

void FunctionsPage::releaseLists() {
    GridFunctions->freeLists();
    GridFunctions->refresh();
}
