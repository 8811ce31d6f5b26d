#include "model/TableRows.h"

TTable NewTable() {
    const QDateTime start(QDate(1899, 12, 30), QTime(0, 0, 45));
    TTable row;
    row.CREATE_TIME = start;
    row.ALTER_TIME = start;
    row.INVALIDATE_TIME = start;
    row.STATS_TIME = start;
    row.REFRESH_TIME = start;
    return row;
}
