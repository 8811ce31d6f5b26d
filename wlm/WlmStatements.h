#pragma once

#include <QString>
#include <optional>

class QWidget;
namespace db {
class Connection;
}

// The ALTER WORKLOAD and ALTER WORK CLASS SET statements of the workload windows, and how
// they run and report.

// A name read from the catalog as a delimited identifier: between double quotes with inner
// double quotes doubled, so lower-case letters and blanks reach the database as stored.
QString WlmDelimited(const QString& name);

// "alter workload " + the delimited name + the clause.
QString AlterWorkloadStatement(const QString& workloadName, const QString& clause);

// The lock-wait clauses that carry a threshold, in microseconds.
enum class LockWaitHistory { WithHistory, WithoutHistory, WithHistoryAndValues };
QString LockWaitClause(LockWaitHistory history, qint64 microseconds);
// The lowest threshold the history buttons accept, in microseconds.
inline constexpr qint64 kLockWaitMinimum = 1000;

// "ALTER WORK CLASS SET " + set + " ALTER WORK CLASS  " + class, both delimited.
QString AlterWorkClassPrefix(const QString& workClassSetName, const QString& workClassName);

// Typed values, parsed before they go into a statement; nullopt when the text is not one.
std::optional<qint64> WlmWholeNumber(const QString& text);
std::optional<double> WlmNumber(const QString& text);
// Says that a typed value does not parse; no statement is run.
void RefuseWlmValue(QWidget* parent, const QString& field, const QString& text,
                    const QString& kind);

// Runs one statement through the changing road and reports it: on failure "Command:", the
// statement upper-cased, "erros out:" and the database's text; on success the statement
// upper-cased and "Successfully executed.". True on success.
bool RunWlmAlter(QWidget* parent, db::Connection& connection, const QString& statement);
