#pragma once

#include "model/DataPartitionRows.h"
#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The command texts a partition offers.
enum class PartitionCommand { Add, Attach, Detach };

// "Table Data Partitions": the data partitions of one range-partitioned table with its
// partitioning expression; for the selected partition, the text of the ALTER TABLE commands
// that add, attach or detach it and of a SELECT of its rows (text only, nothing is run), and
// its status, compression, record distribution and the table's DDL.
class TfmTableDataPartition : public QDialog {
    Q_OBJECT
public:
    explicit TfmTableDataPartition(const DdlHost& host, QWidget* parent = nullptr);
    ~TfmTableDataPartition() override;

    // Set by the opener, as stored.
    QString tableSchema;
    QString Tablename;
    // Read by the first "Select *" and kept.
    QString dataPartitionExpression;

    // Reads the partitions and the expression; a failing read passes the error on.
    void btnRefreshGridClick();
    void LoadPartitionExpression();

    void btnAddPartitionSyntaxClick();
    void btnAttachPartitionSyntaxClick();
    void btnDetachCmdClick();
    void btnSelectFromPartotionSyntaxClick();
    void btnTableStatusClick();
    void btnCompressionStatusClick();
    void DetailedDateSkewAnalysisClick();
    void btnGetFullDDLClick();

    QLabel* textTablespacename;
    QLineEdit* SearchTableSchema;
    Grid<TDataPartition>* GridDataPartition;
    QLabel* Text1;
    QGroupBox* Rectangle1;
    QPushButton* btnDetachCmd;
    QPushButton* btnAttachPartitionSyntax;
    QPushButton* btnSelectFromPartotionSyntax;
    QPushButton* btnAddPartitionSyntax;
    QPushButton* btnTableStatus;
    QPushButton* DetailedDateSkewAnalysis;
    QPushButton* btnCompressionStatus;
    QPushButton* btnGetFullDDL;
    QPlainTextEdit* Memo1;

private:
    void appendCommand(const QString& line);
    // The command of the selected partition, appended.
    void appendCommandOf(PartitionCommand command);
    // The selected partition as a row of the Tables tab, for the launchers shared with it.
    TTable partitionTable(const TDataPartition& row) const;

    DdlHost host_;
};

// Opens the window for the table (schema and name as stored); a failing read passes the
// error on and nothing opens.
void ShowTableDataPartitions(const DdlHost& host, const TTable& table);

// The command texts of one partition. Names are written as DB2 needs them (delimited when
// not ordinary upper-case identifiers); bounds and the expression are SQL text already.
QString DataPartitionCommand(PartitionCommand command, const QString& schema, const QString& name,
                             const TDataPartition& partition);
// The SELECT of the partition's rows through the expression; a MINVALUE or MAXVALUE bound
// restricts nothing.
QString DataPartitionSelect(const QString& schema, const QString& name,
                            const TDataPartition& partition, const QString& expression);

// The window's search: rows whose name, status, tablespace or bounds hold the upper-cased text
// (values as stored).
DisplayList<TDataPartition> FilterDataPartitions(const RowList<TDataPartition>& rows,
                                                 const QString& text);
