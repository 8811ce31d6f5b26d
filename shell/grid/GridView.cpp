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
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The width a cell needs to show the text unelided, measured as the view's delegate measures
// a cell: with the table's own font and the margins its style draws (a style sheet's among
// them), and a pixel for the grid line.
int CellWidthFor(const QTableView* table, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.widget = table;
    option.font = table->font();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = table->textElideMode();
    const QSize size =
        table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table);
    return size.width() + (table->showGrid() ? 1 : 0);
}

// The widest date-time in the locale's format: every month (names differ in width),
// two-digit days and morning and evening hours.
int DateTimeCellWidth(const QTableView* table) {
    int width = 0;
    for (int month = 1; month <= 12; ++month)
        for (int hour : {10, 22})
            width = std::max(width,
                             CellWidthFor(table, FormatDateTime(QDateTime(QDate(2026, month, 28),
                                                                          QTime(hour, 58, 58)))));
    return width;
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
    // The font and style a table is drawn with are known once it is first shown in its window
    // (a class font of the platform, a parent's style sheet): the widths follow them.
    table_->installEventFilter(this);
    table_->horizontalHeader()->installEventFilter(this);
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
    widestTexts_.assign(size_t(gridColumnCount()), {});
    for (int column = 0; column < gridColumnCount(); ++column)
        widestTexts_[size_t(column)] = gridColumn(column).wholeTexts;
    for (int column = 0; column < gridColumnCount(); ++column)
        table_->setColumnWidth(column, minimumColumnWidth(column));
    // The selection, not the current index: a ctrl-click takes the selection away and
    // leaves the current index where it was.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (showingSelection_)
            return;
        selectionChosen();
        updateRowActions();
        emit selectionChanged();
    });
    // A reset of the rows forgets the current index: its column is kept here.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    currentColumn_ = current.column();
            });
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(this, signal, this, &GridView::updateRowActions);
    placeMarkAllBox();
}

// A column's width is a minimum: it grows to show its whole header text, a date-time column
// a whole date-time, its vocabulary and the texts it was widened for.
int GridView::minimumColumnWidth(int column) const {
    const ColumnSpec& spec = gridColumn(column);
    int width = std::max(spec.width, table_->horizontalHeader()->sectionSizeHint(column));
    if (spec.kind == CellKind::DateTime)
        width = std::max(width, DateTimeCellWidth(table_));
    for (const QString& text : widestTexts_[size_t(column)])
        width = std::max(width, CellWidthFor(table_, text));
    return width;
}

void GridView::widenColumns() {
    if (widestTexts_.size() != size_t(gridColumnCount()))
        return; // the columns are not there yet
    for (int column = 0; column < gridColumnCount(); ++column) {
        const int needed = minimumColumnWidth(column);
        if (table_->columnWidth(column) < needed)
            table_->setColumnWidth(column, needed);
    }
}

void GridView::widenColumnFor(int column, const QString& text) {
    QStringList& texts = widestTexts_[size_t(column)];
    if (!texts.contains(text))
        texts << text;
    const int needed = CellWidthFor(table_, text);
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
    selectInPlace(row);
}

// The row comes into view up or down only: the columns across stay where the administrator
// scrolled them, so the header under the pointer is still the one just clicked, and the
// current column stays the one the arrow keys left.
void GridView::selectInPlace(int row) {
    // The view's own scroll would bring the current cell's column into view, also at its
    // next show.
    const bool autoScroll = table_->hasAutoScroll();
    table_->setAutoScroll(false);
    table_->selectionModel()->setCurrentIndex(model_->index(row, currentColumn_),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    table_->setAutoScroll(autoScroll);
    revealOnShow_ = autoScroll && !table_->isVisible();
    if (autoScroll && !revealOnShow_)
        revealCurrentRow();
}

void GridView::revealCurrentRow() {
    QScrollBar* across = table_->horizontalScrollBar();
    const int left = across->value();
    table_->scrollTo(table_->currentIndex());
    across->setValue(left);
}

void GridView::clearSelection() {
    revealOnShow_ = false;
    table_->selectionModel()->clearSelection();
}

void GridView::showSelection(int row) {
    showingSelection_ = true;
    if (row >= 0 && row < model_->rowCount())
        selectInPlace(row);
    else
        clearSelection();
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
    const QEvent::Type type = event->type();
    if (watched == table_ || watched == table_->horizontalHeader()) {
        // Once shown, widths the administrator narrowed stay so until the font changes.
        const bool firstShow = type == QEvent::Show && !shown_;
        if (firstShow || type == QEvent::FontChange || type == QEvent::StyleChange)
            widenColumns();
        shown_ = shown_ || firstShow;
        if (watched == table_ && type == QEvent::Show && revealOnShow_) {
            revealOnShow_ = false;
            revealCurrentRow();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::Resize || type == QEvent::Show)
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
