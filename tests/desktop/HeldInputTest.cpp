#include "storage/TfmTableSpaceTables.h"
#include "tables/TablespaceTableLenders.h"
#include "tests/desktop/DesktopInput.h"
#include "tests/storage/StorageSampleFixture.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// Only turns a window the X server never shows or activates into a failure.
constexpr int kShownBoundMs = 120'000;

// A run over the marked tables of a tablespace's tables window on the desktop, with the
// administrator's Escape or click on Cancel sent at a turn of the run that only repaints.
class HeldInput : public StorageSampleTest {
protected:
    using Window = TfmTableSpaceTables;

    void SetUp() override {
        StorageSampleTest::SetUp();
        App().DbPartitionCount = 4;
        host = TablespaceTableWindows();
        ASSERT_TRUE(input.connected()) << "no connection to the X server";
    }

    // The window of the tablespace's tables, shown and active, every row marked.
    std::unique_ptr<Window> openMarked(const char* tablespace) {
        auto window = std::make_unique<Window>(connection, host, nullptr);
        window->GetTable4TList(QString::fromLatin1(tablespace), QStringLiteral("Table Name"));
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return window->windowHandle()->isExposed() &&
                       QApplication::activeWindow() == window.get();
            },
            kShownBoundMs))
            << "the window never showed active";
        QTableView* table = window->GridOfTbTables->table();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            table->scrollTo(table->model()->index(row, 0));
            gui::clickCell(table, row, 0);
        }
        return window;
    }

    // The tables marked, as their DDL names them.
    static QStringList markedNames(Window& window) {
        QStringList names;
        for (const TTable* row : *window.GridOfTbTables->lists().display())
            names << QLatin1Char('"') + row->TABSCHEMA + QStringLiteral("\".\"") + row->TABNAME +
                         QLatin1Char('"');
        return names;
    }

    // Picks the item of the button's menu, as the administrator does once the menu shows.
    static void pressForMarked(Window& window, const char* button, const char* item) {
        QTest::mouseClick(gui::control<QPushButton>(&window, button), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* picked = gui::menuItem(menu, item);
        if (menu)
            menu->close();
        gui::trigger(picked);
    }

    TablespaceTablesHost host;
    ScriptedDialogs dialogs;
    DesktopInput input;
};

struct HeldCase {
    const char* what;
    int step;       // the turn of the run the input is sent at
    bool escape;    // else a click on Cancel
    int tablesRead; // the run's next check after that turn stops it there
};

// The turns of the DDL run: its first repaint (1), the check before each table (2, 4, ...)
// and the repaint after each table (3, 5, ...).
constexpr HeldCase kHeldCases[] = {
    {"Escape at the repaint after the first table", 3, true, 1},
    {"Cancel clicked at the repaint after the second table", 5, false, 2},
};

// Input the desktop sent while the run repainted reaches the run's next check under the
// dispatcher the program runs with on a desktop, and stops the run there. Each try holds the
// program longer at the moment of sending, until the X server's connection had read the
// input in the repaint's turn, which sets it aside.
TEST_F(HeldInput, EscapeOrCancelSentWhileTheDdlRunRepaintsStopsItAtItsNextCheck) {
    ASSERT_STREQ(QAbstractEventDispatcher::instance()->metaObject()->className(),
                 "QXcbGlibEventDispatcher")
        << "the desktop's default dispatcher";
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.what);
        bool setAside = false;
        for (auto hold = 20ms; !setAside && hold <= 10'240ms; hold *= 2) {
            auto window = openMarked("USERSPACE1");
            const QStringList marked = markedNames(*window);
            ASSERT_GT(marked.size(), 3);
            QString ddl;
            RunInsideNextWindow(dialogs, [&ddl](QDialog* shown) {
                ddl = shown->findChild<QPlainTextEdit*>(QStringLiteral("DDlMemo"))->toPlainText();
            });
            HandledFromServer handled(input.markAtom());
            runs::AtStep sending(c.step, [&] {
                if (c.escape)
                    input.key(0xff1b); // Escape's keysym
                else
                    input.click(window->btnCancelProgress);
                input.mark(window.get());
                input.sync();
                QThread::msleep(
                    ulong(hold.count())); // the program's connection reads what the server sent
            });
            pressForMarked(*window, "btnDDL", "Marked Multiple Records");
            ASSERT_TRUE(sending.posted)
                << "the run turned the event loop " << sending.seen << " times";
            setAside = handled.inputSetAside();
            int read = 0;
            for (const QString& name : marked)
                read += ddl.contains(name) ? 1 : 0;
            EXPECT_EQ(read, c.tablesRead)
                << "held for " << hold.count() << " ms, set aside: " << setAside;
            EXPECT_TRUE(window->isVisible()) << "the window stays";
            EXPECT_FALSE(window->runInProgress());
            window.reset();
            // Input still held for the window is handed out and dropped with it.
            QAbstractEventDispatcher::instance()->wakeUp();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(setAside) << "the input never came while the run repainted";
    }
}

// Escape pressed right after the click on a run's menu item, before the program has read
// either: the menu still holds the keyboard, so the X server addresses the key to it. The run
// takes it as the window's Escape and stops at its first check, before any table.
TEST_F(HeldInput, EscapeRightAfterTheMenuItemStopsTheDdlRun) {
    auto window = openMarked("USERSPACE1");
    const QStringList marked = markedNames(*window);
    input.click(gui::control<QPushButton>(window.get(), "btnDDL"));
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->windowHandle()->isExposed();
        },
        kShownBoundMs))
        << "the menu never showed";
    QAction* item = gui::menuItem(menu, "Marked Multiple Records");
    ASSERT_TRUE(item);
    bool shown = false;
    QString ddl;
    RunInsideNextWindow(dialogs, [&](QDialog* result) {
        shown = true;
        ddl = result->findChild<QPlainTextEdit*>(QStringLiteral("DDlMemo"))->toPlainText();
    });
    // Both reach the server before the program reads anything: it runs no turn meanwhile.
    input.click(menu->mapToGlobal(menu->actionGeometry(item).center()));
    input.key(0xff1b); // Escape's keysym
    input.sync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, kShownBoundMs)) << "no result window";
    for (const QString& name : marked)
        EXPECT_FALSE(ddl.contains(name)) << name.toStdString();
    EXPECT_TRUE(window->isVisible()) << "the window stays";
    EXPECT_FALSE(window->runInProgress());
}

} // namespace
