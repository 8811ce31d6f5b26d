#include "platform/sample/IndexAlter.h"

#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/SampleDatabase.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QByteArray>
#include <initializer_list>
#include <sqlite3.h>

namespace sample {

namespace {

// One prepared statement on the catalog with text parameters.
class IndexRowStatement {
public:
    IndexRowStatement(sqlite3* db, const char* sql, std::initializer_list<QString> values)
        : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db)));
        int position = 0;
        for (const QString& value : values) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(stmt_, ++position, utf8.constData(), int(utf8.size()),
                              SQLITE_TRANSIENT);
        }
    }
    ~IndexRowStatement() { sqlite3_finalize(stmt_); }
    IndexRowStatement(const IndexRowStatement&) = delete;
    IndexRowStatement& operator=(const IndexRowStatement&) = delete;

    // The first column of the next row; false at the end.
    bool row(QString& first) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0)));
            return true;
        }
        if (rc != SQLITE_DONE)
            throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// DB2 lets the index's owner alter it, and a holder of DBADM, of CONTROL on the index or of
// ALTERIN on its schema, held in any of the session's ways (groups, PUBLIC, roles).
bool indexAlterAllowed(const SessionContext& s, const QString& owner, const QString& schema,
                       const QString& name) {
    return owner.trimmed() == s.user || grants::holdsDbadmOrAlterIn(s, schema) ||
           grants::heldBySession(
               s, "SYSCAT.INDEXAUTH",
               QStringLiteral("INDSCHEMA = ?1 AND INDNAME = ?2 AND CONTROLAUTH = 'Y'"),
               {schema, name});
}

} // namespace

qint64 alterIndexStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    StatementCursor c(t, 2);
    QString schema = s.user;
    QString name = c.identifier();
    if (c.acceptPunct(".")) {
        schema = name;
        name = c.identifier();
    }
    c.expect("COMPRESS");
    QString compression;
    if (c.accept("YES"))
        compression = QStringLiteral("Y");
    else if (c.accept("NO"))
        compression = QStringLiteral("N");
    else
        c.fail();
    if (!c.atEnd())
        c.fail();

    const QString qualified = schema + QLatin1Char('.') + name;
    QString owner;
    if (!IndexRowStatement(s.state.db,
                           "SELECT OWNER FROM \"SYSCAT.INDEXES\" WHERE INDSCHEMA = ? AND "
                           "INDNAME = ?",
                           {schema, name})
             .row(owner))
        throw errors::undefinedName(qualified);
    if (!indexAlterAllowed(s, owner, schema, name))
        throw errors::notAuthorized(s.user, QStringLiteral("ALTER INDEX"), qualified);
    QString none;
    IndexRowStatement(s.state.db,
                      "UPDATE \"SYSCAT.INDEXES\" SET COMPRESSION = ? WHERE INDSCHEMA = ? AND "
                      "INDNAME = ?",
                      {compression, schema, name})
        .row(none);
    return 0;
}

} // namespace sample
