#pragma once

#include "shell/grid/ListRoutines.h"

#include <QtGlobal>
#include <cstdint>

// Told before and after a grid's display list changes, so that the grid never reads a
// list that is going away (the table model resets around every change).
class GridListObserver {
public:
    virtual void displayAboutToChange() = 0;
    virtual void displayChanged() = 0;

protected:
    ~GridListObserver() = default;
};

// The two lists of one grid: the loaded list owns its rows, the display list borrows
// them. Both are missing until the first load. The display list never outlives its loaded
// list: freeing the loaded rows resets the grid and releases the display list first.
template <class Row> class GridList {
public:
    GridList() = default;
    GridList(const GridList&) = delete;
    GridList& operator=(const GridList&) = delete;
    ~GridList() { freeLoaded(); }

    void setObserver(GridListObserver* observer) { observer_ = observer; }

    bool hasLoaded() const { return hasLoaded_; }
    bool hasDisplay() const { return hasDisplay_; }
    // nullptr while missing.
    const RowList<Row>* loaded() const { return hasLoaded_ ? &loaded_ : nullptr; }
    const DisplayList<Row>* display() const { return hasDisplay_ ? &display_ : nullptr; }

    int displayCount() const { return int(display_.size()); }
    Row* displayed(int index) const {
        if (index < 0 || index >= int(display_.size()))
            return nullptr;
        return display_[index];
    }

    // A new read replaces the loaded list; the display list stays missing until the
    // tab's filter builds one.
    void setLoaded(RowList<Row> rows) {
        freeLoaded();
        loaded_ = std::move(rows);
        hasLoaded_ = true;
        ++generation_;
    }

    // Frees the loaded list with its rows, after releasing the display list.
    void freeLoaded() {
        releaseDisplay();
        RowList<Row>().swap(loaded_); // frees the rows
        hasLoaded_ = false;
        ++generation_;
    }

    // Changes whenever the loaded list is replaced or freed: what is built from the
    // loaded rows (a search index) is valid only for the generation it was built for.
    std::uint64_t generation() const { return generation_; }

    // Releases the display list; the rows stay in the loaded list.
    void releaseDisplay() {
        if (!hasDisplay_)
            return;
        Change change(observer_);
        DisplayList<Row>().swap(display_);
        hasDisplay_ = false;
    }

    // Stores a display list built from the loaded list (a filter's result).
    void setDisplay(DisplayList<Row> rows) {
        Q_ASSERT(hasLoaded_);
        if (!hasLoaded_)
            return;
        Change change(observer_);
        display_ = std::move(rows);
        hasDisplay_ = true;
    }

    // Reorders the display list in place (a sort); nothing while it is missing.
    template <class Reorder> void reorderDisplay(Reorder reorder) {
        if (!hasDisplay_)
            return;
        Change change(observer_);
        reorder(display_);
    }

private:
    class Change {
    public:
        explicit Change(GridListObserver* observer) : observer_(observer) {
            if (observer_)
                observer_->displayAboutToChange();
        }
        ~Change() {
            if (observer_)
                observer_->displayChanged();
        }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        GridListObserver* observer_;
    };

    // Missing and empty differ: a tab never loaded has no list at all.
    RowList<Row> loaded_;
    bool hasLoaded_ = false;
    DisplayList<Row> display_;
    bool hasDisplay_ = false;
    GridListObserver* observer_ = nullptr;
    std::uint64_t generation_ = 0;
};
