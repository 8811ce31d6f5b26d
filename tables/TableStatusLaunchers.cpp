#include "tables/TableStatusLaunchers.h"

#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "tables/TableStatusReaders.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmDataSkewAnalysis.h"
#include "tables/TfmDataSkewMultipleTable.h"

namespace {

// The progress panel with its Cancel button for the guard's life: hidden, and the cursor
// restored, also when a read fails.
class TableRunProgress {
public:
    TableRunProgress(const DdlHost& host, const QString& text, int maximum) : host_(host) {
        if (host_.showProgress)
            host_.showProgress(text, maximum);
        if (host_.offerCancel)
            host_.offerCancel();
        RepaintNow();
    }
    ~TableRunProgress() {
        if (host_.hideProgress)
            host_.hideProgress();
    }
    TableRunProgress(const TableRunProgress&) = delete;
    TableRunProgress& operator=(const TableRunProgress&) = delete;

    void step(int value) {
        if (host_.stepProgress)
            host_.stepProgress(value);
    }
    bool cancelled() const { return host_.cancelRequested && host_.cancelRequested(); }

private:
    const DdlHost& host_;
    HourglassGuard hourglass_;
};

bool hasStatus(const TTable& row) {
    const QString code = row.TABLE_TYPE.trimmed();
    return code == QLatin1String("T") || code == QLatin1String("S") || code == QLatin1String("H");
}

} // namespace

bool IsSkewAnalysable(const TTable& row) {
    return row.T_TYPE != QLatin1String("VIEW") && row.T_TYPE != QLatin1String("ALIAS") &&
           row.T_TYPE != QLatin1String("NICK NAME");
}

void DisplayOneTableStatus(QWidget* owner, db::Connection& connection, const TTable* row) {
    if (!row)
        return;
    if (!hasStatus(*row)) {
        Dialogs().message(owner, QStringLiteral("No Status for this type of object was found"));
        return;
    }
    TfmAdminTabInfo window(connection, owner);
    window.GetTableInfo(row->TABSCHEMA, row->TABNAME, row->DATAPARTITIONID, row->DATAPARTITIONNAME);
    Dialogs().exec(&window);
}

void DisplayMultipleTableStatus(const DdlHost& host, const DisplayList<TTable>& marked) {
    TfmAdminTabInfo window(*host.connection, host.owner);
    RowList<TTableSize> sizes;
    {
        TableRunProgress progress(host,
                                  QStringLiteral("Calculating the size of Tables. Please wait..."),
                                  int(marked.size()));
        int done = 0;
        for (const TTable* row : marked) {
            if (progress.cancelled())
                break;
            sizes.push_back(std::make_unique<TTableSize>(
                GetTableSize(*host.connection, row->TABSCHEMA, row->TABNAME, row->DATAPARTITIONNAME,
                             row->T_TYPE.trimmed(), row->DATAPARTITIONID)));
            progress.step(++done);
        }
    }
    window.continueProcess(std::move(sizes));
    Dialogs().exec(&window);
}

void ShowTableDataSkew(QWidget* owner, db::Connection& connection, const TTable* row) {
    if (!row)
        return;
    if (!IsSkewAnalysable(*row)) {
        Dialogs().message(owner, QStringLiteral("The Skew Analysis works only on Tables"));
        return;
    }
    // Names as stored: an upper-cased lower-case name would name another table.
    ShowDataSkewAnalysis(owner, connection, row->TABSCHEMA, row->TABNAME, row->DATAPARTITIONNAME);
}

namespace {

std::unique_ptr<TSimpleDataSkewAnalysis> simpleSkewOf(db::Connection& connection,
                                                      const TTable& row) {
    return std::make_unique<TSimpleDataSkewAnalysis>(
        GetSimpleDataSkew(connection, row.TABSCHEMA, row.TABNAME, row.DATAPARTITIONNAME,
                          row.DATAPARTITIONID, row.T_TYPE));
}

void showReport(QWidget* owner, db::Connection& connection, RowList<TSimpleDataSkewAnalysis> rows) {
    TfmDataSkewMultipleTable window(connection, owner);
    window.OriginalSkewTableList = std::move(rows);
    window.InitializeSkewGrid();
    window.FillSimpleskewAnalysisGrid();
    Dialogs().exec(&window);
}

} // namespace

void DataDistributionAnalysisOneTable(QWidget* owner, db::Connection& connection,
                                      const TTable* row) {
    if (!row)
        return;
    RowList<TSimpleDataSkewAnalysis> rows;
    {
        HourglassGuard hourglass;
        rows.push_back(simpleSkewOf(connection, *row));
    }
    showReport(owner, connection, std::move(rows));
}

void DataDistributionAnalysisMultipleTable(const DdlHost& host, const DisplayList<TTable>& marked,
                                           const QString& progressText) {
    if (marked.empty()) {
        Dialogs().message(host.owner,
                          QStringLiteral("No record Marked found in the original List."));
        return;
    }
    // The bar counts only the rows analysed, so that it reaches its end.
    DisplayList<TTable> tables;
    for (TTable* row : marked)
        if (IsSkewAnalysable(*row))
            tables.push_back(row);
    RowList<TSimpleDataSkewAnalysis> rows;
    {
        TableRunProgress progress(host, progressText, int(tables.size()));
        int done = 0;
        for (const TTable* row : tables) {
            if (progress.cancelled())
                break;
            rows.push_back(simpleSkewOf(*host.connection, *row));
            progress.step(++done);
        }
    }
    showReport(host.owner, *host.connection, std::move(rows));
}
