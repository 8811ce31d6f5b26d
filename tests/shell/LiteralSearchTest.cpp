/*
 * Checks that every server-side name search treats the text a user types as literal characters
 * rather than as a LIKE pattern. Each entry of a table of searches pairs a reader call with the
 * condition its SQL must contain for the text o_%!'. The reader call is wrapped so that it returns
 * one joined string per row. The test first runs each search against the sample instance and looks
 * for that condition in the last statement the instance journalled. It then compares the rows
 * found for texts made of _, % and ! with an unfiltered read filtered on the client. The sample
 * instance is reset once for the suite, and each test's connection gets fixed credentials and is
 * closed afterwards.
 */
#include "objects/RoutineReaders.h"
#include "objects/SchemaObjectReaders.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "security/RoleRows.h"
#include "storage/TablespaceReaders.h"
#include "tables/TableObjectReaders.h"
#include "tables/TableReaders.h"
#include "tables/TempTableReaders.h"
#include "wlm/WorkloadReaders.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

// Per row, the searched texts of a row joined by line feeds.
using Found = std::function<QStringList(db::Connection&, const QString&)>;

// For each row, the fold (*row).*fields... reads every given member in the order the fields are
// passed, and the values are joined with line feeds. For example, a sequence row with schema S and
// name N yields "S\nN". Rows must hold pointer-like elements, because each one is dereferenced,
// and the result keeps the reader's row order. An empty row set gives an empty list.
template <class Rows, class... Fields> QStringList searched(const Rows& rows, Fields... fields) {
    QStringList found;
    for (const auto& row : rows)
        found << QStringList{(*row).*fields...}.join(QLatin1Char('\n'));
    return found;
}

// One server-side search: what it finds for a typed text, and the condition its statement
// holds for the text o_%!' (upper-cased, its %, _ and ! escaped with !, its quote doubled).
struct Search {
    // Used only as the SCOPED_TRACE label, so a failure names the entry it came from.
    const char* reader;
    // Called once with the probe text, once with an empty text and once for each literal in the
    // test. Its arguments other than the text are the same in every call, so these reads differ
    // only in the text.
    Found found;
    // The test looks for this text verbatim in the sent statement. The match is case-sensitive, so
    // case and spacing must be exactly what the reader writes.
    const char* condition;
};

// Traced for o_%!': upper-casing gives O_%!'. Escaping _, % and ! with ! gives O!_!%!!'. Doubling
// the quote gives O!_!%!!''. The result is wrapped in % on both sides, so the name may contain the
// text anywhere.
#define LIKE_O "LIKE '%O!_!%!!''%' ESCAPE '!'"

// Each condition is a column expression followed by LIKE_O, joined by literal string
// concatenation. Only the column, and where present its table qualifier, varies between entries.
const Search kSearches[] = {
    {"schemas",
     [](db::Connection& c, const QString& t) {
         return searched(GetSchemaList(c, t, false), &Tschema::SCHEMANAME);
     },
     "UPPER(SCHEMANAME) " LIKE_O},
    {"sequences",
     [](db::Connection& c, const QString& t) {
         return searched(GetSequenceList(c, {}, t, false), &TSequence::SEQSCHEMA,
                         &TSequence::SEQNAME);
     },
     "UPPER(SEQNAME) " LIKE_O},
    {"modules",
     [](db::Connection& c, const QString& t) {
         return searched(GetModuleList(c, {}, t, false), &TModule::MODULESCHEMA,
                         &TModule::MODULENAME);
     },
     "UPPER(MODULENAME) " LIKE_O},
    {"procedures",
     [](db::Connection& c, const QString& t) {
         return searched(GetProcedureList(c, {}, t), &TProcedure::PROCSCHEMA, &TProcedure::PROCNAME,
                         &TProcedure::SPECIFICNAME);
     },
     "UPPER(PROCNAME) " LIKE_O},
    {"functions",
     [](db::Connection& c, const QString& t) {
         return searched(GetFunctionList(c, {}, t), &TFunction::FUNCSCHEMA, &TFunction::FUNCNAME,
                         &TFunction::SPECIFICNAME);
     },
     "UPPER(funcName) " LIKE_O},
    {"packages",
     [](db::Connection& c, const QString& t) {
         return searched(GetPackageList(c, {}, t, false), &TPackage::PKGSCHEMA, &TPackage::PKGNAME);
     },
     "UPPER(PKGNAME) " LIKE_O},
    {"tables",
     [](db::Connection& c, const QString& t) {
         return searched(SearchTables(c, {}, t, false, 10.1), &TTable::TABSCHEMA, &TTable::TABNAME);
     },
     "UPPER(TABNAME) " LIKE_O},
    {"columns",
     [](db::Connection& c, const QString& t) {
         // Unlike the other readers, GetColumnList takes the search text directly after the
         // connection.
         return searched(GetColumnList(c, t, {}, {}, false, 10.1), &TColumn::COLNAME);
     },
     "UPPER(colname) " LIKE_O},
    {"temporary tables",
     [](db::Connection& c, const QString& t) {
         return searched(GetTempTables(c, {}, t), &TTempTable::TABNAME);
     },
     "UPPER(X.TABNAME) " LIKE_O},
    {"indexes",
     [](db::Connection& c, const QString& t) {
         return searched(GetIndexList(c, {}, t, false), &TIndex::INDSCHEMA, &TIndex::INDNAME);
     },
     "UPPER(INDNAME) " LIKE_O},
    {"constraints",
     [](db::Connection& c, const QString& t) {
         return searched(GetConstraintList(c, {}, {}, t, false), &TConstraint::TABSCHEMA,
                         &TConstraint::TABNAME, &TConstraint::CONSTNAME);
     },
     "UPPER(CONSTNAME) " LIKE_O},
    {"constraints of tables",
     [](db::Connection& c, const QString& t) {
         // This entry and the next read only the table name, so their joined rows hold a single
         // field.
         return searched(GetTableConstraintList(c, {}, t, false), &TConstraint::TABNAME);
     },
     "UPPER(TABNAME) " LIKE_O},
    {"foreign keys of tables",
     [](db::Connection& c, const QString& t) {
         return searched(GetTableReferenceList(c, {}, t, false), &TConstraint2::TABNAME);
     },
     "UPPER(TABNAME) " LIKE_O},
    {"triggers",
     [](db::Connection& c, const QString& t) {
         return searched(GetTriggerList(c, {}, t), &TTrigger::TRIGSCHEMA, &TTrigger::TRIGNAME);
     },
     "UPPER(TRIGNAME) " LIKE_O},
    {"workloads",
     [](db::Connection& c, const QString& t) {
         return searched(GetWorkLoadList(c, 0, t, false), &TWorkLoad::WORKLOADNAME);
     },
     "UPPER(WORKLOADNAME) " LIKE_O},
    {"connection attributes",
     [](db::Connection& c, const QString& t) {
         return searched(GetWorkloadConnAttributes(c, 0, t, false),
                         &TWorkloadConnAttr::WORKLOADNAME);
     },
     "UPPER(WORKLOADNAME) " LIKE_O},
    {"work classes",
     [](db::Connection& c, const QString& t) {
         return searched(GetWorkClassList(c, 0, t, false, 10.1), &TWorkClass::WORKCLASSNAME);
     },
     "UPPER(WORKCLASSNAME) " LIKE_O},
    {"work actions",
     [](db::Connection& c, const QString& t) {
         return searched(GetWorkActionList(c, 0, t, false), &TWorkAction::ACTIONNAME);
     },
     "UPPER(ACTIONNAME) " LIKE_O},
    {"roles",
     [](db::Connection& c, const QString& t) {
         return searched(GetRoleList(c, 0, t, false), &TRole::ROLENAME);
     },
     "UPPER(ROLENAME) " LIKE_O},
    {"tablespaces",
     [](db::Connection& c, const QString& t) {
         return searched(GetTableSpaceList(c, t, false, 10.1), &TTableSpace::TBSPACE);
     },
     "UPPER(TBSPACE) " LIKE_O},
    {"tablespace states",
     [](db::Connection& c, const QString& t) {
         return searched(GetTableSpaceStatusList(c, t, false, false),
                         &TTableSpaceStatus::TBSP_NAME);
     },
     "UPPER(A.TBSP_NAME) " LIKE_O},
    {"tablespace data",
     [](db::Connection& c, const QString& t) {
         return searched(GetTableSpaceDataList(c, t, true, false),
                         &TTableSpaceData::TABLESPACE_NAME);
     },
     "UPPER(T.TBSP_NAME) " LIKE_O},
    {"tablespace skew",
     [](db::Connection& c, const QString& t) {
         return searched(GetTableSpaceDiskSkew(c, t, false),
                         &TTableSpaceDiskSkewAnalysis::TABLESPACE);
     },
     "UPPER(MAXTABLE.TBSP_NAME) " LIKE_O},
    {"containers",
     [](db::Connection& c, const QString& t) {
         // This reader writes upper and like in lower case. Because the condition is matched
         // case-sensitively, this entry spells the whole condition out instead of using LIKE_O.
         return searched(GetTableSpaceContainers(c, t, QStringLiteral("container")),
                         &TContainerInfo::CONTAINER_NAME);
     },
     "upper(CONTAINER_NAME) like '%O!_!%!!''%' ESCAPE '!'"},
};

#undef LIKE_O

class LiteralSearch : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so all searches read the same freshly reset sample
    // contents.
    static void SetUpTestSuite() {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
    }
    // Only the alias and credentials are set here; the connection is used through the readers that
    // receive it.
    void SetUp() override {
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    // Closing after every test keeps each test from seeing a connection left open by the one
    // before.
    void TearDown() override { connection.close(); }

    db::Connection connection;
};

// Every search takes the typed text literally: % and _ are no wildcards, the escape
// character is one more character; the statement says so as sent.
TEST_F(LiteralSearch, EveryServerSearchTakesTheTypedTextLiterally) {
    for (const Search& s : kSearches) {
        SCOPED_TRACE(s.reader);
        // Clearing the journal first means that its last entry is the final statement sent by this
        // search, even if the reader sends more than one.
        sample::SampleInstance::instance().clearJournal();
        s.found(connection, QStringLiteral("o_%!'"));
        const QStringList sent = sample::SampleInstance::instance().journal();
        // last() needs a non-empty list, so the check stops here if the reader sent nothing.
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_TRUE(sent.last().contains(QLatin1String(s.condition))) << sent.last().toStdString();

        // Names without the text itself are not read: the sample holds names with _ and
        // without, none with % or !.
        const QStringList all = s.found(connection, {});
        // Taken as wildcards, _ and % would match every name. "!_" shows that the escape character
        // is itself escaped. Since the sample has no % or !, the last three texts must find
        // nothing.
        for (const char* typed : {"_", "%", "!_", "!"}) {
            const QString text = QString::fromLatin1(typed);
            QStringList expected;
            // toUpper mirrors the UPPER() in the statements. The filter looks at the whole joined
            // row, schema included.
            for (const QString& row : all)
                if (row.toUpper().contains(text))
                    expected << row;
            QStringList found = s.found(connection, text);
            // The server's row order need not match the client filter's order, so both lists are
            // sorted before they are compared.
            found.sort();
            expected.sort();
            EXPECT_EQ(found, expected) << typed;
        }
    }
}

} // namespace
