#include "StorageSampleFixture.h"
#include "model/StorageRows.h"
#include "shell/Resources.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/TableSpaceListView.h"
#include "storage/TfmTablespaceDiskSkewAnalisisTableSize2Nodes.h"
#include "tables/TablespaceTableLenders.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/OnScreen.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The windows that size themselves to their grids, opened as the administrator opens them on
// the sample instance (four partitions), on the tests' laptop screen.
class StorageWindowsOnScreen : public StorageSampleTest {
protected:
    void SetUp() override {
        StorageSampleTest::SetUp();
        App().DbPartitionCount = 4;
        host.connection = &connection;
        host.dbPartitions = [] { return std::vector<int>{0, 1, 2, 3}; };
        host.tables = TablespaceTableWindows();
    }
    // The List View with the tablespace selected, its button pressed.
    void pressOnListView(const char* tablespace, const char* button) {
        TableSpaceListView list(host, nullptr);
        list.show();
        gui::press(&list, "btnGetTableSpaces");
        Grid<TTableSpace>* grid = list.grid();
        const int index = RowShowing(grid, 2, QString::fromLatin1(tablespace));
        ASSERT_GT(index, 0) << tablespace;
        gui::clickCell(grid->table(), index, 2);
        gui::press(&list, button);
    }

    TfmResources resources;
    ScriptedDialogs dialogs;
    TablespacePageHost host;
};

// A window opens at the width of its grid's columns or its fields; where they are wider than
// the screen (the tables of a tablespace on a laptop), at the screen's width with the grid
// scrolling.
TEST_F(StorageWindowsOnScreen, EachOpensInsideTheScreenWithItsGridScrollingToTheLastColumn) {
    struct Case {
        const char* window;
        bool widerThanScreen;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"TfmTableSpaceTables", true,
         [this] { pressOnListView("TS_DATA", "btnTableSpacesTablesMain"); }},
        {"TfmTableSpaceContainers", false,
         [this] { pressOnListView("TS_DATA", "btnTableSpacesContainers"); }},
        {"TfmTableSpaceStandardProperties", false,
         [this] { pressOnListView("TS_DATA", "btnTableSpaceProperty"); }},
        {"TfmTableSpaceStatusWindow", false,
         [this] { pressOnListView("TS_DATA", "btnTableSpacePropertiesCurrentStatus"); }},
        {"TfmBufferPoolProperties", false,
         [this] { pressOnListView("TS_DATA", "btnTBBufferpoolProperties"); }},
        {"TfmPartitionGroupProperties", false,
         [this] { pressOnListView("TS_DATA", "btnTBPartitionGroup"); }},
        {"TfmBufferPoolList", false, [this] { ShowBufferPoolList(nullptr, connection); }},
        {"TfmbufferPooPerformance", false,
         [this] { ShowBufferPoolPerformance(nullptr, connection, QStringLiteral("BP8K")); }},
        {"TfmBufferPoolPerformanceDetail", false,
         [this] {
             ShowBufferPoolPerformanceDetail(nullptr, connection, QStringLiteral("BP8K"), -1);
         }},
        {"TfmPartitionGroupList", false, [this] { ShowPartitionGroupList(nullptr, connection); }},
        {"TfmStorageGroups", false,
         [this] { ShowStorageGroups(nullptr, connection, QStringLiteral("SG_COLD")); }},
        {"TfmTablespaceDiskSkewAnalisisTableSize2Nodes", false,
         [this] {
             TTableSpaceDiskSkewAnalysis row;
             row.TABLESPACE = QStringLiteral("USERSPACE1");
             row.MIN_ASIGNED_NODE = 0;
             row.MAX_ASSIGNED_NODE = 3;
             ShowTableSizeOnTwoPartitions(nullptr, connection, row, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QString shown;
        RunInsideNextWindow(dialogs, [&shown, &c](QDialog* window) {
            shown = window->objectName();
            ExpectOnScreen(window);
            const QTableView* table = window->findChild<QTableView*>();
            if (!table) // a window of fields
                return;
            const int columns = table->horizontalHeader()->length();
            EXPECT_EQ(columns > table->viewport()->width(), c.widerThanScreen) << columns;
            if (c.widerThanScreen) {
                EXPECT_GE(window->frameGeometry().width(),
                          window->screen()->availableGeometry().width() - 40);
            }
        });
        c.open();
        EXPECT_EQ(shown, QLatin1String(c.window));
        dialogs.modalScripts.clear();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

} // namespace
