#pragma once

#include "model/TableRows.h"
#include "shell/grid/Grid.h"
#include "storage/TablespaceTablesHost.h"

#include <QDialog>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
namespace db {
class Connection;
}

// "Table Space Table List": the tables of one tablespace and the data partitions that lie
// in it, filtered by a search text and a type, sorted, marked and copied; the windows of
// the selected table or of the marked tables open from the buttons below the grid. While a
// run over many tables goes on, only its Cancel button (and Escape) act.
class TfmTableSpaceTables : public QDialog {
    Q_OBJECT
public:
    TfmTableSpaceTables(db::Connection& connection, TablespaceTablesHost host, QWidget* parent);
    ~TfmTableSpaceTables() override;

    QString tablespaceName;

    // Reads the tablespace's tables (always by table name) and shows them.
    void GetTable4TList(const QString& tablespacename, const QString& orderedby);

    // Some displayed row is marked.
    bool AnyTablespaceTableMarked() const;
    bool runInProgress() const { return running_; }

    void btnCopyTableResultClick();
    void btnCustomTableCommandsClick();
    void IndividualAuthorization();
    void MultipleAuthorization();
    void StatusOneTable();
    void SizeMultipleTables();
    void DDLOneTable();
    void DDLMultipleTables();
    void DistributionOneTable();
    void DistributionMultipleTables();

    QLabel* textTablespacename;
    Grid<TTable>* GridOfTbTables;
    QLineEdit* SearchTableSchema;
    QComboBox* ppProcessFiltered;
    QLabel* txtInfoCopied;
    QWidget* RectangleProgress;
    QProgressBar* Progress;
    QLabel* txtTextProgressInfo;
    QPushButton* btnCancelProgress;
    QMenu* PopupTableAuthorization;
    QMenu* PopupTableStatus;
    QMenu* PopupTableDLL;
    QMenu* PopupTableDistribution;

private:
    QPushButton* button(const char* name) const;
    void buildGrid();
    QWidget* buildToolBars();
    QWidget* buildProgressPanel();
    void bindButtons();
    QMenu* popupMenu(const char* name, void (TfmTableSpaceTables::*selected)(),
                     void (TfmTableSpaceTables::*marked)(), bool markedLent);
    void popupOrSelected(const char* button, QMenu* menu, void (TfmTableSpaceTables::*selected)());
    void openForSelected(const TablespaceTablesHost::OneTable& window);
    DisplayList<TTable> markedDisplayed() const;
    void runOverTables(const TablespaceTablesHost::TableRun& run, const DisplayList<TTable>& rows);

    db::Connection& connection_;
    TablespaceTablesHost host_;
    std::map<QString, QPushButton*> buttons_;
    QWidget* controls_ = nullptr; // everything but the progress panel
    bool running_ = false;
    bool cancelRequested_ = false;
};

// The window for one tablespace, loaded and shown modally.
void ShowTablespaceTables(QWidget* owner, db::Connection& connection,
                          const TablespaceTablesHost& host, const QString& tablespace);

// The items of the type popup ("-" a separator) and the rows an item keeps: every row
// ("All"), the rows of one type text, or those of range-partitioned tables.
QStringList TablespaceTableTypeItems();
DisplayList<TTable> FilterTablespaceTablesByType(const DisplayList<TTable>& rows,
                                                 const QString& item);
