#pragma once

#include "model/DataPartitionRows.h"
#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// "Compression Status": the row-compression dictionary of each data partition of a table (or
// of one data partition) as of its last build (REPORT) or estimated anew from the current
// rows (ESTIMATE, confirmed first); dictionary sizes in the chosen unit.
class TfmTableDataPartitionCompressionStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfmTableDataPartitionCompressionStatus(db::Connection& connection,
                                                    QWidget* parent = nullptr);
    ~TfmTableDataPartitionCompressionStatus() override;

    // Set by the opener.
    QString tableSchema;
    QString Tablename;
    QString DBPartitionName; // empty for the whole table
    int DBPartitionID = -1;  // below 0: every data partition
    QString execMode;
    data_Unit factor;

    // Reads the rows again in the current mode. A failing read leaves no row shown ("No
    // Record Found") and passes the error on.
    void LoadCommpressStatus();
    // Shows rows the opener read already; the window owns them from here on.
    void showRows(RowList<TDataPartitionCompressionInfo> rows);

    void btnTableActualStatusClick();
    void btnCopyResultClick();
    // The lines "Copy Results" puts on the clipboard.
    QStringList copyLines() const;

    QLabel* textTablespacename;
    QRadioButton* RadioButtonReport;
    QRadioButton* RadioButtonEstimate;
    QRadioButton* rdMegaByte;
    QRadioButton* rdGB;
    QRadioButton* rdByte;
    QRadioButton* rdKB;
    QPushButton* btnTableActualStatus;
    QPushButton* btnCopyResult;
    QLabel* txtInfoCopied;
    QLineEdit* SearchTableName;
    Grid<TDataPartitionCompressionInfo>* GridDataPartition;

private:
    void RadioButtonReportChange(bool checked);
    void RadioButtonEstimateChange(bool checked);
    void redrawSizes();

    db::Connection& connection_;
    SizeUnitGroup* units_;
};

// Opens the window for the table, or for the data partition a data partition row names
// (schema trimmed, name as stored); "Table has no partition Compression Status Build" when no
// data partition has a dictionary.
void ShowTableCompressionStatus(const DdlHost& host, const TTable& table);
// The same for a data partition id (below 0: the whole table) with the caller's message.
void ShowCompressionStatus(const DdlHost& host, const QString& schema, const QString& name,
                           const QString& partitionName, int partitionId,
                           const QString& noDictionaryMessage);

// The window's search: rows whose data partition name holds the upper-cased text.
DisplayList<TDataPartitionCompressionInfo>
FilterCompressionStatus(const RowList<TDataPartitionCompressionInfo>& rows, const QString& text);
