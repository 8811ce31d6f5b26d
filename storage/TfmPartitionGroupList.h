#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// "Database Partition Groups": every partition group of the database; "More" shows the
// selected one with its partitions.
class TfmPartitionGroupList : public QDialog {
    Q_OBJECT
public:
    TfmPartitionGroupList(db::Connection& connection, QWidget* parent);

    void btnEnvVarClick();
    void btnTableSpacePropertyClick();

    QLabel* txtTitle;
    Grid<TDBPartitionGroup>* GridEnvVar;
    QPushButton* btnEnvVar;
    QPushButton* btnTableSpaceProperty;

private:
    db::Connection& connection_;
};
