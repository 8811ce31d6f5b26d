#include "shell/Handler.h"
#include "tables/TablesPage.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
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

} // namespace
