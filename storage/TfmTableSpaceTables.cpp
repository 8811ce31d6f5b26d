#include "storage/TfmTableSpaceTables.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "shell/grid/TableGridColumns.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/TablespaceTableReaders.h"
#include "storage/TablespaceViewParts.h"
#include "storage/TablespaceWindowParts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSizePolicy>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace {

// A type item and the type text of the rows it keeps.
struct TablespaceTypeItem {
    const char* item;
    const char* typeText;
};
// "Typed View" has no type text of its own and is not offered.
constexpr TablespaceTypeItem kTablespaceTypeItems[] = {
    {"Alias", "ALIAS"},
    {"Attached Table", "Attached Table"},
    {"Detached Table", "DETACHED"},
    {"Global Temporary Table", "TEMP TABLE"},
    {"Hierarchy table", "HT"},
    {"MQT Table", "MQT TABLE"},
    {"Nickname", "NICK NAME"},
    {"Table", "TABLE"},
    {"Typed Table", "TYPED"},
    {"View", "VIEW"},
};
const char* const kAllTypesItem = "All";
const char* const kRangePartitionedItem = "Data Partitioned Table";

// A hidden widget that its layout still makes room for.
void KeepRoomWhenHidden(QWidget* widget) {
    QSizePolicy keep = widget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(keep);
}

// The window's columns in its order, taken from the Tables tab's where they are the same.
struct TablespaceTableColumn {
    const char* name;
    int width;
};
constexpr TablespaceTableColumn kTablespaceTableColumns[] = {
    {"checkcolumn", 24},   {"tableid", 50},
    {"TabSchema", 100},    {"TabName", 220},
    {"accsessMode", 55},   {"DataPartition", 110},
    {"Type", 110},         {"TableHeaderProperty", 110},
    {"distribution", 80},  {"Status", 55},
    {"creationdate", 150}, {"statsdate", 150},
    {"colcount", 45},      {"lastused", 150},
    {"compression", 150},
};

// Each column at least as wide as its header text.
std::vector<Column<TTable>> TablespaceTableColumns(const QFontMetrics& metrics) {
    using T = TTable;
    std::vector<Column<T>> source = TableColumns();
    source.push_back(
        TextColumn<T>("DataPartition", "DB Part. Name", "Data Partition", &T::DATAPARTITIONNAME));
    source.push_back(
        DateTimeColumn<T>("creationdate", "Creation Date", "Creation Date", &T::CREATE_TIME));
    const bool distributed = App().DbPartitionCount > 1;
    std::vector<Column<T>> columns;
    for (const TablespaceTableColumn& wanted : kTablespaceTableColumns) {
        const QLatin1StringView name(wanted.name);
        if (name == QLatin1StringView("distribution") && !distributed)
            continue;
        auto found = std::find_if(source.begin(), source.end(),
                                  [&](const Column<T>& c) { return c.spec.name == name; });
        if (found == source.end())
            continue;
        Column<T> column = *found;
        column.spec.width =
            std::max(wanted.width, metrics.horizontalAdvance(column.spec.header) + 24);
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<SortField<TTable>> TablespaceTableSortFields() {
    using T = TTable;
    std::vector<SortField<T>> fields = TableSortFields();
    fields.push_back(SortByText<T>("Data Partition", &T::DATAPARTITIONNAME));
    fields.push_back(SortByDateTime<T>("Creation Date", &T::CREATE_TIME));
    return fields;
}

bool HasTableStatus(const TTable& row) {
    const QString code = row.TABLE_TYPE.trimmed();
    return code == QLatin1String("T") || code == QLatin1String("S") || code == QLatin1String("H");
}

bool IsRangePartitioned(const TTable& row) {
    return row.TABLEID < 0 || row.RANGEPARTITIONED == QLatin1String("Yes") ||
           !row.DATAPARTITIONNAME.isEmpty();
}

} // namespace

QStringList TablespaceTableTypeItems() {
    QStringList items{QString::fromLatin1(kAllTypesItem), QStringLiteral("-")};
    for (const TablespaceTypeItem& t : kTablespaceTypeItems)
        items << QString::fromLatin1(t.item);
    return items << QString::fromLatin1(kRangePartitionedItem);
}

DisplayList<TTable> FilterTablespaceTablesByType(const DisplayList<TTable>& rows,
                                                 const QString& item) {
    if (item.isEmpty() || item == QLatin1StringView(kAllTypesItem))
        return rows;
    DisplayList<TTable> kept;
    if (item == QLatin1StringView(kRangePartitionedItem)) {
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                     [](const TTable* row) { return IsRangePartitioned(*row); });
        return kept;
    }
    QString typeText = item.trimmed();
    for (const TablespaceTypeItem& t : kTablespaceTypeItems)
        if (item == QLatin1StringView(t.item))
            typeText = QString::fromLatin1(t.typeText);
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept), [&](const TTable* row) {
        return row->T_TYPE.trimmed().compare(typeText, Qt::CaseInsensitive) == 0;
    });
    return kept;
}

TfmTableSpaceTables::TfmTableSpaceTables(db::Connection& connection, TablespaceTablesHost host,
                                         QWidget* parent)
    : QDialog(parent), connection_(connection), host_(std::move(host)) {
    textTablespacename =
        SetUpTablespaceWindow(this, "TfmTableSpaceTables", "Table Space Table List");
    textTablespacename->setObjectName(QStringLiteral("textTablespacename"));
    controls_ = new QWidget(this);
    controls_->setObjectName(QStringLiteral("TableSpaceTablesControls"));
    buildGrid();
    SearchTableSchema = ViewSearchEdit("SearchTableSchema", controls_);
    SearchTableSchema->setPlaceholderText(QStringLiteral("schema.name"));
    ppProcessFiltered = new QComboBox(controls_);
    ppProcessFiltered->setObjectName(QStringLiteral("ppProcessFiltered"));
    for (const QString& item : TablespaceTableTypeItems()) {
        if (item == QLatin1String("-"))
            ppProcessFiltered->insertSeparator(ppProcessFiltered->count());
        else
            ppProcessFiltered->addItem(item);
    }
    txtInfoCopied = ViewCopyText("txtInfoCopied", controls_);

    auto* search = new QHBoxLayout;
    search->addWidget(GridOfTbTables->countLabel());
    search->addWidget(SearchTableSchema);
    search->addWidget(new QLabel(QStringLiteral("Type:"), controls_));
    search->addWidget(ppProcessFiltered);
    search->addWidget(GridOfTbTables->markedOnlyBox());
    search->addStretch();
    auto* content = new QVBoxLayout(controls_);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(textTablespacename);
    content->addLayout(search);
    content->addWidget(GridOfTbTables, 1);
    content->addWidget(buildToolBars());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls_, 1);
    layout->addWidget(buildProgressPanel());
    bindButtons();

    // Room for the widest count text, so the search edit never moves.
    GridOfTbTables->countLabel()->setMinimumWidth(
        GridOfTbTables->countLabel()->fontMetrics().horizontalAdvance(
            QStringLiteral("1,234,567 Records Found")));
    GridOfTbTables->refresh();
    FitWindowToGrid(this, GridOfTbTables, 700);
}

TfmTableSpaceTables::~TfmTableSpaceTables() = default;

QPushButton* TfmTableSpaceTables::button(const char* name) const {
    return buttons_.at(QString::fromLatin1(name));
}

void TfmTableSpaceTables::buildGrid() {
    GridSetup<TTable> setup;
    setup.names = {QStringLiteral("GridOfTbTables"), QStringLiteral("CheckBoxSelectDeselactAll"),
                   QStringLiteral("chkBoxShowTablesMarkedOnly"), QStringLiteral("txtShownCount")};
    setup.columns = TablespaceTableColumns(fontMetrics());
    setup.sortFields = TablespaceTableSortFields();
    GridOfTbTables = new Grid<TTable>(std::move(setup), controls_);
    GridOfTbTables->markedOnlyBox()->setText(QStringLiteral("Show Only Marked  Records"));
    GridOfTbTables->setLoader([this](const QString&) {
        // Always in the order of the table name, whatever order was asked.
        return GetTablespaceTables(connection_, tablespaceName, QStringLiteral("tabname"),
                                   App().Db2Release);
    });
    GridOfTbTables->setFilter([this](const RowList<TTable>& loaded, const QString& text) {
        return FilterTablespaceTablesByType(FilterTableRows(loaded, text),
                                            ppProcessFiltered->currentText());
    });
}

QWidget* TfmTableSpaceTables::buildToolBars() {
    auto* bars = new QWidget(controls_);
    auto* layout = new QVBoxLayout(bars);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildViewToolBar(bars,
                                       {{"Object Structure", "btnTableProperties", "More"},
                                        {"Object Structure", "btnColumns", "Columns"},
                                        {"Object Structure", "btnTableIndexes", "Indexes"},
                                        {"Object Structure", "btnDatapartitions", "db Partitions"},
                                        {"Object Structure", "btnDetachDependents", "Detached"},
                                        {"Object Structure", "btnBaseTables", "Base Tables"},
                                        {"Object Structure", "btnTableActualStatus", "Status/Size"},
                                        {"Object Structure", "btnCompressionStatus", "Compression"},
                                        {"Object Structure", "btnReferences", "References"},
                                        {"Object Structure", "btnConstraints", "Constraints"},
                                        {"Object Structure", "btnDependants", "Dependants"}},
                                       buttons_));
    layout->addWidget(
        BuildViewToolBar(bars,
                         {{"Data Skew Analysis", "btnDetailedDataSkew", "Skew Analysis"},
                          {"Data Skew Analysis", "btnMultipleDataSkew", "Distribution"},
                          {"DDL", "btnDDL", " DDL"},
                          {"Authorization", "btnAuthorization", "Authorization"},
                          {"Custom ", "btnCustomTableCommands", "Commands"},
                          {"Copy", "btnCopyTableResult", "Copy Grid"}},
                         buttons_, txtInfoCopied));
    button("btnDetailedDataSkew")
        ->parentWidget()
        ->setObjectName(QStringLiteral("RectangleDataSkew"));
    // Enter belongs to the search edit, not to the first button.
    for (const auto& [name, b] : buttons_)
        b->setAutoDefault(false);
    return bars;
}

QWidget* TfmTableSpaceTables::buildProgressPanel() {
    RectangleProgress = new QWidget(this);
    RectangleProgress->setObjectName(QStringLiteral("RectangleProgress"));
    auto* layout = new QHBoxLayout(RectangleProgress);
    layout->setContentsMargins(0, 0, 0, 0);
    txtTextProgressInfo = new QLabel(RectangleProgress);
    txtTextProgressInfo->setObjectName(QStringLiteral("txtTextProgressInfo"));
    Progress = new QProgressBar(RectangleProgress);
    Progress->setObjectName(QStringLiteral("Progress"));
    btnCancelProgress = new QPushButton(QStringLiteral("Cancel"), RectangleProgress);
    btnCancelProgress->setObjectName(QStringLiteral("btnCancelProgress"));
    btnCancelProgress->setAutoDefault(false);
    btnCancelProgress->hide();
    layout->addWidget(txtTextProgressInfo);
    layout->addWidget(Progress, 1);
    layout->addWidget(btnCancelProgress);
    connect(btnCancelProgress, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    // The panel and its Cancel keep their room while hidden: the window opens with a row as
    // tall as every field needs, and nothing moves or is cut when a run shows them.
    KeepRoomWhenHidden(btnCancelProgress);
    KeepRoomWhenHidden(RectangleProgress);
    RectangleProgress->hide();
    return RectangleProgress;
}

QMenu* TfmTableSpaceTables::popupMenu(const char* name, void (TfmTableSpaceTables::*selected)(),
                                      void (TfmTableSpaceTables::*marked)(), bool markedLent) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    QAction* one = menu->addAction(QStringLiteral("Selected Record"));
    menu->addSeparator();
    QAction* many = menu->addAction(QStringLiteral("Marked Multiple Records"));
    many->setEnabled(markedLent);
    connect(one, &QAction::triggered, this, Guarded(this, selected));
    connect(many, &QAction::triggered, this, Guarded(this, marked));
    return menu;
}

// While a displayed row is marked the button pops its menu under itself; otherwise it acts
// on the selected table at once.
void TfmTableSpaceTables::popupOrSelected(const char* name, QMenu* menu,
                                          void (TfmTableSpaceTables::*selected)()) {
    QPushButton* pressed = button(name);
    connect(pressed, &QPushButton::clicked, this, [this, pressed, menu, selected] {
        RunHandler(this, [&] {
            if (AnyTablespaceTableMarked())
                menu->popup(pressed->mapToGlobal(QPoint(0, pressed->height())));
            else
                (this->*selected)();
        });
    });
}

void TfmTableSpaceTables::bindButtons() {
    using H = TablespaceTablesHost;
    struct OneTableButton {
        const char* button;
        H::OneTable H::*window;
    };
    static constexpr OneTableButton kOneTableButtons[] = {
        {"btnTableProperties", &H::properties},    {"btnColumns", &H::columns},
        {"btnTableIndexes", &H::indexes},          {"btnConstraints", &H::constraints},
        {"btnReferences", &H::references},         {"btnDatapartitions", &H::dataPartitions},
        {"btnCompressionStatus", &H::compression}, {"btnDependants", &H::dependants},
        {"btnBaseTables", &H::baseTables},         {"btnDetachDependents", &H::detached},
        {"btnDetailedDataSkew", &H::skewAnalysis},
    };
    auto partitioned = [] { return App().DbPartitionCount > 1; };
    for (const OneTableButton& b : kOneTableButtons) {
        const H::OneTable& window = host_.*b.window;
        const bool lent = bool(window);
        connect(button(b.button), &QPushButton::clicked, this,
                [this, &window] { RunHandler(this, [&] { openForSelected(window); }); });
        if (b.window == &H::skewAnalysis)
            GridOfTbTables->bindRowAction(button(b.button), [lent](const TTable& row) {
                return lent && !row.PARTITION_MODE.isEmpty();
            });
        else
            GridOfTbTables->bindRowAction(button(b.button), [lent](const TTable&) { return lent; });
    }
    GridOfTbTables->bindRowAction(button("btnDetailedDataSkew")->parentWidget(), partitioned);

    PopupTableStatus = popupMenu("PopupTableStatus", &TfmTableSpaceTables::StatusOneTable,
                                 &TfmTableSpaceTables::SizeMultipleTables, bool(host_.sizes));
    PopupTableDLL = popupMenu("PopupTableDLL", &TfmTableSpaceTables::DDLOneTable,
                              &TfmTableSpaceTables::DDLMultipleTables, bool(host_.ddls));
    PopupTableAuthorization =
        popupMenu("PopupTableAuthorization", &TfmTableSpaceTables::IndividualAuthorization,
                  &TfmTableSpaceTables::MultipleAuthorization, bool(host_.authorizations));
    PopupTableDistribution =
        popupMenu("PopupTableDistribution", &TfmTableSpaceTables::DistributionOneTable,
                  &TfmTableSpaceTables::DistributionMultipleTables, bool(host_.distributions));
    PopupTableDistribution->actions().constFirst()->setEnabled(bool(host_.distribution));
    popupOrSelected("btnTableActualStatus", PopupTableStatus, &TfmTableSpaceTables::StatusOneTable);
    popupOrSelected("btnDDL", PopupTableDLL, &TfmTableSpaceTables::DDLOneTable);
    popupOrSelected("btnAuthorization", PopupTableAuthorization,
                    &TfmTableSpaceTables::IndividualAuthorization);
    popupOrSelected("btnMultipleDataSkew", PopupTableDistribution,
                    &TfmTableSpaceTables::DistributionOneTable);
    const bool status = bool(host_.status), ddl = bool(host_.ddl),
               authorization = bool(host_.authorization),
               distribution = host_.distribution || host_.distributions;
    GridOfTbTables->bindRowAction(button("btnTableActualStatus"), [status](const TTable& row) {
        return status && HasTableStatus(row);
    });
    GridOfTbTables->bindRowAction(button("btnDDL"), [ddl](const TTable&) { return ddl; });
    GridOfTbTables->bindRowAction(button("btnAuthorization"),
                                  [authorization](const TTable&) { return authorization; });
    // "Distribution" always shows its menu: it needs a marked displayed row.
    GridOfTbTables->bindRowAction(button("btnMultipleDataSkew"), [this, distribution] {
        return distribution && AnyTablespaceTableMarked() &&
               GridOfTbTables->selectedDisplayRow() != nullptr;
    });
    const bool commands = bool(host_.commands);
    GridOfTbTables->bindRowAction(button("btnCustomTableCommands"),
                                  [commands](const TTable&) { return commands; });
    GridOfTbTables->bindRowActions({button("btnCopyTableResult")});
    connect(button("btnCustomTableCommands"), &QPushButton::clicked, this,
            Guarded(this, &TfmTableSpaceTables::btnCustomTableCommandsClick));
    connect(button("btnCopyTableResult"), &QPushButton::clicked, this,
            Guarded(this, &TfmTableSpaceTables::btnCopyTableResultClick));

    // Typing filters the loaded rows; this window reads once, so Enter does not reload.
    GridOfTbTables->bindSearchEdit(SearchTableSchema, false);
    RunOnFocusIn(SearchTableSchema, [this] {
        const GridList<TTable>& lists = GridOfTbTables->lists();
        if (lists.hasLoaded() &&
            (GridOfTbTables->markedOnlyBox()->isChecked() || lists.displayCount() == 0))
            RunRefresh(this, [this] { GridOfTbTables->filter(); });
    });
    connect(ppProcessFiltered, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler(this, [this] { GridOfTbTables->filter(); }); });
}

bool TfmTableSpaceTables::AnyTablespaceTableMarked() const {
    const DisplayList<TTable>* display = GridOfTbTables->lists().display();
    return display && std::any_of(display->begin(), display->end(),
                                  [](const TTable* row) { return row->CHECKED; });
}

DisplayList<TTable> TfmTableSpaceTables::markedDisplayed() const {
    DisplayList<TTable> marked;
    if (const DisplayList<TTable>* display = GridOfTbTables->lists().display())
        std::copy_if(display->begin(), display->end(), std::back_inserter(marked),
                     [](const TTable* row) { return row->CHECKED; });
    return marked;
}

void TfmTableSpaceTables::GetTable4TList(const QString& tablespacename, const QString&) {
    HourglassGuard hourglass;
    tablespaceName = tablespacename;
    GridOfTbTables->load(SearchTableSchema->text());
}

void TfmTableSpaceTables::openForSelected(const TablespaceTablesHost::OneTable& window) {
    if (const TTable* row = GridOfTbTables->selectedDisplayRow(); row && window)
        window(this, connection_, *row);
}

void TfmTableSpaceTables::StatusOneTable() {
    openForSelected(host_.status);
}

void TfmTableSpaceTables::DDLOneTable() {
    openForSelected(host_.ddl);
}

void TfmTableSpaceTables::DistributionOneTable() {
    openForSelected(host_.distribution);
}

void TfmTableSpaceTables::IndividualAuthorization() {
    openForSelected(host_.authorization);
}

// The marked loaded rows, hidden ones included.
void TfmTableSpaceTables::MultipleAuthorization() {
    if (host_.authorizations)
        host_.authorizations(this, connection_, GridOfTbTables->markedRows());
}

void TfmTableSpaceTables::SizeMultipleTables() {
    runOverTables(host_.sizes, GridOfTbTables->markedRows());
}

// The marked displayed rows, in display order.
void TfmTableSpaceTables::DDLMultipleTables() {
    runOverTables(host_.ddls, markedDisplayed());
}

void TfmTableSpaceTables::DistributionMultipleTables() {
    runOverTables(host_.distributions, markedDisplayed());
}

void TfmTableSpaceTables::btnCustomTableCommandsClick() {
    if (!AnyTablespaceTableMarked()) {
        Dialogs().message(this, QStringLiteral("Mark the tables you want to generate command for"));
        return;
    }
    if (host_.commands)
        host_.commands(this, connection_, markedDisplayed());
}

namespace {

// A run over many tables: every control but the progress panel's Cancel locked, and
// everything put back however the run ends.
class TableRunLock {
public:
    TableRunLock(QWidget* controls, QWidget* panel, QWidget* cancel, bool& running)
        : controls_(controls), panel_(panel), cancel_(cancel), running_(running) {
        running_ = true;
        controls_->setEnabled(false);
    }
    ~TableRunLock() {
        panel_->hide();
        cancel_->hide();
        controls_->setEnabled(true);
        running_ = false;
    }
    TableRunLock(const TableRunLock&) = delete;
    TableRunLock& operator=(const TableRunLock&) = delete;

private:
    QWidget* controls_;
    QWidget* panel_;
    QWidget* cancel_;
    bool& running_;
};

} // namespace

void TfmTableSpaceTables::runOverTables(const TablespaceTablesHost::TableRun& run,
                                        const DisplayList<TTable>& rows) {
    if (!run || running_)
        return;
    cancelRequested_ = false;
    CancelOffer offer(btnCancelProgress, [this] { cancelRequested_ = true; });
    TableRunLock lock(controls_, RectangleProgress, btnCancelProgress, running_);
    TableRunPanel panel;
    panel.show = [this](const QString& text, int maximum) {
        txtTextProgressInfo->setText(text);
        Progress->setRange(0, std::max(maximum, 1));
        Progress->setValue(0);
        RectangleProgress->show();
    };
    panel.step = [this](int value) { Progress->setValue(value); };
    panel.hide = [this] {
        RectangleProgress->hide();
        btnCancelProgress->hide();
    };
    panel.offerCancel = [this] { btnCancelProgress->show(); };
    panel.cancelRequested = [this] {
        LetEventsThrough();
        return cancelRequested_;
    };
    run(this, connection_, rows, panel);
}

// Every loaded row, in loaded order, whatever the filters show.
void TfmTableSpaceTables::btnCopyTableResultClick() {
    const RowList<TTable>* loaded = GridOfTbTables->lists().loaded();
    if (!loaded)
        return;
    PutOnClipboard(TabDelimited(TableCopyColumns(), AllRows(*loaded)));
    txtInfoCopied->setText(kTablespaceCopiedText);
}

void ShowTablespaceTables(QWidget* owner, db::Connection& connection,
                          const TablespaceTablesHost& host, const QString& tablespace) {
    TfmTableSpaceTables window(connection, host, owner);
    window.tablespaceName = tablespace;
    window.textTablespacename->setText(QStringLiteral("Tablespace: ") + tablespace);
    bool loaded = false;
    RunHandler(owner, [&] {
        window.GetTable4TList(tablespace, QStringLiteral("Table Name"));
        loaded = true;
    });
    if (loaded)
        Dialogs().exec(&window);
}
