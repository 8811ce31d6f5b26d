// The Graph View filled with 2,000 tablespace items: the time until the last item is
// drawn and painted, and how soon Cancel takes effect while a fill is still drawing (a
// Cancel the fill never heard is a miss).
// Run: ./build-rel/bench/bench_graph_view
#include "storage/TableSpaceGraphView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMetaObject>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const RowList<TTableSpaceData>> MakeGraphRows(int count) {
    auto rows = std::make_shared<RowList<TTableSpaceData>>();
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TTableSpaceData>(NewTableSpaceData());
        row->TABLESPACE_NAME = QStringLiteral("TS_BENCH_%1").arg(i, 5, 10, QLatin1Char('0'));
        row->TABLESPACE_TYPE = i % 5 ? QStringLiteral("DMS") : QStringLiteral("SMS");
        row->TABLESPACE_STATE =
            i % 17 ? QStringLiteral("NORMAL") : QStringLiteral("BACKUP_PENDING");
        row->DBPARTITIONNUM = i % 4;
        row->PAGESIZE = 4096 << (i % 4);
        row->USABLE_PAGES = 10000 + i * 37;
        row->USED_PAGES = row->USABLE_PAGES * ((i * 7) % 100) / 100.0;
        row->FREE_PAGES = row->USABLE_PAGES - row->USED_PAGES;
        row->HIGH_WATER_MARK = std::min(row->USABLE_PAGES, row->USED_PAGES + 256);
        row->OWNER = QStringLiteral("DB2INST1");
        row->BPNAME = QStringLiteral("IBMDEFAULTBP");
        row->NPAGES = 250000;
        row->DBPGNAME = QStringLiteral("IBMDEFAULTGROUP");
        row->REBALANCER_MODE = QStringLiteral("NO_REBAL");
        row->TBSP_CONTENT_TYPE = QStringLiteral("LARGE");
        row->TBSP_AUTO_RESIZE_ENABLED = QStringLiteral("Yes");
        row->EXTENT_SIZE = 32;
        row->PREFETCH_SIZE = 32;
        row->TBSP_MAX_SIZE = i % 3 ? -1 : 0;
        rows->push_back(std::move(row));
    }
    return rows;
}

// Rows enough that a fill drawing at the measured rate is still drawing `ms` after item
// `pressAt`: the Cancel press must land while the fill is truly in progress.
int RowsDrawnFor(double msPerItem, int pressAt, double ms) {
    constexpr int kMaxRows = 200000;
    return std::clamp(pressAt + int(ms / std::max(msPerItem, 1e-6)), pressAt * 2, kMaxRows);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kItems = 2000;
    constexpr int kPressAt = 500;
    const auto rows = MakeGraphRows(kItems);
    std::vector<double> fills, cancels;
    int unheard = 0, cancelItems = 0;
    for (int run = 0; run < 5; ++run) {
        TableSpaceGraphView view(TablespacePageHost{}, nullptr);
        view.resize(1280, 900);
        view.show();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        double drawnMs = 0;
        view.afterItem = [&](int drawn) {
            if (drawn == kItems)
                drawnMs = timer.nsecsElapsed() / 1e6;
        };
        view.FillTableSpaceGraph(rows);
        view.list()->scrollToBottom();
        view.list()->viewport()->repaint(); // the last item painted
        fills.push_back(timer.nsecsElapsed() / 1e6);

        // Cancel pressed while item 500 is drawn: the time until the fill has stopped. The
        // 2,000 items may all be drawn within one frame, before a press is handled, so this
        // fill draws rows enough to last half a second (30 frames) at the rate just measured.
        cancelItems = RowsDrawnFor(drawnMs / kItems, kPressAt, 500);
        const auto cancelRows = MakeGraphRows(cancelItems);
        QElapsedTimer cancelTimer;
        view.afterItem = [&](int drawn) {
            if (drawn == kPressAt) {
                cancelTimer.start();
                QMetaObject::invokeMethod(view.btnCancelProcess, &QPushButton::click,
                                          Qt::QueuedConnection);
            }
        };
        view.FillTableSpaceGraph(cancelRows);
        const double cancelMs = cancelTimer.nsecsElapsed() / 1e6;
        if (view.model()->rowCount() >= cancelItems) {
            ++unheard;
            std::printf("run %d: Cancel was not heard before all %d items were drawn\n", run + 1,
                        cancelItems);
        } else {
            cancels.push_back(cancelMs);
        }
    }
    std::sort(fills.begin(), fills.end());
    std::sort(cancels.begin(), cancels.end());
    std::printf("Graph View, %d items, median of %zu runs:\n", kItems, fills.size());
    std::printf("  fill until the last item painted: %8.1f ms  target 1000 ms: %s\n",
                fills[fills.size() / 2], fills[fills.size() / 2] < 1000 ? "met" : "MISSED");
    // A Cancel that was never heard is a miss, whatever the other runs took.
    if (cancels.empty()) {
        std::printf("  Cancel until the fill stopped:    not heard in any run  target  100 ms: "
                    "MISSED\n");
        return 0;
    }
    const double cancelMedian = cancels[cancels.size() / 2];
    std::printf("  Cancel until the fill stopped:    %8.3f ms  target  100 ms: %s\n", cancelMedian,
                unheard == 0 && cancelMedian < 100 ? "met" : "MISSED");
    std::printf("  (Cancel pressed at item %d of a fill of %d items)\n", kPressAt, cancelItems);
    if (unheard > 0)
        std::printf("  (Cancel not heard in %d of 5 runs)\n", unheard);
    return 0;
}
