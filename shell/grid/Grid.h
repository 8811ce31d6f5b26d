#pragma once

#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "shell/grid/GridColumns.h"
#include "shell/grid/GridCopy.h"
#include "shell/grid/GridSort.h"
#include "shell/grid/GridView.h"
#include "shell/grid/Marking.h"
#include "shell/grid/SearchIndex.h"
#include "shell/grid/TextSearch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// One grid of a tab or window: its two lists, its widgets and the steps every tab takes
// (load, filter, refresh, mark one row, mark all, show only marked rows, sort, copy).
//
// Use, for a tab with a search edit and a load button:
//
//     GridSetup<TTable> setup;
//     setup.names = NamesFor<TTable>("GridTableSearch", "txtShownCount");
//     setup.columns = TableColumns();        // one line per column
//     setup.sortFields = TableSortFields();  // or SortFieldsFor<Row>(u"Schema", {Field(...)})
//     setup.sortState = &mainWindowSortState;
//     auto* grid = new Grid<TTable>(std::move(setup), page);
//     grid->setLoader([](const QString& text) { return SearchTables(...); });
//     grid->setIndexedFilter(TableSearchFields(), FilterTableList);  // or setFilter(...)
//     grid->bindSearchEdit(searchEdit);   // typing filters, Enter loads
//     connect(loadButton, &QPushButton::clicked, grid,
//             [grid] { RunHandler(grid, [&] { grid->load(); }); });
//     connect(grid, &GridView::refreshed, page, [..] { enable the tab's buttons });
//     resources2.BindButton(ddlButton, "PopupTableDLL", [grid] { return grid->anyMarked(); });
//
//     grid->bindRowActions({propertiesButton});  // enabled while a row is selected
//
// Launchers read grid->selectedDisplayRow(), grid->markedRows() and grid->anyMarked().
// The selection is a record, not a row index: a sort, a filter, "Show Only Marked
// Records" or a refresh keeps the chosen record selected while it is displayed and
// leaves no selection while it is not.
template <class Row> struct GridSetup {
    GridNames names;
    std::vector<Column<Row>> columns;
    std::vector<SortField<Row>> sortFields;
    QString rowKindKey;             // the generic sort's key; empty for a comparer of its own
    SortState* sortState = nullptr; // the window's shared state; nullptr: the grid's own
};

// How a column sorted by what its cells show compares: its text, or the number or point
// in time its cells format (a size by its bytes, which order as the size in any unit).
template <class Row> SortField<Row> ShownSortField(const Column<Row>& column) {
    const QString& key = column.spec.sortKey;
    switch (column.spec.kind) {
    case CellKind::Text:
    case CellKind::Image:
        return SortByText<Row>(key, column.text);
    case CellKind::DateTime: {
        SortField<Row> field{key, SortKind::DateTime, {}, {}, {}, {}};
        field.number = [read = column.dateTime](const Row& r) {
            return DateTimeSortValue(read(r));
        };
        return field;
    }
    default:
        return {key, SortKind::Number, {}, column.number, {}, {}};
    }
}

// The box names of a markable row class come from the class-name key table.
template <class Row> GridNames NamesFor(const QString& grid, const QString& countText) {
    GridNames names{grid, {}, {}, countText};
    if constexpr (KeyedRow<Row>) {
        if (const ClassKeyEntry* entry =
                FindClassKey(QString::fromLatin1(RowTraits<Row>::classKey))) {
            names.markAllBox = QLatin1StringView(entry->markAllBox);
            names.markedOnlyBox = QLatin1StringView(entry->markedOnlyBox);
        }
    }
    return names;
}

template <class Row> class Grid : public GridView {
public:
    using Loader = std::function<RowList<Row>(const QString& searchText)>;
    using Filter = std::function<DisplayList<Row>(const RowList<Row>& loaded, const QString& text)>;
    using IndexedFilter =
        std::function<DisplayList<Row>(const SearchIndex<Row>& index, const QString& text)>;

    explicit Grid(GridSetup<Row> setup, QWidget* parent = nullptr)
        : GridView(setup.names, MarkableRow<Row>, parent), columns_(std::move(setup.columns)),
          sortFields_(std::move(setup.sortFields)), rowKindKey_(std::move(setup.rowKindKey)),
          sort_(setup.sortState ? setup.sortState : &ownSort_) {
        if constexpr (RowKindRow<Row>)
            if (rowKindKey_.isEmpty())
                rowKindKey_ = QLatin1StringView(RowTraits<Row>::rowKindKey);
        for (const Column<Row>& column : columns_)
            if (column.spec.sortsByShown && !column.spec.sortKey.isEmpty())
                sortByShown(column);
        lists_.setObserver(model());
        attachModel();
        refresh();
    }
    ~Grid() override { lists_.setObserver(nullptr); }

    GridList<Row>& lists() { return lists_; }
    const GridList<Row>& lists() const { return lists_; }

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    void setFilter(Filter filter) { filter_ = std::move(filter); }
    // A filter over a search index of the given fields, built once per load: the way for
    // grids that may hold hundreds of thousands of rows.
    void setIndexedFilter(std::vector<typename SearchIndex<Row>::Read> fields,
                          IndexedFilter filter) {
        index_ = std::make_unique<SearchIndex<Row>>(std::move(fields));
        indexedFilter_ = std::move(filter);
    }
    void setCopyColumns(std::vector<CopyColumn<Row>> columns) { copyColumns_ = std::move(columns); }
    // Greys the named column's header and stops it sorting, or brings it back.
    void setHeaderEnabled(const QString& columnName, bool enabled) {
        for (int column = 0; column < int(columns_.size()); ++column) {
            if (columns_[size_t(column)].spec.name != columnName)
                continue;
            if (enabled)
                disabledHeaders_.erase(column);
            else
                disabledHeaders_.insert(column);
            emit model()->headerDataChanged(Qt::Horizontal, column, column);
        }
    }
    // The tooltip of every cell of the named column (an image cell names what it shows).
    void setCellToolTip(const QString& columnName, std::function<QString(const Row&)> tip) {
        for (size_t column = 0; column < columns_.size(); ++column)
            if (columns_[column].spec.name == columnName)
                toolTips_[int(column)] = std::move(tip);
    }
    // The unit of Size columns; the grid keeps the pointer (the window owns the unit).
    void setSizeUnit(const data_Unit* unit) { sizeUnit_ = unit ? unit : &kBytes; }
    void setWaitText(const QString& text) { waitText_ = text; }

    // Typing in the edit filters the loaded rows; Enter reloads from the database when
    // enterLoads is set.
    void bindSearchEdit(QLineEdit* edit, bool enterLoads = true) {
        searchEdit_ = edit;
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { RunHandler(this, [&] { filter(text); }); });
        if (enterLoads)
            connect(edit, &QLineEdit::returnPressed, this,
                    [this] { RunHandler(this, [&] { load(); }); });
    }
    QString searchText() const { return searchEdit_ ? searchEdit_->text() : searchText_; }
    // The text of the last load (a loader may read only the rows it matches).
    QString loadedText() const { return loadedText_; }

    // Load: free both lists (the grid shows no rows from here on), read, keep the result
    // as the loaded list, filter with the search text, refresh and select the first row.
    // A failing read leaves the grid empty with "No Record Found" and passes the error on.
    void load() { load(searchText()); }
    void load(const QString& text) {
        searchText_ = text;
        loadedText_ = text;
        markedOnlyShown_ = false;
        {
            WaitGuard wait(countLabel(), waitText_);
            freeLists();
            try {
                if (loader_)
                    lists_.setLoaded(loader_(text));
            } catch (...) {
                refresh();
                throw;
            }
        }
        chooseFirst_ = true;
        try {
            filter(text, MarksOfLoadedRows::Changed);
        } catch (...) {
            chooseFirst_ = false;
            throw;
        }
        chooseFirst_ = false;
    }

    // Filter: nothing before the first load; otherwise a new display list of the loaded
    // rows that pass, then a refresh.
    void filter() { filter(searchText()); }
    void filter(const QString& text) {
        // A filter changes no mark: the any-marked flag of the loaded rows stands, which
        // spares a pass over every loaded row per keystroke.
        filter(text, MarksOfLoadedRows::Unchanged);
    }

    // Refresh: the row count anew, the record-count text, the any-marked flag, both boxes.
    enum class MarksOfLoadedRows { Changed, Unchanged };
    void refresh(MarksOfLoadedRows marks = MarksOfLoadedRows::Changed) {
        model()->displayAboutToChange();
        model()->displayChanged();
        countLabel()->setText(RecordCountText(lists_.displayCount()));
        syncMarks(marks == MarksOfLoadedRows::Changed);
        if (chooseFirst_)
            choose(lists_.displayed(0));
        showChosen();
        emit refreshed();
    }

    // Frees both lists (a new connection, "Free Memory from All Lists").
    void freeLists() {
        if (index_)
            index_->clear();
        lists_.freeLoaded();
        shownSort_.reset();
        anyMarked_ = false;
        markedOnlyShown_ = false;
        choose(nullptr);
    }

    // One mark cell ticked or cleared by the administrator.
    void markRow(int displayRow, bool marked) {
        if constexpr (MarkableRow<Row>) {
            Row* row = lists_.displayed(displayRow);
            if (!row)
                return;
            SetMarked(*row, marked);
            model()->rowChanged(displayRow);
            syncMarks();
            emit markChanged();
        }
    }

    // The mark-all box: every displayed row takes the box's state.
    void markAll(bool marked) {
        if constexpr (MarkableRow<Row>) {
            if (const DisplayList<Row>* display = lists_.display())
                for (Row* row : *display)
                    SetMarked(*row, marked);
        }
        refresh();
    }

    // "Show Only Marked Records": the marked loaded rows, or the search filter again.
    void showMarkedOnly(bool checked) {
        if (!lists_.hasLoaded())
            return;
        if (!checked) {
            filter();
            return;
        }
        lists_.setDisplay(markedRows());
        shownSort_.reset();
        markedOnlyShown_ = true;
        refresh();
    }

    // A header click: flips the window's direction, then sorts the display list by the
    // column key. Nothing at all while the display list is missing.
    void sortBy(const QString& columnKey) {
        if (!lists_.hasDisplay())
            return;
        sort_->ColumnToSortBy = columnKey;
        if (!rowKindKey_.isEmpty())
            sort_->ObjectInSort = rowKindKey_;
        sort_->SortDirection = !sort_->SortDirection;
        sortShown({columnKey, sort_->SortDirection});
    }

    // The order the display list was last sorted in; none once a new display list is made.
    struct ShownSort {
        QString columnKey;
        bool ascending = true;
    };
    const std::optional<ShownSort>& shownSort() const { return shownSort_; }
    // Sorts the display list in that order again, the window's direction left as it is.
    void sortShown(const ShownSort& order) {
        if (!lists_.hasDisplay())
            return;
        const SortField<Row>* field = FindSortField(sortFields_, order.columnKey);
        lists_.reorderDisplay([&](DisplayList<Row>& rows) {
            if (field)
                SortRows(rows, *field, order.ascending);
        });
        shownSort_ = order;
        showChosen();
    }
    // The display list is the marked rows that "Show Only Marked Records" asked for.
    bool markedOnlyShown() const { return markedOnlyShown_; }

    const SortState& sortState() const { return *sort_; }
    bool anyMarked() const { return anyMarked_; }

    // The selected record while it is displayed; nullptr without one.
    Row* selectedDisplayRow() const { return lists_.displayed(selectedRow()); }
    // The record the administrator chose, displayed or hidden by the search; nullptr
    // without one.
    Row* chosenRow() const { return chosenGeneration_ == lists_.generation() ? chosen_ : nullptr; }
    // Chooses a loaded record (nullptr: none): selected while displayed, and again as soon
    // as a filter shows it.
    void chooseRecord(Row* row) {
        choose(row);
        showChosen();
    }

    // A row action bound to the selected record: enabled while one is selected and the
    // condition holds for it (or, with orMarked, while any row is marked).
    void bindRowAction(QWidget* control, std::function<bool(const Row&)> condition,
                       bool orMarked = false) {
        GridView::bindRowAction(
            control,
            [this, condition = std::move(condition)] {
                const Row* row = selectedDisplayRow();
                return row && condition(*row);
            },
            orMarked);
    }
    using GridView::bindRowAction;

    // The marked rows of the loaded list, in loaded order (hidden ones included).
    DisplayList<Row> markedRows() const {
        DisplayList<Row> marked;
        if constexpr (MarkableRow<Row>) {
            if (const RowList<Row>* loaded = lists_.loaded())
                marked = RowsWhere(*loaded, [](const Row& row) { return IsMarked(row); });
        }
        return marked;
    }

    // The marked rows of the display list, in display order.
    DisplayList<Row> markedDisplayRows() const {
        DisplayList<Row> marked;
        if constexpr (MarkableRow<Row>) {
            if (const DisplayList<Row>* display = lists_.display())
                for (Row* row : *display)
                    if (IsMarked(*row))
                        marked.push_back(row);
        }
        return marked;
    }

    // The displayed rows as tab-delimited text, and onto the clipboard.
    QString copyText() const {
        static const DisplayList<Row> none;
        const DisplayList<Row>* rows = lists_.display();
        return TabDelimited(copyColumns_.empty() ? defaultCopyColumns() : copyColumns_,
                            rows ? *rows : none);
    }
    void copyToClipboard() const { PutOnClipboard(copyText()); }
    // The same copy as records, for the clipboard memo.
    QStringList copyLines() const { return CopyRecords(copyText()); }

    // The text a cell shows (tests and copies read cells as the administrator sees them).
    QString cellText(int displayRow, int column) const {
        const Row* row = lists_.displayed(displayRow);
        return row ? textOf(columns_[column], *row) : QString();
    }

protected:
    int gridRowCount() const override { return lists_.displayCount(); }
    int gridColumnCount() const override { return int(columns_.size()); }
    const ColumnSpec& gridColumn(int column) const override { return columns_[column].spec; }

    QVariant gridCell(int displayRow, int column, int role) const override {
        const Row* row = lists_.displayed(displayRow);
        if (!row || column < 0 || column >= int(columns_.size()))
            return {};
        const Column<Row>& col = columns_[column];
        if (role == Qt::ToolTipRole) {
            const auto tip = toolTips_.find(column);
            return tip == toolTips_.end() ? QVariant() : QVariant(tip->second(*row));
        }
        switch (col.spec.kind) {
        case CellKind::Check:
            if constexpr (MarkableRow<Row>)
                if (role == Qt::CheckStateRole)
                    return IsMarked(*row) ? Qt::Checked : Qt::Unchecked;
            return {};
        case CellKind::Image:
            if (role == Qt::DecorationRole)
                return StatusImage(col.text(*row));
            if (role == Qt::UserRole)
                return col.text(*row);
            // A value without an image shows as text.
            if (role == Qt::DisplayRole && !IsStatusImageName(col.text(*row)))
                return col.text(*row);
            return {};
        default:
            if (role == Qt::DisplayRole)
                return textOf(col, *row);
            if (role == Qt::TextAlignmentRole && col.spec.kind != CellKind::Text &&
                col.spec.kind != CellKind::DateTime)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
    }

    // A mark cell's click.
    void gridSetMark(int displayRow, bool marked) override {
        RunHandler(this, [&] { markRow(displayRow, marked); });
    }

    void headerClicked(int column) override {
        if (column >= 0 && column < int(columns_.size()) &&
            !columns_[column].spec.sortKey.isEmpty() && gridHeaderEnabled(column))
            sortBy(columns_[column].spec.sortKey);
    }
    bool gridHeaderEnabled(int column) const override { return !disabledHeaders_.contains(column); }
    void markAllClicked(bool checked) override { markAll(checked); }
    void markedOnlyClicked(bool checked) override { showMarkedOnly(checked); }
    void selectionChosen() override { choose(selectedDisplayRow()); }
    bool anyRowMarked() const override { return anyMarked_; }

private:
    inline static const data_Unit kBytes{QString(), 1};

    QString textOf(const Column<Row>& col, const Row& row) const {
        switch (col.spec.kind) {
        case CellKind::Text:
        case CellKind::Image:
            return col.text(row);
        case CellKind::Count:
            return FormatCount(col.number(row));
        case CellKind::Number:
            return FormatNumber(col.number(row), col.spec.decimals);
        case CellKind::Size:
            return FormatInUnit(col.number(row), *sizeUnit_, col.spec.decimals);
        case CellKind::DateTime:
            return FormatDateTime(col.dateTime(row));
        case CellKind::Check:
            return {};
        }
        return {};
    }

    // The column's key sorts by what the column shows, whatever field the table named.
    void sortByShown(const Column<Row>& column) {
        std::erase_if(sortFields_, [&](const SortField<Row>& field) {
            return field.columnKey == column.spec.sortKey;
        });
        sortFields_.push_back(ShownSortField(column));
    }

    // The shown texts; counts and date-times are written straight into the copy.
    std::vector<CopyColumn<Row>> defaultCopyColumns() const {
        std::vector<CopyColumn<Row>> copy;
        for (const Column<Row>& col : columns_) {
            using Write = typename CopyColumn<Row>::Write;
            Write write;
            switch (col.spec.kind) {
            case CellKind::Check:
            case CellKind::Image:
                continue;
            case CellKind::Text:
                write = [&col](CopyWriter& out, const Row& row) { out.text(col.text(row)); };
                break;
            case CellKind::Count:
                write = [&col](CopyWriter& out, const Row& row) {
                    out.countNumber(col.number(row));
                };
                break;
            case CellKind::DateTime:
                write = [&col](CopyWriter& out, const Row& row) {
                    out.dateTime(col.dateTime(row));
                };
                break;
            default:
                write = [this, &col](CopyWriter& out, const Row& row) {
                    out.text(textOf(col, row));
                };
                break;
            }
            copy.push_back({col.spec.header, std::move(write)});
        }
        return copy;
    }

    // The any-marked flag follows the loaded rows; the boxes follow both lists. Missing
    // lists leave both boxes clear.
    void syncMarks([[maybe_unused]] bool countLoaded = true) {
        if constexpr (MarkableRow<Row>) {
            const RowList<Row>* loaded = lists_.loaded();
            const DisplayList<Row>* display = lists_.display();
            if constexpr (KeyedRow<Row>) {
                static const QString key = QString::fromLatin1(RowTraits<Row>::classKey);
                if (countLoaded || !loaded)
                    anyMarked_ = loaded && AnyRecordMarked(*loaded, key);
                if (loaded && display) {
                    SyncMarkAllCheckBox(markAllBox(), *display, key);
                    SyncShowMarkedOnlyCheckBox(markedOnlyBox(), *loaded, *display, key,
                                               markedOnlyShown_);
                    return;
                }
            } else {
                if (countLoaded || !loaded)
                    anyMarked_ =
                        loaded && std::any_of(loaded->begin(), loaded->end(),
                                              [](const auto& row) { return IsMarked(*row); });
                if (loaded && display) {
                    const QSignalBlocker a(markAllBox()), b(markedOnlyBox());
                    markAllBox()->setChecked(MarkAllBoxChecked(*display));
                    markedOnlyBox()->setChecked(
                        ShowMarkedOnlyBoxChecked(*loaded, *display, markedOnlyShown_));
                    return;
                }
            }
            const QSignalBlocker a(markAllBox()), b(markedOnlyBox());
            markAllBox()->setChecked(false);
            markedOnlyBox()->setChecked(false);
        }
    }

    DisplayList<Row> filtered(const QString& text) {
        const RowList<Row>& loaded = *lists_.loaded();
        if (indexedFilter_) {
            if (!index_->builtFor(lists_.generation()))
                index_->build(loaded, lists_.generation());
            return indexedFilter_(*index_, text);
        }
        return filter_ ? filter_(loaded, text) : AllRows(loaded);
    }

    void filter(const QString& text, MarksOfLoadedRows marks) {
        searchText_ = text;
        if (!lists_.hasLoaded())
            return;
        lists_.setDisplay(filtered(text));
        shownSort_.reset();
        markedOnlyShown_ = false;
        refresh(marks);
    }

    // The chosen record belongs to one loaded list: a new read or a freed list forgets it,
    // so that a new row at a freed row's address is never taken for it.
    void choose(Row* row) {
        chosen_ = row;
        chosenGeneration_ = lists_.generation();
    }
    int displayRowOf(const Row* row) const {
        const DisplayList<Row>* display = lists_.display();
        if (!row || !display)
            return -1;
        const auto at = std::find(display->begin(), display->end(), row);
        return at == display->end() ? -1 : int(at - display->begin());
    }
    void showChosen() {
        if (chosenGeneration_ != lists_.generation())
            choose(nullptr);
        showSelection(displayRowOf(chosen_));
    }

    GridList<Row> lists_;
    std::vector<Column<Row>> columns_;
    std::vector<SortField<Row>> sortFields_;
    std::vector<CopyColumn<Row>> copyColumns_;
    std::set<int> disabledHeaders_;
    std::map<int, std::function<QString(const Row&)>> toolTips_;
    QString rowKindKey_;
    SortState ownSort_;
    SortState* sort_;
    const data_Unit* sizeUnit_ = &kBytes;
    Loader loader_;
    Filter filter_;
    IndexedFilter indexedFilter_;
    std::unique_ptr<SearchIndex<Row>> index_;
    QLineEdit* searchEdit_ = nullptr;
    QString searchText_;
    QString loadedText_;
    QString waitText_ = QStringLiteral("wait...");
    bool anyMarked_ = false;
    bool markedOnlyShown_ = false; // the display list is the marked rows the box asked for
    std::optional<ShownSort> shownSort_;
    Row* chosen_ = nullptr; // the record the administrator chose, shown or not
    std::uint64_t chosenGeneration_ = 0;
    bool chooseFirst_ = false; // a load selects its first row
};
