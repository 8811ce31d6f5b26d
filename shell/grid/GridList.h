#pragma once

#include "shell/grid/ListRoutines.h"

#include <QtGlobal>
#include <cstdint>
#include <optional>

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

    bool hasLoaded() const { return loaded_.has_value(); }
    bool hasDisplay() const { return display_.has_value(); }
    // nullptr while missing.
    const RowList<Row>* loaded() const { return loaded_ ? &*loaded_ : nullptr; }
    const DisplayList<Row>* display() const { return display_ ? &*display_ : nullptr; }

    int displayCount() const { return display_ ? int(display_->size()) : 0; }
    Row* displayed(int index) const {
        if (!display_ || index < 0 || index >= int(display_->size()))
            return nullptr;
        return (*display_)[index];
    }

    // A new read replaces the loaded list; the display list stays missing until the
    // tab's filter builds one.
    void setLoaded(RowList<Row> rows) {
        freeLoaded();
        loaded_ = std::move(rows);
        ++generation_;
    }

    // Frees the loaded list with its rows, after releasing the display list.
    void freeLoaded() {
        releaseDisplay();
        loaded_.reset();
        ++generation_;
    }

    // Changes whenever the loaded list is replaced or freed: what is built from the
    // loaded rows (a search index) is valid only for the generation it was built for.
    std::uint64_t generation() const { return generation_; }

    // Releases the display list; the rows stay in the loaded list.
    void releaseDisplay() {
        if (!display_)
            return;
        Change change(observer_);
        FreeListOnly(display_);
    }

    // Stores a display list built from the loaded list (a filter's result).
    void setDisplay(DisplayList<Row> rows) {
        Q_ASSERT(loaded_);
        if (!loaded_)
            return;
        Change change(observer_);
        display_ = std::move(rows);
    }

    // Reorders the display list in place (a sort); nothing while it is missing.
    template <class Reorder> void reorderDisplay(Reorder reorder) {
        if (!display_)
            return;
        Change change(observer_);
        reorder(*display_);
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

    std::optional<RowList<Row>> loaded_;
    std::optional<DisplayList<Row>> display_;
    GridListObserver* observer_ = nullptr;
    std::uint64_t generation_ = 0;
};
