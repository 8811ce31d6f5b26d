#pragma once

#include "model/GlobalObjectRows.h"
#include "storage/TablespaceWindowParts.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
namespace db {
class Connection;
}

// "Database Partition Group Properties": one partition group with the database partitions
// that belong to it. Callers set DBPartitionGroupData, call InitializeData (which reads
// the partitions) and show the window modally.
class TfmPartitionGroupProperties : public QDialog {
    Q_OBJECT
public:
    TfmPartitionGroupProperties(db::Connection& connection, QWidget* parent);

    TDBPartitionGroup DBPartitionGroupData;

    void InitializeData();
    void fillDefinitionMemo(const QString& dbpGroupName);

    QLabel* txtTableSpaceName;
    WindowFields fields;
    QPlainTextEdit* MemoGroupDefinition;

private:
    db::Connection& connection_;
};
