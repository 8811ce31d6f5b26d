#include "shell/GeneralConfiguration.h"

#include "shell/AfterConnectReaders.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/Dialogs.h"
#include "shell/GeneralConfigurationReaders.h"
#include "shell/ScreenFit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

template <class Row, class Number>
Column<Row> IntegerColumn(QString name, QString header, QString sortKey, Number Row::*field,
                          int width) {
    return TextColumn<Row>(
        std::move(name), std::move(header), std::move(sortKey),
        [field](const Row& row) { return QString::number(row.*field); }, width);
}

// NAME is shown upper-cased but sorted by the stored name.
template <class Row> QString UpperName(const Row& row) {
    return row.NAME.toUpper();
}

GridSetup<TDbmCfg> DbmCfgSetup() {
    using R = TDbmCfg;
    GridSetup<R> setup;
    setup.names = {"GridDBMCfg", {}, {}, "txtShownCountOfDBMCfg"};
    setup.rowKindKey = "dbm_cfg";
    setup.columns = {
        TextColumn<R>("dbmcfgName", "Name", "dbm_cfg_name", UpperName<R>, 150),
        TextColumn<R>("dbmcfgValue", "Current Value", "dbm_cfg_value", &R::VALUE, 250),
        TextColumn<R>("dbmcfgValueFlag", "Flag Value", "dbm_cfg_flag_value", &R::VALUE_FLAGS, 180),
        TextColumn<R>("dbmcfgDeferredValue", "Deferred Value", "dbm_cfg_deferred_value",
                      &R::DEFERRED_VALUE, 150),
        TextColumn<R>("dbmcfgDeferredValueFlag", "Deferred Value Flag",
                      "dbm_cfg_deferred_value_flag", &R::DEFERRED_VALUE_FLAGS, 120),
    };
    setup.sortFields = {
        SortByText<R>("dbm_cfg_name", &R::NAME),
        SortByText<R>("dbm_cfg_value", &R::VALUE),
        SortByText<R>("dbm_cfg_flag_value", &R::VALUE_FLAGS),
        SortByText<R>("dbm_cfg_deferred_value", &R::DEFERRED_VALUE),
        SortByText<R>("dbm_cfg_deferred_value_flag", &R::DEFERRED_VALUE_FLAGS),
    };
    return setup;
}

GridSetup<TDbmCfg> DbCfgSetup() {
    using R = TDbmCfg;
    GridSetup<R> setup;
    setup.names = {"GridDBCfg", {}, {}, "txtShownCountOfDBCfg"};
    setup.rowKindKey = "db_cfg";
    setup.columns = {
        TextColumn<R>("dbcfgName", "Name", "db_cfg_name", UpperName<R>, 150),
        TextColumn<R>("dbcfgValue", "Current Value", "db_cfg_value", &R::VALUE, 250),
        TextColumn<R>("dbcfgValueFlag", "Flag Value", "db_cfg_value_flag", &R::VALUE_FLAGS, 180),
        TextColumn<R>("dbcfgDeferredValue", "Deferred Value", "db_cfg_deferred_value",
                      &R::DEFERRED_VALUE, 150),
        TextColumn<R>("dbcfgDeferredValueFlag", "Deferred Value Flag", "db_cfg_deferred_value_flag",
                      &R::DEFERRED_VALUE_FLAGS, 120),
        IntegerColumn<R>("dbcfgNode", "DB Node", "db_cfg_node", &R::DBPARTITIONNUM, 100),
    };
    setup.sortFields = {
        SortByText<R>("db_cfg_name", &R::NAME),
        SortByText<R>("db_cfg_value", &R::VALUE),
        SortByText<R>("db_cfg_value_flag", &R::VALUE_FLAGS),
        SortByText<R>("db_cfg_deferred_value", &R::DEFERRED_VALUE),
        SortByText<R>("db_cfg_deferred_value_flag", &R::DEFERRED_VALUE_FLAGS),
        SortByNumber<R>("db_cfg_node", &R::DBPARTITIONNUM),
    };
    return setup;
}

GridSetup<TDB_Partition> PartitionSetup() {
    using R = TDB_Partition;
    GridSetup<R> setup;
    setup.names = {"GridPartitions", {}, {}, "txtShownCountOfDBPartitions"};
    setup.rowKindKey = "db_partition_cfg";
    setup.columns = {
        IntegerColumn<R>("PartitionNum", "Partition Num.", "db_partition_num", &R::PARTITION_NUMBER,
                         85),
        TextColumn<R>("PartitionHostName", "Host Name", "db_partition_host_name", &R::HOST_NAME,
                      250),
        IntegerColumn<R>("PartitionPortNum", "Port Number", "db_partition_port", &R::PORT_NUMBER,
                         75),
        TextColumn<R>("PartitionSwithName", "Switch Name", "db_partition_switch", &R::SWITCH_NAME,
                      300),
    };
    setup.sortFields = {
        SortByNumber<R>("db_partition_num", &R::PARTITION_NUMBER),
        SortByText<R>("db_partition_host_name", &R::HOST_NAME),
        SortByNumber<R>("db_partition_port", &R::PORT_NUMBER),
        SortByText<R>("db_partition_switch", &R::SWITCH_NAME),
    };
    return setup;
}

GridSetup<TREG_VARIABLES> EnvironmentSetup() {
    using R = TREG_VARIABLES;
    GridSetup<R> setup;
    setup.names = {"GridEnvVar", {}, {}, "txtShownCountOfEnvVar"};
    setup.rowKindKey = "env";
    setup.columns = {
        IntegerColumn<R>("EnvNode", "Partition Num.", "env_partition_num", &R::DBPARTITIONNUM, 85),
        TextColumn<R>("EnvVariableName", "Variable", "env_partition_varname", &R::REG_VAR_NAME,
                      257),
        TextColumn<R>("EnvVariableValue", "Variable Value", "env_partition_varValue",
                      &R::REG_VAR_VALUE, 275),
        IntegerColumn<R>("EnvAggregate", "Aggregate", "env_Aggregate", &R::IS_AGGREGATE, 65),
        TextColumn<R>("EnvAggregateName", "Aggregate Name", "env_AggregateName", &R::AGGREGATE_NAME,
                      100),
        TextColumn<R>("EnvLevel", "Level", "env_level", &R::LEVEL, 100),
    };
    setup.sortFields = {
        SortByNumber<R>("env_partition_num", &R::DBPARTITIONNUM),
        SortByText<R>("env_partition_varname", &R::REG_VAR_NAME),
        SortByText<R>("env_partition_varValue", &R::REG_VAR_VALUE),
        SortByNumber<R>("env_Aggregate", &R::IS_AGGREGATE),
        SortByText<R>("env_AggregateName", &R::AGGREGATE_NAME),
        SortByText<R>("env_level", &R::LEVEL),
    };
    return setup;
}

// A page's filter: rows where the trimmed, upper-cased text occurs in the upper-cased form
// of any searched value; every row for an empty text.
template <class Row, class Values> auto SearchFilter(Values values) {
    return [values](const RowList<Row>& loaded, const QString& typed) {
        const QString text = typed.trimmed().toUpper();
        if (text.isEmpty())
            return AllRows(loaded);
        return RowsWhere(loaded, [&](const Row& row) {
            for (const QString& value : values(row))
                if (value.toUpper().contains(text))
                    return true;
            return false;
        });
    };
}

// The deferred value is not searched.
QStringList CfgSearchValues(const TDbmCfg& r) {
    return {QString::number(r.DBPARTITIONNUM), r.NAME, r.VALUE, r.VALUE_FLAGS,
            r.DEFERRED_VALUE_FLAGS};
}

QStringList PartitionSearchValues(const TDB_Partition& r) {
    return {QString::number(r.PARTITION_NUMBER), r.HOST_NAME, QString::number(r.PORT_NUMBER),
            r.SWITCH_NAME};
}

QStringList EnvironmentSearchValues(const TREG_VARIABLES& r) {
    return {QString::number(r.DBPARTITIONNUM), r.REG_VAR_NAME, r.REG_VAR_VALUE,
            QString::number(r.IS_AGGREGATE),   r.LEVEL,        r.AGGREGATE_NAME};
}

} // namespace

template <class Row>
Grid<Row>*
TfmGeneralConfiguration::addPage(QWidget*& page, const char* pageName, const char* caption,
                                 GridSetup<Row> setup, const char* refreshName,
                                 QLineEdit*& searchEdit, const char* searchName,
                                 void (TfmGeneralConfiguration::*refresh)(), QWidget* bandExtra) {
    page = new QWidget(TabControl);
    page->setObjectName(QLatin1StringView(pageName));
    auto* layout = new QVBoxLayout(page);
    auto* band = new QHBoxLayout;
    auto* refreshButton = new QPushButton(QStringLiteral("Refresh"), page);
    refreshButton->setObjectName(QLatin1StringView(refreshName));
    searchEdit = new QLineEdit(page);
    searchEdit->setObjectName(QLatin1StringView(searchName));
    searchEdit->setClearButtonEnabled(true);
    band->addWidget(refreshButton);
    band->addWidget(searchEdit, 1);
    if (bandExtra)
        band->addWidget(bandExtra);
    layout->addLayout(band);

    setup.sortState = &sortState;
    auto* grid = new Grid<Row>(std::move(setup), page);
    grid->bindSearchEdit(searchEdit, false);
    layout->addWidget(grid, 1);
    TabControl->addTab(page, QLatin1StringView(caption));
    connect(refreshButton, &QPushButton::clicked, this, Guarded(this, refresh));
    return grid;
}

TfmGeneralConfiguration::TfmGeneralConfiguration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmGeneralConfiguration"));
    setWindowTitle(QStringLiteral("General System Configuration"));
    FitWindowOnScreen(this, QSize(1000, 600));

    TabControl = new CaptionTabWidget(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabControl);

    GridDBMCfg = addPage(TabItemDBMCfg, "TabItemDBMCfg", "Instance Manager", DbmCfgSetup(),
                         "btnGetDBMCfg", ClearingEditDBMCFGName, "ClearingEditDBMCFGName",
                         &TfmGeneralConfiguration::btnGetDBMCfgClick);
    GridDBMCfg->setFilter(SearchFilter<TDbmCfg>(CfgSearchValues));

    // Takes effect at the next Refresh only.
    chKGrouped = new QCheckBox(QStringLiteral("Display Global in the Database"), this);
    chKGrouped->setObjectName(QStringLiteral("chKGrouped"));
    chKGrouped->setChecked(true);
    GridDBCfg =
        addPage(TabItemDBCfg, "TabItemDBCfg", "Database Manager", DbCfgSetup(), "btnGetDBCfg",
                edtDB_CFG, "edtDB_CFG", &TfmGeneralConfiguration::btnGetDBCfgClick, chKGrouped);
    GridDBCfg->setFilter(SearchFilter<TDbmCfg>(CfgSearchValues));

    GridPartitions = addPage(TabItemDbNodeCFG, "TabItemDbNodeCFG", "Node Configuration",
                             PartitionSetup(), "btnGetDB_Partitions", edtNodeText, "edtNodeText",
                             &TfmGeneralConfiguration::btnGetDB_PartitionsClick);
    GridPartitions->setFilter(SearchFilter<TDB_Partition>(PartitionSearchValues));

    GridEnvVar = addPage(TabItemEnviroment, "TabItemEnviroment", "Enviroment", EnvironmentSetup(),
                         "btnEnvVar", edtEnviroment, "edtEnviroment",
                         &TfmGeneralConfiguration::btnEnvVarClick);
    GridEnvVar->setFilter(SearchFilter<TREG_VARIABLES>(EnvironmentSearchValues));

    GridDBMCfg->setLoader([](const QString&) { return GetDbmConfiguration(SQLConnection()); });
    GridDBCfg->setLoader([this](const QString&) {
        return GetDbConfiguration(SQLConnection(), chKGrouped->isChecked());
    });
    GridPartitions->setLoader(
        [](const QString&) { return GetDatabasePartitions(SQLConnection()); });
    GridEnvVar->setLoader([](const QString&) { return GetRegistryVariables(SQLConnection()); });
}

TfmGeneralConfiguration::~TfmGeneralConfiguration() = default;

void TfmGeneralConfiguration::Launch(QWidget* parent, Page page) {
    auto window = std::make_unique<TfmGeneralConfiguration>(parent);
    window->showOnly(page);
    window->load(page);
    Dialogs().exec(window.get());
}

void TfmGeneralConfiguration::showOnly(Page page) {
    const QWidget* pages[] = {TabItemDBMCfg, TabItemDBCfg, TabItemDbNodeCFG, TabItemEnviroment};
    TabControl->setCurrentWidget(const_cast<QWidget*>(pages[int(page)]));
    for (const QWidget* each : pages)
        TabControl->setTabVisible(TabControl->indexOf(each), each == pages[int(page)]);
}

void TfmGeneralConfiguration::load(Page page) {
    switch (page) {
    case Page::DbmCfg:
        return GridDBMCfg->load();
    case Page::DbCfg:
        return GridDBCfg->load();
    case Page::Partitions:
        return GridPartitions->load();
    case Page::Environment:
        return GridEnvVar->load();
    }
}

void TfmGeneralConfiguration::btnGetDBMCfgClick() {
    load(Page::DbmCfg);
}

void TfmGeneralConfiguration::btnGetDBCfgClick() {
    load(Page::DbCfg);
}

void TfmGeneralConfiguration::btnGetDB_PartitionsClick() {
    load(Page::Partitions);
}

void TfmGeneralConfiguration::btnEnvVarClick() {
    load(Page::Environment);
}

void TfmGeneralConfiguration::FormClose() {
    GridDBMCfg->freeLists();
    GridDBCfg->freeLists();
    GridPartitions->freeLists();
    GridEnvVar->freeLists();
}

void TfmGeneralConfiguration::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The children are laid out by now; the window is not on screen yet.
    if (!event->spontaneous())
        widenToShownColumns();
}

void TfmGeneralConfiguration::widenToShownColumns() {
    const QWidget* page = TabControl->currentWidget();
    const QTableView* table = page ? page->findChild<QTableView*>() : nullptr;
    if (!table)
        return;
    int columns = 0;
    for (int column = 0; column < table->horizontalHeader()->count(); ++column)
        if (!table->isColumnHidden(column))
            columns += table->columnWidth(column);
    const int lack = columns - table->viewport()->width();
    if (lack > 0)
        FitWindowOnScreen(this, QSize(width() + lack, height()));
}

void TfmGeneralConfiguration::done(int result) {
    FormClose();
    QDialog::done(result);
}
