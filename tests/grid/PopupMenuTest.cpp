/*
 * Tests the resource module's popup menus and the button rule on a Tables grid page. The dispatch
 * table gives 33 uniquely named menus, each holding a "Selected Record" item, a separator and a
 * "Marked Multiple Records" item. The fixture loads three rows, T1 to T3, binds an "Authorization"
 * button to PopupTableAuthorization with the grid's anyMarked as its test, and registers launchers
 * that record what they act on. With no row marked, a click runs the single-row launcher at once;
 * with any mark, the menu pops up below the button and only a picked item runs a launcher.
 */
#include "shell/Resource2.h"
#include "shell/grid/Grid.h"
#include "shell/grid/TableGridColumns.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each dispatch entry's menu must exist with exactly three actions in this order.
TEST(PopupMenus, EveryMenuHasTwoItemsAndASeparator) {
    TfmResource2 resources;
    EXPECT_EQ(TfmResource2::DispatchTable().size(), 33u);
    std::set<std::string> names;
    for (const PopupMenuEntry& entry : TfmResource2::DispatchTable()) {
        names.insert(entry.menu);
        QMenu* menu = resources.menu(QString::fromLatin1(entry.menu));
        ASSERT_NE(menu, nullptr) << entry.menu;
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 3) << entry.menu;
        EXPECT_EQ(items[0]->text(), "Selected Record");
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text(), "Marked Multiple Records");
    }
    EXPECT_EQ(names.size(), 33u);
    // Menu lookup goes by the name exactly as spelled.
    EXPECT_NE(resources.menu("PopupWLMuthorization"), nullptr) << "names as spelled";
    EXPECT_EQ(resources.menu("PopupWLMAuthorization"), nullptr);
}

// A Tables page with an "Authorization" button that follows the button rule.
class PopupMenuTest : public ::testing::Test {
protected:
    // The loader ignores its argument and yields rows T1, T2 and T3 in schema APP.
    void SetUp() override {
        GridSetup<TTable> setup;
        setup.names = NamesFor<TTable>("GridTableSearch", "txtShownCount");
        setup.columns = TableColumns();
        setup.sortState = &sort;
        grid = new Grid<TTable>(std::move(setup), &page);
        grid->setLoader([](const QString&) {
            RowList<TTable> rows;
            for (const char* name : {"T1", "T2", "T3"}) {
                rows.push_back(std::make_unique<TTable>(NewTable()));
                // RECORDNUM is the row's position, taken from the size just after the push, giving
                // 0, 1 and 2.
                rows.back()->RECORDNUM = int(rows.size()) - 1;
                rows.back()->TABSCHEMA = "APP";
                rows.back()->TABNAME = name;
            }
            return rows;
        });
        // Gives grid->filter an indexed text search over the table fields.
        grid->setIndexedFilter(TableSearchFields(), FilterTableList);
        button = new QPushButton("Authorization", &page);
        button->setObjectName("btnUserAccess");
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(button);
        layout->addWidget(grid);
        // While the test returns false, a click runs the menu's single-row launcher; once it is
        // true, the menu pops up instead.
        resources.BindButton(button, "PopupTableAuthorization",
                             [this] { return grid->anyMarked(); });
        // Launchers are found by name, so these names must match the ones the menu items dispatch
        // to, exactly as spelled.
        Launchers().Register("DisplayOneTableAutyhorization",
                             [this] { calls << "one:" + grid->selectedDisplayRow()->TABNAME; });
        Launchers().Register("DisplayMultipleTableAuthorization", [this] {
            QStringList names;
            for (TTable* row : grid->markedRows())
                names << row->TABNAME;
            calls << "multiple:" + names.join(',');
        });
        // The page must be shown and exposed before loading, so clicks reach the button and
        // mapToGlobal gives screen positions.
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        grid->load(QString());
    }
    // The registry is reached through Launchers() and is not owned by the fixture, so these
    // registrations are removed here.
    void TearDown() override {
        Launchers().Unregister("DisplayOneTableAutyhorization");
        Launchers().Unregister("DisplayMultipleTableAuthorization");
    }
    QMenu* menu() { return resources.menu("PopupTableAuthorization"); }

    // Collects the messages that error boxes would show.
    ScriptedDialogs dialogs;
    SortState sort;
    TfmResource2 resources;
    // Declared after sort and resources, so the page, and the grid and button it owns, are
    // destroyed before them.
    QWidget page;
    Grid<TTable>* grid;
    QPushButton* button;
    QStringList calls;
};

// Row 1 is T2, and with no mark the click never shows the menu.
TEST_F(PopupMenuTest, WithoutMarksTheButtonActsOnTheSelectedRow) {
    grid->selectRow(1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList({"one:T2"}));
    EXPECT_FALSE(menu()->isVisible());
}

// T3 is marked and T1 selected; the menu's top-left sits at the button's bottom-left corner in
// screen coordinates.
TEST_F(PopupMenuTest, WithAMarkTheMenuPopsBelowTheButton) {
    grid->markRow(2, true);
    grid->selectRow(0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(calls.isEmpty()) << "only a picked item acts";
    ASSERT_TRUE(menu()->isVisible());
    EXPECT_EQ(menu()->pos(), button->mapToGlobal(QPoint(0, button->height())));

    gui::trigger(gui::menuItem(menu(), "Selected Record"));
    gui::trigger(gui::menuItem(menu(), "Marked Multiple Records"));
    EXPECT_EQ(calls, QStringList({"one:T1", "multiple:T3"}))
        << "Selected Record acts on the selected row even when another one is marked";
    // Hidden so the open menu does not outlive the test.
    menu()->hide();
}

// Only T2 is displayed, yet the hidden mark on T1 still counts both for popping the menu and for
// the marked launcher.
TEST_F(PopupMenuTest, MarkedRowsFilteredOutStillPopTheMenu) {
    grid->markRow(0, true);
    grid->filter("T2");
    ASSERT_EQ(grid->lists().displayCount(), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(menu()->isVisible());
    gui::trigger(gui::menuItem(menu(), "Marked Multiple Records"));
    EXPECT_EQ(calls, QStringList({"multiple:T1"}));
    menu()->hide();
}

// An item passes its option string to a launcher that takes one, and an item whose launcher is not
// registered does nothing and shows no error.
TEST_F(PopupMenuTest, ItemsPassTheirOptionAndUnknownLaunchersAreHarmless) {
    QString option;
    Launchers().Register("ShowMultipleDDl",
                         LauncherRegistry::Launcher([&](const QString& o) { option = o; }));
    gui::trigger(gui::menuItem(resources.menu("PopupTableDLL"), "Marked Multiple Records"));
    EXPECT_EQ(option, "ShowAll");
    Launchers().Unregister("ShowMultipleDDl");

    EXPECT_FALSE(Launchers().IsRegistered("KillOneActivity"));
    gui::trigger(gui::menuItem(resources.menu("PopupActivity"), "Selected Record"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Registering again under the same name replaces the launcher. With no mark the click runs it
// directly, and the thrown message goes to the error box.
TEST_F(PopupMenuTest, AFailingLauncherReportsThroughTheErrorBox) {
    Launchers().Register("DisplayOneTableAutyhorization",
                         [] { throw std::runtime_error("window failed"); });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs.errors, QStringList({"window failed"}));
}

} // namespace
