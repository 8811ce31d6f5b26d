#pragma once

#include "model/TempTableRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;
struct DdlHost;
namespace db {
class Connection;
}

// Monitor figures of temporary tables in one of two views, fixed when the window is made:
// the single-table view (one row per member of one table) or the size view (one row per
// marked table, summed over the members). Units, totals over the shown rows, header sorts
// and "Refresh", which applies the last sort again.
// Callers: the Temporary sub-tab's launchers.
class TfmTempTableStatus : public QDialog {
    Q_OBJECT
public:
    TfmTempTableStatus(db::Connection& connection, bool singleTableView, QWidget* parent = nullptr);
    ~TfmTempTableStatus() override;

    const bool singleTableView;
    // The table of the single-table view.
    QString tempTableSchema;
    QString tempTableName;
    QString app_name;
    double tab_file_id = 0;
    double app_id = 0;
    // The keys of the size view, filled by the opener.
    std::vector<TTemp_table_list> this_temp_table_list;
    data_Unit factor{QStringLiteral("MB"), 1024};

    // Single-table view: reads the table's members and fills the window; the fields and
    // totals are filled also when the read fails (the error goes on).
    void GetTableInfo(const QString& schema, const QString& name, double fileId);
    // Size view, opening: reads every key behind the main window's progress panel, hidden
    // again (and the cursor restored) whatever happens; a failed read goes on.
    void LoadSizes(const DdlHost& progress);
    void btnGetTempTablesClick();
    void DisplayTotals();

    QLabel* txtTableSpaceName;
    QPushButton* btnGetTempTables;
    QLineEdit* edtModuleSchema;
    QLineEdit* edtModuleName;
    QLineEdit* edtPartId;
    QLineEdit* edDatapartName;
    QLineEdit* edtLTotal;
    QLineEdit* SearchTableName;
    Grid<TTempTableStatus>* statusGrid = nullptr;     // the single-table view's
    Grid<TTempMultipleTableSize>* sizeGrid = nullptr; // the size view's

private:
    GridView* shownGrid() const;
    void buildTotals(QBoxLayout* layout);
    void InitializeData();
    RowList<TTempMultipleTableSize> readSizes();
    void loadSizesKeepingError();
    void sortAgainAsLast();
    void unitChanged();

    db::Connection& connection_;
    SortState sort_;
    SizeUnitGroup* units_;
    std::function<void(int done, int count)> sizeProgress_;
    std::exception_ptr sizeReadError_;
};
