/*
 * Checks sorting of a plain struct through the generic grid: RowTraits tells Grid<RoleRow> which
 * members hold the record number and the mark, RoleSortFields binds column keys to typed sort
 * fields, and sortBy is expected to reorder the display list and write the shared SortState. Each
 * test starts from a fresh grid loaded with the same four rows, whose ids, names and dates put
 * them in a different order for each key.
 */
#include "shell/grid/Grid.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Stands in for the Roles rows, whose class comes with the Roles tab.
struct RoleRow {
    int RECORDNO{};
    int ROLEID{};
    QString ROLENAME;
    int AUDITPOLICYID{};
    QDateTime CREATE_TIME;
    bool CHECKED{};
};
} // namespace

// Points the grid at the record-number and mark members of RoleRow; without this specialization
// Grid<RoleRow> has no row traits to use.
template <> struct RowTraits<RoleRow> {
    static constexpr auto recordNumber = &RoleRow::RECORDNO;
    static constexpr auto marked = &RoleRow::CHECKED;
    static constexpr const char* classKey = "TRole";
    static constexpr const char* rowKindKey = "Role";
};

namespace {

// The fields are named in upper case, yet the tests expect lookups by column keys such as
// "roleName" and "roleId" to find them, with a kind that follows the member type: Text for
// QString, Integer for int.
std::vector<SortField<RoleRow>> RoleSortFields() {
    return SortFieldsFor<RoleRow>(u"Role", {Field("ROLEID", &RoleRow::ROLEID),
                                            Field("AUDITPOLICYID", &RoleRow::AUDITPOLICYID),
                                            Field("ROLENAME", &RoleRow::ROLENAME),
                                            Field("CREATE_TIME", &RoleRow::CREATE_TIME)});
}

class GenericSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        GridSetup<RoleRow> setup;
        setup.names = NamesFor<RoleRow>("GridRoles", "txtRolesCount");
        setup.columns = {
            CheckColumn<RoleRow>(),
            CountColumn<RoleRow>("roleid", "Role Id", "roleId", &RoleRow::ROLEID),
            TextColumn<RoleRow>("rolename", "Role Name", "roleName", &RoleRow::ROLENAME),
            DateTimeColumn<RoleRow>("created", "Created", "roleCreateTime", &RoleRow::CREATE_TIME)};
        setup.sortFields = RoleSortFields();
        // The grid keeps this pointer, so tests read what sortBy wrote; sort is declared before
        // grid, so the grid is destroyed first and never holds a dangling pointer.
        setup.sortState = &sort;
        grid = std::make_unique<Grid<RoleRow>>(std::move(setup));
        grid->setLoader([](const QString&) {
            RowList<RoleRow> rows;
            // RECORDNO is the row's place in the list at the time it is added, so record numbers 0
            // to 3 follow load order.
            auto add = [&](int id, const char* name, QDateTime created) {
                rows.push_back(std::make_unique<RoleRow>(
                    RoleRow{int(rows.size()), id, name, 0, created, false}));
            };
            add(10, "b", QDateTime(QDate(2020, 1, 2), QTime(8, 0)));
            // "B" gets a null date-time, and the date case expects it to sort before every real
            // date.
            add(9, "B", QDateTime());
            add(100, "a", QDateTime(QDate(2020, 1, 2), QTime(7, 59)));
            // A name made of digits checks that text sorting compares characters, so "10" comes
            // before letters.
            add(2, "10", QDateTime(QDate(1999, 5, 1), QTime(0, 0)));
            return rows;
        });
        grid->load(QString());
    }
    // Reads the display list rather than the model, so the result is the order sortBy or filter
    // left.
    QStringList names() {
        QStringList shown;
        for (RoleRow* row : *grid->lists().display())
            shown << row->ROLENAME;
        return shown;
    }

    SortState sort;
    std::unique_ptr<Grid<RoleRow>> grid;
};

TEST_F(GenericSortTest, TheTableBindsColumnKeysToFields) {
    EXPECT_EQ(RoleSortFields().size(), 4u);
    EXPECT_EQ(FindSortField(RoleSortFields(), "roleName")->kind, SortKind::Text);
    EXPECT_EQ(FindSortField(RoleSortFields(), "roleId")->kind, SortKind::Integer);
}

TEST_F(GenericSortTest, ByKindAndDirection) {
    struct Case {
        const char* key;
        QStringList ascending;
    };
    // Traced for roleId: ids 10, 9, 100, 2 give ascending 2 ("10"), 9 ("B"), 10 ("b"), 100 ("a");
    // for roleName upper case sorts before lower case; for dates 07:59 ("a") comes before 08:00
    // ("b").
    const Case cases[] = {
        {"roleId", {"10", "B", "b", "a"}},
        {"roleName", {"10", "B", "a", "b"}},
        {"roleCreateTime", {"B", "10", "a", "b"}}, // a NULL date sorts first
    };
    for (const Case& c : cases) {
        // sortBy flips SortDirection before sorting and true means ascending, so clearing the flag
        // first makes the first call ascending and the second descending.
        sort.SortDirection = false;
        grid->sortBy(c.key);
        EXPECT_EQ(names(), c.ascending) << c.key;
        EXPECT_EQ(sort.ObjectInSort, "Role");
        EXPECT_EQ(sort.ColumnToSortBy, c.key);
        grid->sortBy(c.key);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(names(), descending) << c.key;
    }
}

TEST_F(GenericSortTest, AnUnknownColumnKeyFlipsTheDirectionButMovesNothing) {
    // "rolename" is a column name, not a key; the direction still flips, but the rows keep their
    // loaded order.
    grid->sortBy("rolename"); // keys are case-sensitive
    EXPECT_TRUE(sort.SortDirection);
    EXPECT_EQ(names(), QStringList({"b", "B", "a", "10"}));
}

TEST_F(GenericSortTest, ANewFilterComesBackInLoadedOrder) {
    grid->sortBy("roleName");
    // A new filter rebuilds the display from the loaded rows, so the earlier sort is gone.
    grid->filter(QString());
    EXPECT_EQ(names(), QStringList({"b", "B", "a", "10"}));
}

} // namespace
