#include "shell/ElidingLabel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A label narrower than its text asks for little room, keeps its whole text and shows it
// whole in the tool tip; a label wide enough has no tool tip of its own.
TEST(ElidingLabel, ALongTextAsksLittleRoomAndShowsWholeInTheToolTip) {
    const QString text = QStringLiteral("STAFF, EASTERN_REGION_REPORTING_1, "
                                        "EASTERN_REGION_REPORTING_2, EASTERN_REGION_REPORTING_3");
    ElidingLabel label(text);
    const int whole = label.fontMetrics().horizontalAdvance(text);
    EXPECT_LT(label.minimumSizeHint().width(), whole / 4);
    EXPECT_GE(label.sizeHint().width(), whole);

    struct Case {
        int width;
        bool toolTip;
    };
    for (const Case& c : {Case{whole + 20, false}, Case{whole / 2, true}}) {
        label.resize(c.width, label.sizeHint().height());
        label.show();
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&label, &help);
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == text, c.toolTip) << c.width;
        EXPECT_EQ(label.text(), text);
    }
    QToolTip::hideText();
}

} // namespace
