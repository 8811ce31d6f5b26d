#include "shell/FlowLayout.h"

#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A control of a fixed size.
QWidget* Block(QWidget* parent, int width, int height) {
    auto* block = new QWidget(parent);
    block->setFixedSize(width, height);
    return block;
}

struct FlowCase {
    int width;                    // the bar's width
    std::vector<QPoint> expected; // where the three blocks land
    int height;                   // the bar's height at that width
};

// Three blocks (100x20, 60x30, 120x20) with 6 px between them, in bars of several widths:
// a block goes to the next row only when it does not fit, rows keep the order, and each row
// is as tall as its tallest block with the others centred in it.
TEST(FlowLayout, WrapsInOrderOnlyWhenTheWidthRunsOut) {
    const FlowCase cases[] = {
        {400, {{0, 5}, {106, 0}, {172, 5}}, 30}, // one row: 100 + 6 + 60 + 6 + 120 = 292
        {292, {{0, 5}, {106, 0}, {172, 5}}, 30}, // exactly one row
        {291, {{0, 5}, {106, 0}, {0, 36}}, 56},  // the third block wraps
        {165, {{0, 0}, {0, 26}, {0, 62}}, 82},   // 100 + 6 + 60 = 166: one block a row
        {166, {{0, 5}, {106, 0}, {0, 36}}, 56},  // the first two share a row
        {120, {{0, 0}, {0, 26}, {0, 62}}, 82},   // the minimum width: the widest block
    };
    for (const FlowCase& c : cases) {
        QWidget bar;
        auto* flow = new FlowLayout(&bar);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        const std::vector<QWidget*> blocks{Block(&bar, 100, 20), Block(&bar, 60, 30),
                                           Block(&bar, 120, 20)};
        for (QWidget* block : blocks)
            flow->addWidget(block);
        EXPECT_EQ(flow->minimumSize(), QSize(120, 30));
        EXPECT_EQ(flow->sizeHint(), QSize(292, 30));
        EXPECT_EQ(flow->heightForWidth(c.width), c.height) << c.width;
        bar.resize(c.width, c.height);
        flow->setGeometry(QRect(0, 0, c.width, c.height));
        for (size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i]->pos(), c.expected[i]) << c.width << " block " << i;
    }
}

// In a column, a narrow window gives the wrapped bar the rows it needs: what follows the
// bar moves down instead of lying over it.
TEST(FlowLayout, AColumnMakesRoomForTheWrappedRows) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(&window);
    auto* flow = new FlowLayout(bar);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(6);
    for (int i = 0; i < 4; ++i)
        flow->addWidget(Block(bar, 100, 20));
    QWidget* below = Block(&window, 50, 20);
    column->addWidget(bar);
    column->addWidget(below);
    column->addStretch();

    for (const auto& [width, rows] : {std::pair{500, 1}, {300, 2}, {210, 2}, {150, 4}}) {
        window.resize(width, 200);
        column->activate();
        column->setGeometry(QRect(0, 0, width, 200));
        EXPECT_EQ(bar->height(), rows * 20 + (rows - 1) * 6) << width;
        EXPECT_GE(below->y(), bar->geometry().bottom() + 1) << width;
    }
}

// A group of four 100x20 blocks in a flow of its own, after an 80x20 block: the group wraps
// its blocks when it is wider than a row, so the bar's minimum is its widest block, not the
// group's one row of 418.
TEST(FlowLayout, AGroupWiderThanARowWrapsItsOwnControls) {
    struct Case {
        int width;
        QRect group;   // where the group lands
        QPoint fourth; // its last block, inside it
        int height;    // the bar's height
    };
    const Case cases[] = {
        {504, {86, 0, 418, 20}, {318, 0}, 20},  // one row: 80 + 6 + 418
        {500, {0, 26, 418, 20}, {318, 0}, 46},  // the group on a row of its own
        {250, {0, 26, 250, 46}, {106, 26}, 72}, // two blocks a row inside the group
        {100, {0, 26, 100, 98}, {0, 78}, 124},  // the minimum: one block a row
    };
    for (const Case& c : cases) {
        QWidget bar;
        auto* flow = new FlowLayout(&bar);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        flow->addWidget(Block(&bar, 80, 20));
        auto* group = new QWidget(&bar);
        auto* inner = new FlowLayout(group);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(6);
        std::vector<QWidget*> blocks;
        for (int i = 0; i < 4; ++i) {
            blocks.push_back(Block(group, 100, 20));
            inner->addWidget(blocks.back());
        }
        flow->addWidget(group);
        EXPECT_EQ(flow->minimumSize().width(), 100);
        EXPECT_EQ(flow->heightForWidth(c.width), c.height) << c.width;
        bar.resize(c.width, c.height);
        bar.show(); // the group lays out its blocks when it is resized on screen
        EXPECT_EQ(group->geometry(), c.group) << c.width;
        EXPECT_EQ(blocks[3]->pos(), c.fourth) << c.width;
    }
}

} // namespace
