/*
 * Drives the Users tab of the main window on the sample instance and checks what its grantee list,
 * sub-tab grids, Properties buttons, grant-connect edit and copy button show and send. Each test
 * picks a grantee with pick(), which clicks the list row whose text and stored type both match,
 * then switches sub-tabs and acts on grids by clicking cells and headers. Modal windows are
 * answered by scripts queued in dialogs.modalScripts before the click that opens them; each script
 * records what the window holds and returns Rejected, so nothing is changed. Statements sent to
 * the sample instance are counted with journalWith after clearJournal, so each count covers only
 * what happened since that clear.
 */
#include "model/AuthorizationRows.h"
#include "objects/TfmModuleProperties.h"
#include "objects/TfmPackageProperties.h"
#include "objects/TfmSchemaProperties.h"
#include "objects/TfmSequenceProperties.h"
#include "platform/db/Dataset.h"
#include "security/UsersPage.h"
#include "tables/TfmIndexProperties.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/EventsInARun.h"
#include "wlm/TfmWorkLoadProperties.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QModelIndex>
#include <QPushButton>
#include <QRect>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

// The list holds roles, groups and users; picking one that is not the first shows its
// type, groups and the active sub-tab ("Authorities") read for it.
TEST_F(UsersTab, PickingAGranteeReadsTheActiveSubTabForIt) {
    // Before any pick, the search edit shows its prompt, R_AUDIT is the first row and no row is
    // current.
    EXPECT_EQ(page->UserListClearingEdit->text(), "type here to look for a user");
    EXPECT_EQ(page->UserListBox->item(0)->text(), "R_AUDIT");
    EXPECT_EQ(page->UserListBox->currentRow(), -1);
    // The role-members sub-tab is disabled while no grantee is picked; it is looked up through the
    // tab control's index of that page.
    EXPECT_FALSE(form->tabControl("TabControlUserPriviledges")
                     ->isTabEnabled(form->tabControl("TabControlUserPriviledges")
                                        ->indexOf(form->page("TabItemUserRoleUser"))));

    // Clearing the journal here makes the counts below cover only the reads done by this one pick.
    sample::SampleInstance::instance().clearJournal();
    pick("MONITOR", "U");
    EXPECT_EQ(page->txtUserSelected->text(), "User: MONITOR");
    // MONITOR belongs to two groups, shown joined by a comma and a space.
    EXPECT_EQ(page->txtUserGroups->text(), "DB2MON, STAFF");
    // Owned objects is usable for a user; for the role picked below it is disabled.
    EXPECT_TRUE(page->btnOwnedObectsByUser->isEnabled());
    auto* authorities =
        page->grid<TAuth_List_authorities_for_ID>("TabItemUserGeneralDBAuthorities");
    ASSERT_NE(authorities, nullptr);
    EXPECT_GT(authorities->lists().displayCount(), 0);
    // Exactly one call of the authorities function for MONITOR as a user, so the pick reads it
    // once.
    EXPECT_EQ(journalWith("AUTH_LIST_AUTHORITIES_FOR_AUTHID ( 'MONITOR', 'U')").size(), 1);
    // Only the active sub-tab is read.
    EXPECT_EQ(journalWith("SYSCAT.TABAUTH").size(), 0);

    // Picking a role switches the label prefix to "Role:" and gives the fixed text for having no
    // groups.
    pick("R_AUDIT", "R");
    EXPECT_EQ(page->txtUserSelected->text(), "Role: R_AUDIT");
    EXPECT_EQ(page->txtUserGroups->text(), "No user group Found.");
    EXPECT_FALSE(page->btnOwnedObectsByUser->isEnabled());
    // Only now, after a role is picked, is the members sub-tab opened.
    subTab("TabItemUserRoleUser");
    auto* members = page->grid<TRoleUser>("TabItemUserRoleUser");
    // R_AUDIT has three members, with R_OPERATOR in the first row.
    EXPECT_EQ(members->lists().displayCount(), 3);
    EXPECT_EQ(members->cellText(0, 0), "R_OPERATOR");
}

// A close of the main window as the pick of a grantee repaints: the groups and the active
// sub-tab are read for it, then the window closes.
TEST_F(UsersTab, ACloseAsAGranteeIsPickedClosesAfterItsReads) {
    // The exact text of the authorities read; it serves both as the condition that lets the close
    // proceed and as the count checked afterwards.
    const QString authorities = "AUTH_LIST_AUTHORITIES_FOR_AUTHID ( 'MONITOR', 'U')";
    QListWidget* list = page->UserListBox;
    // MONITOR must be a single row and not the first, so the click changes the current row and
    // starts a read.
    const QList<QListWidgetItem*> found = list->findItems("MONITOR", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ASSERT_GT(list->row(found[0]), 0);
    list->scrollToItem(found[0]);
    // The click point is taken before the run and replayed at that fixed place in the viewport.
    const QPoint at = list->visualItemRect(found[0]).center();
    // Cleared so the one authorities read counted below is the one started by this click.
    sample::SampleInstance::instance().clearJournal();
    // Not pick(): the list is empty once the window has closed.
    const runs::CloseDuringRun close = runs::closeDuringRun(
        form.get(), 1, [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); },
        [&] { return journalWith(authorities).size() == 1; });
    // The close is posted at step 1 of the click's run once the authorities read is journaled; it
    // must have been posted, the window hidden, and the run ended first.
    EXPECT_TRUE(close.posted);
    EXPECT_TRUE(close.hidden && close.endedBefore);
    // The read was done once before the close, not cut off and not repeated.
    EXPECT_EQ(journalWith(authorities).size(), 1);
    // After the run the main window is hidden and the authorities grid is left empty.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(page->grid<TAuth_List_authorities_for_ID>("TabItemUserGeneralDBAuthorities")
                  ->lists()
                  .displayCount(),
              0);
}

// Arrows or a lone press on another grantee while the grantee chosen by an arrow is read:
// the list keeps the grantee whose groups and authorities are read and shown.
TEST_F(UsersTab, ArrowsOrAPressDuringAGranteesReadKeepItsChoice) {
    // Each input is posted while the grantee chosen by a Down arrow is being read.
    QListWidget* list = page->UserListBox;
    // Two inputs run in turn, each with a name for SCOPED_TRACE and a poster that receives the row
    // the arrow chose.
    const struct {
        const char* name;
        std::function<void(int chosen)> post;
    } inputs[] = {
        {"arrows",
         [&](int) {
             // Two Down keys posted to the main window; had they been taken, the current row would
             // have moved past the chosen one.
             for (int i = 0; i < 2; ++i)
                 runs::postKey(form.get(), Qt::Key_Down);
         }},
        {"a press on another grantee",
         [&](int chosen) {
             // chosen - 2 is the row just above MONITOR: with MONITOR at row 5, chosen is 6 and
             // the press lands on row 4; it must be visible for the press to hit it.
             const QModelIndex index = list->model()->index(chosen - 2, 0);
             ASSERT_TRUE(index.isValid());
             const QRect other = list->visualRect(index);
             ASSERT_TRUE(list->viewport()->rect().contains(other.center()));
             // Only a press is posted, with no release.
             runs::postPress(list->viewport(), other.center());
         }},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        pick("MONITOR", "U");
        // The row one Down arrow below MONITOR; its text is the id whose read the inputs
        // interrupt.
        const int chosen = list->currentRow() + 1;
        const QString id = list->item(chosen)->text();
        // Cleared so only the authorities read of the arrow-chosen id is counted.
        sample::SampleInstance::instance().clearJournal();
        {
            // AtStep runs the input at step 1 of the run started by the Down key below; the inner
            // braces limit the AtStep object to this one key press.
            runs::AtStep during(1, [&] { input.post(chosen); });
            QTest::keyClick(form->windowHandle(), Qt::Key_Down);
            EXPECT_TRUE(during.posted);
        }
        // After the posted inputs the current row is still the one the arrow chose, and the label
        // ends with that id.
        EXPECT_EQ(list->currentRow(), chosen);
        EXPECT_TRUE(page->txtUserSelected->text().endsWith(' ' + id))
            << page->txtUserSelected->text().toStdString();
        // Only the id part of the call is matched, so one count shows a single authorities read
        // and no second read for another grantee.
        EXPECT_EQ(journalWith("AUTH_LIST_AUTHORITIES_FOR_AUTHID ( '" + id + "'").size(), 1);
    }
}

// A close of the main window while the procedure of a routine privilege is read: the read
// ends, its window no longer comes, and the main window closes after the handler.
TEST_F(UsersTab, ACloseWhileARoutineOfAPrivilegeIsReadOpensNoWindowAndClosesAfter) {
    pick("APPUSER", "U");
    subTab("tabItemUserRoutines");
    auto* routines = page->grid<TUserRoutineAuthorization>("tabItemUserRoutines");
    // Scans from the last row upward and stops at the first procedure found, that is the last row
    // of type P.
    int procedure = -1;
    for (int row = routines->lists().displayCount() - 1; row >= 0 && procedure < 0; --row)
        if (routines->lists().displayed(row)->ROUTINETYPE == QLatin1String("P"))
            procedure = row;
    // Greater than 0 also means the procedure is not the first row.
    ASSERT_GT(procedure, 0);
    // Clicking column 1 chooses the row the Properties button acts on.
    clickCell(routines->table(), procedure, 1);
    // Emptied so any title recorded during the run means a window was shown.
    dialogs.modalTitles.clear();
    bool returned = false;
    // The close is posted at step 1 of the button's run, and the run counts as finished once
    // mouseClick has returned.
    const runs::CloseDuringRun close = runs::closeDuringRun(
        form.get(), 1,
        [&] {
            QTest::mouseClick(child<QPushButton>("btnRotineProperies"), Qt::LeftButton);
            returned = true;
        },
        [&] { return returned; });
    EXPECT_TRUE(close.posted);
    EXPECT_TRUE(close.hidden && close.endedBefore);
    // No window was shown: the procedure read ended with the close and its properties window was
    // not opened.
    EXPECT_TRUE(dialogs.modalTitles.isEmpty()) << dialogs.modalTitles.join(',').toStdString();
    EXPECT_FALSE(form->isVisible());
    // Closing also leaves the routines grid empty.
    EXPECT_EQ(routines->lists().displayCount(), 0);
}

// The Authorities sub-tab lists every authority of the picked id by the road it is held:
// DB2INST1's SECADM granted to it, APPUSER's through its role R_AUDIT.
TEST_F(UsersTab, AuthoritiesShowEachRoadOfTheCatalog) {
    auto* grid = page->grid<TAuth_List_authorities_for_ID>("TabItemUserGeneralDBAuthorities");
    ASSERT_NE(grid, nullptr);
    // Finds the SECADM row among the rows shown, or null when there is none.
    auto secadm = [&]() -> const TAuth_List_authorities_for_ID* {
        for (const TAuth_List_authorities_for_ID* row : ShownRows(grid))
            if (row->AUTHORITY == QLatin1String("SECADM"))
                return row;
        return nullptr;
    };
    struct Case {
        const char* id;
        const char* dUser;
        const char* roleUser;
    };
    // APPUSER holds SECADM only through a role (D_USER N, ROLE_USER Y), DB2INST1 only directly
    // (D_USER Y, ROLE_USER N); neither holds it through a group, and D_ROLE is "*" for both.
    for (const Case& c : {Case{"APPUSER", "N", "Y"}, Case{"DB2INST1", "Y", "N"}}) {
        SCOPED_TRACE(c.id);
        pick(QLatin1String(c.id), "U");
        // Both show twenty rows, one per authority, whatever road each is held by.
        EXPECT_EQ(grid->lists().displayCount(), 20);
        const TAuth_List_authorities_for_ID* row = secadm();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->D_USER, QLatin1String(c.dUser));
        EXPECT_EQ(row->D_GROUP, "N");
        EXPECT_EQ(row->ROLE_USER, QLatin1String(c.roleUser));
        EXPECT_EQ(row->D_ROLE, "*");
    }
}

// A user and a group of one name each show their own rows; an id stored in lower case
// shows its privileges (it is used as stored).
TEST_F(UsersTab, EachGranteeShowsItsOwnRows) {
    subTab("tabItemUserTables");
    auto* tables = page->grid<TUserTableAuthorization>("tabItemUserTables");
    struct Case {
        const char* id;
        const char* type;
        QStringList tables;
    };
    // REPORTS is both a group and a user, told apart only by the type stored with the list item;
    // joe is stored in lower case; each must show only its own tables.
    const Case cases[] = {
        {"REPORTS", "G", {"SALES_HISTORY", "DEPARTMENT"}},
        {"REPORTS", "U", {"ORDERS"}},
        {"joe", "U", {"EMPLOYEE"}},
        {"R_AUDIT", "R", {"EMPLOYEE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pick(QLatin1String(c.id), QLatin1String(c.type));
        QStringList shown;
        // Column 2 holds the table name.
        for (int row = 0; row < tables->lists().displayCount(); ++row)
            shown << tables->cellText(row, 2);
        EXPECT_EQ(shown, c.tables);
    }
    // The read for joe quotes the id as stored, in lower case, together with its type U.
    EXPECT_EQ(journalWith("WHERE GRANTEE = 'joe' and  granteeType = 'U' with UR").size(), 1);

    // The DataBase sub-tab of an id without database authorities: one row of "*".
    pick("REPORTS", "U");
    // REPORTS as a user holds no database authority.
    subTab("TabItemUserDatabaseAuthorities");
    auto* db = page->grid<TUserDatabaseAuthorization>("TabItemUserDatabaseAuthorities");
    // The grid then shows one row whose column 0 reads DB2INST1 and whose column 2 carries the
    // UserRole value ImageNAAuth.
    ASSERT_EQ(db->lists().displayCount(), 1);
    EXPECT_EQ(db->cellText(0, 0), "DB2INST1");
    EXPECT_EQ(db->table()->model()->index(0, 2).data(Qt::UserRole).toString(), "ImageNAAuth");
}

// Search, sort by a header click, marks, mark-all and "Show Only Marked Records" on the
// Tables sub-tab of a user holding several table privileges.
TEST_F(UsersTab, SearchSortAndMarkTheTablesGrid) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* tables = page->grid<TUserTableAuthorization>("tabItemUserTables");
    const int all = tables->lists().displayCount();
    // At least four rows, so the search, the sort and the marks each leave rows on both sides.
    ASSERT_GE(all, 4);
    auto* search = child<QLineEdit>("clrEdtUserTableAuthTabSchema");
    // A text with a dot searches schema and name: "app.ORDER" keeps the three APP tables whose
    // names contain ORDER, whatever the case.
    QTest::keyClicks(search, "app.ORDER");
    EXPECT_EQ(tables->lists().displayCount(), 3); // ORDERS, ORDER_LINES, V_OPEN_ORDERS
    // The found label follows the filtered count.
    EXPECT_EQ(child<QLabel>("txtUserTablesFound")->text(), "3 Records Found");
    search->clear();
    // Clearing the search shows every row again.
    EXPECT_EQ(tables->lists().displayCount(), all);

    // Table Name, ascending on the first click, descending on the next.
    clickHeader(tables->table(), 2);
    // Ascending puts CUSTOMERS first.
    EXPECT_EQ(tables->cellText(0, 2), "CUSTOMERS");
    clickHeader(tables->table(), 2);
    // Descending puts lower-case "orders" ahead of V_OPEN_ORDERS, so the names compare by
    // character code, where lower case follows upper case; a case-blind order would put
    // V_OPEN_ORDERS first.
    EXPECT_EQ(tables->cellText(0, 2), "orders");

    // Mark the third row; only it is shown with "Show Only Marked Records".
    const QString third = tables->cellText(2, 2);
    // Column 0 is the mark; a click on it toggles the mark of that row.
    clickCell(tables->table(), 2, 0);
    EXPECT_TRUE(tables->anyMarked());
    QTest::mouseClick(tables->markedOnlyBox(), Qt::LeftButton);
    // With the box checked only the marked row remains.
    ASSERT_EQ(tables->lists().displayCount(), 1);
    EXPECT_EQ(tables->cellText(0, 2), third);
    // A second click on the box brings back all rows.
    QTest::mouseClick(tables->markedOnlyBox(), Qt::LeftButton);
    EXPECT_EQ(tables->lists().displayCount(), all);

    // Mark-all marks the shown rows only.
    QTest::keyClicks(search, "cust");
    // Mark-all marks only what the "cust" search shows; with the third row already marked, two
    // rows end up marked.
    QTest::mouseClick(tables->markAllBox(), Qt::LeftButton);
    search->clear();
    EXPECT_EQ(tables->markedRows().size(), 2u); // the third row and CUSTOMERS

    // Entering the Roles search edit clears its "Show Only Marked Records" box.
    subTab("TabItemUserRoleAuthorities");
    auto* roles = page->grid<TRoleAuthorization>("TabItemUserRoleAuthorities");
    // Row 1 is marked, and "Show Only Marked" then leaves one of the two role rows.
    clickCell(roles->table(), 1, 0);
    QTest::mouseClick(roles->markedOnlyBox(), Qt::LeftButton);
    ASSERT_EQ(roles->lists().displayCount(), 1);
    // Focusing the search edit, without typing, unchecks the box and brings back both rows.
    child<QLineEdit>("clrEdtUserRole")->setFocus();
    EXPECT_FALSE(roles->markedOnlyBox()->isChecked());
    EXPECT_EQ(roles->lists().displayCount(), 2);
}

// Every sort of the main window flips one direction: a sort of the Tables grid followed by
// one of the Routines grid sorts the routines descending.
TEST_F(UsersTab, SortsShareTheMainWindowsDirection) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* tables = page->grid<TUserTableAuthorization>("tabItemUserTables");
    // The direction and the column are stored on the main window's mainSort, not on the grid.
    clickHeader(tables->table(), 3); // Grantor, ascending
    EXPECT_TRUE(form->mainSort.SortDirection);
    EXPECT_EQ(form->mainSort.ColumnToSortBy, "tableAuthGrantor");
    subTab("tabItemUserRoutines");
    auto* routines = page->grid<TUserRoutineAuthorization>("tabItemUserRoutines");
    // This first click on another grid's column flips the shared direction, so the routines sort
    // descending, not ascending as the Tables grid did on its first click.
    clickHeader(routines->table(), 2); // Specific Name, now descending
    EXPECT_EQ(form->mainSort.ColumnToSortBy, "routineSpecificName");
    QStringList names;
    for (int row = 0; row < routines->lists().displayCount(); ++row)
        names << routines->cellText(row, 2);
    QStringList descending = names;
    // The expected order is built with std::greater; more than one name keeps the check from
    // passing trivially.
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(names, descending);
    EXPECT_GT(names.size(), 1);
}

// Properties opens the window of the object the selected row names, read again from the
// catalog; on a row that is not the first, the window shows that row's object.
TEST_F(UsersTab, PropertiesOpensTheObjectOfTheSelectedRow) {
    pick("APPUSER", "U");
    struct Case {
        const char* subTab;
        const char* button;
        const char* window;
        std::function<QString(QDialog*)> shown;
        std::function<QString(UsersPage*)> expected;
    };
    // Builds the expected value: the text at row 1 of the given column in the sub-tab's GridView,
    // the row each case clicks.
    auto second = [](const char* pageName, int column) {
        return [pageName, column](UsersPage* p) {
            GridView* grid = p->findChild<QWidget*>(pageName)->findChild<GridView*>();
            return grid->model()->index(1, column).data().toString();
        };
    };
    // For each sub-tab: its Properties button, the window's object name, how to read the object
    // the window holds, and where the clicked row shows it.
    const Case cases[] = {
        {"TabItemSequenceAuthorities", "btnSequenceProperties", "TfmSequenceProperties",
         [](QDialog* d) { return dynamic_cast<TfmSequenceProperties*>(d)->MyTableData->SEQNAME; },
         second("TabItemSequenceAuthorities", 2)},
        {"TabItemUserWLMAuthorities", "btnWLMProperties", "TfmWorkLoadProperties",
         [](QDialog* d) {
             return dynamic_cast<TfmWorkLoadProperties*>(d)->MyWorkLoadData->WORKLOADNAME;
         },
         second("TabItemUserWLMAuthorities", 2)},
        {"TabItemUsersSchemaAuthorities", "btnSchemaProperties", "TfmSchemaProperties",
         [](QDialog* d) { return dynamic_cast<TfmSchemaProperties*>(d)->schemaData->SCHEMANAME; },
         second("TabItemUsersSchemaAuthorities", 1)},
        {"TabItemUserModuleAuthorities", "btnModuleProperties", "TfmModuleProperties",
         [](QDialog* d) { return dynamic_cast<TfmModuleProperties*>(d)->MyModule->MODULENAME; },
         second("TabItemUserModuleAuthorities", 2)},
        {"TabItemUserPackageAuthorization", "btnPackageUserAuthProperties", "TfmPackageProperties",
         [](QDialog* d) { return dynamic_cast<TfmPackageProperties*>(d)->MyPackageData->PKGNAME; },
         second("TabItemUserPackageAuthorization", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subTab);
        subTab(c.subTab);
        GridView* grid = form->page(c.subTab)->findChild<GridView*>();
        auto* button = child<QPushButton>(c.button);
        // Before any click the button must not be enabled while no row is selected.
        EXPECT_FALSE(button->isEnabled() && grid->selectedRow() < 0);
        // Row 1, not 0, so a window that opened the first row's object would fail the check.
        clickCell(grid->table(), 1, 1);
        ASSERT_TRUE(button->isEnabled());
        QString window;
        QString object;
        // The script records the window and its object, then rejects it so nothing is changed.
        dialogs.modalScripts.push_back([&](QDialog* shown) {
            window = shown->objectName();
            object = c.shown(shown);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window, QLatin1String(c.window));
        // The selection stays on row 1 after the window is closed.
        EXPECT_EQ(object, c.expected(page));
        // The grid is left as it was.
        EXPECT_EQ(grid->selectedRow(), 1);
    }
}

// A lower-case id's privilege on a lower-case schema opens that schema: both are used as
// stored. An object dropped since the privileges were read gives a message, no window.
TEST_F(UsersTab, PropertiesFindObjectsAsStoredAndTellWhenOneIsGone) {
    pick("joe", "U");
    subTab("TabItemUsersSchemaAuthorities");
    auto* schemas = page->grid<TUserSchemaAuthorization>("TabItemUsersSchemaAuthorities");
    // joe holds a privilege on a single schema, stored in lower case.
    ASSERT_EQ(schemas->lists().displayCount(), 1);
    QString schema;
    dialogs.modalScripts.push_back([&](QDialog* shown) {
        schema = dynamic_cast<TfmSchemaProperties*>(shown)->schemaData->SCHEMANAME;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnSchemaProperties"), Qt::LeftButton);
    // The schema window holds "dev" as stored, not folded to upper case.
    EXPECT_EQ(schema, "dev");

    pick("APPUSER", "U");
    subTab("TabItemSequenceAuthorities");
    auto* sequences = page->grid<TSequenceAuthorization>("TabItemSequenceAuthorities");
    clickCell(sequences->table(), 1, 1);
    // The name is taken before the catalog row is removed, for the expected message.
    const QString name = sequences->lists().displayed(1)->SEQNAME;
    // Dropped behind the window's back.
    const QByteArray drop =
        QStringLiteral("DELETE FROM \"SYSCAT.SEQUENCES\" WHERE SEQNAME = '%1'").arg(name).toUtf8();
    // The row is deleted directly through the sample instance's SQLite handle, so the grid still
    // lists the sequence.
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(), drop.constData(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    dialogs.modalTitles.clear();
    QTest::mouseClick(child<QPushButton>("btnSequenceProperties"), Qt::LeftButton);
    // No window is opened; a single message names the sequence under schema APP.
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              QStringLiteral("The sequence APP.%1 no longer exists in the database.").arg(name));
}

// Properties on a routine row opens the procedure window for type P and the function window for
// the other rows read; a row whose type is set to M opens nothing.
TEST_F(UsersTab, RoutinePropertiesFollowTheRoutineType) {
    pick("APPUSER", "U");
    subTab("tabItemUserRoutines");
    auto* routines = page->grid<TUserRoutineAuthorization>("tabItemUserRoutines");
    auto* button = child<QPushButton>("btnRotineProperies");
    // Both counts must end above zero, so the rows cover both kinds.
    int procedures = 0;
    int functions = 0;
    for (int row = 0; row < routines->lists().displayCount(); ++row) {
        const QString type = routines->lists().displayed(row)->ROUTINETYPE;
        clickCell(routines->table(), row, 1);
        QString window;
        // One script is queued before each click and answers the window that click opens.
        dialogs.modalScripts.push_back([&](QDialog* shown) {
            window = shown->objectName();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        if (type == QLatin1String("P")) {
            EXPECT_EQ(window, "TfmProcedureProperties");
            ++procedures;
        } else {
            EXPECT_EQ(window, "TfmFunctionProperties");
            ++functions;
        }
    }
    EXPECT_GT(procedures, 0);
    EXPECT_GT(functions, 0);
    // A method opens nothing.
    dialogs.modalScripts.clear();
    // The first row's type is changed in memory to M, not in the catalog.
    page->grid<TUserRoutineAuthorization>("tabItemUserRoutines")
        ->lists()
        .displayed(0)
        ->ROUTINETYPE = QStringLiteral("M");
    clickCell(routines->table(), 0, 1);
    // Compared with the count before, since modalTitles is not cleared here.
    const int shownBefore = int(dialogs.modalTitles.size());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(int(dialogs.modalTitles.size()), shownBefore);
}

// The Tables Properties opens the table window of each row, modifiable exactly for a table
// or an MQT (a view is not); the Indexes Properties opens the window of the row's index.
TEST_F(UsersTab, TablesAndIndexesPropertiesOpenTheirWindows) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* tables = page->grid<TUserTableAuthorization>("tabItemUserTables");
    auto* tableButton = child<QPushButton>("btnUserTableProperties");
    QSet<QString> kinds;
    // Walks the rows from last to first, clicking each in column 2.
    for (int row = tables->lists().displayCount() - 1; row >= 0; --row) {
        // Copied by value before the click and the window, for the comparisons afterwards.
        const TUserTableAuthorization chosen = *tables->lists().displayed(row);
        clickCell(tables->table(), row, 2);
        ASSERT_TRUE(tableButton->isEnabled());
        TTable shown;
        bool modifiable = false;
        // Records the table shown and its modifiable flag; the unlock button's enabled state must
        // equal that flag.
        dialogs.modalScripts.push_back([&](QDialog* d) {
            auto* window = dynamic_cast<TfmTablePropertiesNew*>(d);
            EXPECT_NE(window, nullptr);
            if (window) {
                shown = window->MyTableData;
                modifiable = window->TableModifyeble;
                EXPECT_EQ(window->btnUnlockModify->isEnabled(), modifiable);
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tableButton, Qt::LeftButton);
        EXPECT_EQ(shown.TABSCHEMA.trimmed(), chosen.TABSCHEMA.trimmed());
        EXPECT_EQ(shown.TABNAME, chosen.TABNAME);
        // Modifiable exactly when the shown type is TABLE or MQT TABLE.
        EXPECT_EQ(modifiable, shown.T_TYPE == "TABLE" || shown.T_TYPE == "MQT TABLE")
            << shown.T_TYPE.toStdString();
        // Both kinds must occur, so the rows include a table or MQT and a view.
        kinds.insert(modifiable ? QStringLiteral("table") : QStringLiteral("view"));
        // Each window leaves the clicked row selected.
        EXPECT_EQ(tables->selectedRow(), row);
    }
    EXPECT_EQ(kinds.size(), 2);

    subTab("TabItemUserIndexAuthorities");
    auto* indexes = page->grid<TIndexAuthorization>("TabItemUserIndexAuthorities");
    ASSERT_GE(indexes->lists().displayCount(), 2);
    // Row 1 of the index grid; at least two rows were required for it.
    clickCell(indexes->table(), 1, 2);
    const TIndexAuthorization chosen = *indexes->lists().displayed(1);
    QString shownIndex;
    QString original;
    dialogs.modalScripts.push_back([&](QDialog* d) {
        auto* window = dynamic_cast<TfmIndexProperties*>(d);
        EXPECT_NE(window, nullptr);
        // Guarded so a missing window or null index data leaves the strings empty and the checks
        // fail.
        if (window && window->MyIndexData) {
            shownIndex =
                window->MyIndexData->INDSCHEMA.trimmed() + "." + window->MyIndexData->INDNAME;
            original = window->originalIndexName;
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnIndexProperties"), Qt::LeftButton);
    EXPECT_EQ(shownIndex, chosen.INDSCHEMA.trimmed() + "." + chosen.INDNAME);
    // originalIndexName holds the bare index name, without the schema.
    EXPECT_EQ(original, chosen.INDNAME);
    EXPECT_EQ(indexes->selectedRow(), 1);
}

// An index whose schema differs from another's only in case opens as itself.
TEST_F(UsersTab, IndexPropertiesOpenTheIndexAsStored) {
    // Copies APPUSER's index IX_ORDERS_CUST and its privilege row, the copies taking INDSCHEMA
    // "app", so two schemas differ only in case.
    CopyCatalogRows("SYSCAT.INDEXES", "INDSCHEMA = 'APP' AND INDNAME = 'IX_ORDERS_CUST'",
                    "INDSCHEMA = ?", {"app"});
    CopyCatalogRows("SYSCAT.INDEXAUTH", "INDNAME = 'IX_ORDERS_CUST' AND GRANTEE = 'APPUSER'",
                    "INDSCHEMA = ?", {"app"});
    pick("APPUSER", "U");
    subTab("TabItemUserIndexAuthorities");
    auto* indexes = page->grid<TIndexAuthorization>("TabItemUserIndexAuthorities");
    int row = -1;
    // Keeps the last row whose schema is the lower-case "app".
    for (int r = 0; r < indexes->lists().displayCount(); ++r)
        if (indexes->lists().displayed(r)->INDSCHEMA == QLatin1String("app"))
            row = r;
    ASSERT_GE(row, 0);
    clickCell(indexes->table(), row, 2);
    QString shownSchema;
    dialogs.modalScripts.push_back([&](QDialog* d) {
        if (auto* window = dynamic_cast<TfmIndexProperties*>(d); window && window->MyIndexData)
            shownSchema = window->MyIndexData->INDSCHEMA;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnIndexProperties"), Qt::LeftButton);
    // The window holds the lower-case schema, not the APP index.
    EXPECT_EQ(shownSchema, QStringLiteral("app"));
}

// A reload that fails leaves the grid empty, its marks flag cleared and its buttons
// disabled: nothing refers to the rows of the previous grantee.
TEST_F(UsersTab, AFailedReloadLeavesAnEmptyConsistentGrid) {
    pick("APPUSER", "U");
    subTab("TabItemSequenceAuthorities");
    auto* sequences = page->grid<TSequenceAuthorization>("TabItemSequenceAuthorities");
    // Marking row 1 gives the grid state that the failed reload must clear.
    clickCell(sequences->table(), 1, 0);
    ASSERT_TRUE(sequences->anyMarked());
    ASSERT_TRUE(child<QPushButton>("btnSequenceProperties")->isEnabled());
    // The next connection fails, so the read for REPORTS below fails.
    failNextConnection();
    pick("REPORTS", "G");
    EXPECT_FALSE(dialogs.errors.isEmpty());
    // After the failure the model is empty, the found label reads "No Record Found", no row is
    // marked, and Properties and mark-all are disabled.
    EXPECT_EQ(sequences->table()->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>("txtUserSequencesAuthFound")->text(), "No Record Found");
    EXPECT_FALSE(sequences->anyMarked());
    EXPECT_TRUE(sequences->markedRows().empty());
    EXPECT_FALSE(child<QPushButton>("btnSequenceProperties")->isEnabled());
    EXPECT_FALSE(sequences->markAllBox()->isEnabled());
    // Clicking the disabled button opens no window.
    QTest::mouseClick(child<QPushButton>("btnSequenceProperties"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

// The typed id, with spaces around it and in double quotes, is trimmed, keeps its lower case, and
// is sent delimited.
TEST_F(UsersTab, GrantConnectToATypedDelimitedId) {
    pick("MONITOR", "U");
    subTab("TabItemUserDatabaseAuthorities");
    auto* edit = child<QLineEdit>("edtAddConnectOnDatabase");
    QTest::keyClicks(edit, "  \"newbie\" ");
    // Answers Yes to the confirmation.
    dialogs.answers.push_back(true);
    sample::SampleInstance::instance().clearJournal();
    QTest::mouseClick(child<QPushButton>("btnAddConnectOnDatabase"), Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0],
              "This will grant connect on database VQSAMPLE to user newbie. Apply");
    EXPECT_EQ(journalWith("grant connect").size(), 1);
    // Matched on the exact statement sent, including its double space.
    EXPECT_EQ(journalWith("grant connect on database  to user \"newbie\"").size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The catalog holds it under the id as written; the list shows it among the users and
    // the grantee shown stays picked.
    form->SQLConnection1.close();
    // Read back from SYSCAT.DBAUTH under the lower-case id, with DB2INST1 as grantor.
    db::Dataset ds = form->SQLConnection1.openQuery(
        "SELECT GRANTOR, CONNECTAUTH FROM SYSCAT.DBAUTH WHERE GRANTEE = 'newbie' AND "
        "GRANTEETYPE = 'U'");
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.text("GRANTOR"), "DB2INST1");
    EXPECT_EQ(ds.text("CONNECTAUTH"), "Y");
    form->SQLConnection1.close();
    // The new id now appears in the grantee list, while MONITOR stays the picked grantee.
    EXPECT_FALSE(page->UserListBox->findItems("newbie", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(page->selectedId(), "MONITOR");
}

// Text that is not one authorization id is refused before anything is sent.
TEST_F(UsersTab, GrantConnectRefusesTextThatIsNotOneId) {
    subTab("TabItemUserDatabaseAuthorities");
    auto* edit = child<QLineEdit>("edtAddConnectOnDatabase");
    sample::SampleInstance::instance().clearJournal();
    // Each text fails the one-id check: a list, an apostrophe, an unbalanced quote, an empty
    // delimited id, nothing at all, and two words.
    for (const char* typed : {"JOE, USER EVE", "O'NEIL", "joe\"", "\"\"", "", "JOE WITH"}) {
        SCOPED_TRACE(typed);
        edit->setText(QString::fromUtf8(typed));
        // A Yes is queued so that a text passing the check would be granted; one error per text is
        // expected instead.
        dialogs.answers.push_back(true);
        QTest::mouseClick(child<QPushButton>("btnAddConnectOnDatabase"), Qt::LeftButton);
        EXPECT_EQ(dialogs.errors.size(), 1);
        dialogs.errors.clear();
        dialogs.answers.clear();
    }
    // For none of these texts was a confirmation asked or a grant sent.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(journalWith("grant").size(), 0);

    // The confirmation names the id as granted: the ordinary name folded to upper case.
    edit->setText("newguy");
    // Answering No: the question is asked and names NEWGUY, but nothing is sent.
    dialogs.answers.push_back(false);
    QTest::mouseClick(child<QPushButton>("btnAddConnectOnDatabase"), Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0],
              "This will grant connect on database VQSAMPLE to user NEWGUY. Apply");
    EXPECT_EQ(journalWith("grant").size(), 0);
}

// A grant the database refuses is reported with the database's text.
TEST_F(UsersTab, GrantConnectReportsTheDatabaseRefusal) {
    subTab("TabItemUserDatabaseAuthorities");
    // The lower-case "db2inst1" is folded to DB2INST1; the reported refusal holds the statement, a
    // fixed line, then the database's text starting SQL0554N.
    child<QLineEdit>("edtAddConnectOnDatabase")->setText("db2inst1");
    dialogs.answers.push_back(true);
    QTest::mouseClick(child<QPushButton>("btnAddConnectOnDatabase"), Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        "grant connect on database  to user \"DB2INST1\"\nreturned the following error:\n"
        "SQL0554N"))
        << dialogs.errors[0].toStdString();
    // Answering No sends nothing.
    sample::SampleInstance::instance().clearJournal();
    // No answer is queued for this question.
    child<QLineEdit>("edtAddConnectOnDatabase")->setText("NEWBIE");
    QTest::mouseClick(child<QPushButton>("btnAddConnectOnDatabase"), Qt::LeftButton);
    EXPECT_EQ(journalWith("grant").size(), 0);
}

// Copy with no grantee picked leaves the info label empty; with REPORTS picked the clipboard holds
// a title, a blank line, a header and one tab-separated row per authority.
TEST_F(UsersTab, CopyOfTheAuthoritiesNamesEachRoad) {
    QTest::mouseClick(child<QPushButton>("btnCopyGeneralAuthorities"), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>("txtInfoDbUserAuthoritiesCopied")->text().isEmpty());
    pick("REPORTS", "G");
    QTest::mouseClick(child<QPushButton>("btnCopyGeneralAuthorities"), Qt::LeftButton);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "Database Authorizations for REPORTS of type: G");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Authorizaton \tUser\tGroup\tPublic\tRole\tRole/ Group\tRole/ "
                        "Public\tRole/ Role");
    // The CONNECT row of the group REPORTS: held through the group and through public, not through
    // a role of the group or of public, "*" in the user, role and role/role columns.
    EXPECT_TRUE(lines.contains("CONNECT\t*\tY\tY\t*\tN\tN\t*"));
    EXPECT_EQ(child<QLabel>("txtInfoDbUserAuthoritiesCopied")->text(),
              "Grid Content copied to the Clipboard in a tab delimited format");
}

// Owned objects for DB2INST1 opens the dependent objects window after one read of
// SYSIBMADM.OBJECTOWNERS filtered on that owner.
TEST_F(UsersTab, OwnedObjectsOfTheSelectedUser) {
    pick("DB2INST1", "U");
    QString window;
    dialogs.modalScripts.push_back([&](QDialog* shown) {
        window = shown->objectName();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(page->btnOwnedObectsByUser, Qt::LeftButton);
    EXPECT_EQ(window, "TfmDependentObjectGeneral");
    EXPECT_EQ(journalWith("SYSIBMADM.OBJECTOWNERS").size(), 1);
    EXPECT_EQ(journalWith("OWNER = 'DB2INST1'").size(), 1);
}

TEST_F(UsersTab, SearchingTheGranteeList) {
    auto* edit = page->UserListClearingEdit;
    // Clicking into the edit clears its prompt text.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClicks(edit, "rep");
    QStringList shown;
    for (int row = 0; row < page->UserListBox->count(); ++row)
        shown << page->UserListBox->item(row)->text();
    // "rep" matches anywhere in the id, whatever the case: R_REPORTING and REPORTS twice, once as
    // a group and once as a user.
    EXPECT_EQ(shown, QStringList({"R_REPORTING", "REPORTS", "REPORTS"}));
    // Ids are found whatever the case stored or typed.
    for (const char* typed : {"jo", "JOE", "jOe"}) {
        edit->setText(QString::fromLatin1(typed));
        ASSERT_EQ(page->UserListBox->count(), 1) << typed;
        EXPECT_EQ(page->UserListBox->item(0)->text(), "joe");
    }
    // One more letter finds nothing.
    edit->setText("joex");
    EXPECT_EQ(page->UserListBox->count(), 0);
    edit->clear();
    // Moving focus away from the empty edit restores the prompt and lists every grantee, as many
    // rows as UserList holds.
    page->btnGetUser->setFocus();
    EXPECT_EQ(edit->text(), "type here to look for a user");
    EXPECT_EQ(page->UserListBox->count(), int(page->UserList.size()));
}

// The sub-tabs' two-part searches find names whatever the case stored or typed.
TEST_F(UsersTab, SubTabSearchesFindNamesWhateverTheirCase) {
    // The grantee and its type are read from the catalog rather than fixed; flag returns "-" when
    // no row is found.
    const QString holder = flag("select grantee from syscat.tabauth where tabschema = 'APP' and "
                                "tabname = 'order notes' fetch first 1 row only");
    const QString type = flag("select granteetype from syscat.tabauth where tabschema = 'APP' "
                              "and tabname = 'order notes' fetch first 1 row only");
    ASSERT_NE(holder, "-") << "a grantee of APP.\"order notes\"";
    pick(holder, type);
    subTab("tabItemUserTables");
    auto* tables = page->grid<TUserTableAuthorization>("tabItemUserTables");
    auto* search = child<QLineEdit>("clrEdtUserTableAuthTabSchema");
    // Each text, in mixed case and with or without the schema, must keep the table "order notes",
    // whose name contains a space.
    for (const char* typed : {"order", "ORDER N", "app.Order no", "APP.ORDER NOTES"}) {
        search->setText(QString::fromLatin1(typed));
        QStringList names;
        for (int row = 0; row < tables->lists().displayCount(); ++row)
            names << tables->cellText(row, 2);
        EXPECT_TRUE(names.contains("order notes")) << typed;
    }
}

} // namespace
