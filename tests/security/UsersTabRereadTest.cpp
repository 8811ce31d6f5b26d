#include "model/AuthorizationRows.h"
#include "objects/SequencesPage.h"
#include "security/RolesPage.h"
#include "security/TfmCreateRole.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "security/TfmRoleProperties.h"
#include "shell/Resource2.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/EventsInARun.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>

// What the Users and Roles tabs show and offer after a change: Modify only with something
// to act on, and rows read again with the search, marks, sort and chosen record kept.
class UsersTabRereads : public UsersTab {
protected:
    void showTab(const char* pageName) { clickTab("TabControlMainForm", pageName); }
    template <class Row, class Field>
    static int rowOf(Grid<Row>* grid, Field field, const QString& value) {
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            if (grid->lists().displayed(row)->*field == value)
                return row;
        return -1;
    }
    // The grants window of tablespace USERSPACE1, opened over the Users tab.
    void showUserspace1Grants() {
        ShowObjectAuthorization(form.get(), form->SQLConnection1, "Tablespace",
                                {.name = "USERSPACE1"}, "Tablespace:", "USERSPACE1");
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

// A grant made from the Sequences tab shows on the Users tab once it is in front again, on
// the same search, marks and chosen record.
TEST_F(UsersTabRereads, AGrantFromAnotherTabShowsWhenTheUsersTabIsBack) {
    using Q = TSequenceAuthorization;
    pick("APPUSER", "U");
    subTab("TabItemSequenceAuthorities");
    auto* grid = page->grid<Q>("TabItemSequenceAuthorities");
    auto* search = child<QLineEdit>("clrEdtUserSequenceSChema");
    QTest::keyClicks(search, "app");
    ASSERT_EQ(grid->lists().displayCount(), 2);
    const QString chosen = grid->lists().displayed(1)->SEQNAME;
    const QString marked = grid->lists().displayed(0)->SEQNAME;
    clickCell(grid->table(), 0, 0);
    clickCell(grid->table(), 1, 2);
    ASSERT_EQ(grid->lists().displayed(rowOf(grid, &Q::SEQNAME, "ORDER_SEQ"))->ALTERAUTH, "N");

    showTab("TabItemSequences");
    SequencesPage* sequences = form->sequencesPage;
    QTest::mouseClick(sequences->btnGetSequences, Qt::LeftButton);
    Grid<TSequence>* all = sequences->grid();
    clickCell(all->table(), rowOf(all, &TSequence::SEQNAME, "ORDER_SEQ"), 3);
    ASSERT_EQ(all->selectedDisplayRow()->SEQNAME, "ORDER_SEQ");
    whileOpen<GranteeGrantsWindow>(
        [&] { QTest::mouseClick(sequences->btnSequenceAuthorizations, Qt::LeftButton); },
        [&](GranteeGrantsWindow& w) {
            pickIn(w.UserListBox, "APPUSER", "U");
            auto* alter = w.findChild<QPushButton*>("btnSequenceAlter");
            ASSERT_EQ(alter->text(), "Grant Alter");
            QTest::mouseClick(alter, Qt::LeftButton);
        });
    EXPECT_EQ(journalWith("GRANT ALTER").value(0),
              "GRANT ALTER ON SEQUENCE \"APP\".\"ORDER_SEQ\" TO USER \"APPUSER\"");

    showTab("TabItemUsers");
    EXPECT_EQ(page->selectedId(), "APPUSER");
    EXPECT_EQ(search->text(), "app");
    const int row = rowOf(grid, &Q::SEQNAME, "ORDER_SEQ");
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->lists().displayed(row)->ALTERAUTH, "Y");
    ASSERT_NE(grid->selectedDisplayRow(), nullptr);
    EXPECT_EQ(grid->selectedDisplayRow()->SEQNAME, chosen);
    ASSERT_EQ(grid->markedRows().size(), 1u);
    EXPECT_EQ(grid->markedRows().front()->SEQNAME, marked);
}

// A grant made in a window opened over the Users tab shows once the administrator clicks the
// id already shown; without a grant the click reads nothing.
TEST_F(UsersTabRereads, AGrantShowsWhenTheShownIdIsClickedAgain) {
    using TS = TUserTableSpaceAuthorization;
    pick("APPUSER", "U");
    subTab("tabItemUserTableSpaces");
    auto* grid = page->grid<TS>("tabItemUserTableSpaces");
    ASSERT_EQ(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"), false);
    sample::SampleInstance::instance().clearJournal();
    pick("APPUSER", "U");
    EXPECT_TRUE(journalWith("TBSPACEAUTH").isEmpty());

    whileOpen<GranteeGrantsWindow>([&] { showUserspace1Grants(); },
                                   [&](GranteeGrantsWindow& w) {
                                       pickIn(w.UserListBox, "APPUSER", "U");
                                       QTest::mouseClick(w.findChild<QPushButton*>("btnUse"),
                                                         Qt::LeftButton);
                                   });
    ASSERT_EQ(journalWith("GRANT USE").size(), 1);
    EXPECT_FALSE(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"));
    pick("APPUSER", "U");
    EXPECT_TRUE(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"));
}

// The same from the window for one grantee on many objects: a grant made there shows once the
// id is clicked again; a refused one tells nothing, and the click reads nothing.
TEST_F(UsersTabRereads, AManyObjectsGrantShowsWhenTheShownIdIsClickedAgain) {
    using TS = TUserTableSpaceAuthorization;
    using Window = TfmObjectAuthorization4MultipleObjects;
    pick("APPUSER", "U");
    subTab("tabItemUserTableSpaces");
    auto* grid = page->grid<TS>("tabItemUserTableSpaces");
    ASSERT_FALSE(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"));
    struct Case {
        const char* tablespace;
        bool granted;
    };
    const Case cases[] = {{"NO_SUCH_SPACE", false}, {"USERSPACE1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tablespace);
        whileOpen<Window>(
            [&] {
                ShowMultipleObjectAuthorization(form.get(), form->SQLConnection1, "Tablespace", "",
                                                {{.name = QLatin1String(c.tablespace)}},
                                                "1 Tablespace", "nothing marked");
            },
            [&](Window& w) {
                pickIn(w.UserListBox, "APPUSER", "U");
                auto* use = w.findChild<QPushButton*>("btnGranTableSpacetUse");
                ASSERT_NE(use, nullptr);
                QTest::mouseClick(use, Qt::LeftButton);
                EXPECT_EQ(w.MemoResult->toPlainText().endsWith("completed successfuly"), c.granted)
                    << w.MemoResult->toPlainText().toStdString();
            });
        sample::SampleInstance::instance().clearJournal();
        pick("APPUSER", "U");
        EXPECT_EQ(journalWith("TBSPACEAUTH").size(), c.granted ? 1 : 0);
        EXPECT_EQ(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"), c.granted);
    }
}

// A grant made in a window over the Users tab while the desktop minimizes and restores the
// main window, as the grant window repaints: the tab, shown again meanwhile, reads the
// grantee's rows once the grant has ended, without a click.
TEST_F(UsersTabRereads, ShownAgainDuringAGrantTheTabReadsItOnceTheGrantEnded) {
    using TS = TUserTableSpaceAuthorization;
    pick("APPUSER", "U");
    subTab("tabItemUserTableSpaces");
    auto* grid = page->grid<TS>("tabItemUserTableSpaces");
    ASSERT_FALSE(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"));
    // The Users page shown again while the grant's handler runs.
    struct ShowsDuringGrant : QObject {
        bool granting = false;
        int shows = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            shows += granting && event->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    } during;
    page->installEventFilter(&during);
    whileOpen<GranteeGrantsWindow>(
        [&] { showUserspace1Grants(); },
        [&](GranteeGrantsWindow& w) {
            pickIn(w.UserListBox, "APPUSER", "U");
            sample::SampleInstance::instance().clearJournal();
            runs::AtStep restoring(1, [this] {
                form->windowHandle()->showMinimized();
                form->windowHandle()->showNormal();
            });
            during.granting = true;
            QTest::mouseClick(w.findChild<QPushButton*>("btnUse"), Qt::LeftButton);
            during.granting = false;
            runs::nextTurn();
            ASSERT_EQ(journalWith("GRANT USE").size(), 1);
            EXPECT_GE(during.shows, 1);
            // Read once the grant ended, while its window is still open.
            EXPECT_TRUE(shown(grid, &TS::TABLESPACE).contains("USERSPACE1"));
        });
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(page->selectedId(), "APPUSER");
}
