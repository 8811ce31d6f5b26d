#pragma once

#include "model/HistoryRows.h"
#include "shell/ReaderTemplate.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <span>

namespace db {
class Connection;
}

// A code of the recovery history and the text the statements decode it into.
struct HistoryCode {
    const char* code;
    const char* text;
};
// An operation type means something only with its operation.
struct HistoryOperationType {
    const char* type;
    const char* operation;
    const char* text;
};
std::span<const HistoryCode> HistoryOperations();
std::span<const HistoryOperationType> HistoryOperationTypes();
std::span<const HistoryCode> HistoryObjectTypes();
std::span<const HistoryCode> HistoryDeviceTypes();
std::span<const HistoryCode> HistoryEntryStatuses();

// A history time stamp, 14 digits yyyymmddhhmmss, as a date-time; nullopt for anything
// else (other lengths, non-digits, or no such day or time).
std::optional<QDateTime> ParseHistoryStamp(const QString& text);
// The 14-digit stamp of a date-time.
QString HistoryStamp(const QDateTime& moment);

// The statement texts, as sent. The range goes in as quoted literals built from the
// parsed date-times, never as typed text.
QString HistoryListSql(const QDateTime& from, const QDateTime& to);
QString HistoryEntrySql(int partition, double eid);

// The entries that started in [from, to), with the decoded operation, type and object.
RowList<THistory_File> GetHistoryList(db::Connection& connection, const QDateTime& from,
                                      const QDateTime& to);
// Every column of one entry; nullopt when the entry is gone.
std::optional<THistory_File> GetHistoryEntry(db::Connection& connection, int partition, double eid);
