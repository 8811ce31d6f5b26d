#include "storage/TablespaceGraphItems.h"

#include "shell/Formatting.h"
#include "storage/TablespaceReaders.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace {

const QColor kGraphCrimson(0xDC, 0x14, 0x3C);
const QColor kGraphGreen(0x00, 0x80, 0x00);
const QColor kGraphUsedFill(0x8C, 0xB8, 0xEE);
const QColor kGraphFreeFill(0xDD, 0xE8, 0xD0);
const QColor kGraphEvenBackground(0xFF, 0xFF, 0xFF);
const QColor kGraphOddBackground(0xF1, 0xF4, 0xF9);

constexpr int kGraphMargin = 8;
constexpr int kGraphHeaderHeight = 24;
constexpr int kGraphBarHeight = 22;
constexpr int kGraphButtonHeight = 24;
constexpr int kGraphButtonWidth = 86;
constexpr int kGraphFactWidth = 300; // a label and its value side by side
constexpr const char* kGraphButtonCaptions[] = {"Tables", "Containers", "Status", "Snapshot",
                                                "Users"};

QString GraphSize(double bytes) {
    return FormatSize(QStringLiteral("bytes"), 1, bytes);
}

std::vector<GraphFact> GraphFacts(const TTableSpaceData& r) {
    const double page = r.PAGESIZE;
    const bool reclaimable = r.RECLAIMABLE_SPACE_ENABLED == 1;
    const QString fsCaching = FileSystemCachingEnabled(r.FS_CACHING) ? QStringLiteral("Enabled")
                                                                     : QStringLiteral("Disabled");
    GraphFact maxSize{QStringLiteral("Maximun Size:"), QStringLiteral("N/A"), {}};
    if (r.TBSP_MAX_SIZE > 0)
        maxSize.value = GraphSize(r.TBSP_MAX_SIZE);
    else if (r.TBSP_MAX_SIZE < 0)
        maxSize = {maxSize.label, QStringLiteral("NONE"), kGraphCrimson};
    return {
        {QStringLiteral("Rebal Mode:"), r.REBALANCER_MODE, {}},
        {QStringLiteral("Owner:"), r.OWNER, {}},
        {QStringLiteral("Content Type:"), r.TBSP_CONTENT_TYPE, {}},
        {QStringLiteral("Part. Group:"), r.DBPGNAME, {}},
        {QStringLiteral("Page Size:"), FormatSize(QStringLiteral("bytes"), 0, page), {}},
        {QStringLiteral("Extent Size:"), FormatGeneral(r.EXTENT_SIZE) + QStringLiteral(" P"), {}},
        {QStringLiteral("Prefetch Size:"),
         FormatGeneral(r.PREFETCH_SIZE) + QStringLiteral(" P"),
         {}},
        {QStringLiteral("Files Closed:"), FormatGeneral(r.FILES_CLOSED), {}},
        {QStringLiteral("Buffer Pool:"),
         r.BPNAME + QStringLiteral(" (") + FormatCount(page * r.NPAGES / 1024 / 1024) +
             QStringLiteral(" Mb)"),
         {}},
        {QStringLiteral("FS Cashing:"), fsCaching, {}},
        {QStringLiteral("Auto Storage:"),
         r.TBSP_USING_AUTO_STORAGE == 1 ? QStringLiteral("YES") : QStringLiteral("NO"),
         {}},
        {QStringLiteral("Auto Resize:"), r.TBSP_AUTO_RESIZE_ENABLED.toUpper(), {}},
        {QStringLiteral("Can Lower the HWM?"),
         reclaimable ? QStringLiteral("YES") : QStringLiteral("NO"),
         reclaimable ? kGraphGreen : kGraphCrimson},
        {QStringLiteral("Reclaimable Space:"),
         r.TABLESPACE_TYPE == QLatin1String("SMS")
             ? QStringLiteral("N/A")
             : GraphSize((r.USABLE_PAGES - r.HIGH_WATER_MARK) * page),
         {}},
        maxSize,
    };
}

// A share of the bar's width, whatever the magnitude of the page counts.
int GraphShare(double part, double whole, int width) {
    if (whole <= 0 || part <= 0)
        return 0;
    return int(std::lround(std::min(1.0, part / whole) * width));
}

} // namespace

GraphItem MakeGraphItem(const TTableSpaceData& r) {
    GraphItem item;
    item.name = r.TABLESPACE_NAME;
    item.type = QStringLiteral(" (") + r.TABLESPACE_TYPE + QLatin1Char(')');
    item.partition = r.DBPARTITIONNUM;
    item.node = r.DBPARTITIONNUM < 0
                    ? QStringLiteral("Summary of: ") + QString::number(-r.DBPARTITIONNUM)
                    : QString::number(r.DBPARTITIONNUM);
    item.state = r.TABLESPACE_STATE;
    item.normal = r.TABLESPACE_STATE == QLatin1String("NORMAL");
    item.usable = r.USABLE_PAGES;
    item.used = r.USED_PAGES;
    item.highWaterMark = r.HIGH_WATER_MARK;
    item.assigned = QStringLiteral("Space Assigned: ") + GraphSize(r.USABLE_PAGES * r.PAGESIZE);
    item.spaceUsed = QStringLiteral("Space Used: ") + GraphSize(r.USED_PAGES * r.PAGESIZE);
    item.spaceFree = QStringLiteral("Space Free: ") + GraphSize(r.FREE_PAGES * r.PAGESIZE);
    item.facts = GraphFacts(r);
    return item;
}

int TablespaceGraphModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant TablespaceGraphModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GraphItem& it = items_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return it.name;
    if (role == Qt::ToolTipRole)
        return it.name + it.type + QStringLiteral(", node ") + it.node + QStringLiteral(": ") +
               it.state;
    return {};
}

Qt::ItemFlags TablespaceGraphModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return itemsEnabled_ ? flags : flags & ~Qt::ItemIsEnabled;
}

void TablespaceGraphModel::setItemsEnabled(bool enabled) {
    if (itemsEnabled_ == enabled)
        return;
    itemsEnabled_ = enabled;
    if (!items_.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

void TablespaceGraphModel::append(std::vector<GraphItem> items) {
    if (items.empty())
        return;
    const int row = rowCount();
    beginInsertRows({}, row, row + int(items.size()) - 1);
    for (GraphItem& item : items)
        items_.push_back(std::move(item));
    endInsertRows();
}

void TablespaceGraphModel::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

TablespaceGraphDelegate::TablespaceGraphDelegate(QListView* list, const TablespaceGraphModel* model)
    : QStyledItemDelegate(list), list_(list), model_(model) {}

void TablespaceGraphDelegate::setButtonEnabled(GraphButton button, bool enabled) {
    enabled_[int(button)] = enabled;
}

bool TablespaceGraphDelegate::buttonEnabled(GraphButton button) const {
    return enabled_[int(button)];
}

int TablespaceGraphDelegate::factColumns(int width) const {
    return std::clamp((width - 2 * kGraphMargin) / kGraphFactWidth, 1, 5);
}

int TablespaceGraphDelegate::itemHeight(int width) const {
    const int line = list_->fontMetrics().height() + 3;
    const int facts = 15;
    const int columns = factColumns(width);
    const int rows = (facts + columns - 1) / columns;
    return kGraphMargin + kGraphHeaderHeight + 4 + kGraphBarHeight + 6 + rows * line + 6 +
           kGraphButtonHeight + kGraphMargin;
}

QSize TablespaceGraphDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int width = list_->viewport()->width() - 2 * list_->spacing();
    return {width, itemHeight(width)};
}

QRect TablespaceGraphDelegate::buttonRect(const QRect& itemRect, GraphButton button) const {
    const int inner = itemRect.width() - 2 * kGraphMargin;
    const int width = std::min(kGraphButtonWidth, (inner - 4 * 4) / 5);
    const int x = itemRect.left() + kGraphMargin + int(button) * (width + 4);
    const int y = itemRect.bottom() - kGraphMargin - kGraphButtonHeight + 1;
    return {x, y, width, kGraphButtonHeight};
}

void TablespaceGraphDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const GraphItem& it = model_->item(index.row());
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    p->save();
    p->fillRect(r, index.row() % 2 == 0 ? kGraphEvenBackground : kGraphOddBackground);
    p->setPen(selected ? option.palette.color(QPalette::Highlight) : QColor(0xC8, 0xCE, 0xD8));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    if (selected)
        p->drawRect(r.adjusted(1, 1, -2, -2));

    const int left = r.left() + kGraphMargin;
    const int inner = r.width() - 2 * kGraphMargin;
    int y = r.top() + kGraphMargin;

    // Header: the name in bold, its type, then on the right the node and the state.
    QFont bold = option.font;
    bold.setBold(true);
    bold.setPointSizeF(option.font.pointSizeF() * 1.15);
    QFont boldSmall = option.font;
    boldSmall.setBold(true);
    const QString right = QStringLiteral("Node No: ") + it.node + QStringLiteral("    Status: ");
    const QFontMetrics fm(option.font);
    const QFontMetrics bfm(boldSmall);
    const int stateWidth = bfm.horizontalAdvance(it.state);
    const int rightWidth = fm.horizontalAdvance(right) + stateWidth;
    const QRect header(left, y, inner, kGraphHeaderHeight);
    p->setFont(bold);
    p->setPen(option.palette.color(QPalette::Text));
    const QFontMetrics nfm(bold);
    const int nameRoom = std::max(40, inner - rightWidth - fm.horizontalAdvance(it.type) - 12);
    const QString name = nfm.elidedText(it.name, Qt::ElideRight, nameRoom);
    p->drawText(header, Qt::AlignLeft | Qt::AlignVCenter, name);
    p->setFont(option.font);
    p->drawText(header.adjusted(nfm.horizontalAdvance(name), 0, 0, 0),
                Qt::AlignLeft | Qt::AlignVCenter, it.type);
    p->drawText(header.adjusted(0, 0, -stateWidth, 0), Qt::AlignRight | Qt::AlignVCenter, right);
    p->setFont(boldSmall);
    p->setPen(it.normal ? kGraphGreen : kGraphCrimson);
    p->drawText(header, Qt::AlignRight | Qt::AlignVCenter, it.state);
    y += kGraphHeaderHeight + 4;

    // The bar: used against assigned, the high water mark as a dark tick.
    const QRect bar(left, y, inner, kGraphBarHeight);
    p->fillRect(bar, kGraphFreeFill);
    p->fillRect(
        QRect(bar.left(), bar.top(), GraphShare(it.used, it.usable, bar.width()), bar.height()),
        kGraphUsedFill);
    if (it.highWaterMark > 0 && it.usable > 0) {
        const int x = bar.left() + GraphShare(it.highWaterMark, it.usable, bar.width());
        p->fillRect(QRect(std::min(x, bar.right() - 1), bar.top() - 3, 3, bar.height() + 6),
                    QColor(0x20, 0x20, 0x20));
    }
    p->setPen(QColor(0x9A, 0xA5, 0xB5));
    p->drawRect(bar.adjusted(0, 0, -1, -1));
    p->setFont(boldSmall);
    const QString percent =
        it.usable > 0 ? QString::number(std::min(100.0, 100.0 * it.used / it.usable), 'f', 0) +
                            QStringLiteral("% used")
                      : QStringLiteral("no space");
    const QString texts =
        it.spaceUsed + QStringLiteral("   ") + it.spaceFree + QStringLiteral("   ") + it.assigned;
    // Light text on the filled part reads as well as dark text on the free part.
    p->setPen(QColor(0x10, 0x10, 0x10));
    const QRect textRect = bar.adjusted(6, 0, -6, 0);
    const QString shown = bfm.elidedText(texts, Qt::ElideRight,
                                         textRect.width() - bfm.horizontalAdvance(percent) - 12);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    p->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, percent);
    y += kGraphBarHeight + 6;

    // The facts, in as many columns as the width holds.
    const int columns = factColumns(r.width());
    const int columnWidth = inner / columns;
    const int line = fm.height() + 3;
    const int labelWidth =
        std::min(columnWidth / 2, fm.horizontalAdvance(QStringLiteral("Can Lower the HWM? ")));
    for (size_t i = 0; i < it.facts.size(); ++i) {
        const GraphFact& fact = it.facts[i];
        const int col = int(i) % columns, row = int(i) / columns;
        const QRect cell(left + col * columnWidth, y + row * line, columnWidth - 8, line);
        p->setFont(option.font);
        p->setPen(QColor(0x55, 0x5F, 0x6D));
        p->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, fact.label);
        p->setPen(fact.color.isValid() ? fact.color : option.palette.color(QPalette::Text));
        if (fact.color.isValid())
            p->setFont(boldSmall);
        const QRect value = cell.adjusted(labelWidth, 0, 0, 0);
        p->drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(p->font()).elidedText(fact.value, Qt::ElideRight, value.width()));
    }

    // The buttons.
    for (int b = 0; b < 5; ++b) {
        QStyleOptionButton button;
        button.rect = buttonRect(r, GraphButton(b));
        button.text = QString::fromLatin1(kGraphButtonCaptions[b]);
        const bool pressable = enabled && enabled_[b];
        button.state =
            pressable ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
        button.palette = option.palette;
        if (!pressable)
            button.palette.setCurrentColorGroup(QPalette::Disabled);
        button.fontMetrics = fm;
        p->setFont(option.font);
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p);
    }
    // A disabled item is faded, its bar and colours too, as a disabled control is greyed.
    if (!enabled) {
        QColor veil = option.palette.color(QPalette::Base);
        veil.setAlpha(128);
        p->fillRect(r, veil);
    }
    p->restore();
}

bool TablespaceGraphDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                          const QStyleOptionViewItem& option,
                                          const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    for (int b = 0; b < 5; ++b)
        if (enabled_[b] &&
            buttonRect(option.rect, GraphButton(b)).contains(mouse->position().toPoint())) {
            // The clicked item becomes the current one, and the button acts on it.
            list_->setCurrentIndex(index);
            emit buttonClicked(index.row(), GraphButton(b));
            return true;
        }
    return false;
}
