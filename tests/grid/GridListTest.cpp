/*
 * Checks how GridList keeps its two lists: the loaded list owns the rows, the display list holds
 * raw pointers into it, and replacing or freeing the loaded rows first tells the observer and
 * drops the display list before the rows go. Recorder logs what the grid could still see at each
 * notification. A second test checks that each load gets a new generation value.
 */
#include "shell/grid/GridList.h"
#include "model/TableRows.h"

#include <gtest/gtest.h>

namespace {

// Records what the grid could still see at each notification.
class Recorder : public GridListObserver {
public:
    explicit Recorder(const GridList<TTable>& lists) : lists_(lists) {}
    // Before the change the observer can still reach both lists; after it, the display list is
    // already gone.
    void displayAboutToChange() override { events.push_back(std::string("before:") + state()); }
    void displayChanged() override { events.push_back(std::string("after:") + state()); }
    std::vector<std::string> events;

private:
    std::string state() const {
        return std::string(lists_.hasDisplay() ? "display" : "-") + "," +
               (lists_.hasLoaded() ? "loaded" : "-");
    }
    const GridList<TTable>& lists_;
};

RowList<TTable> Rows(int count) {
    RowList<TTable> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::make_unique<TTable>());
    return rows;
}

TEST(GridListTest, TheDisplayListGoesBeforeItsLoadedRows) {
    GridList<TTable> lists;
    Recorder grid(lists);
    lists.setObserver(&grid);
    EXPECT_FALSE(lists.hasLoaded());
    EXPECT_EQ(lists.displayCount(), 0);

    lists.setLoaded(Rows(3));
    // With no display list there are no pointers to drop, so setLoaded sends no notice.
    EXPECT_TRUE(grid.events.empty()) << "no display list yet, nothing to tell";
    lists.setDisplay({lists.loaded()->at(2).get(), lists.loaded()->at(0).get()});
    EXPECT_EQ(lists.displayed(0), lists.loaded()->at(2).get());
    // An index past the end of the display list gives nullptr rather than a row.
    EXPECT_EQ(lists.displayed(2), nullptr);

    grid.events.clear();
    lists.setLoaded(Rows(1)); // a new read replaces the old rows
    // The display list is dropped before the old rows are freed; the new rows are already in place
    // when "after" is logged.
    EXPECT_EQ(grid.events, (std::vector<std::string>{"before:display,loaded", "after:-,loaded"}));
    EXPECT_FALSE(lists.hasDisplay());
    EXPECT_EQ(lists.loaded()->size(), 1u);

    lists.setDisplay({lists.loaded()->at(0).get()});
    grid.events.clear();
    lists.freeLoaded();
    EXPECT_EQ(grid.events, (std::vector<std::string>{"before:display,loaded", "after:-,loaded"}));
    EXPECT_FALSE(lists.hasLoaded());
    // Freeing twice is allowed and leaves the lists empty.
    lists.freeLoaded(); // an empty variable is accepted
    lists.setObserver(nullptr);
}

TEST(GridListTest, EachNewLoadIsANewGeneration) {
    GridList<TTable> lists;
    const auto first = lists.generation();
    lists.setLoaded(Rows(2));
    const auto loaded = lists.generation();
    // Generations differ between loads even when the rows have the same count.
    EXPECT_NE(loaded, first);
    lists.setLoaded(Rows(2));
    EXPECT_NE(lists.generation(), loaded);
}

} // namespace
