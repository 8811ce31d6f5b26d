#include "shell/Handler.h"
#include "shell/grid/GridView.h"
#include "tables/TablesPage.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A refresh no input starts, arriving from a timer while Status/Size of marked tables lets
// events through on the main window.
class RefreshesAfterARun : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTables"));
        child<QLineEdit>("SearchTableName")->setText(QStringLiteral("SALES."));
        QTest::mouseClick(child<QPushButton>("btnRefreshTableSearch"), Qt::LeftButton);
        Grid<TTable>* grid = form->tablesPage->grid();
        ASSERT_GT(grid->lists().displayCount(), 5);
        for (int row : {1, 2, 4, 5})
            gui::clickMark(grid->table(), row);
        dialogs.modalTitles.clear();
    }
    // The run's window came and its Cancel went: the run has ended.
    bool runEnded() const {
        return !dialogs.modalTitles.isEmpty() && form->btnCancelProcess->isHidden();
    }
    // "Marked Multiple Records" of Status/Size, the timer started as the item is chosen.
    void runWithTimer(QTimer& timer) {
        QTest::mouseClick(child<QPushButton>("btnTableStatusMain"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->close();
        timer.start();
        gui::trigger(gui::menuItem(menu, "Marked Multiple Records"));
        timer.stop();
        runs::nextTurn();
    }
};

// A timer firing again and again during the run: its refresh runs once, after the run.
TEST_F(RefreshesAfterARun, ATimersRefreshRunsOnceWhenTheRunHasEnded) {
    int fired = 0;
    int refreshed = 0;
    bool endedAtRefresh = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++fired;
        RunRefresh(form->tablesPage, [&] {
            ++refreshed;
            endedAtRefresh = runEnded();
        });
    });
    runWithTimer(timer);
    EXPECT_GE(fired, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(endedAtRefresh);
    ASSERT_EQ(dialogs.modalTitles.size(), 1);
}

// A refresh whose owner is freed, or whose window is closed, during the run never runs.
TEST_F(RefreshesAfterARun, ARefreshOfAGoneOwnerOrAClosedWindowDoesNotRun) {
    enum class Gone { Owner, Window };
    for (Gone gone : {Gone::Owner, Gone::Window}) {
        SCOPED_TRACE(gone == Gone::Owner ? "owner freed" : "window closed");
        SetUp();
        QPointer<QLabel> owner = new QLabel(form->tablesPage);
        owner->show();
        int fired = 0;
        int refreshed = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++fired == 1) {
                RunRefresh(owner, [&refreshed] { ++refreshed; });
                return;
            }
            if (fired == 2 && gone == Gone::Owner)
                delete owner;
            if (fired == 2 && gone == Gone::Window)
                runs::postDesktopClose(form.get());
        });
        runWithTimer(timer);
        EXPECT_GE(fired, 2);
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(owner.isNull(), gone == Gone::Owner);
        EXPECT_EQ(form->isVisible(), gone == Gone::Owner);
        TearDown();
    }
}

// A search edit of the main window that filters its grid again when it takes the focus
// while the grid shows none of its loaded rows.
struct FocusRefilterSite {
    const char* tab;     // the main window's tab
    const char* subTabs; // the tab's sub-tab control; nullptr for a one-page tab
    const char* page;    // the page in the sub-tab control
    const char* refresh; // the site's Refresh
    const char* search;
    const char* grid;
};

using FocusDuringARun = SnapshotsWindowTest;

// The administrator clicks into a search edit while a read of the main window lets events
// through: the gate refuses the press, but Qt has given the edit the focus first. The grid
// showed none of its loaded rows ("Show Only Marked Records" with nothing marked); the
// refilter that focus asks for waits for the read's end and then shows them all.
TEST_F(FocusDuringARun, ASearchEditClickedIntoDuringARunFiltersAgainAfterIt) {
    const FocusRefilterSite sites[] = {
        {"TabItemIndexes", nullptr, nullptr, "btnGetIndexes", "ClearingEditIndexName",
         "GridIndexes"},
        {"TabItemTriggers", nullptr, nullptr, "bntGetTriggers", "ClearingEditTriggerName",
         "GridTrigger"},
        {"TabItemTables", "TabControlTables", "TabItemTablesTemporary", "btnGetTempTables",
         "searchTempTable", "GridTempTables"},
        {"TabItemTableSpaces", "TabControlTableSpaceViews", "TabItemTableSpaceListView",
         "btnGetTableSpaces", "ClearEdtSearchTBSPName", "GridTableSpaces"},
        {"TabItemTableSpaces", "TabControlTableSpaceViews", "TabItemTableSpaceStatusView",
         "btnGetTableSpacesStatusView", "ClearEdtSearchTBSPNameStatusView",
         "GridTableSpaceStatusView"},
        {"TabItemTableSpaces", "TabControlTableSpaceViews", "TabItemTableSpaceSkewView",
         "btnGetTableSpaceSkew", "ClearEdtSearchTBSPNameSkewView", "GridTablespaceDiskSkew"},
    };
    for (const FocusRefilterSite& site : sites) {
        SCOPED_TRACE(site.search);
        SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        clickTab("TabControlMainForm", site.tab);
        if (site.subTabs)
            clickTab(site.subTabs, site.page);
        QTest::mouseClick(child<QPushButton>(site.refresh), Qt::LeftButton);
        auto* table = child<QTableView>(site.grid);
        ASSERT_TRUE(table);
        // The grid's widgets: its table and its "Show Only Marked Records".
        auto* grid = qobject_cast<GridView*>(table->parentWidget());
        ASSERT_TRUE(grid);
        const QAbstractItemModel* shown = table->model();
        const int loaded = shown->rowCount();
        ASSERT_GT(loaded, 1);
        QTest::mouseClick(grid->markedOnlyBox(), Qt::LeftButton); // nothing is marked
        ASSERT_EQ(shown->rowCount(), 0);
        auto* search = child<QLineEdit>(site.search);
        ASSERT_FALSE(search->hasFocus());
        dialogs.modalTitles.clear();
        {
            runs::AtStep clicking(1, [search] { runs::postClick(search); });
            // Bufferpools reads the pools before its window shows.
            gui::trigger(gui::menuAction(form.get(), "MenuItem13"));
            EXPECT_TRUE(clicking.posted);
        }
        EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmBufferPoolList"}));
        EXPECT_TRUE(search->hasFocus());
        EXPECT_EQ(shown->rowCount(), 0); // not yet: the handler returned just now
        runs::nextTurn();
        EXPECT_EQ(shown->rowCount(), loaded);
        EXPECT_FALSE(grid->markedOnlyBox()->isChecked());
        TearDown();
    }
}

} // namespace
