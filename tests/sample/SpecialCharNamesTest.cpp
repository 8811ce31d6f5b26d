/*
 * Checks that the program's table-function statements find objects whose names contain $, # or @.
 * Each test copies existing rows in the backing SQLite tables under a marked name, using
 * copyRows() on the raw handle. It then runs the program's own SQL builders with the marked name
 * and with the plain name. The row counts, or the returned values, must match. Copies from earlier
 * iterations stay in the tables, but each copy carries a different name.
 */
#include "SampleFixture.h"
#include "security/GranteeReaders.h"
#include "storage/GroupReaders.h"
#include "storage/TableSizeReaders.h"
#include "tables/DataPartitionReaders.h"
#include "tables/TableStatusReaders.h"
#include "tables/TempTableReaders.h"

#include <algorithm>
#include <sqlite3.h>

// DB2 allows $, # and @ in ordinary identifiers; the program passes such names to table
// functions as string constants. Each function it calls must find the rows of the name.
class SpecialCharNames : public SampleTest {
protected:
    // Copies the rows of a backing table that `where` selects, with the changes of `set`
    // (catalog views and table functions are SQLite tables named "SYSCAT.X").
    static void copyRows(const char* table, const QString& where, const QString& set) {
        // Works on the instance's SQLite handle directly, so the copies are made without going
        // through the DB2-style SQL layer.
        sqlite3* db = sample::SampleInstance::instance().handle();
        // The four steps must run in this order. The final DROP is what lets the next call create
        // "copied" again, because CREATE TABLE fails if a table of that name already exists.
        const QString sql[] = {
            QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM \"%1\" WHERE %2")
                .arg(QLatin1String(table), where),
            QStringLiteral("UPDATE copied SET ") + set,
            QStringLiteral("INSERT INTO \"%1\" SELECT * FROM copied").arg(QLatin1String(table)),
            QStringLiteral("DROP TABLE copied")};
        for (const QString& statement : sql) {
            char* error = nullptr;
            // ASSERT_EQ here only returns from this helper, and the test goes on. The SQLite error
            // text is streamed into the failure message.
            ASSERT_EQ(sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &error),
                      SQLITE_OK)
                << error;
        }
    }

    // The rows a statement of the program reads; fails the test on an error.
    size_t rowCount(const QString& sql) {
        // A DbError is recorded as a non-fatal failure and counted as 0 rows, so the comparisons
        // after it still run.
        try {
            return query(sql).rows.size();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << sql.toStdString();
        }
        return 0;
    }

    // Appends the marks to the name: copyOf("APPUSER", "$#@") gives "APPUSER$#@".
    static QString copyOf(const char* original, const char* marks) {
        return QLatin1String(original) + QLatin1String(marks);
    }
};

namespace {
// Each mark is tried alone and then all three together.
const char* const kMarks[] = {"$", "#", "@", "$#@"};
}

TEST_F(SpecialCharNames, GranteeThroughAuthorityAndGroupFunctions) {
    for (const char* marks : kMarks) {
        const QString user = copyOf("APPUSER", marks);
        // The copy needs both the authority rows and the group rows, because AuthoritiesSql and
        // GroupsSql read different functions.
        copyRows("SYSCAT.DBAUTH", "GRANTEE = 'APPUSER'",
                 QStringLiteral("GRANTEE = '%1'").arg(user));
        copyRows("SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID", "AUTHID = 'APPUSER'",
                 QStringLiteral("AUTHID = '%1'").arg(user));
        SCOPED_TRACE(user.toStdString());
        EXPECT_EQ(rowCount(AuthoritiesSql(user, QStringLiteral("U"))),
                  rowCount(AuthoritiesSql(QStringLiteral("APPUSER"), QStringLiteral("U"))));
        EXPECT_EQ(rowCount(GroupsSql(user)), 1u);
        // Typed in lower case, an ordinary identifier is the upper-case id.
        EXPECT_EQ(rowCount(GroupsSql(user.toLower())), 1u);
    }
}

TEST_F(SpecialCharNames, StorageGroupAndPathThroughStoragePaths) {
    for (const char* marks : kMarks) {
        const QString group = copyOf("SG_HOT", marks);
        // Prefixes each copied path: for "$", path "/db2/ssd$/" turns "/db2/ssd1" into
        // "/db2/ssd$//db2/ssd1", which is what the first row must show.
        const QString path = QStringLiteral("/db2/ssd%1/").arg(QLatin1String(marks));
        copyRows("SYSPROC.ADMIN_GET_STORAGE_PATHS", "STORAGE_GROUP_NAME = 'SG_HOT'",
                 QStringLiteral("STORAGE_GROUP_NAME = '%1', DB_STORAGE_PATH = '%2' || "
                                "DB_STORAGE_PATH")
                     .arg(group, path));
        SCOPED_TRACE(group.toStdString());
        const auto paths = query(StorageGroupPathsSql(group));
        ASSERT_EQ(paths.rows.size(), 8u); // two paths on each of four partitions
        const int column = paths.columns.indexOf(QStringLiteral("DB_STORAGE_PATH"));
        EXPECT_EQ(paths.rows[0][size_t(column)].toString(), path + QStringLiteral("/db2/ssd1"));
    }
}

TEST_F(SpecialCharNames, TableThroughTableFunctions) {
    const char* const tables[] = {"SYSPROC.ADMIN_GET_TAB_INFO",
                                  "SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97",
                                  "SYSPROC.MON_GET_TABLE", "SYSCAT.DATAPARTITIONS"};
    const QString schema = QStringLiteral("SALES");
    const QString original = QStringLiteral("SALES_BY_YEAR");
    // The file id is read once from the unmarked table. The copies keep it, so the same id serves
    // both temp-table statements.
    const QString fileId =
        query(QStringLiteral("SELECT TAB_FILE_ID FROM TABLE(MON_GET_TABLE('SALES', "
                             "'SALES_BY_YEAR', -2)) AS T FETCH FIRST 1 ROW ONLY"))
            .rows.at(0)
            .at(0)
            .toString();
    for (const char* marks : kMarks) {
        const QString name = copyOf("SALES_BY_YEAR", marks);
        // All four backing tables are copied, because the statements below read different
        // functions.
        for (const char* table : tables)
            copyRows(table, QStringLiteral("TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR'"),
                     QStringLiteral("TABNAME = '%1'").arg(name));
        SCOPED_TRACE(name.toStdString());
        const std::pair<QString, QString> statements[] = {
            {AdminTabInfoSql(schema, name, {}, 0), AdminTabInfoSql(schema, original, {}, 0)},
            {TableSizeSql(schema, name, {}, 0), TableSizeSql(schema, original, {}, 0)},
            {TableSizeOnPartitionSql(schema, name, 1, QStringLiteral("SIZE"), {}, 0),
             TableSizeOnPartitionSql(schema, original, 1, QStringLiteral("SIZE"), {}, 0)},
            {CompressionStatusSql(-1, schema, name, kCompressReport),
             CompressionStatusSql(-1, schema, original, kCompressReport)},
            {TempTableStatusSql(schema, name, fileId.toDouble()),
             TempTableStatusSql(schema, original, fileId.toDouble())},
        };
        for (const auto& [withMarks, plain] : statements) {
            const size_t expected = rowCount(plain);
            // The plain count must be above zero, or an equal result of 0 and 0 would prove
            // nothing.
            EXPECT_GT(expected, 0u) << plain.toStdString();
            EXPECT_EQ(rowCount(withMarks), expected) << withMarks.toStdString();
        }
    }
}

TEST_F(SpecialCharNames, TablespaceThroughMonitorFunction) {
    copyRows("SYSPROC.MON_GET_TABLESPACE", "TBSP_NAME = 'USERSPACE1'",
             QStringLiteral("TBSP_NAME = 'TS$#@'"));
    // Only the copied rows carry the marked name, so the count is the number of USERSPACE1 rows
    // that were copied.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT TBSP_NAME FROM TABLE(MON_GET_TABLESPACE('TS$#@', "
                                      "-2)) AS T")),
              4u);
}

// A rewrite that writes names into new text keeps them readable.
TEST_F(SpecialCharNames, ColumnNamesThroughCube) {
    // CUBE over one column gives one row per name plus a grand total with a null name. The marked
    // alias must come back unchanged as the column name.
    const auto r = query(QStringLiteral(
        "SELECT A$#@, COUNT(*) N FROM (SELECT TBSP_NAME A$#@ FROM TABLE(MON_GET_TABLESPACE('', "
        "-2)) AS T) X GROUP BY CUBE(A$#@)"));
    ASSERT_EQ(r.columns, (QStringList{"A$#@", "N"}));
    const auto total =
        std::find_if(r.rows.begin(), r.rows.end(), [](const auto& row) { return row[0].isNull(); });
    ASSERT_NE(total, r.rows.end());
    int sum = 0;
    for (const auto& row : r.rows)
        sum += row[0].isNull() ? 0 : row[1].toInt();
    // The total must equal the sum of the per-name counts.
    EXPECT_EQ((*total)[1].toInt(), sum);
}
