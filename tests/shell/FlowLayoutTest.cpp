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

} // namespace
