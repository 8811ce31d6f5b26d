#pragma once

#include "model/ObjectRows.h"
#include "model/TableRows.h"
#include "shell/ReaderTemplate.h"
#include "shell/grid/ListRoutines.h"

#include <QString>
#include <functional>

class LauncherRegistry;
class QLabel;
class QWidget;
namespace db {
class Connection;
}

// The launchers that open the DDL window for the selected row or for every marked row of
// the Tables, Procedures, Functions and Sequences grids. Each tab registers its rows once
// (Register...DdlLaunchers) and binds its DDL button to its popup menu with
// TfmResource2::BindButton; the menu items then run the launchers by name.

// What the launchers use of the main window.
struct DdlHost {
    QWidget* owner = nullptr;             // parent of the window and of error boxes
    db::Connection* connection = nullptr; // the shared connection
    std::function<bool()> cplFormat;      // the preference "usedb2clpsyntax"
    // The floating progress panel: shown centred with a text and a maximum, stepped, hidden.
    std::function<void(const QString& text, int maximum)> showProgress;
    std::function<void(int value)> stepProgress;
    std::function<void()> hideProgress;
    // A run that may stop early: shows the panel's Cancel button (hidden again with the
    // panel), and tells whether it was pressed since (the event loop runs first).
    std::function<void()> offerCancel;
    std::function<bool()> cancelRequested;
    // While the panel shows: false shows disabled the controls of the owner's window whose
    // clicks wait for the run, true enables them again.
    std::function<void(bool enabled)> enableBesideTheRun;
};

// The rows of one grid: the display row at the grid's selected index (nullptr when none)
// and the loaded list (nullptr while missing), whose marked rows the multiple launchers take.
template <class Row> struct DdlRowSource {
    std::function<const Row*()> selected;
    std::function<const RowList<Row>*()> loaded;
};

// Tables grid: "Table: SCHEMA.NAME" titled window for the selected row; one "Multiple
// Selection" window for the marked rows, with the progress panel.
void ShowOneObjectDLL(const DdlHost& host, const TTable* row, const QString& showOption);
void ShowMultipleDDl(const DdlHost& host, const RowList<TTable>& rows, const QString& showOption);
// The given tables, in their order, into one "Multiple Selection" window; the run offers
// Cancel, after which the DDL built so far is shown.
void ShowMultipleDDl(const DdlHost& host, const DisplayList<TTable>& rows,
                     const QString& showOption);
// Procedures and functions; the status text is the Routines tab's info text.
void DisplayProcedureOneDDl(const DdlHost& host, const TProcedure* row);
void DisplayProcedureMultipleDDl(const DdlHost& host, const RowList<TProcedure>& rows,
                                 QLabel* statusText);
void DisplayFunctionOneDLL(const DdlHost& host, const TFunction* row, QLabel* statusText);
void DisplayfunctionMultipleDDl(const DdlHost& host, const RowList<TFunction>& rows,
                                QLabel* statusText);
// Sequences.
void DisplayOneSequenceDll(const DdlHost& host, const TSequence* row);
void DisplayMultipleSequenceDll(const DdlHost& host, const RowList<TSequence>& rows);

// Registers each pair under the names its popup menu calls; a failure shows in the
// standard error box.
void RegisterTableDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                               DdlRowSource<TTable> tables);
void RegisterProcedureDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                   DdlRowSource<TProcedure> procedures, QLabel* statusText);
void RegisterFunctionDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                  DdlRowSource<TFunction> functions, QLabel* statusText);
void RegisterSequenceDdlLaunchers(LauncherRegistry& registry, const DdlHost& host,
                                  DdlRowSource<TSequence> sequences);
