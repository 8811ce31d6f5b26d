#include "shell/CaptionTabWidget.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
constexpr int kPadding = 14;
} // namespace

// tabData holds true for a plain caption.

void CaptionTabBar::setPlainCaption(int index, bool plain) {
    setTabData(index, plain);
    updateGeometry();
}

bool CaptionTabBar::isPlainCaption(int index) const {
    return tabData(index).toBool();
}

QFont CaptionTabBar::captionFont(int index) const {
    QFont f = font();
    f.setBold(!isPlainCaption(index));
    return f;
}

QSize CaptionTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    const QFontMetrics metrics(captionFont(index));
    size.setWidth(qMax(size.width(), metrics.horizontalAdvance(tabText(index)) + 2 * kPadding));
    return size;
}

void CaptionTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.setFont(captionFont(i));
        painter.setPen(isTabEnabled(i) ? palette().color(QPalette::WindowText)
                                       : palette().color(QPalette::Disabled, QPalette::WindowText));
        const QRect textRect = option.rect.adjusted(4, 2, -4, -2);
        // A bar narrower than its captions shortens the longest ones rather than hide tabs.
        const QString text =
            QFontMetrics(captionFont(i)).elidedText(tabText(i), elideMode(), textRect.width());
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}

CaptionTabWidget::CaptionTabWidget(QWidget* parent)
    : QTabWidget(parent), bar_(new CaptionTabBar(this)) {
    setTabBar(bar_);
    // Tabs give up their padding, then elide, before the bar scrolls.
    setElideMode(Qt::ElideRight);
}
