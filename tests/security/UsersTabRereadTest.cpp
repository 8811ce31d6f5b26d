#include "model/AuthorizationRows.h"
#include "security/RolesPage.h"
#include "security/TfmCreateRole.h"
#include "security/TfmRoleProperties.h"
#include "shell/Resource2.h"
#include "tests/security/UsersTabFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>

// What the Users and Roles tabs show and offer after a change: Modify only with something
// to act on, and rows read again with the search, marks, sort and chosen record kept.
class UsersTabRereads : public UsersTab {
protected:
    void showTab(const char* pageName) {
        CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
        const int index = tabs->indexOf(form->page(pageName));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    template <class Row, class Field>
    static int rowOf(Grid<Row>* grid, Field field, const QString& value) {
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            if (grid->lists().displayed(row)->*field == value)
                return row;
        return -1;
    }
    template <class Row, class Field> static QStringList shown(Grid<Row>* grid, Field field) {
        QStringList values;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            values << grid->lists().displayed(row)->*field;
        return values;
    }
};

// Modify with rows shown: greyed while it has nothing to act on (no row chosen, none
// marked), usable with a chosen row or with marked rows, also when the search hides the
// chosen and the marked rows; then it pops the menu of the marked rows.
TEST_F(UsersTabRereads, ModifyIsUsableOnlyWithAChosenOrAMarkedRow) {
    using T = TUserTableAuthorization;
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* grid = page->grid<T>("tabItemUserTables");
    auto* modify = child<QPushButton>("btnModifyTablePermisions");
    auto* search = child<QLineEdit>("clrEdtUserTableAuthTabSchema");
    ASSERT_GE(grid->lists().displayCount(), 4);

    clickCell(grid->table(), rowOf(grid, &T::TABNAME, "ORDER_LINES"), 2);
    ASSERT_EQ(grid->selectedDisplayRow()->TABNAME, "ORDER_LINES");
    EXPECT_TRUE(modify->isEnabled());
    // The search hides the chosen row: rows are shown, none chosen, none marked.
    QTest::keyClicks(search, "cust");
    ASSERT_GT(grid->lists().displayCount(), 0);
    ASSERT_EQ(grid->selectedDisplayRow(), nullptr);
    EXPECT_FALSE(modify->isEnabled());
    // A marked row gives it the marked rows to act on; clearing the mark takes it away.
    clickCell(grid->table(), 0, 0);
    ASSERT_TRUE(grid->anyMarked());
    EXPECT_TRUE(modify->isEnabled());
    clickCell(grid->table(), 0, 0);
    ASSERT_FALSE(grid->anyMarked());
    EXPECT_FALSE(modify->isEnabled());
    // Marked, then hidden with the chosen row by another search: still usable, and it pops
    // the "Marked Multiple Records" menu.
    const QString marked = grid->lists().displayed(0)->TABNAME;
    clickCell(grid->table(), 0, 0);
    search->clear();
    QTest::keyClicks(search, "V_OPEN");
    ASSERT_EQ(shown(grid, &T::TABNAME), QStringList({"V_OPEN_ORDERS"}));
    ASSERT_EQ(grid->selectedDisplayRow(), nullptr);
    EXPECT_TRUE(modify->isEnabled());
    QMenu* menu = form->resources2()->menu("PopupAuthorizationTable");
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(modify, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    EXPECT_TRUE(menu->actions().last()->isEnabled());
    menu->close();
    ASSERT_EQ(grid->markedRows().size(), 1u);
    EXPECT_EQ(grid->markedRows().front()->TABNAME, marked);
}

// Add Role reads the roles again without losing the administrator's work: the sort, the
// marks and the chosen role stay, and "More" opens the role chosen before.
TEST_F(UsersTabRereads, AddRoleKeepsTheSortTheMarksAndTheChosenRole) {
    RolesPage* roles = form->rolesPage;
    Grid<TRole>* grid = roles->grid();
    showTab("TabItemRoles");
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    ASSERT_GE(grid->lists().displayCount(), 3);
    clickHeader(grid->table(), 2); // "Role Name"
    clickHeader(grid->table(), 2);
    const QStringList before = shown(grid, &TRole::ROLENAME);
    const bool ascending = before.first() < before.last();
    const QString chosen = before.at(1);
    const QString marked = before.at(2);
    clickCell(grid->table(), 2, 0);
    clickCell(grid->table(), 1, 2);
    ASSERT_EQ(grid->selectedDisplayRow()->ROLENAME, chosen);

    whileOpen<TfmCreateRole>([&] { QTest::mouseClick(roles->btnCreateRole, Qt::LeftButton); },
                             [&](TfmCreateRole& w) {
                                 QTest::keyClicks(w.edtRoleName, "NEWROLE");
                                 QTest::mouseClick(w.btnExtendAll, Qt::LeftButton);
                             });
    ASSERT_EQ(dialogs.messages, QStringList({"Role NEWROLE  created"}));

    QStringList expected = before;
    expected << "NEWROLE";
    std::sort(expected.begin(), expected.end(),
              [&](const QString& a, const QString& b) { return ascending ? a < b : b < a; });
    EXPECT_EQ(shown(grid, &TRole::ROLENAME), expected);
    ASSERT_NE(grid->selectedDisplayRow(), nullptr);
    EXPECT_EQ(grid->selectedDisplayRow()->ROLENAME, chosen);
    ASSERT_EQ(grid->markedRows().size(), 1u);
    EXPECT_EQ(grid->markedRows().front()->ROLENAME, marked);
    whileOpen<TfmRoleProperties>(
        [&] { QTest::mouseClick(roles->btnRolePropertiesMain, Qt::LeftButton); },
        [&](TfmRoleProperties& w) { EXPECT_EQ(w.txtRoleTitle->text(), "Role: " + chosen); });
}
