/*
 * Builds one list item showing a database partition's transaction-log use: two progress bars with
 * percentage labels laid over them, and three size labels in kb. The first bar shows the used
 * amount against used plus available, and the second shows the top use against that same capacity.
 * SetLogBar maps those KB values onto a bar's int range. LogPercentText gives the top bar's
 * percentage, while the first bar's percentage is the server's LOG_UTILIZATION_PERCENT.
 */
#include "monitoring/LogUtilizationItem.h"

#include "monitoring/DetailFields.h"
#include "shell/Formatting.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>

#include <climits>
#include <cmath>

namespace {

QProgressBar* newLogBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    return bar;
}

} // namespace

void SetLogBar(QProgressBar* bar, double value, double maximum) {
    // The negated test also catches NaN, not only zero and negatives. Such a bar gets a 0..1 range
    // set at 0, so it shows empty.
    if (!(maximum > 0)) {
        bar->setRange(0, 1);
        bar->setValue(0);
        return;
    }
    // A bar counts in int; KB values of very large logs are scaled down together.
    const double scale = maximum > INT_MAX ? maximum / INT_MAX : 1.0;
    bar->setRange(0, int(std::llround(maximum / scale)));
    // The value is clamped into [0, maximum] first, so a value above the maximum fills the bar and
    // a negative one leaves it empty.
    bar->setValue(int(std::llround(qBound(0.0, value, maximum) / scale)));
}

QString LogPercentText(double part, double whole) {
    // A zero or negative whole gives 0 instead of a division by zero. 250 of 1000 gives 25, which
    // goes to FormatCount before the % sign is added.
    const double percent = whole > 0 ? part / whole * 100 : 0;
    return FormatCount(percent) + QLatin1Char('%');
}

LogUtilizationItem::LogUtilizationItem(const TLog_Utilization& row, int position, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("listItemColor_rectangle"));
    // Even positions get the light blue-grey and odd ones the grey, so neighbouring items
    // alternate.
    const QColor background = position % 2 == 0 ? QColor(230, 237, 247) : QColor(180, 189, 189);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    // The list's style sheet would paint over a palette colour alone.
    setStyleSheet(
        QStringLiteral("#listItemColor_rectangle { background: %1; }").arg(background.name()));
    setFixedHeight(kHeight);

    const double used = row.TOTAL_LOG_USED_KB;
    const double available = row.TOTAL_LOG_AVAILABLE_KB;
    const double top = row.TOTAL_LOG_USED_TOP_KB;
    const QString kb = QStringLiteral("kb");

    logDBNode = NamedLabel(QStringLiteral("logDBNode"), this, QString::number(row.DBPARTITIONNUM));
    ProgressBarLog = newLogBar("ProgressBarLog", this);
    logPercentage = NamedLabel(QStringLiteral("logPercentage"), this,
                               FormatCount(row.LOG_UTILIZATION_PERCENT) + QLatin1Char('%'));
    ProgressBarTop = newLogBar("ProgressBarTop", this);
    // The top percentage uses used plus available as its whole, the same capacity the bars use as
    // their maximum.
    topPercentage =
        NamedLabel(QStringLiteral("topPercentage"), this, LogPercentText(top, available + used));
    logInUse = NamedLabel(QStringLiteral("logInUse"), this, FormatSize(kb, 0, used));
    logAvailable = NamedLabel(QStringLiteral("logAvailable"), this, FormatSize(kb, 0, available));
    logUsedTop = NamedLabel(QStringLiteral("logUsedTop"), this, FormatSize(kb, 0, top));
    SetLogBar(ProgressBarLog, used, used + available);
    SetLogBar(ProgressBarTop, top, used + available);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("DB. Node:"), this), 0, 0);
    grid->addWidget(logDBNode, 0, 1);
    grid->addWidget(ProgressBarLog, 0, 2);
    grid->addWidget(logPercentage, 0, 2, Qt::AlignCenter); // over its bar
    grid->addWidget(new QLabel(QStringLiteral("Used Top:"), this), 1, 0, 1, 2);
    grid->addWidget(ProgressBarTop, 1, 2);
    grid->addWidget(topPercentage, 1, 2, Qt::AlignCenter);
    const std::pair<const char*, QLabel*> sizes[] = {
        {"Log in Use:", logInUse}, {"Log Available:", logAvailable}, {"Log Used Top:", logUsedTop}};
    // The three size rows sit in columns 3 and 4, rows 0 to 2, beside the bars.
    int line = 0;
    for (const auto& [caption, value] : sizes) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), line, 3, Qt::AlignRight);
        grid->addWidget(value, line++, 4);
        value->setMinimumWidth(80);
    }
    // Only the bar column stretches, so extra width goes to the bars.
    grid->setColumnStretch(2, 1);
}
