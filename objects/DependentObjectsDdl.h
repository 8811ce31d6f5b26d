#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;
namespace db {
class Connection;
}

// The DDL window as the dependent-objects window uses it: one window gathers the DDL of
// every object asked for, then is shown modally.
class DependentDdlWindow {
public:
    virtual ~DependentDdlWindow() = default;
    virtual QDialog* window() = 0;
    virtual void setTitle(const QString& title) = 0;
    // Tables, views, MQTs, packages; an empty type word appends nothing.
    virtual void DisplayDDL(const QString& objectType, const QString& schema, const QString& name,
                            const QString& showPreference, bool clpFormat) = 0;
    // Routines, looked up by schema and specific name.
    virtual void DisplayRoutineDDl(const QString& objectType, const QString& specificName,
                                   const QString& schema, const QString& routineName) = 0;
    virtual void DisplaySequenceDDl(const QString& objectType, const QString& schema,
                                    const QString& name) = 0;
};

// Creates the DDL window owned by the given window.
using DependentDdlWindowFactory =
    std::function<std::unique_ptr<DependentDdlWindow>(QWidget* owner)>;

// The program's DDL window (TfmDDL) for the dependent-objects window.
std::unique_ptr<DependentDdlWindow> OpenDdlWindowForDependents(QWidget* owner,
                                                               db::Connection& connection);
