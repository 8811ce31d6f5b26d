#include "shell/grid/GridView.h"

#include "shell/Formatting.h"
#include "shell/Handler.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The width a cell needs to show the text unelided: the style keeps a margin each side.
int CellWidthFor(const QTableView* table, int textWidth) {
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return textWidth + 2 * margin + 1; // the grid line takes a pixel of the section
}

// The widest date-time in the locale's format: every month (names differ in width),
// two-digit days and morning and evening hours.
int DateTimeCellWidth(const QTableView* table) {
    int text = 0;
    for (int month = 1; month <= 12; ++month)
        for (int hour : {10, 22})
            text = std::max(text, table->fontMetrics().horizontalAdvance(FormatDateTime(
                                      QDateTime(QDate(2026, month, 28), QTime(hour, 58, 58)))));
    return CellWidthFor(table, text);
}

} // namespace

GridView::GridView(const GridNames& names, bool markable, QWidget* parent)
    : QWidget(parent), table_(new QTableView(this)), model_(new GridModel(this, this)),
      countLabel_(new QLabel(this)) {
    table_->setObjectName(names.grid);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(23);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    countLabel_->setObjectName(names.countText);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    if (markable) {
        QHeaderView* header = table_->horizontalHeader();
        markAllBox_ = new QCheckBox(header->viewport());
        markAllBox_->setObjectName(names.markAllBox);
        markedOnlyBox_ = new QCheckBox(QStringLiteral("Show Only Marked Records"), this);
        markedOnlyBox_->setObjectName(names.markedOnlyBox);
        strip->addWidget(markedOnlyBox_);
        // clicked() comes only from the administrator: setting a box from code never
        // runs its handler.
        connect(markAllBox_, &QCheckBox::clicked, this,
                [this](bool checked) { RunHandler(this, [&] { markAllClicked(checked); }); });
        connect(markedOnlyBox_, &QCheckBox::clicked, this,
                [this](bool checked) { RunHandler(this, [&] { markedOnlyClicked(checked); }); });
        connect(header, &QHeaderView::sectionResized, this, &GridView::placeMarkAllBox);
        connect(header, &QHeaderView::sectionMoved, this, &GridView::placeMarkAllBox);
        connect(header, &QHeaderView::geometriesChanged, this, &GridView::placeMarkAllBox);
        connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &GridView::placeMarkAllBox);
        header->viewport()->installEventFilter(this);
    }
    strip->addStretch();
    strip->addWidget(countLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    layout->addLayout(strip);

    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunHandler(this, [&] { headerClicked(column); }); });
}

void GridView::attachModel() {
    table_->setModel(model_);
    // A column's width is a minimum: it grows to show its whole header text, and a
    // date-time column to show a whole date-time.
    QHeaderView* header = table_->horizontalHeader();
    const int dateTimeWidth = DateTimeCellWidth(table_);
    for (int column = 0; column < gridColumnCount(); ++column) {
        const ColumnSpec& spec = gridColumn(column);
        int width = std::max(spec.width, header->sectionSizeHint(column));
        if (spec.kind == CellKind::DateTime)
            width = std::max(width, dateTimeWidth);
        table_->setColumnWidth(column, width);
    }
    // The selection, not the current index: a ctrl-click takes the selection away and
    // leaves the current index where it was.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (showingSelection_)
            return;
        selectionChosen();
        updateRowActions();
        emit selectionChanged();
    });
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(this, signal, this, &GridView::updateRowActions);
    placeMarkAllBox();
}

void GridView::widenColumnFor(int column, const QString& text) {
    const int needed = CellWidthFor(table_, table_->fontMetrics().horizontalAdvance(text));
    if (table_->columnWidth(column) < needed)
        table_->setColumnWidth(column, needed);
}

int GridView::selectedRow() const {
    const QItemSelection selection = table_->selectionModel()->selection();
    if (selection.isEmpty())
        return -1;
    const int row = selection.first().top();
    return row < model_->rowCount() ? row : -1;
}

void GridView::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        clearSelection();
        return;
    }
    table_->selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GridView::clearSelection() {
    table_->selectionModel()->clearSelection();
}

void GridView::showSelection(int row) {
    showingSelection_ = true;
    if (row >= 0 && row < model_->rowCount())
        table_->selectionModel()->setCurrentIndex(
            model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        table_->selectionModel()->clearSelection();
    showingSelection_ = false;
    updateRowActions();
    emit selectionChanged();
}

void GridView::bindRowActions(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        bindRowAction(control, {});
}

void GridView::bindRowAction(QWidget* control, std::function<bool()> condition, bool orMarked) {
    rowActions_.push_back({control, std::move(condition), orMarked});
    updateRowActions();
}

void GridView::bindRowOrMarkedActions(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        bindRowAction(control, {}, true);
}

void GridView::updateRowActions() {
    const bool selected = selectedRow() >= 0;
    const bool marked = anyRowMarked();
    for (const RowAction& action : rowActions_)
        if (action.control)
            action.control->setEnabled((selected && (!action.condition || action.condition())) ||
                                       (action.orMarked && marked));
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        placeMarkAllBox();
    return QWidget::eventFilter(watched, event);
}

int GridView::checkColumn() const {
    for (int column = 0; column < gridColumnCount(); ++column)
        if (gridColumn(column).kind == CellKind::Check)
            return column;
    return -1;
}

void GridView::placeMarkAllBox() {
    if (!markAllBox_)
        return;
    const int column = checkColumn();
    QHeaderView* header = table_->horizontalHeader();
    if (column < 0 || header->isSectionHidden(column)) {
        markAllBox_->hide();
        return;
    }
    const QSize size = markAllBox_->sizeHint();
    const int left = header->sectionViewportPosition(column);
    const int width = header->sectionSize(column);
    markAllBox_->setGeometry(left + (width - size.width()) / 2,
                             (header->height() - size.height()) / 2, size.width(), size.height());
    markAllBox_->show();
}
