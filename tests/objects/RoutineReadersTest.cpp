/*
 * Checks the catalog readers for procedures, functions, routine text, routine grants and packages.
 * It covers both the SQL each *Sql builder returns and the records each Get reader reads over the
 * sample connection. Builders are mostly compared by the tail after the FROM clause, so the select
 * list can change without breaking the search-form cases. lastStatement shows the statement a
 * reader ran, which ties readers to builders. column extracts one field from a list of row
 * pointers, so result order and content can be compared in one check.
 */
#include "objects/RoutineReaders.h"
#include "ObjectsFixture.h"

#include <QDateTime>
#include <QStringList>
#include <string>

namespace {

// Each element is dereferenced before the pointer-to-member is applied, so Rows must hold pointers
// or pointer-like items whose field converts to QString.
template <class Rows, class Field> QStringList column(const Rows& rows, Field field) {
    QStringList values;
    for (const auto& row : rows)
        values << (*row).*field;
    return values;
}

// The expected tails of the procedure and function list statements for one schema-and-name input.
// The function tail carries one more space before "with UR" than the procedure tail.
struct SearchCase {
    const char* schema;
    const char* name;
    const char* procedureTail;
    const char* functionTail;
};

// What each search form adds after " where 1 = 1 ".
const SearchCase kSearchCases[] = {
    {"", "", "", ""},
    {"app", "", " AND  UPPER(PROCSCHEMA) LIKE '%APP%' ESCAPE '!' with UR",
     " AND  UPPER(funcschema) LIKE '%APP%' ESCAPE '!'  with UR"},
    {"", "order",
     " AND  UPPER(PROCSCHEMA) LIKE '%ORDER%' ESCAPE '!' OR UPPER(PROCNAME) LIKE '%ORDER%' ESCAPE "
     "'!' OR "
     "UPPER(SPECIFICNAME) LIKE '%ORDER%' ESCAPE '!' with UR",
     " AND  UPPER(funcschema) LIKE '%ORDER%' ESCAPE '!' OR UPPER(funcName) LIKE '%ORDER%' ESCAPE "
     "'!' OR "
     "UPPER(SPECIFICNAME) LIKE '%ORDER%' ESCAPE '!'  with UR"},
    {"ap", "total ",
     " AND  UPPER(PROCSCHEMA) LIKE '%AP%' ESCAPE '!' AND ((UPPER(PROCNAME) LIKE '%TOTAL %' ESCAPE "
     "'!') OR  "
     "(UPPER(SPECIFICNAME) LIKE '%TOTAL %' ESCAPE '!')) with UR",
     " AND  UPPER(funcschema) LIKE '%AP%' ESCAPE '!' AND ((UPPER(funcName) LIKE '%TOTAL %' ESCAPE "
     "'!') OR  "
     "(UPPER(SPECIFICNAME) LIKE '%TOTAL %' ESCAPE '!'))  with UR"},
};

} // namespace

TEST_F(ObjectsReaderTest, RoutineListStatementsForEachSearchForm) {
    // The cases show the rules. Empty inputs add nothing, and a schema alone adds one LIKE on the
    // schema column. A name alone ORs schema, name and specific name. With both, the schema is
    // ANDed with a grouped OR of name and specific name. Input is upper-cased and wrapped in %,
    // and a trailing space stays inside the pattern, as in '%TOTAL %'.
    for (const SearchCase& c : kSearchCases) {
        // Names the case in failure output; for the last case this reads "ap.total ".
        SCOPED_TRACE(std::string(c.schema) + "." + c.name);
        EXPECT_TRUE(ProcedureListSql(c.schema, c.name)
                        .endsWith(QStringLiteral(" FROM SYSCAT.PROCEDURES where 1 = 1 ") +
                                  QLatin1String(c.procedureTail)));
        EXPECT_TRUE(FunctionListSql(c.schema, c.name)
                        .endsWith(QStringLiteral(" FROM SYSCAT.FUNCTIONS where 1 = 1 ") +
                                  QLatin1String(c.functionTail)));
    }
    // ORIGIN 'E' is mapped to a readable label inside the SQL. The list reads TEXT_BODY_OFFSET but
    // not TEXT, so listing fetches no routine bodies.
    const QString procedures = ProcedureListSql({}, {});
    EXPECT_TRUE(procedures.startsWith(
        "select PROCSCHEMA, PROCNAME, 'P' ROUTINETYPE, SPECIFICNAME, PROCEDURE_ID, DEFINER, "
        "PARM_COUNT, PARM_SIGNATURE, CASE ORIGIN WHEN 'E' THEN 'user-defined, external' ELSE "
        "ORIGIN END ORIGIN, CREATE_TIME, "));
    EXPECT_TRUE(procedures.contains(", RESULT_SETS, VALID, TEXT_BODY_OFFSET, REMARKS FROM "));
    EXPECT_FALSE(procedures.contains(", TEXT FROM"));
}

TEST_F(ObjectsReaderTest, RoutineListsMatchSchemaNameOrSpecificName) {
    EXPECT_EQ(column(GetProcedureList(connection, {}, {}), &TProcedure::PROCNAME),
              QStringList({"CLOSE_ORDER", "REPRICE_ORDERS", "ARCHIVE_ORDERS", "CUST_REPORT",
                           "log_change"}));
    // The reader runs exactly the statement the builder produces for the same inputs.
    EXPECT_EQ(lastStatement(), ProcedureListSql({}, {}));
    // The name part matches the specific name too: both overloads of ORDER_TOTAL.
    const auto functions =
        GetFunctionList(connection, QStringLiteral("APP"), QStringLiteral("total"));
    // Both overloads of ORDER_TOTAL match the name part; they are told apart only by specific
    // name.
    EXPECT_EQ(column(functions, &TFunction::SPECIFICNAME),
              QStringList({"SQL70002", "ORDER_TOTAL_CUST"}));
    ASSERT_EQ(functions.size(), 2u);
    // RECORDNUM counts rows from zero in read order, so the second row holds 1.
    EXPECT_EQ(functions[1]->RECORDNUM, 1);
    // With no schema part, the name text is ORed across schema, name and specific name;
    // upper-cased to L_CU, it matches ORDER_TOTAL_CUST alone.
    EXPECT_EQ(
        column(GetFunctionList(connection, {}, QStringLiteral("l_cu")), &TFunction::SPECIFICNAME),
        QStringList({"ORDER_TOTAL_CUST"}));
}

// A typed quote stays inside the literal: the statement runs and finds nothing.
TEST_F(ObjectsReaderTest, QuoteInSearchTextIsDoubled) {
    // If quotes were copied through unchanged, this text would end the literal early. Each reader
    // must run without throwing and return no rows.
    const QString text = QStringLiteral("x' OR '1'='1");
    EXPECT_NO_THROW({
        EXPECT_TRUE(GetProcedureList(connection, text, {}).empty());
        EXPECT_TRUE(GetProcedureList(connection, {}, text).empty());
        EXPECT_TRUE(GetFunctionList(connection, text, text).empty());
        EXPECT_TRUE(GetPackageList(connection, {}, text, false).empty());
    });
    // lastStatement belongs to the package reader, the last call in the block. Its pattern shows
    // the text upper-cased and every quote doubled.
    EXPECT_TRUE(lastStatement().contains("UPPER(PKGNAME) LIKE '%X'' OR ''1''=''1%' ESCAPE '!'"));
}

TEST_F(ObjectsReaderTest, OneProcedureByItsStoredKeys) {
    // The exact form pastes schema and specific name as given, spaces and case included, compared
    // with '=' and not wrapped in UPPER or LIKE.
    EXPECT_TRUE(ProcedureSql(" APP ", "SQL70001")
                    .endsWith(", REMARKS, TEXT FROM SYSCAT.PROCEDURES where 1 = 1   and  "
                              "procschema  = ' APP ' and  SPECIFICNAME  = 'SQL70001'  with UR"))
        << "stored keys are compared byte for byte";
    const TProcedure p =
        GetProcedure(connection, QStringLiteral("APP"), QStringLiteral("SQL70005"));
    EXPECT_EQ(p.PROCNAME, QStringLiteral("ARCHIVE_ORDERS"));
    EXPECT_EQ(p.VALID, QStringLiteral("N"));
    // A stored origin code with no mapped label is passed through unchanged.
    EXPECT_EQ(p.ORIGIN, QStringLiteral("Q"));
    EXPECT_EQ(p.PROGRAM_TYPE, QStringLiteral("SUBROUTINE"));
    EXPECT_EQ(p.CONTAINS_SQL, QStringLiteral("MODIFY DATA"));
    EXPECT_TRUE(p.TEXT.startsWith(QStringLiteral("CREATE PROCEDURE APP.ARCHIVE_ORDERS")));
    // A single-record read leaves RECORDNUM at 0.
    EXPECT_EQ(p.RECORDNUM, 0);

    // For an external procedure, ORIGIN is decoded to its label, the implementation string is kept
    // verbatim and TEXT is empty.
    const TProcedure external = GetProcedure(connection, "APP", "SQL70006");
    EXPECT_EQ(external.ORIGIN, QStringLiteral("user-defined, external"));
    EXPECT_EQ(external.P_IMPLEMENTATION, QStringLiteral("custrpt!cust_report"));
    EXPECT_EQ(external.CONTAINS_SQL, QStringLiteral("READ DATA"));
    EXPECT_EQ(external.RESULT_SETS, 1);
    EXPECT_EQ(external.PROGRAM_TYPE, QStringLiteral("MAIN"));
    EXPECT_TRUE(external.TEXT.isEmpty());

    // A lower-case delimited schema is a key as stored, not upper-cased.
    const TProcedure lower = GetProcedure(connection, "dev", "SQL70008");
    EXPECT_EQ(lower.PROCNAME, QStringLiteral("log_change"));
    EXPECT_EQ(lower.PROCSCHEMA, QStringLiteral("dev"));
    // A routine that is gone: factory values.
    EXPECT_TRUE(GetProcedure(connection, "APP", "SQL79999").SPECIFICNAME.isEmpty());
}

TEST_F(ObjectsReaderTest, OneFunctionWithItsDecodedTexts) {
    // Unlike the procedure form, the function exact form has a single space before each '='.
    EXPECT_TRUE(FunctionSql("APP", "ORDER_TOTAL_CUST")
                    .endsWith(" FROM SYSCAT.FUNCTIONS where 1 = 1   and  funcschema = 'APP' and  "
                              "SPECIFICNAME = 'ORDER_TOTAL_CUST'  with UR"));
    const TFunction sql = GetFunction(connection, "APP", "ORDER_TOTAL_CUST");
    EXPECT_EQ(sql.FUNCNAME, QStringLiteral("ORDER_TOTAL"));
    EXPECT_EQ(sql.PARM_COUNT, 2);
    // Stored codes come back as labels: origin, function type, fenced, DBINFO and SQL access. The
    // scalar type label keeps a trailing space.
    EXPECT_EQ(sql.ORIGIN, QStringLiteral("User-defined, SQL"));
    EXPECT_EQ(sql.T_TYPE, QStringLiteral("Scalar function "));
    EXPECT_EQ(sql.FENCED, QStringLiteral("not fenced"));
    EXPECT_EQ(sql.DBINFO, QStringLiteral("n/a since origin is not user-defined external"));
    EXPECT_EQ(sql.CONTAINS_SQL, QStringLiteral("read-only"));
    EXPECT_TRUE(sql.BODY.contains(QStringLiteral("SPECIFIC ORDER_TOTAL_CUST")));

    const TFunction table = GetFunction(connection, "APP", "SQL70007");
    EXPECT_EQ(table.T_TYPE, QStringLiteral("Table function"));
    EXPECT_EQ(table.FENCED, QStringLiteral("fenced"));
    EXPECT_EQ(table.DBINFO, QStringLiteral("db2info is not passed"));
    EXPECT_EQ(table.CONTAINS_SQL, QStringLiteral("No SQL"));
    // CARDINALITY is above the signed 32-bit maximum, so the field must be read as a 64-bit
    // integer.
    EXPECT_EQ(table.CARDINALITY, Q_INT64_C(3000000000));
    EXPECT_DOUBLE_EQ(table.SELECTIVITY, 0.25);
    // A negative catalog value passes through unchanged rather than being clamped.
    EXPECT_DOUBLE_EQ(table.INITIAL_IOS, -1.0);
}

TEST_F(ObjectsReaderTest, RoutineTextInBothFormsOrANullComment) {
    // Without a routine name the where clause tests only specific name and schema; a non-empty
    // name ANDs routineName on as well.
    EXPECT_EQ(RoutineTextSql("APP", "", "SQL70001"),
              "Select SPECIFICNAME,routineschema, routineName, TEXT FROM SYSCAT.ROUTINES where "
              "SPECIFICNAME = 'SQL70001' and routineschema  = 'APP' WITH UR");
    EXPECT_EQ(RoutineTextSql("APP", "CLOSE_ORDER", "SQL70001"),
              "Select SPECIFICNAME,routineschema, routineName, TEXT FROM SYSCAT.ROUTINES where "
              "SPECIFICNAME = 'SQL70001' and routineschema  = 'APP' and routineName = "
              "'CLOSE_ORDER' WITH UR");
    // The last argument picks the form: false gives the SQL-script form, true the CLP form with
    // the statement wrapped in db2 '...'.
    const TProcedureText sqlForm = GetRoutineText(connection, "APP", "", "SQL70001", false);
    EXPECT_EQ(sqlForm.PROCNAME, QStringLiteral("CLOSE_ORDER"));
    // The body holds ';': the SQL form switches the terminator around it.
    EXPECT_TRUE(sqlForm.TEXT.startsWith(
        QStringLiteral("--#SET TERMINATOR @\nCREATE PROCEDURE APP.CLOSE_ORDER")));
    EXPECT_TRUE(sqlForm.TEXT.endsWith(QStringLiteral("END@\n--#SET TERMINATOR ;")));
    const TProcedureText clpForm =
        GetRoutineText(connection, "dev", "log_change", "SQL70008", true);
    // In the CLP form the lower-case schema appears as a delimited identifier.
    EXPECT_TRUE(clpForm.TEXT.startsWith(QStringLiteral("db2 'CREATE PROCEDURE \"dev\".")));
    EXPECT_TRUE(clpForm.TEXT.endsWith(QStringLiteral("END'")));
    // An external routine has no body; a routine that is gone neither.
    EXPECT_EQ(GetRoutineText(connection, "APP", "", "SQL70006", true).TEXT,
              "# The body for routine with specific name SQL70006 is shown as null");
    // The not-found text echoes the specific name upper-cased, and its comment marker follows the
    // form: # for CLP, -- for SQL.
    EXPECT_EQ(GetRoutineText(connection, "APP", "", "sql120101", false).TEXT,
              "-- The body for routine with specific name SQL120101 is shown as null");
}

TEST_F(ObjectsReaderTest, GrantLinesPerGranteeKindAndFlag) {
    // Grants are read from ROUTINEAUTH by schema and specific name, not by routine name.
    EXPECT_TRUE(ProcedureGrantSql("APP", "SQL70002")
                    .endsWith("FROM  SYSCAT.ROUTINEAUTH  WHERE schema = 'APP' and specificname = "
                              "'SQL70002' with UR"));
    // Returns the grant reader's DDL lines as strings; clp picks the CLP form.
    auto lines = [&](const char* schema, const char* specific, bool clp) {
        return column(GetProcedureGrantDDL(connection, schema, specific, clp),
                      &TTableDDLLine::TABLE_DDL_LINE);
    };
    // Sorted so only content is compared. Each grantee kind gets its keyword: PUBLIC unquoted,
    // ROLE, USER and GROUP with a quoted name. A grantable privilege appends WITH GRANT OPTION
    // before the terminator.
    QStringList function = lines("APP", "SQL70002", false);
    function.sort();
    EXPECT_EQ(
        function,
        QStringList({"GRANT EXECUTE ON SPECIFIC FUNCTION \"APP\".\"SQL70002\" TO  PUBLIC WITH "
                     "GRANT OPTION ;",
                     "GRANT EXECUTE ON SPECIFIC FUNCTION \"APP\".\"SQL70002\" TO  ROLE "
                     "\"R_REPORTING\";",
                     "GRANT EXECUTE ON SPECIFIC FUNCTION \"APP\".\"SQL70002\" TO  USER "
                     "\"DB2INST1\" WITH GRANT OPTION ;"}));
    // A system role and a privilege not held give no line.
    QStringList procedure = lines("APP", "SQL70004", true);
    procedure.sort();
    EXPECT_EQ(
        procedure,
        QStringList({"db2 'GRANT EXECUTE ON SPECIFIC PROCEDURE \"APP\".\"SQL70004\" TO  GROUP "
                     "\"BATCH\"'",
                     "db2 'GRANT EXECUTE ON SPECIFIC PROCEDURE \"APP\".\"SQL70004\" TO  USER "
                     "\"DB2INST1\" WITH GRANT OPTION '"}));
    // The lower-case schema's routine yields two grant lines.
    EXPECT_EQ(lines("dev", "SQL70008", false).size(), 2);
}

TEST_F(ObjectsReaderTest, PackageStatementsForSearchAndExactForms) {
    const QString base = QStringLiteral(" FROM SYSCAT.PACKAGES where 1 = 1 ");
    EXPECT_TRUE(PackageListSql({}, {}, false).endsWith(base + " with UR"));
    // With both parts empty the exact flag adds nothing, the same as the search form.
    EXPECT_TRUE(PackageListSql({}, {}, true).endsWith(base + " with UR"));
    EXPECT_TRUE(PackageListSql("nul", {}, false)
                    .endsWith(base + " AND  UPPER(PKGSCHEMA) LIKE '%NUL%' ESCAPE '!' with UR"));
    // An underscore is a LIKE wildcard, so it is escaped with '!' to match literally. A name alone
    // ORs schema and name, since packages have no specific name column.
    EXPECT_TRUE(PackageListSql({}, "p_", false)
                    .endsWith(base + " AND  UPPER(PKGSCHEMA) LIKE '%P!_%' ESCAPE '!' OR "
                                     "UPPER(PKGNAME) LIKE '%P!_%' ESCAPE '!' with UR"));
    // Both parts given: the schema is ANDed with the name in parentheses.
    EXPECT_TRUE(PackageListSql("app", "ord", false)
                    .endsWith(base + " AND  UPPER(PKGSCHEMA) LIKE '%APP%' ESCAPE '!' AND "
                                     "(UPPER(PKGNAME) LIKE '%ORD%' ESCAPE '!') "
                                     "with UR"));
    // The exact form compares stored values with '=' and no upper-casing.
    EXPECT_TRUE(
        PackageListSql("APP", "P_ORDERS", true)
            .endsWith(base + "  and  PKGSCHEMA  = 'APP'  and  PKGNAME  = 'P_ORDERS' with UR"));
    EXPECT_TRUE(PackageListSql({}, {}, false)
                    .startsWith("select PKGSCHEMA, PKGNAME, BOUNDBY, CASE BOUNDBYTYPE WHEN 'U' "
                                "THEN 'user' ELSE BOUNDBYTYPE END BOUNDBYTYPE, CASE OWNERTYPE "));
}

TEST_F(ObjectsReaderTest, PackagesOfEveryVersionAndState) {
    const auto all = GetPackageList(connection, {}, {}, false);
    // Five rows, counting each version of P_ORDERS as its own package.
    EXPECT_EQ(all.size(), 5u);
    const auto orders = GetPackageList(connection, "APP", "P_ORDERS", true);
    ASSERT_EQ(orders.size(), 2u);
    // Both versions come back in version order, with 2.0 invalid.
    EXPECT_EQ(column(orders, &TPackage::PKGVERSION), QStringList({"1.0", "2.0"}));
    EXPECT_EQ(column(orders, &TPackage::VALID), QStringList({"Y", "N"}));
    // Concurrent-access and isolation codes are decoded to labels, each version with its own.
    EXPECT_EQ(orders[0]->CONCURRENTACCESSRESOLUTION, QStringLiteral("Not Specified"));
    EXPECT_EQ(orders[1]->CONCURRENTACCESSRESOLUTION, QStringLiteral("USE CURRENTLY"));
    EXPECT_EQ(orders[1]->ISOLATION, QStringLiteral("RR: Repeatable Read "));
    EXPECT_EQ(orders[1]->RECORDNUM, 1);
    const auto batch = GetPackageList(connection, "APP", "P_BATCH", true);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0]->VALID, QStringLiteral("X"));
    EXPECT_EQ(batch[0]->EXPLAIN_LEVEL, QStringLiteral("P: Package selection level"));
    EXPECT_EQ(batch[0]->OWNERTYPE, QStringLiteral("user"));
    EXPECT_EQ(batch[0]->LASTUSED.date(), QDate(2026, 12, 10));
    // PKGID is compared with a 64-bit literal, so the field must hold 64-bit values.
    EXPECT_GT(batch[0]->PKGID, Q_INT64_C(4294967296));
    // The exact form compares as stored: a lower-case text is not upper-cased into a match.
    EXPECT_TRUE(GetPackageList(connection, "app", "p_orders", true).empty());

    // Statements are read for every version of the package at once. The VERSION column lets a
    // caller keep one version's rows, as the statements window does for the selected version.
    EXPECT_EQ(PackageStatementsSql("APP", "P_ORDERS"),
              "Select PKGSCHEMA, PKGNAME, STMTNO, SECTNO, SEQNO, TEXT, VERSION FROM "
              "SYSCAT.STATEMENTS  WHERE  PKGSCHEMA = 'APP' AND PKGNAME = 'P_ORDERS' WITH UR");
    const auto statements = GetPackageStatements(connection, "APP", "P_ORDERS");
    // One statement belongs to version 1.0 and two to 2.0.
    EXPECT_EQ(column(statements, &TPackageStatement::VERSION), QStringList({"1.0", "2.0", "2.0"}));
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[2]->SECTNO, 2);
    EXPECT_EQ(statements[2]->STMTNO, 20);
    EXPECT_TRUE(statements[0]->TEXT.contains(QStringLiteral("APP.V_OPEN_ORDERS")));
}
