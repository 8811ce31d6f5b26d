#include "tables/TablesPage.h"

#include "objects/DdlLaunchers.h"
#include "objects/DependentObjectRows.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmGenericCommands.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/grid/ListRoutines.h"
#include "shell/grid/TableGridColumns.h"
#include "tables/TableReaders.h"
#include "tables/TableStatusLaunchers.h"
#include "tables/TfmTableColums.h"
#include "tables/TfmTableConstraints.h"
#include "tables/TfmTableConstraintsRealConstraint.h"
#include "tables/TfmTableDataPartition.h"
#include "tables/TfmTableDataPartitionCompressionStatus.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tables/TfmtableIndex.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// A popup item and the type text of SearchTables it selects.
struct TypeItem {
    const char* item;
    const char* typeText;
};
// "Attached Table" and "Typed View" have no type text of their own and are not offered.
constexpr TypeItem kTypeItems[] = {
    {"Alias", "ALIAS"}, {"Detached Table", "DETACHED"}, {"Global Temporary Table", "TEMP TABLE"},
    {"HT", "HT"},       {"MQT Table", "MQT TABLE"},     {"Nickname", "NICK NAME"},
    {"Table", "TABLE"}, {"Typed Table", "TYPED"},       {"View", "VIEW"},
};
const char* const kAllItem = "All";
const char* const kPartitionedItem = "Data Partitioned Table";

bool isModifiable(const TTable& t) {
    return t.T_TYPE == QLatin1String("TABLE") || t.T_TYPE == QLatin1String("MQT TABLE");
}

// Tables, materialized query tables and hierarchy tables hold constraints.
bool holdsConstraints(const TTable& t) {
    return t.TABLE_TYPE == QLatin1String("T") || t.TABLE_TYPE == QLatin1String("S") ||
           t.TABLE_TYPE == QLatin1String("H");
}

} // namespace

QStringList TableTypeItems() {
    QStringList items{QString::fromLatin1(kAllItem)};
    for (const TypeItem& t : kTypeItems)
        items << QString::fromLatin1(t.item);
    return items << QString::fromLatin1(kPartitionedItem);
}

DisplayList<TTable> FilterTablesByType(const DisplayList<TTable>& rows, const QString& item) {
    if (item.isEmpty() || item == QLatin1StringView(kAllItem))
        return rows;
    DisplayList<TTable> kept;
    if (item == QLatin1StringView(kPartitionedItem)) {
        for (TTable* row : rows)
            if (row->T_TYPE == QLatin1String("TABLE") &&
                row->RANGEPARTITIONED == QLatin1String("Yes"))
                kept.push_back(row);
        return kept;
    }
    QString typeText = item.trimmed().toUpper();
    for (const TypeItem& t : kTypeItems)
        if (item == QLatin1StringView(t.item))
            typeText = QString::fromLatin1(t.typeText);
    for (TTable* row : rows)
        if (row->T_TYPE == typeText)
            kept.push_back(row);
    return kept;
}

TablesPage::TablesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), resources2_(host_.resources2) {
    setObjectName(QStringLiteral("TablesPage"));
    SearchTableName = ObjectPageSearchEdit("SearchTableName", this);
    ppTableType = new QComboBox(this);
    ppTableType->setObjectName(QStringLiteral("ppTableType"));
    const QStringList items = TableTypeItems();
    ppTableType->addItems(items);
    ppTableType->insertSeparator(1);
    txtInfoCopied = ObjectPageLabel("txtInfoCopied", this);
    btnRefreshTableSearch = ObjectPageButton("btnRefreshTableSearch", "Refresh", this);
    btnTableProperties = ObjectPageButton("btnTableProperties", "More", this);
    btnColumns = ObjectPageButton("btnColumns", "Columns", this);
    btnTableIndexes = ObjectPageButton("btnTableIndexes", "Indexes", this);
    btnTableConstraints = ObjectPageButton("btnTableConstraints", "Constraints", this);
    btnTableReferences = ObjectPageButton("btnTableReferences", "References", this);
    btnDatapartitions = ObjectPageButton("btnDatapartitions", "db Partitions", this);
    btnCompressionStatus = ObjectPageButton("btnCompressionStatus", "Compression", this);
    btnDetailedDataSkew = ObjectPageButton("btnDetailedDataSkew", "Data Skew", this);
    btnTableRedistribution = ObjectPageButton("btnTableRedistribution", "Distribution", this);
    btnTableStatusMain = ObjectPageButton("btnTableStatusMain", "Status/Size", this);
    btnMultipleDDL = ObjectPageButton("btnMultipleDDL", " DDL", this);
    btnUserAccess = ObjectPageButton("btnUserAccess", "Authorization", this);
    btnTableCustomCommands = ObjectPageButton("btnTableCustomCommands", "Commands", this);
    btnDependants = ObjectPageButton("btnDependants", "Dependants", this);
    btnBaseObjects = ObjectPageButton("btnBaseObjects", "Base Tables", this);
    btnDetachDependents = ObjectPageButton("btnDetachDependents", "Detached", this);
    btnCopyTableResult = ObjectPageButton("btnCopyTableResult", "Copy Result", this);
    buildGrid();
    layOut();
    connectHandlers();
    RefreshTablesGrid();
}

TablesPage::~TablesPage() {
    for (const char* name :
         {"ShowOneObjectDLL", "ShowMultipleDDl", "ShowAll", "DisplayOneTableStatus",
          "DisplayMultipleTableStatus", "DataDistributionAnalysisOneTable",
          "DataDistributionAnalysisMultipleTable"})
        Launchers().Unregister(QString::fromLatin1(name));
}

void TablesPage::buildGrid() {
    GridSetup<TTable> setup;
    setup.names =
        NamesFor<TTable>(QStringLiteral("GridTableSearch"), QStringLiteral("txtShownCount"));
    setup.columns = TableColumns();
    setup.sortFields = TableSortFields();
    setup.sortState = host_.sortState;
    GridTableSearch = new Grid<TTable>(std::move(setup), this);
    GridTableSearch->setCopyColumns(TableCopyColumns());
    GridTableSearch->setLoader([this](const QString& text) {
        return SearchTables(PageConnection(host_), SplitTypedName(text), App().Db2Release);
    });
    GridTableSearch->setIndexedFilter(
        TableSearchFields(), [this](const SearchIndex<TTable>& index, const QString& text) {
            return FilterTablesByType(FilterTableList(index, text), ppTableType->currentText());
        });
}

void TablesPage::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addBar = [layout](std::initializer_list<QWidget*> widgets) {
        auto* bar = new QHBoxLayout;
        for (QWidget* widget : widgets)
            bar->addWidget(widget);
        bar->addStretch();
        layout->addLayout(bar);
    };
    addBar({SearchTableName, ppTableType, btnRefreshTableSearch, btnTableProperties, btnColumns,
            btnTableIndexes, btnTableConstraints, btnTableReferences, btnDatapartitions,
            btnCompressionStatus, btnDetailedDataSkew});
    addBar({btnTableRedistribution, btnTableStatusMain, btnMultipleDDL, btnUserAccess,
            btnTableCustomCommands, btnDependants, btnBaseObjects, btnDetachDependents,
            btnCopyTableResult, txtInfoCopied});
    // Room for "1,234,567 Records Found".
    GridTableSearch->countLabel()->setMinimumWidth(170);
    addBar({GridTableSearch->countLabel(), GridTableSearch->markedOnlyBox()});
    layout->addWidget(GridTableSearch, 1);
}

void TablesPage::connectHandlers() {
    GridTableSearch->bindSearchEdit(SearchTableName);
    connect(ppTableType, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler(this, [&] { GridTableSearch->filter(); }); });
    auto bind = [this](QPushButton* button, void (TablesPage::*handler)()) {
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    };
    bind(btnRefreshTableSearch, &TablesPage::btnRefreshTableSearchClick);
    bind(btnCopyTableResult, &TablesPage::btnCopyTableResultClick);
    bind(btnTableProperties, &TablesPage::btnTablePropertiesClick);
    bind(btnColumns, &TablesPage::btnColumnsClick);
    bind(btnTableIndexes, &TablesPage::btnTableIndexesClick);
    // The buttons that act on the selected table.
    GridTableSearch->bindRowActions(
        {btnColumns, btnTableIndexes, btnDependants, btnBaseObjects, btnDetachDependents});
    bind(btnTableCustomCommands, &TablesPage::btnTableCustomCommandsClick);
    bind(btnDependants, &TablesPage::btnDependantsClick);
    bind(btnBaseObjects, &TablesPage::btnBaseObjectsClick);
    bind(btnDetachDependents, &TablesPage::btnDetachDependentsClick);
    for (auto signal : {&GridView::refreshed, &GridView::selectionChanged, &GridView::markChanged})
        connect(GridTableSearch, signal, this, &TablesPage::RefreshTablesGrid);

    connectStatusButtons();
    const DdlHost ddl = PageDdlHost(host_, this);
    for (const auto& [button, show] : {std::pair{btnTableReferences, &ShowTableReferences},
                                       {btnTableConstraints, &ShowTableConstraints}}) {
        GridTableSearch->bindRowAction(button, holdsConstraints);
        connect(button, &QPushButton::clicked, this, [this, ddl, show = show] {
            RunHandler(this, [&] {
                if (const TTable* row = GridTableSearch->selectedDisplayRow())
                    show(ddl, *row);
            });
        });
    }
    RegisterTableDdlLaunchers(Launchers(), ddl,
                              {[this] { return GridTableSearch->selectedDisplayRow(); },
                               [this] { return GridTableSearch->lists().loaded(); }});
    if (resources2_) {
        resources2_->BindButton(btnMultipleDDL, QStringLiteral("PopupTableDLL"),
                                [this] { return GridTableSearch->anyMarked(); });
        resources2_->BindButton(btnUserAccess, QStringLiteral("PopupTableAuthorization"),
                                [this] { return GridTableSearch->anyMarked(); });
        // The selected table, or through the popup the marked ones.
        GridTableSearch->bindRowOrMarkedActions({btnMultipleDDL, btnUserAccess});
    } else {
        btnUserAccess->setEnabled(false);
        GridTableSearch->bindRowActions({btnMultipleDDL});
        connect(btnMultipleDDL, &QPushButton::clicked, this, [this, ddl] {
            RunHandler(this, [&] {
                ShowOneObjectDLL(ddl, GridTableSearch->selectedDisplayRow(), QString());
            });
        });
    }
}

// "Status/Size", "Data Skew" and "Distribution": the selected table, or (through the
// popup while a row is marked) the marked ones; the partition-dependent two need more than
// one database partition.
void TablesPage::connectStatusButtons() {
    const DdlHost host = PageDdlHost(host_, this);
    auto partitioned = [] { return App().DbPartitionCount > 1; };
    GridTableSearch->bindRowAction(
        btnTableStatusMain, [](const TTable&) { return true; }, true);
    GridTableSearch->bindRowAction(btnDetailedDataSkew, [partitioned](const TTable& row) {
        return !row.PARTITION_MODE.isEmpty() && partitioned();
    });
    auto selected = [this] { return GridTableSearch->selectedDisplayRow(); };
    Launchers().Register(QStringLiteral("DisplayOneTableStatus"), [this, selected] {
        RunHandler(this, [&] { DisplayOneTableStatus(this, PageConnection(host_), selected()); });
    });
    Launchers().Register(QStringLiteral("DisplayMultipleTableStatus"), [this, host] {
        RunHandler(this, [&] { DisplayMultipleTableStatus(host, GridTableSearch->markedRows()); });
    });
    Launchers().Register(QStringLiteral("DataDistributionAnalysisOneTable"), [this, selected] {
        RunHandler(this, [&] {
            DataDistributionAnalysisOneTable(this, PageConnection(host_), selected());
        });
    });
    Launchers().Register(QStringLiteral("DataDistributionAnalysisMultipleTable"), [this, host] {
        RunHandler(this, [&] {
            DataDistributionAnalysisMultipleTable(host, GridTableSearch->markedRows());
        });
    });
    auto anyMarked = [this] { return GridTableSearch->anyMarked(); };
    const std::pair<QPushButton*, const char*> popups[] = {
        {btnTableStatusMain, "PopupTableStatusButtons"},
        {btnTableRedistribution, "PopupTableDistribution"}};
    for (const auto& [button, menu] : popups) {
        if (resources2_) {
            resources2_->BindButton(button, QLatin1String(menu), anyMarked);
            continue;
        }
        const QString launcher = button == btnTableStatusMain
                                     ? QStringLiteral("DisplayOneTableStatus")
                                     : QStringLiteral("DataDistributionAnalysisOneTable");
        connect(button, &QPushButton::clicked, this,
                [this, launcher] { RunHandler(this, [&] { Launchers().Run(launcher); }); });
    }
    connect(btnDetailedDataSkew, &QPushButton::clicked, this, [this, selected] {
        RunHandler(this, [&] { ShowTableDataSkew(this, PageConnection(host_), selected()); });
    });
    connectPartitionButtons();
}

// "db Partitions" for a range-partitioned table or MQT; "Compression" for any selected row.
void TablesPage::connectPartitionButtons() {
    GridTableSearch->bindRowAction(btnDatapartitions, [](const TTable& row) {
        return row.TBSPACEID < 0 && isModifiable(row);
    });
    GridTableSearch->bindRowAction(btnCompressionStatus, [](const TTable&) { return true; });
    const DdlHost host = PageDdlHost(host_, this);
    auto openFor = [this, host](void (*open)(const DdlHost&, const TTable&)) {
        return [this, host, open] {
            RunHandler(this, [&] {
                if (const TTable* row = GridTableSearch->selectedDisplayRow())
                    open(host, *row);
            });
        };
    };
    connect(btnDatapartitions, &QPushButton::clicked, this, openFor(&ShowTableDataPartitions));
    connect(btnCompressionStatus, &QPushButton::clicked, this,
            openFor(&ShowTableCompressionStatus));
}

void TablesPage::btnRefreshTableSearchClick() {
    txtInfoCopied->clear();
    GridTableSearch->load();
}

// Each button is enabled while there is something for it to act on: the selected table, the
// marked tables, or the shown rows.
void TablesPage::RefreshTablesGrid() {
    const bool rows = GridTableSearch->lists().displayCount() > 0;
    const bool selected = GridTableSearch->selectedDisplayRow() != nullptr;
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnCopyTableResult, GridTableSearch->markAllBox()})
        control->setEnabled(rows);
    btnTableProperties->setEnabled(selected);
    btnTableRedistribution->setEnabled(App().DbPartitionCount > 1 &&
                                       (selected || GridTableSearch->anyMarked()));
    btnTableCustomCommands->setEnabled(GridTableSearch->anyMarked() &&
                                       !GridTableSearch->markedDisplayRows().empty());
}

void TablesPage::btnCopyTableResultClick() {
    CopyLinesToClipboard(GridTableSearch->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtInfoCopied->setText(
        QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format"));
}

void TablesPage::btnTablePropertiesClick() {
    const TTable* row = GridTableSearch->selectedDisplayRow();
    if (!row)
        return;
    ShowTableProperties(this, PageConnection(host_), row->TABSCHEMA, row->TABNAME,
                        isModifiable(*row));
}

void TablesPage::btnColumnsClick() {
    const TTable* row = GridTableSearch->selectedDisplayRow();
    if (!row)
        return;
    ShowTableColumns(this, PageConnection(host_), row->TABSCHEMA, row->TABNAME, row->T_TYPE,
                     QStringLiteral("where 1 = 1 "));
}

void TablesPage::btnTableIndexesClick() {
    if (const TTable* row = GridTableSearch->selectedDisplayRow())
        ShowTableIndexes(PageDdlHost(host_, this), *row);
}

void TablesPage::btnTableCustomCommandsClick() {
    // The marked rows the search and the type show, in display order.
    const DisplayList<TTable> marked = GridTableSearch->markedDisplayRows();
    if (marked.empty()) {
        Dialogs().message(this, QStringLiteral("First mark the tables you want to create custom "
                                               "commands for"));
        return;
    }
    TfmGenericCommands window(PageConnection(host_), this);
    for (const TTable* row : marked)
        window.List.push_back(row);
    window.PrepareWindow(QStringLiteral("Table"));
    Dialogs().exec(&window);
}

void TablesPage::showDependents(const QString& mode) {
    if (const TTable* row = GridTableSearch->selectedDisplayRow())
        ShowDependentObjects(this, PageConnection(host_), row->TABSCHEMA, row->TABNAME, mode);
}

void TablesPage::btnDependantsClick() {
    showDependents(dependent_mode::TableDependants);
}

void TablesPage::btnBaseObjectsClick() {
    showDependents(dependent_mode::BaseTable);
}

void TablesPage::btnDetachDependentsClick() {
    showDependents(dependent_mode::TableDetached);
}

void TablesPage::releaseLists() {
    txtInfoCopied->clear();
    GridTableSearch->freeLists();
    GridTableSearch->refresh();
}
