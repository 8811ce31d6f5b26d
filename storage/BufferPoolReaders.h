#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The buffer pools of SYSCAT.BUFFERPOOLS and their read counters of SYSIBMADM.SNAPBP. Each
// reader runs one statement and closes the connection, also when it fails.

// Every buffer pool, or the one named (trimmed, as stored: not upper-cased).
RowList<TBufferPool> GetBufferPoolList(db::Connection& connection, const QString& name);
// The named buffer pool; none when the catalog holds no such pool.
std::optional<TBufferPool> GetBufferPool(db::Connection& connection, const QString& name);

// The counters of a buffer pool per partition and member, by member; partition below 0
// reads every partition.
RowList<TBP_HITRATIO> GetBufferPoolHitRatios(db::Connection& connection, const QString& name,
                                             int partition);
// The first row of the same read; all counters 0 when there is none.
TBP_HITRATIO GetBufferPoolHitRatio(db::Connection& connection, const QString& name, int partition);

// The statements, for the journal checks of the tests.
QString BufferPoolListSql(const QString& name);
QString BufferPoolHitRatioSql(const QString& name, int partition);
