#pragma once

#include "model/ConfigurationRows.h"
#include "model/MonitoringRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTabWidget;

// The four read-only lists of the connected instance and database: database manager
// configuration, database configuration (global or per partition), database partitions
// and registry variables. A launcher shows one page, loaded before the window shows.
class TfmGeneralConfiguration : public QDialog {
    Q_OBJECT
public:
    enum class Page { DbmCfg, DbCfg, Partitions, Environment };

    explicit TfmGeneralConfiguration(QWidget* parent = nullptr);
    ~TfmGeneralConfiguration() override;

    // Creates the window showing only the page, loads it and shows it modally. A failing
    // load passes its error on and the window is not shown.
    static void Launch(QWidget* parent, Page page);

    // Makes the page current and the only visible one.
    void showOnly(Page page);
    // The load of a page (its Refresh button and the launchers); a failure leaves the
    // page empty and passes the error on.
    void load(Page page);

    void btnGetDBMCfgClick();
    void btnGetDBCfgClick();
    void btnGetDB_PartitionsClick();
    void btnEnvVarClick();
    // Frees the four loaded lists with their rows.
    void FormClose();

    // The window's own sort state, shared by its four grids.
    SortState sortState;

    QTabWidget* TabControl = nullptr;
    QWidget* TabItemDBMCfg = nullptr;
    QWidget* TabItemDBCfg = nullptr;
    QWidget* TabItemDbNodeCFG = nullptr;
    QWidget* TabItemEnviroment = nullptr;
    QCheckBox* chKGrouped = nullptr;
    QLineEdit* ClearingEditDBMCFGName = nullptr;
    QLineEdit* edtDB_CFG = nullptr;
    QLineEdit* edtNodeText = nullptr;
    QLineEdit* edtEnviroment = nullptr;
    Grid<TDbmCfg>* GridDBMCfg = nullptr;
    Grid<TDbmCfg>* GridDBCfg = nullptr;
    Grid<TDB_Partition>* GridPartitions = nullptr;
    Grid<TREG_VARIABLES>* GridEnvVar = nullptr;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    // Widens the window by what the shown page's grid lacks to show all its columns.
    void widenToShownColumns();

    template <class Row>
    Grid<Row>* addPage(QWidget*& page, const char* pageName, const char* caption,
                       GridSetup<Row> setup, const char* refreshName, QLineEdit*& searchEdit,
                       const char* searchName, void (TfmGeneralConfiguration::*refresh)(),
                       QWidget* bandExtra = nullptr);
};
