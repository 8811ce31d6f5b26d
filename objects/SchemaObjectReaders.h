#pragma once

#include "model/ObjectRows.h"
#include "objects/CatalogDecoding.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <span>

namespace db {
class Connection;
}

// Readers of schemas, sequences and modules. Search mode (exact false) matches the typed
// texts with LIKE; exact mode re-reads the object of a catalog row by its keys as stored,
// so an empty list means the object is gone.

std::span<const ColumnDecoding> SequenceDecodings(); // SEQTYPE; PRECISION is numeric
std::span<const ColumnDecoding> ModuleDecodings();

QString SchemaListSql(const QString& name, bool exact);
QString SequenceListSql(const QString& schema, const QString& name, bool exact);
QString ModuleListSql(const QString& schema, const QString& name, bool exact);

RowList<Tschema> GetSchemaList(db::Connection& connection, const QString& name, bool exact);
RowList<TSequence> GetSequenceList(db::Connection& connection, const QString& schema,
                                   const QString& name, bool exact);
RowList<TModule> GetModuleList(db::Connection& connection, const QString& schema,
                               const QString& name, bool exact);
