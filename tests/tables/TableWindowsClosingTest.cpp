#include "tests/support/CloseAtTheAnswer.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/WindowSystemInput.h"
#include "tests/tables/TablesTabFixture.h"

#include <QDialog>
#include <QLatin1String>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

// A window the Tables tab opens, with a button whose read fails, and so shows the error box,
// while a catalog table it reads is away.
const struct WindowWithABox {
    const char* opener; // on the Tables tab
    const char* window;
    const char* grid;         // a row of it, not the first, is chosen first
    const char* button;       // shows the box
    const char* catalogTable; // away during the button's read
    const char* close;        // the window's own Close
} kWindowsWithABox[] = {
    {"btnColumns", "TfmTableColums", "TableColumnGrig", "btnGetColumnProperties", "SYSCAT.COLUMNS",
     "btnClose"},
    {"btnTableIndexes", "TfmtableIndex", "TableIndexGrig", "Button4", "SYSCAT.TABCONST",
     "btnCancel"},
};

using TableWindowsClosing = TablesTab;

// The window as the program opens it, for a table not the first: its Close clicked in the same
// turn as the error box's OK is held, not dropped by the box's loop, and the window closes
// after the handler.
TEST_F(TableWindowsClosing, CloseReadWithTheErrorBoxsOkClosesTheWindowAfterTheHandler) {
    page->show(); // real clicks land where the administrator sees the controls
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    load();
    const int items = rowOf("DDL", "ITEMS");
    ASSERT_GT(items, 0);
    clickRow(items);
    for (const WindowWithABox& w : kWindowsWithABox) {
        SCOPED_TRACE(w.window);
        dialogs.modalTitles.clear();
        dialogs.errors.clear();
        modal::RealBoxes real(dialogs);
        boxes::CloseAtTheAnswer closing;
        bool pressed = false;
        modal::ActInNextModalLoop(dialogs, [&](QDialog* window) {
            auto* grid = gui::control<QTableView>(window, w.grid);
            auto* button = gui::control<QPushButton>(window, w.button);
            if (!grid || !button || grid->model()->rowCount() < 2)
                return;
            gui::clickCell(grid, 1, 1);
            const QString table = QLatin1String(w.catalogTable);
            catalog("ALTER TABLE \"" + table + "\" RENAME TO \"AWAY\"");
            pressed = true;
            closing = boxes::clickAndCloseAtTheAnswer(window, button, QMessageBox::Ok, w.close);
            catalog("ALTER TABLE \"AWAY\" RENAME TO \"" + table + "\"");
        });
        gui::clickThroughWindow(control<QPushButton>(w.opener));
        ASSERT_TRUE(pressed);
        EXPECT_EQ(dialogs.modalTitles, QStringList{QLatin1String(w.window)});
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].startsWith("SQL")) << dialogs.errors[0].toStdString();
        EXPECT_EQ(closing.boxes, 1);
        EXPECT_TRUE(closing.hidden && closing.afterHandler);
    }
}

// Table Fields as the program opens it, for a table not the first, a column not the first
// chosen: More and the window's close read in one turn of its loop, in either order, as a
// busy machine reads them. Column Properties never opens from the closed window, and the
// window closes.
TEST_F(TableWindowsClosing, MoreReadWithTheWindowsCloseOpensNoColumnProperties) {
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    load();
    const int items = rowOf("DDL", "ITEMS");
    ASSERT_GT(items, 0);
    clickRow(items);
    for (const desktop::CloseWay& close : desktop::dialogCloseWays("btnClose"))
        for (const bool moreFirst : {true, false}) {
            SCOPED_TRACE(std::string(close.name) + (moreFirst ? " after More" : " before More"));
            dialogs.modalTitles.clear();
            dialogs.modalScripts.clear();
            modal::QueueInNextModalLoop(dialogs, [&](QDialog* window) {
                auto* grid = gui::control<QTableView>(window, "TableColumnGrig");
                auto* more = gui::control<QPushButton>(window, "btnGetColumnProperties");
                ASSERT_GE(grid->model()->rowCount(), 2);
                gui::clickCell(grid, 1, 1);
                ASSERT_TRUE(more->isEnabled());
                if (moreFirst)
                    desktop::queueClick(more);
                close.queue(window);
                if (!moreFirst)
                    desktop::queueClick(more);
            });
            gui::clickThroughWindow(control<QPushButton>("btnColumns"));
            EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmTableColums"});
            EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
        }
}

} // namespace
