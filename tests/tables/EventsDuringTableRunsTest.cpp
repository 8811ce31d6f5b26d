#include "tables/ColumnsPage.h"
#include "tables/TablesPage.h"
#include "tables/TempTablesPage.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tables/TfmTempTableStatus.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window on the sample instance: the runs of its table tabs, and of the table
// property window it opens, with a real event arriving while they let events through.
class EventsDuringTableRuns : public SnapshotsWindowTest {
protected:
    // The tab in front, and the page of its sub-tabs.
    void show(const char* tab, const char* subTab = nullptr) {
        form->tabControl("TabControlMainForm")->setCurrentWidget(form->page(tab));
        if (subTab)
            form->tabControl("TabControlTables")->setCurrentWidget(form->page(subTab));
    }
    int statements() const { return int(sample::SampleInstance::instance().journal().size()); }
    void clearJournal() { sample::SampleInstance::instance().clearJournal(); }
    // The columns of AMOUNT, sorted by table name, none chosen by its row.
    void loadColumns() {
        show("TabItemColumns");
        child<QLineEdit>("ClearingEditColumnName")->setText(QStringLiteral("amount"));
        QTest::mouseClick(child<QPushButton>("btnGetColumns"), Qt::LeftButton);
        Grid<TColumn>* grid = form->columnsPage->grid();
        ASSERT_GE(grid->lists().displayCount(), 3);
        clickHeader(grid->table(), 3);
        QGuiApplication::clipboard()->clear();
        clearJournal();
    }
    QStringList copiedLines() const {
        return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    }
    // The temporary tables, three of them marked, not the first.
    void markTemporaryTables() {
        show("TabItemTables", "TabItemTablesTemporary");
        QTest::mouseClick(child<QPushButton>("btnGetTempTables"), Qt::LeftButton);
        Grid<TTempTable>* grid = form->tempTablesPage->grid();
        ASSERT_GE(grid->lists().displayCount(), 5);
        for (int row : {1, 3, 4})
            gui::clickMark(grid->table(), row);
        ASSERT_EQ(grid->markedRows().size(), 3u);
        clearJournal();
    }
    // Status/Size > "Marked Multiple Records"; the window's size rows, -1 without one.
    int temporarySizes() {
        int rows = -1;
        dialogs.modalScripts.push_back([&rows](QDialog* window) {
            rows = static_cast<TfmTempTableStatus*>(window)->sizeGrid->lists().displayCount();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>("btnTempTableStatus"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu);
        if (!menu)
            return rows;
        menu->close();
        gui::trigger(gui::menuItem(menu, "Marked Multiple Records"));
        return rows;
    }
};

// A close during the copy of the Columns grid: the copy takes every shown row, then the
// window closes and frees them.
TEST_F(EventsDuringTableRuns, ACloseDuringTheColumnsCopyClosesAfterTheCopy) {
    loadColumns();
    const int shown = form->columnsPage->grid()->lists().displayCount();
    const runs::CloseDuringRun close = runs::closeDuringRun(
        form.get(), 1,
        [this] { QTest::mouseClick(child<QPushButton>("btnCopyColumnResult"), Qt::LeftButton); },
        [this] { return !copiedLines().isEmpty(); });
    EXPECT_TRUE(close.posted);
    EXPECT_TRUE(close.hidden && close.endedBefore);
    EXPECT_EQ(copiedLines().size(), shown + 1); // the header and every row
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->columnsPage->grid()->lists().hasLoaded());
}

// Get Columns pressed during the copy does nothing: the copy takes the rows shown, no read
// is sent, and the next press reads.
TEST_F(EventsDuringTableRuns, GetColumnsDuringTheCopyIsDropped) {
    loadColumns();
    const int shown = form->columnsPage->grid()->lists().displayCount();
    {
        runs::AtStep pressing(1, [this] { runs::postClick(child<QPushButton>("btnGetColumns")); });
        QTest::mouseClick(child<QPushButton>("btnCopyColumnResult"), Qt::LeftButton);
        EXPECT_TRUE(pressing.posted);
    }
    EXPECT_EQ(statements(), 0);
    EXPECT_EQ(copiedLines().size(), shown + 1);
    QTest::mouseClick(child<QPushButton>("btnGetColumns"), Qt::LeftButton);
    EXPECT_EQ(statements(), 1);
}

// A lone press on another row during the copy of the Columns grid: the row chosen before
// stays chosen, and the copy takes every shown row.
TEST_F(EventsDuringTableRuns, APressOnAnotherRowDuringTheCopyKeepsTheChoice) {
    loadColumns();
    Grid<TColumn>* grid = form->columnsPage->grid();
    clickCell(grid->table(), 1, 1);
    const TColumn* chosen = grid->selectedDisplayRow();
    ASSERT_EQ(chosen, grid->lists().displayed(1));
    const int shown = grid->lists().displayCount();
    QTableView* table = grid->table();
    {
        runs::AtStep pressing(1, [&] {
            runs::postPress(table->viewport(),
                            table->visualRect(table->model()->index(2, 1)).center());
        });
        QTest::mouseClick(child<QPushButton>("btnCopyColumnResult"), Qt::LeftButton);
        EXPECT_TRUE(pressing.posted);
    }
    EXPECT_EQ(grid->selectedDisplayRow(), chosen);
    EXPECT_EQ(copiedLines().size(), shown + 1);
}

// A close while the sizes of marked temporary tables are read on the main window's panel:
// every size is read, their window no longer comes, and the main window closes after.
TEST_F(EventsDuringTableRuns, ACloseDuringTheSizesOfTemporaryTablesOpensNoWindowAndClosesAfter) {
    markTemporaryTables();
    const int whole = [this] {
        const int before = statements();
        EXPECT_EQ(temporarySizes(), 3);
        const int sent = statements() - before;
        clearJournal();
        return sent;
    }();
    ASSERT_GE(whole, 3);
    for (int step : {1, 3}) {
        SCOPED_TRACE(step);
        SetUp();
        markTemporaryTables();
        dialogs.modalTitles.clear();
        int rows = -1;
        bool returned = false;
        const runs::CloseDuringRun close = runs::closeDuringRun(
            form.get(), step,
            [&] {
                rows = temporarySizes();
                returned = true;
            },
            [&] { return returned; });
        EXPECT_TRUE(close.posted);
        EXPECT_GE(close.steps, 4); // the panel, and a step per table
        EXPECT_TRUE(close.hidden && close.endedBefore);
        EXPECT_EQ(rows, -1);
        EXPECT_TRUE(dialogs.modalTitles.isEmpty()) << dialogs.modalTitles.join(',').toStdString();
        dialogs.modalScripts.clear();
        EXPECT_EQ(statements(), whole);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->FloatingRect->isVisible());
        EXPECT_FALSE(form->tempTablesPage->grid()->lists().hasLoaded());
        TearDown();
    }
}

// A close of the table property window while it lets events through after the modify
// window changed the table: the window reads the table again, shows it, and closes then.
TEST_F(EventsDuringTableRuns, ClosingThePropertyWindowAfterAModifyClosesAfterTheReread) {
    show("TabItemTables", "TabItemTablesPermanent");
    child<QLineEdit>("SearchTableName")->setText(QStringLiteral("APP."));
    QTest::mouseClick(child<QPushButton>("btnRefreshTableSearch"), Qt::LeftButton);
    Grid<TTable>* grid = form->tablesPage->grid();
    clickHeader(grid->table(), 3);
    int orders = -1;
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (grid->lists().displayed(row)->TABNAME == QLatin1String("ORDERS"))
            orders = row;
    ASSERT_GT(orders, 0);
    clickCell(grid->table(), orders, 1);
    runs::CloseDuringRun close;
    bool shownAtEnd = true;
    // In the window's own modal loop, as the program shows it.
    modal::ActInNextModalLoop(dialogs, [&](QDialog* window) {
        auto* properties = static_cast<TfmTablePropertiesNew*>(window);
        dialogs.modalScripts.push_back([](QDialog* modify) {
            modify->findChild<QCheckBox*>(QStringLiteral("SwitchVolatile"))->click();
            return int(QDialog::Accepted);
        });
        // The last letting through: the window's own, after the modify window (the first
        // reads what the desktop sent before the modify window opens).
        close = runs::closeDuringRun(
            window, 3,
            [window] {
                QTest::mouseClick(
                    window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                    Qt::LeftButton);
            },
            [properties] { return properties->MyTableData.VOLATILE == QLatin1String("C"); });
        shownAtEnd = window->isVisible();
    });
    QTest::mouseClick(child<QPushButton>("btnTableProperties"), Qt::LeftButton);
    EXPECT_TRUE(close.posted);
    EXPECT_EQ(close.steps, 3);
    EXPECT_TRUE(close.hidden && close.endedBefore);
    EXPECT_FALSE(shownAtEnd);
    EXPECT_EQ(journalWith(QStringLiteral("ALTER TABLE")).size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(grid->selectedDisplayRow()->TABNAME, QStringLiteral("ORDERS"));
}

// A close of the size window of the marked temporary tables while its Refresh reads them
// again: every size is read, then the window closes; the main window stays. The window is
// opened from the tab's Status/Size button, in its own modal loop, as the program opens it.
TEST_F(EventsDuringTableRuns, ClosingTheSizeWindowDuringItsRefreshClosesAfterIt) {
    // Status/Size > "Marked Multiple Records" on the marked tables; `act` in the window's loop.
    auto inSizeWindow = [this](std::function<void(TfmTempTableStatus&)> act) {
        markTemporaryTables();
        modal::ActInNextModalLoop(dialogs, [this, act](QDialog* window) {
            clearJournal();
            act(*static_cast<TfmTempTableStatus*>(window));
        });
        QTest::mouseClick(child<QPushButton>("btnTempTableStatus"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        gui::clickMenuItem(menu, "Marked Multiple Records");
    };
    auto refresh = [](TfmTempTableStatus& window) {
        QTest::mouseClick(window.btnGetTempTables, Qt::LeftButton);
    };
    int steps = 0, whole = 0;
    inSizeWindow([&](TfmTempTableStatus& window) {
        runs::AtStep counting(0, [] {});
        refresh(window);
        steps = counting.seen;
        whole = statements();
    });
    ASSERT_GE(steps, 3); // a step per table
    ASSERT_GE(whole, 3);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        SetUp();
        runs::CloseDuringRun close;
        int rows = -1;
        bool visible = true;
        inSizeWindow([&](TfmTempTableStatus& window) {
            close = runs::closeDuringRun(
                &window, step, [&] { refresh(window); }, [&] { return statements() == whole; });
            rows = window.sizeGrid->lists().displayCount();
            visible = window.isVisible();
        });
        EXPECT_TRUE(close.posted);
        EXPECT_TRUE(close.hidden && close.endedBefore);
        EXPECT_EQ(rows, 3);
        EXPECT_EQ(statements(), whole);
        EXPECT_FALSE(visible);
        EXPECT_TRUE(form->isVisible());
        TearDown();
    }
}

} // namespace
