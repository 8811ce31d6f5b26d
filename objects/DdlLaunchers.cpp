#include "objects/DdlLaunchers.h"

#include "objects/TfmDDL.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/WaitGuard.h"

#include <QLabel>
#include <QString>
#include <algorithm>
#include <optional>

namespace {

// The progress panel for the guard's life, and what waits beside it shown disabled; hidden
// and enabled again also when a step fails, before the run's window shows.
class DdlProgressScope {
public:
    DdlProgressScope(const DdlHost& host, const QString& text, int maximum) : host_(host) {
        enableBeside(false);
        if (host_.showProgress)
            host_.showProgress(text, maximum);
        RepaintNow();
    }
    ~DdlProgressScope() {
        if (host_.hideProgress)
            host_.hideProgress();
        enableBeside(true);
    }
    DdlProgressScope(const DdlProgressScope&) = delete;
    DdlProgressScope& operator=(const DdlProgressScope&) = delete;

    void step(int value) {
        if (host_.stepProgress)
            host_.stepProgress(value);
        RepaintNow();
    }

private:
    void enableBeside(bool enabled) const {
        if (host_.enableBesideTheRun)
            host_.enableBesideTheRun(enabled);
    }

    const DdlHost& host_;
};

// A status text for the guard's life, emptied also when a step fails.
class DdlStatusScope {
public:
    DdlStatusScope(QLabel* label, const QString& text) : label_(label) { set(text); }
    ~DdlStatusScope() { set(QString()); }
    DdlStatusScope(const DdlStatusScope&) = delete;
    DdlStatusScope& operator=(const DdlStatusScope&) = delete;

    void set(const QString& text) {
        if (label_)
            label_->setText(text);
        RepaintNow();
    }

private:
    QLabel* label_;
};

bool ddlCpl(const DdlHost& host) {
    return host.cplFormat ? host.cplFormat() : true;
}

template <class Row> int ddlMarkedCount(const RowList<Row>& rows) {
    return int(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return IsMarked(*r); }));
}

void ddlShow(TfmDDL& window) {
    Dialogs().exec(&window);
}

void ddlTable(const DdlHost& host, TfmDDL& window, const TTable& row, const QString& option) {
    window.DisplayDDL(row.T_TYPE.trimmed().toUpper(), row.TABSCHEMA, row.TABNAME, option,
                      ddlCpl(host));
}

void ddlRoutine(TfmDDL& window, const TProcedure& row) {
    window.DisplayRoutineDDl(QStringLiteral("PROCEDURE"), row.SPECIFICNAME, row.PROCSCHEMA,
                             row.PROCNAME);
}

void ddlRoutine(TfmDDL& window, const TFunction& row) {
    window.DisplayRoutineDDl(QStringLiteral("PROCEDURE"), row.SPECIFICNAME, row.FUNCSCHEMA,
                             row.FUNCNAME);
}

// Registers a launcher that reads its rows at each call; a failure shows in the error box.
template <class Body>
void ddlRegister(LauncherRegistry& registry, const DdlHost& host, const char* name, Body body) {
    registry.Register(QString::fromLatin1(name), [host, body](const QString& option) {
        RunHandler(host.owner, [&] { body(option); });
    });
}

} // namespace

void ShowOneObjectDLL(const DdlHost& host, const TTable* row, const QString& showOption) {
    if (!row)
        return;
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        window.textTablespacename->setText(QStringLiteral("Table: ") + row->TABSCHEMA +
                                           QLatin1Char('.') + row->TABNAME);
        ddlTable(host, window, *row, showOption);
    }
    ddlShow(window);
}

namespace {

void ddlTables(const DdlHost& host, const DisplayList<TTable>& rows, const QString& showOption,
               bool cancellable) {
    TfmDDL window(*host.connection, host.owner);
    {
        // Cancel is offered before the panel first repaints.
        if (cancellable && host.offerCancel)
            host.offerCancel();
        DdlProgressScope progress(host, QStringLiteral("Building Object DDL. Please wait..."),
                                  int(rows.size()));
        window.textTablespacename->setText(QStringLiteral("Multiple Selection"));
        int done = 0;
        for (const TTable* row : rows) {
            if (cancellable && host.cancelRequested && host.cancelRequested())
                break;
            ddlTable(host, window, *row, showOption);
            progress.step(++done);
        }
    }
    ddlShow(window);
}

} // namespace

void ShowMultipleDDl(const DdlHost& host, const RowList<TTable>& rows, const QString& showOption) {
    DisplayList<TTable> marked;
    for (const auto& row : rows)
        if (IsMarked(*row))
            marked.push_back(row.get());
    ddlTables(host, marked, showOption, false);
}

void ShowMultipleDDl(const DdlHost& host, const DisplayList<TTable>& rows,
                     const QString& showOption) {
    ddlTables(host, rows, showOption, true);
}

void DisplayProcedureOneDDl(const DdlHost& host, const TProcedure* row) {
    if (!row)
        return;
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        ddlRoutine(window, *row);
    }
    ddlShow(window);
}

void DisplayProcedureMultipleDDl(const DdlHost& host, const RowList<TProcedure>& rows,
                                 QLabel* statusText) {
    DdlStatusScope status(statusText, QStringLiteral("wait ..."));
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        const int count = ddlMarkedCount(rows);
        int done = 0;
        for (const auto& row : rows)
            if (IsMarked(*row)) {
                ddlRoutine(window, *row);
                status.set(QStringLiteral("wait ... Processing %1 of %2").arg(++done).arg(count));
            }
    }
    ddlShow(window);
}

void DisplayFunctionOneDLL(const DdlHost& host, const TFunction* row, QLabel* statusText) {
    if (!row)
        return;
    DdlStatusScope status(statusText, QStringLiteral("wait..."));
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        ddlRoutine(window, *row);
    }
    ddlShow(window);
}

void DisplayfunctionMultipleDDl(const DdlHost& host, const RowList<TFunction>& rows,
                                QLabel* statusText) {
    DdlStatusScope status(statusText, QStringLiteral("wait..."));
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        for (const auto& row : rows)
            if (IsMarked(*row)) {
                ddlRoutine(window, *row);
                RepaintNow();
            }
    }
    ddlShow(window);
}

void DisplayOneSequenceDll(const DdlHost& host, const TSequence* row) {
    if (!row)
        return;
    TfmDDL window(*host.connection, host.owner);
    window.DisplaySequenceDDl(QStringLiteral("SEQUENCE"), row->SEQSCHEMA, row->SEQNAME);
    ddlShow(window);
}

void DisplayMultipleSequenceDll(const DdlHost& host, const RowList<TSequence>& rows) {
    TfmDDL window(*host.connection, host.owner);
    {
        HourglassGuard hourglass;
        DdlProgressScope progress(host,
                                  QStringLiteral("Creating the DDL for Sequences. Please wait..."),
                                  ddlMarkedCount(rows));
        int done = 0;
        for (const auto& row : rows)
            if (IsMarked(*row)) {
                window.DisplaySequenceDDl(QStringLiteral("SEQUENCE"), row->SEQSCHEMA, row->SEQNAME);
                progress.step(++done);
            }
    }
    ddlShow(window);
}

void RegisterTableDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                               DdlRowSource<TTable> tables) {
    ddlRegister(registry, host, "ShowOneObjectDLL", [host, tables](const QString& option) {
        ShowOneObjectDLL(host, tables.selected(), option);
    });
    ddlRegister(registry, host, "ShowMultipleDDl", [host, tables](const QString& option) {
        if (const RowList<TTable>* rows = tables.loaded())
            ShowMultipleDDl(host, *rows, option);
    });
}

void RegisterProcedureDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                   DdlRowSource<TProcedure> procedures, QLabel* statusText) {
    ddlRegister(registry, host, "DisplayProcedureOneDDl", [host, procedures](const QString&) {
        DisplayProcedureOneDDl(host, procedures.selected());
    });
    ddlRegister(registry, host, "DisplayProcedureMultipleDDl",
                [host, procedures, statusText](const QString&) {
                    if (const RowList<TProcedure>* rows = procedures.loaded())
                        DisplayProcedureMultipleDDl(host, *rows, statusText);
                });
}

void RegisterFunctionDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                  DdlRowSource<TFunction> functions, QLabel* statusText) {
    ddlRegister(registry, host, "DisplayFunctionOneDLL",
                [host, functions, statusText](const QString&) {
                    DisplayFunctionOneDLL(host, functions.selected(), statusText);
                });
    ddlRegister(registry, host, "DisplayfunctionMultipleDDl",
                [host, functions, statusText](const QString&) {
                    if (const RowList<TFunction>* rows = functions.loaded())
                        DisplayfunctionMultipleDDl(host, *rows, statusText);
                });
}

void RegisterSequenceDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                  DdlRowSource<TSequence> sequences) {
    ddlRegister(registry, host, "DisplayOneSequenceDll", [host, sequences](const QString&) {
        DisplayOneSequenceDll(host, sequences.selected());
    });
    ddlRegister(registry, host, "DisplayMultipleSequenceDll", [host, sequences](const QString&) {
        if (const RowList<TSequence>* rows = sequences.loaded())
            DisplayMultipleSequenceDll(host, *rows);
    });
}
