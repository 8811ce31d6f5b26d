#pragma once

#include <QString>

class QWidget;
namespace db {
class Connection;
}

// The windows of buffer pools, partition groups and storage groups, each created, filled,
// shown modally and freed by its launcher. The main window's Global Objects menu, the
// Tablespaces List View and the windows themselves open them here.

void ShowBufferPoolList(QWidget* owner, db::Connection& connection);
// A buffer pool that the catalog no longer holds is said in a message; no window opens.
void ShowBufferPoolProperties(QWidget* owner, db::Connection& connection, const QString& name);
// The counters of one buffer pool on one partition (-1: without a partition condition).
void ShowBufferPoolPerformanceDetail(QWidget* owner, db::Connection& connection,
                                     const QString& name, int member);
// The counters of one buffer pool per member.
void ShowBufferPoolPerformance(QWidget* owner, db::Connection& connection, const QString& name);

void ShowPartitionGroupList(QWidget* owner, db::Connection& connection);
// A partition group that the catalog does not hold is said in a message; no window opens.
void ShowPartitionGroupProperties(QWidget* owner, db::Connection& connection, const QString& name);

// The storage paths of one storage group, or of every one when the name is empty.
void ShowStorageGroups(QWidget* owner, db::Connection& connection, const QString& name);
