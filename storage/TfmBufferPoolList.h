#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// "Buffer Pools": every buffer pool of the database, with its definition ("More") and its
// read performance ("Performance").
class TfmBufferPoolList : public QDialog {
    Q_OBJECT
public:
    TfmBufferPoolList(db::Connection& connection, QWidget* parent);

    void btnEnvVarClick();
    void btnPerformanceClick();
    void btnTableSpacePropertyClick();

    QLabel* txtTitle;
    Grid<TBufferPool>* GridEnvVar;
    QPushButton* btnEnvVar;
    QPushButton* btnPerformance;
    QPushButton* btnTableSpaceProperty;

private:
    db::Connection& connection_;
};
