// The Graph View filled with 2,000 tablespace items: the time until the last item is
// drawn and painted, and how soon Cancel takes effect while the items are drawn.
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kItems = 2000;
    const auto rows = MakeGraphRows(kItems);
    std::vector<double> fills, cancels;
    for (int run = 0; run < 5; ++run) {
        TableSpaceGraphView view(TablespacePageHost{}, nullptr);
        view.resize(1280, 900);
        view.show();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        view.FillTableSpaceGraph(rows);
        view.list()->scrollToBottom();
        view.list()->viewport()->repaint(); // the last item painted
        fills.push_back(timer.nsecsElapsed() / 1e6);

        // Cancel pressed while item 500 is drawn: the time until the fill has stopped.
        QElapsedTimer cancelTimer;
        view.afterItem = [&](int drawn) {
            if (drawn == 500) {
                cancelTimer.start();
                QMetaObject::invokeMethod(view.btnCancelProcess, &QPushButton::click,
                                          Qt::QueuedConnection);
            }
        };
        view.FillTableSpaceGraph(rows);
        cancels.push_back(cancelTimer.nsecsElapsed() / 1e6);
        if (view.model()->rowCount() >= kItems)
            std::printf("Cancel was not heard\n");
    }
    std::sort(fills.begin(), fills.end());
    std::sort(cancels.begin(), cancels.end());
    std::printf("Graph View, %d items, median of %zu runs:\n", kItems, fills.size());
    std::printf("  fill until the last item painted: %8.1f ms  target 1000 ms: %s\n",
                fills[fills.size() / 2], fills[fills.size() / 2] < 1000 ? "met" : "MISSED");
    std::printf("  Cancel until the fill stopped:    %8.3f ms  target  100 ms: %s\n",
                cancels[cancels.size() / 2], cancels[cancels.size() / 2] < 100 ? "met" : "MISSED");
    return 0;
}
