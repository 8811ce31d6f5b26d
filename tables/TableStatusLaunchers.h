#pragma once

#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

class QWidget;
namespace db {
class Connection;
}

// The Tables tab's launchers of the status and size window, the record distribution
// analysis and its report: one table, or the marked tables with the progress panel, which
// can be cancelled (the rows read so far are shown) and is hidden in every outcome.

// "No Status for this type of object was found" for anything but tables, MQTs and hierarchy
// tables.
void DisplayOneTableStatus(QWidget* owner, db::Connection& connection, const TTable* row);
void DisplayMultipleTableStatus(const DdlHost& host, const DisplayList<TTable>& marked);
// "The Skew Analysis works only on Tables" for views, aliases and nicknames.
void ShowTableDataSkew(QWidget* owner, db::Connection& connection, const TTable* row);
void DataDistributionAnalysisOneTable(QWidget* owner, db::Connection& connection,
                                      const TTable* row);
// The tablespace tables window words its progress text apart from the Tables tab's.
void DataDistributionAnalysisMultipleTable(
    const DdlHost& host, const DisplayList<TTable>& marked,
    const QString& progressText =
        QStringLiteral("Performing Record Distribution Analysis. Please wait..."));

// Views, aliases and nicknames hold no rows of their own to analyse.
bool IsSkewAnalysable(const TTable& row);
