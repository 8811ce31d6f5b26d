/*
 * Tests the row-marking helpers and the key tables behind them: class-key and sort-key lookups,
 * authorization row factories, AnyRecordMarked, FilterMarkedRecords and the two mark check boxes.
 * Rows builds an owned loaded list with chosen marks. Pick builds a display list of pointers into
 * that list, so results are compared by row identity. A local row type registered through
 * VQ_MARKABLE_ROW lets the same helpers run on a class keyed "TRoleAuthorization".
 */
#include "shell/grid/Marking.h"
#include "model/AuthorizationRows.h"
#include "model/ClassKeys.h"
#include "model/SortKeys.h"
#include "model/TableRows.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// Stands in for the Users/Roles rows, whose class comes with the Users tab.
struct RoleAuthorizationRow {
    // The macro below names RECORDNO as this row's record number and CHECKED as its mark.
    int RECORDNO{};
    QString ROLENAME;
    bool CHECKED{};
};
} // namespace

// Registers the row with its record-number field, mark field and class key, so the generic helpers
// below can number, mark and filter it.
VQ_MARKABLE_ROW(RoleAuthorizationRow, RECORDNO, CHECKED, "TRoleAuthorization");

namespace {

// Makes one row per entry, numbered from 0 in order; for example {true, false} gives row 0 marked
// and row 1 unmarked.
template <class Row> RowList<Row> Rows(std::initializer_list<bool> marks) {
    RowList<Row> rows;
    int number = 0;
    for (bool marked : marks) {
        auto row = std::make_unique<Row>();
        SetRecordNumber(*row, number++);
        SetMarked(*row, marked);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The display list holds raw pointers into the loaded rows, so a filtered result equals Pick only
// when it points at the same row objects in the same order.
template <class Row>
DisplayList<Row> Pick(const RowList<Row>& rows, std::initializer_list<int> indexes) {
    DisplayList<Row> picked;
    for (int i : indexes)
        picked.push_back(rows[i].get());
    return picked;
}

TEST(ClassKeyTable, HoldsTheKeysAsSpelled) {
    // Checking the set's size as well catches duplicate keys, which the table's size alone would
    // not.
    EXPECT_EQ(ClassKeys().size(), 28u);
    std::set<std::string> keys;
    for (const ClassKeyEntry& entry : ClassKeys())
        keys.insert(entry.key);
    EXPECT_EQ(keys.size(), 28u) << "keys are unique";
    for (const char* key : {"Tapplication_info", "TSchema", "TRoleAuthorization", "TTable",
                            "TTableSpaceDiskSkewAnalysis", "TWorkLoadMAuthorization"})
        EXPECT_NE(FindClassKey(QString::fromLatin1(key)), nullptr) << key;
    // Exact and case-sensitive.
    for (const char* key :
         {"TApplication_Info", "Tschema", "ttable", "TTable ", "TRoleuthorization"})
        EXPECT_EQ(FindClassKey(QString::fromLatin1(key)), nullptr) << key;
    // An entry's row class need not match its key's case: key "TSchema" maps to row class
    // "Tschema".
    EXPECT_STREQ(FindClassKey(u"TSchema")->rowClass, "Tschema");
}

TEST(ClassKeyTable, FilterMarkedRecordsKnows25Keys) {
    int known = 0;
    for (const ClassKeyEntry& entry : ClassKeys())
        known += entry.filterMarkedKey != nullptr;
    // 25 of the 28 entries carry a filter key, and all four keys below get no filter entry under
    // their own spelling.
    EXPECT_EQ(known, 25);
    for (const char* key : {"TProcedure", "TFunction", "TPackage", "TRoleAuthorization"})
        EXPECT_EQ(FindFilterMarkedKey(QString::fromLatin1(key)), nullptr) << key;
    // The filter lookup matches a spelling other than the entry's key: "TRoleuthorization" finds
    // the entry keyed "TRoleAuthorization", while that key itself finds nothing.
    EXPECT_STREQ(FindFilterMarkedKey(u"TRoleuthorization")->key, "TRoleAuthorization");
}

TEST(ClassKeyTable, RowClassesNameKnownKeys) {
    // Each listed row class's classKey trait has to be an entry in the class key table.
    const char* keys[] = {
        RowTraits<TTable>::classKey,
        RowTraits<TUserTableAuthorization>::classKey,
        RowTraits<TIndexAuthorization>::classKey,
        RowTraits<TSequenceAuthorization>::classKey,
        RowTraits<TUserSchemaAuthorization>::classKey,
        RowTraits<TModuleAuthorization>::classKey,
        RowTraits<TUserRoutineAuthorization>::classKey,
        RowTraits<TUserTableSpaceAuthorization>::classKey,
    };
    for (const char* key : keys)
        EXPECT_NE(FindClassKey(QString::fromLatin1(key)), nullptr) << key;
}

TEST(SortKeyTable, RowKindsAndColumnKeysAsSpelled) {
    EXPECT_EQ(RowKinds().size(), 19u);
    for (const auto& [kind, column] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"Members", u"MembeFreeSpace"},
             {u"WorkLoad", u"WorkLoadSeviceClassName"},
             {u"TableSpaceSkew", u"tbsLargesttNode"},
             {u"TableSpaceSkew", u"tbsLargesttNodeSize"},
             {u"Application_info", u"coord_Node"}})
        EXPECT_NE(FindSortKey(kind, column), nullptr);
    // Column keys match exactly as spelled, and "coord_Node" sorts as NumberText.
    EXPECT_EQ(FindSortKey(u"Application_info", u"coord_Node")->kind, SortKind::NumberText);
    // The lookup is exact, so a differently spelled column or a lowercased row kind finds nothing.
    EXPECT_EQ(FindSortKey(u"Members", u"MemberFreeSpace"), nullptr);
    EXPECT_EQ(FindSortKey(u"tablespace", u"tbsName"), nullptr);
    for (const SortKeyEntry& entry : SortKeys())
        EXPECT_NE(FindRowKind(QString::fromLatin1(entry.rowKind)), nullptr) << entry.rowKind;
}

// Pins each factory's defaults; the default-constructed row below has to agree with
// NewModuleAuthorization on MODULEID.
TEST(AuthorizationRows, FactoriesStartEmptyAndUnmarked) {
    EXPECT_EQ(NewModuleAuthorization().MODULEID, -1);
    EXPECT_EQ(NewModuleAuthorization().RECORNUM, 0);
    EXPECT_FALSE(NewModuleAuthorization().CHECKED);
    EXPECT_EQ(NewIndexAuthorization().RECORNO, 0);
    EXPECT_FALSE(NewIndexAuthorization().CHECK);
    EXPECT_TRUE(NewUserDatabaseAuthorization().ACCESSCTRLAUTH.isEmpty());
    EXPECT_TRUE(NewUserGroup().USER.isEmpty());
    // A reader's fresh row carries the factory's defaults too.
    EXPECT_EQ(std::make_unique<TModuleAuthorization>()->MODULEID, -1);

    // Rows copied from the factory start unmarked, so the list reports no mark.
    RowList<TModuleAuthorization> fresh;
    for (int i = 0; i < 3; ++i)
        fresh.push_back(std::make_unique<TModuleAuthorization>(NewModuleAuthorization()));
    EXPECT_FALSE(AnyRecordMarked(fresh, u"TModuleAuthorization"));
}

// A mark counts only when the key is this class's own key, spelled and cased exactly.
TEST(AnyRecordMarkedTest, NeedsTheRowsKeyAndAMarkedRow) {
    const auto none = Rows<TTable>({false, false});
    const auto last = Rows<TTable>({false, false, true});
    const RowList<TTable> empty;
    EXPECT_FALSE(AnyRecordMarked(none, u"TTable"));
    EXPECT_TRUE(AnyRecordMarked(last, u"TTable"));
    EXPECT_FALSE(AnyRecordMarked(empty, u"TTable"));
    EXPECT_FALSE(AnyRecordMarked(last, u"ttable"));
    EXPECT_FALSE(AnyRecordMarked(last, u"TTempTable")); // a key of another class
}

// The result keeps loaded order: marks {true, false, true, true} yield rows 0, 2 and 3. An unknown
// key yields an empty list, while a null list yields no result at all.
TEST(FilterMarkedRecordsTest, MarkedRowsInLoadedOrder) {
    const auto rows = Rows<TTable>({true, false, true, true});
    const auto marked = FilterMarkedRecords(u"TTable", &rows);
    ASSERT_TRUE(marked);
    EXPECT_EQ(*marked, Pick(rows, {0, 2, 3}));
    EXPECT_FALSE(FilterMarkedRecords<TTable>(u"TTable", nullptr)) << "no list, no result";
    EXPECT_TRUE(FilterMarkedRecords(u"TTableX", &rows)->empty());
}

// FilterMarkedRecords finds nothing for this class under its class key and only finds its marks
// under "TRoleuthorization", whereas AnyRecordMarked takes the class key.
TEST(FilterMarkedRecordsTest, RoleAuthorizationRowsGoByTheShortKey) {
    const auto rows = Rows<RoleAuthorizationRow>({false, true});
    EXPECT_TRUE(FilterMarkedRecords(u"TRoleAuthorization", &rows)->empty());
    EXPECT_EQ(*FilterMarkedRecords(u"TRoleuthorization", &rows), Pick(rows, {1}));
    EXPECT_TRUE(AnyRecordMarked(rows, u"TRoleAuthorization"));
}

// loaded gives each loaded row's mark, displayed the loaded indexes shown, and markAll and
// markedOnly the expected box states.
struct BoxCase {
    const char* what;
    std::initializer_list<bool> loaded;
    std::initializer_list<int> displayed;
    bool markAll;
    bool markedOnly;
    bool markedOnlyShown = false; // the display list is what the marked-only box asked for
};

// Traced: "some marked rows filtered out" shows only row 0 of {true, false, true}, so every shown
// row is marked and markAll is true, but marked row 2 is hidden and markedOnly is false.
TEST(MarkBoxesTest, StatesFromBothLists) {
    const BoxCase cases[] = {
        // An empty grid has nothing marked: neither box shows ticked over it ...
        {"empty display", {true, false}, {}, false, false},
        {"nothing loaded", {}, {}, false, false},
        // ... except the marked-only box that asked for no marked rows: it stays ticked.
        {"marked-only of no marked rows", {false, false}, {}, false, true, true},
        {"marked-only of an empty list", {}, {}, false, true, true},
        {"marked-only, a row since unmarked", {true, false}, {0, 1}, false, false, true},
        {"exactly the marked rows", {true, false, true}, {0, 2}, true, true},
        {"an unmarked row shown", {true, false, true}, {0, 1, 2}, false, false},
        {"some marked rows filtered out", {true, false, true}, {0}, true, false},
        {"all rows marked and shown", {true, true}, {0, 1}, true, true},
        {"no row marked", {false, false}, {0, 1}, false, false},
    };
    // Each case builds its own rows, so display pointers never refer to another case's list.
    for (const BoxCase& c : cases) {
        const auto rows = Rows<TTable>(c.loaded);
        const auto display = Pick(rows, c.displayed);
        EXPECT_EQ(MarkAllBoxChecked(display), c.markAll) << c.what;
        EXPECT_EQ(ShowMarkedOnlyBoxChecked(rows, display, c.markedOnlyShown), c.markedOnly)
            << c.what;
    }
}

// Counts toggled emissions: syncing has to set the check state with no handler run.
TEST(MarkBoxesTest, SyncingNeverRunsTheHandlersOrChangesMarks) {
    const auto rows = Rows<TTable>({true, false, true});
    const auto display = Pick(rows, {0, 2});
    QCheckBox markAll, markedOnly;
    int handlerRuns = 0;
    QObject::connect(&markAll, &QCheckBox::toggled, [&] { ++handlerRuns; });
    QObject::connect(&markedOnly, &QCheckBox::toggled, [&] { ++handlerRuns; });
    // The display is exactly the marked rows 0 and 2, so both boxes end up checked.
    SyncMarkAllCheckBox(&markAll, display, u"TTable");
    SyncShowMarkedOnlyCheckBox(&markedOnly, rows, display, u"TTable");
    EXPECT_TRUE(markAll.isChecked());
    EXPECT_TRUE(markedOnly.isChecked());
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_EQ(*FilterMarkedRecords(u"TTable", &rows), display) << "marks unchanged";
}

// Creation and refresh times start equal at the factory's fixed value, while LASTUSED starts
// invalid.
TEST(TableRowTest, FactoryDates) {
    const TTable t = NewTable();
    EXPECT_EQ(t.CREATE_TIME, QDateTime(QDate(1899, 12, 30), QTime(0, 0, 45)));
    EXPECT_EQ(t.REFRESH_TIME, t.CREATE_TIME);
    EXPECT_FALSE(t.LASTUSED.isValid());
    EXPECT_FALSE(t.CHECKED);
}

} // namespace
