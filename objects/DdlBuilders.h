#pragma once

#include "model/ObjectRows.h"
#include "shell/ReaderTemplate.h"
#include "shell/ScriptText.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Turns catalog rows into DDL text in one of two forms (script::Form): the command-line
// form (cplFormat true: db2 '...' shell lines, # comments) or the SQL form (terminated
// statements, -- comments). Nothing here runs the text. Each builder keeps the connection open
// while its statements run and closes it when it ends, also when it fails; database errors go on to
// the caller (the table DDL turns its own into lines).

// An identifier between quote marks, inner quote marks doubled.
QString QuotedIdentifier(const QString& name, const QString& quote = QStringLiteral("\""));
// "SCHEMA"."NAME", each part delimited.
QString QuotedQualified(const QString& schema, const QString& name);
// An identifier where DDL writes it bare: as it is when an ordinary upper-case identifier,
// otherwise delimited.
QString SqlIdentifier(const QString& name);

// The builders: one row per line, in output order.
RowList<TTableIndexDDL> BuildTableIndexDDL(db::Connection& connection, const QString& tabschema,
                                           const QString& tabname, bool cplFormat);
RowList<TTableIndexDDL> BuildTableConstraintDDL(db::Connection& connection,
                                                const QString& tabschema, const QString& tabname,
                                                bool cplFormat);
// The server's statements, each terminated (or a db2 call) as the form writes it.
RowList<TTableDDLLine> BuildTableDDL(db::Connection& connection, const QString& tabschema,
                                     const QString& tabname, bool cplFormat);
RowList<TTableDDLLine> BuildTableAuthorization(db::Connection& connection, const QString& tabschema,
                                               const QString& tabname, bool cplFormat);
RowList<TTableDDLLine> BuildTableAliases(db::Connection& connection, const QString& tabschema,
                                         const QString& tabname, bool cplFormat,
                                         bool aliasForAlias);

// The key columns of a constraint joined by ", " (empty when the catalog has none).
QString GetConstraintKeyColumns(db::Connection& connection, const QString& constraint,
                                const QString& schema, const QString& table);

// The getters: the builders' lines as plain text.
QStringList GetTableIndexDDL(db::Connection& connection, const QString& tabschema,
                             const QString& tabname, bool cplFormat);
QStringList GetTableConstraintDDL(db::Connection& connection, const QString& tabschema,
                                  const QString& tabname, bool cplFormat);
// The server's DDL through DB2LK_GENERATE_DDL.
QStringList GetTableDDL(db::Connection& connection, const QString& tabschema,
                        const QString& tabname, bool cplFormat);
QStringList GetViewDefinition(db::Connection& connection, const QString& viewSchema,
                              const QString& viewName, bool cplFormat);
QStringList GetTableAuthoritation(db::Connection& connection, const QString& tabschema,
                                  const QString& tabname, bool cplFormat);
QStringList GetTableAliases(db::Connection& connection, const QString& tabschema,
                            const QString& tabname, bool cplFormat, bool aliasForAlias);
QString GetSequenceDLL(db::Connection& connection, const QString& seqSchema, const QString& seqName,
                       bool cplFormat);
QString GetProcedureDDL(db::Connection& connection, const QString& specificname,
                        const QString& procSchema, const QString& procName, bool cplFormat);
QStringList GetProcedureAuthorities(db::Connection& connection, const QString& procSchema,
                                    const QString& specificname, bool cplFormat);

// The statement texts, as sent.
QString TableGrantSql(const QString& tabschema, const QString& tabname);
QString TableDdlOptions(const QString& tabschema, const QString& tabname);
QString SequenceDdlSql(const QString& seqSchema, const QString& seqName);
