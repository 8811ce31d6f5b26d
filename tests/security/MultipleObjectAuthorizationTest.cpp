/*
 * Drives the object tabs' authorization buttons, the Users tab's Modify buttons and the window
 * that grants one grantee privileges on many objects, against the sample instance, with real
 * clicks and key presses on the widgets. A test opens a window either through whileOpen, which
 * takes an opening step and a step run while the window is shown, or through a script queued for
 * the next modal loop before the window is shown modally. The tests that check statements clear
 * the instance's journal first, then filter it for the statements sent and query the catalog with
 * flag to see their effect. The fixture's helpers mark rows, pick a button's popup item by its
 * text and list the objects a window was opened for.
 */
#include "model/AuthorizationRows.h"
#include "objects/FunctionsPage.h"
#include "objects/ModulesPage.h"
#include "objects/PackagesPage.h"
#include "objects/ProceduresPage.h"
#include "objects/SchemasPage.h"
#include "objects/SequencesPage.h"
#include "security/GranteeGrantsWindow.h"
#include "security/RolesPage.h"
#include "security/TfmAuthorizationChange.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "security/TfmUserPriviledges1.h"
#include "security/UserMultipleLaunchers.h"
#include "shell/Resource2.h"
#include "storage/TableSpaceListView.h"
#include "tables/IndexesPage.h"
#include "tables/TablesPage.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/CloseAtTheAnswer.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/WindowSystemInput.h"
#include "wlm/WorkLoadsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <sqlite3.h>
#include <string>

// The object tabs' "Authorization" buttons and the window for one grantee on many objects,
// on the sample instance: real presses, the journal and the catalog read afterwards.
class MultipleObjectAuthorization : public UsersTab {
protected:
    using Window = TfmObjectAuthorization4MultipleObjects;

    // The group REPORTS chosen on the Users tab, its DEPARTMENT tables marked by clicks.
    void markReportsDepartments() {
        // Choosing the group REPORTS and not the user of the same name decides which rows the
        // tables sub-tab shows.
        pick("REPORTS", "G");
        subTab("tabItemUserTables");
        auto* grid = page->grid<TUserTableAuthorization>("tabItemUserTables");
        // A click in column 0 toggles a row's mark; every displayed DEPARTMENT row of the group is
        // marked.
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            if (grid->lists().displayed(row)->TABNAME == "DEPARTMENT")
                clickCell(grid->table(), row, 0);
        // The group has two DEPARTMENT rows only after the calling test adds one. An ASSERT in
        // this void helper ends only the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_EQ(grid->markedRows().size(), 2u);
    }

    // Presses the button with rows marked: picks "Marked Multiple Records" in its menu.
    static void pressForMarked(QPushButton* button) {
        button->click();
        // The button's menu appears as the active popup; a null cast means no menu opened, and the
        // test fails.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no popup";
        QAction* multiple = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Marked Multiple Records"))
                multiple = action;
        ASSERT_TRUE(multiple);
        // The menu is closed before the action runs, so no popup is left open when the window the
        // action opens appears.
        menu->close();
        multiple->trigger();
    }
    // Presses the button and returns its popup's item of that text, the popup closed.
    static QAction* popupItem(QPushButton* button, const char* text) {
        button->click();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu) << "no popup";
        // EXPECT rather than ASSERT is used here, since ASSERT can only be used in a function
        // returning void; a missing popup gives null to the caller instead.
        if (!menu)
            return nullptr;
        QAction* found = nullptr;
        // If several actions carry the text, the last one found is returned.
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String(text))
                found = action;
        menu->close();
        EXPECT_TRUE(found) << text;
        return found;
    }
    // Picks the popup's item of that text; a missing popup or item fails the test cleanly.
    static void triggerItem(QPushButton* button, const char* text) {
        QAction* item = popupItem(button, text);
        // This helper returns void, so ASSERT_NE can end it before a null item is triggered.
        ASSERT_NE(item, nullptr) << text;
        item->trigger();
    }
    // Finds a push button by its object name anywhere under w; when none exists it records a
    // failure and returns null.
    static QPushButton* press(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Each object becomes schema.name, or the bare name when the schema is empty, as for the roles
    // passed with a name only; the schema is not trimmed here.
    static QStringList names(const Window& w) {
        QStringList out;
        for (const GrantObject& o : w.ObjectStringList)
            out << (o.schema.isEmpty() ? o.name : o.schema + "." + o.name);
        return out;
    }
    // Gives the display index of the first row whose field, trimmed, equals value, or -1 when no
    // display list exists or nothing matches. Rows hidden by a search are missing from the display
    // list, so -1 also means hidden.
    template <class Row> static int rowOf(Grid<Row>* grid, QString Row::*field, const char* value) {
        const DisplayList<Row>* rows = grid->lists().display();
        for (int i = 0; rows && i < int(rows->size()); ++i)
            if (((*rows)[size_t(i)]->*field).trimmed() == QLatin1String(value))
                return i;
        return -1;
    }
};

// Two schemas marked, neither the first, one of them hidden by the search: one grantee gets
// the privilege on both, one statement each, and the marks stay.
TEST_F(MultipleObjectAuthorization, MarkedSchemasHiddenOnesIncludedGetOneStatementEach) {
    Grid<Tschema>* grid = form->schemasPage->grid();
    grid->load();
    const int hr = rowOf(grid, &Tschema::SCHEMANAME, "HR");
    const int sales = rowOf(grid, &Tschema::SCHEMANAME, "SALES");
    // Both indexes must be above zero, so a launcher that took row 0 instead of the marked rows
    // would be caught.
    ASSERT_GT(hr, 0);
    ASSERT_GT(sales, 0);
    grid->markRow(hr, true);
    grid->markRow(sales, true);
    // Typing SALES into the schema search hides HR from the display, while its mark still counts
    // for the launcher.
    form->schemasPage->findChild<QLineEdit*>("ClearingEditSchemaName")->setText("SALES");
    ASSERT_EQ(rowOf(grid, &Tschema::SCHEMANAME, "HR"), -1) << "HR is hidden by the search";
    // A selected row is set as well, so the window must take the two marked schemas rather than
    // the single selected one.
    grid->selectRow(rowOf(grid, &Tschema::SCHEMANAME, "SALES"));
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>(
        [&] { pressForMarked(press(*form->schemasPage, "btnSchemaAuthentication")); },
        [&](Window& w) {
            EXPECT_EQ(w.txtObectName->text(), "2 Schema/s to Grant or Revoke Features");
            EXPECT_EQ(names(w).size(), 2);
            EXPECT_TRUE(names(w).contains("HR") && names(w).contains("SALES"));
            QGroupBox* box = w.findChild<QGroupBox*>("GroupBoxSchemas");
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->isEnabled()) << "no grantee picked yet";
            pickIn(w.UserListBox, "joe", "U");
            EXPECT_TRUE(box->isEnabled());
            QTest::mouseClick(press(w, "btnGrantCreateIN"), Qt::LeftButton);
            // Two result lines, one per schema, show that each statement was run once and nothing
            // else was reported.
            EXPECT_EQ(w.MemoResult->toPlainText().split('\n').size(), 2)
                << w.MemoResult->toPlainText().toStdString();
            // The line shows the statement exactly as sent.
            EXPECT_TRUE(w.MemoResult->toPlainText().contains(
                "Grant createin  on schema \"HR\" to user \"joe\": completed successfuly"));
        });
    // Two createin entries in the journal show that no statement was sent twice and none was left
    // out.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("createin").size(), 2)
        << sample::SampleInstance::instance().journal().join("\n").toStdString();
    for (const char* schema : {"HR", "SALES"}) {
        // The double blank after createin is part of the statement as the window builds it, so the
        // expected text keeps it.
        EXPECT_EQ(journalWith(QStringLiteral("Grant createin  on schema \"%1\" to user \"joe\"")
                                  .arg(QLatin1String(schema)))
                      .size(),
                  1);
        // flag returns the catalog value as text; Y records the privilege as granted, without the
        // grant option.
        EXPECT_EQ(flag(QStringLiteral("SELECT CREATEINAUTH FROM SYSCAT.SCHEMAAUTH WHERE GRANTEE = "
                                      "'joe' AND SCHEMANAME = '%1'")
                           .arg(QLatin1String(schema))),
                  "Y");
    }
    EXPECT_EQ(grid->markedRows().size(), 2u) << "the marks stay";
}

// A run locks the action boxes and the grantee list; a press arriving while the statements
// run sends nothing more. A refused statement is reported and the run goes on.
TEST_F(MultipleObjectAuthorization, ARunLocksTheWindowAndASecondPressDoesNothing) {
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>(
        [&] {
            // NO_SUCH_TABLE sits between two real tables, so the refusal comes in the middle of
            // the run and CUSTOMERS shows the run goes on after it.
            ShowMultipleObjectAuthorization(form.get(), form->SQLConnection1, "Table", "",
                                            {{.schema = "APP", .name = "ORDERS"},
                                             {.schema = "APP", .name = "NO_SUCH_TABLE"},
                                             {.schema = "APP", .name = "CUSTOMERS"}},
                                            "3 Tables to Authorize/Deauthorize", "nothing marked");
        },
        [&](Window& w) {
            pickIn(w.UserListBox, "REPORTS", "G");
            QPushButton* insert = press(w, "btnInsert4Table");
            bool lockedDuringRun = false;
            bool listLocked = false;
            // singleShot with a zero delay queues a callback for the next turn of the event loop;
            // the test expects that turn to come while the click below is still running its
            // statements. The callback records the lock state, then presses Insert again.
            QTimer::singleShot(0, &w, [&] {
                lockedDuringRun = !insert->isEnabled() && w.running();
                listLocked = !w.UserListBox->isEnabled();
                // This second press arrives while the window is locked; the journal count of three
                // below shows it sent nothing.
                insert->click();
            });
            QTest::mouseClick(insert, Qt::LeftButton);
            EXPECT_TRUE(lockedDuringRun);
            EXPECT_TRUE(listLocked);
            EXPECT_TRUE(insert->isEnabled()) << "unlocked after the run";
            const QStringList lines = w.MemoResult->toPlainText().split('\n');
            // The refusal takes two lines, its header and the message starting SQL0204N, so three
            // statements give four lines.
            ASSERT_EQ(lines.size(), 4) << w.MemoResult->toPlainText().toStdString();
            EXPECT_EQ(lines[0], "Grant Insert on table \"APP\".\"ORDERS\" to group \"REPORTS\": "
                                "completed successfuly");
            EXPECT_TRUE(lines[1].startsWith("Grant Insert on table \"APP\".\"NO_SUCH_TABLE\" to "
                                            "group \"REPORTS\"  returned the following error:"));
            EXPECT_TRUE(lines[2].startsWith("SQL0204N")) << lines[2].toStdString();
        });
    // Three Grant Insert entries: the refused statement is journaled too, and the second press
    // added none.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("Grant Insert").size(), 3)
        << sample::SampleInstance::instance().journal().join("\n").toStdString();
    EXPECT_EQ(flag("SELECT INSERTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                   "GRANTEETYPE = 'G' AND TABNAME = 'CUSTOMERS'"),
              "Y");
}

// A close while the statements run, the window shown in its own modal loop as the program
// shows it: every statement is sent, and the window closes at the next turn after the run.
TEST_F(MultipleObjectAuthorization, ClosingTheWindowDuringARunClosesItAfterTheRun) {
    // Each way of closing a dialog, the btnCancel button among them, is tried at each of three
    // steps of the run, fifteen or more passes in all, each with a fresh journal.
    for (const desktop::CloseWay& close : desktop::dialogCloseWays("btnCancel"))
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(std::string(close.name) + " at step " + std::to_string(step));
            sample::SampleInstance::instance().clearJournal();
            runs::CloseDuringRun closing;
            bool closedAfter = false;
            // The script is registered before ShowMultipleObjectAuthorization, which shows the
            // window modally; the script then runs inside that modal loop with the shown dialog.
            modal::ActInNextModalLoop(dialogs, [&](QDialog* shown) {
                auto& w = *static_cast<Window*>(shown);
                pickIn(w.UserListBox, "REPORTS", "G");
                // Presses Insert and arranges the close at the given step of the run; the returned
                // record's posted, hidden and endedBefore fields are checked once the window is
                // gone.
                closing = runs::clickWithCloseAtStep(&w, press(w, "btnInsert4Table"), step, close);
                // Read straight after the click returns, so the window must already be hidden by
                // then.
                closedAfter = !w.isVisible();
            });
            ShowMultipleObjectAuthorization(form.get(), form->SQLConnection1, "Table", "",
                                            {{.schema = "APP", .name = "ORDERS"},
                                             {.schema = "APP", .name = "DEPARTMENTS"},
                                             {.schema = "APP", .name = "CUSTOMERS"}},
                                            "3 Tables to Authorize/Deauthorize", "nothing marked");
            EXPECT_TRUE(closing.posted);
            EXPECT_TRUE(closing.hidden && closing.endedBefore);
            EXPECT_TRUE(closedAfter);
            // All three grants reach the journal whatever the way or the step of the close.
            EXPECT_EQ(sample::SampleInstance::instance().journal().filter("Grant Insert").size(),
                      3);
        }
}

// The window as the program shows it, a grantee not the first picked: a click on a grant
// button read in the same turn as the window's close, as a busy machine reads them, sends
// nothing from the closed window.
TEST_F(MultipleObjectAuthorization, AGrantReadWithTheWindowsCloseSendsNothing) {
    for (const desktop::CloseWay& close : desktop::dialogCloseWays("btnCancel")) {
        SCOPED_TRACE(close.name);
        sample::SampleInstance::instance().clearJournal();
        // The close is queued before the click, so when both are read in the same turn the click
        // arrives at a window that is already closing.
        modal::QueueInNextModalLoop(dialogs, [&](QDialog* shown) {
            auto& w = *static_cast<Window*>(shown);
            pickIn(w.UserListBox, "REPORTS", "G");
            close.queue(&w);
            desktop::queueClick(press(w, "btnInsert4Table"));
        });
        ShowMultipleObjectAuthorization(form.get(), form->SQLConnection1, "Table", "",
                                        {{.schema = "APP", .name = "ORDERS"},
                                         {.schema = "APP", .name = "DEPARTMENTS"},
                                         {.schema = "APP", .name = "CUSTOMERS"}},
                                        "3 Tables to Authorize/Deauthorize", "nothing marked");
        // No statement containing Grant, of any kind, may reach the journal.
        EXPECT_TRUE(sample::SampleInstance::instance().journal().filter("Grant").isEmpty())
            << sample::SampleInstance::instance().journal().join('\n').toStdString();
    }
}

// Each tab's button: the selected row (not the first) opens the window of that object; marked
// rows open the window for one grantee on exactly those objects.
TEST_F(MultipleObjectAuthorization, EachTabsButtonOpensTheWindowOfItsRows) {
    // One tab under test: its button's name, the page holding the button, its grid, and what each
    // window is expected to show for a row. Procedures and functions show the routine name in the
    // one-object window but the specific name in the many-objects window, hence two functions.
    struct Tab {
        const char* button;
        QWidget* page;
        GridView* grid;
        const char* box;                    // of the many-objects window
        std::function<QString(int)> label;  // the one-object window's label of a row
        std::function<QString(int)> object; // the many-objects window's entry of a row
    };
    auto mark = [](GridView* grid, int row, bool marked) {
        // The mark cell as the administrator ticks it.
        grid->table()->model()->setData(grid->table()->model()->index(row, 0),
                                        marked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    // Builds a row-to-text function giving the trimmed schema, a dot and the trimmed name of a
    // displayed row; it reads the display list at call time, not when it is built.
    auto dotted = [](auto* grid, auto schema, auto name) {
        return [grid, schema, name](int row) {
            const auto* r = (*grid->lists().display())[size_t(row)];
            return (r->*schema).trimmed() + "." + (r->*name).trimmed();
        };
    };
    // The same for kinds with no schema column: the trimmed name alone.
    auto plain = [](auto* grid, auto name) {
        return [grid, name](int row) {
            return ((*grid->lists().display())[size_t(row)]->*name).trimmed();
        };
    };
    auto* tables = form->tablesPage->grid();
    auto* spaces = form->tableSpaceListView->grid();
    auto* procedures = form->proceduresPage->grid();
    auto* functions = form->functionsPage->grid();
    auto* packages = form->packagesPage->grid();
    auto* indexes = form->indexesPage->grid();
    auto* modules = form->modulesPage->grid();
    auto* sequences = form->sequencesPage->grid();
    auto* schemas = form->schemasPage->grid();
    auto* workloads = form->workLoadsPage->grid();
    auto* roles = form->rolesPage->grid();
    // Eleven tabs, each with its own page, grid and button; procedures and functions share the
    // GroupBoxProceduresFunctions box.
    const Tab tabs[] = {
        {"btnUserAccess", form->tablesPage, tables, "GroupBoxTablesAndViews",
         dotted(tables, &TTable::TABSCHEMA, &TTable::TABNAME),
         dotted(tables, &TTable::TABSCHEMA, &TTable::TABNAME)},
        {"btnTableSpaceAuthorization", form->tableSpaceListView, spaces, "GroupBoxTableSpace",
         plain(spaces, &TTableSpace::TBSPACE), plain(spaces, &TTableSpace::TBSPACE)},
        {"btnProcedureAuthorization", form->proceduresPage, procedures,
         "GroupBoxProceduresFunctions",
         dotted(procedures, &TProcedure::PROCSCHEMA, &TProcedure::PROCNAME),
         dotted(procedures, &TProcedure::PROCSCHEMA, &TProcedure::SPECIFICNAME)},
        {"btnFunctionAuthorization", form->functionsPage, functions, "GroupBoxProceduresFunctions",
         dotted(functions, &TFunction::FUNCSCHEMA, &TFunction::FUNCNAME),
         dotted(functions, &TFunction::FUNCSCHEMA, &TFunction::SPECIFICNAME)},
        {"btnPackageAuthorization", form->packagesPage, packages, "GroupBoxPackages",
         dotted(packages, &TPackage::PKGSCHEMA, &TPackage::PKGNAME),
         dotted(packages, &TPackage::PKGSCHEMA, &TPackage::PKGNAME)},
        {"btnIndexAutorization", form->indexesPage, indexes, "GroupBoxIndexes",
         dotted(indexes, &TIndex::INDSCHEMA, &TIndex::INDNAME),
         dotted(indexes, &TIndex::INDSCHEMA, &TIndex::INDNAME)},
        {"btnModuleAutorization", form->modulesPage, modules, "GroupBoxModules",
         dotted(modules, &TModule::MODULESCHEMA, &TModule::MODULENAME),
         dotted(modules, &TModule::MODULESCHEMA, &TModule::MODULENAME)},
        {"btnSequenceAuthorizations", form->sequencesPage, sequences, "GroupBoxSequences",
         dotted(sequences, &TSequence::SEQSCHEMA, &TSequence::SEQNAME),
         dotted(sequences, &TSequence::SEQSCHEMA, &TSequence::SEQNAME)},
        {"btnSchemaAuthentication", form->schemasPage, schemas, "GroupBoxSchemas",
         plain(schemas, &Tschema::SCHEMANAME), plain(schemas, &Tschema::SCHEMANAME)},
        {"btnWorkLoadAuthorizations", form->workLoadsPage, workloads, "GroupBoxWLMObjects",
         plain(workloads, &TWorkLoad::WORKLOADNAME), plain(workloads, &TWorkLoad::WORKLOADNAME)},
        {"btnRoleAuthorization", form->rolesPage, roles, "GroupBoxRoles",
         plain(roles, &TRole::ROLENAME), plain(roles, &TRole::ROLENAME)},
    };
    // Every grid is loaded before the loop, so the row counts and display lists read below are
    // filled.
    tables->load();
    spaces->load();
    procedures->load();
    functions->load();
    packages->load();
    indexes->load();
    modules->load();
    sequences->load();
    schemas->load();
    workloads->load();
    roles->load();
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        QPushButton* button = tab.page->findChild<QPushButton*>(QLatin1String(tab.button));
        ASSERT_TRUE(button);
        // At least two rows are needed, since row 1 and the chosen row are both marked further
        // down.
        const int count = tab.grid->table()->model()->rowCount();
        ASSERT_GE(count, 2);
        // The last row the button acts on (a sequence of DB2's own takes no grants).
        int row = count - 1;
        // Steps up from the last row until the button enables, stopping at row 1, so the chosen
        // row is never row 0 and a button acting on the first row is caught.
        for (tab.grid->selectRow(row); !button->isEnabled() && row > 1;)
            tab.grid->selectRow(--row);
        ASSERT_TRUE(button->isEnabled());
        bool opened = false;
        // The script answers the next modal dialog: the one-object window, or the table window for
        // tables, must show the row's label. Returning Rejected closes it without any action.
        dialogs.modalScripts.push_back([&](QDialog* d) {
            if (auto* one = dynamic_cast<TfmObjectAuthorization*>(d))
                opened = one->txtObectName->text() == tab.label(row);
            else if (auto* table = dynamic_cast<TfmUserPriviledges1*>(d))
                opened = table->txtTableName->text() == tab.label(row);
            EXPECT_TRUE(opened) << tab.label(row).toStdString();
            return int(QDialog::Rejected);
        });
        button->click();
        EXPECT_TRUE(opened);

        // Row 1 and the chosen row are marked; the window must list exactly those two objects, in
        // that order.
        mark(tab.grid, 1, true);
        mark(tab.grid, row, true);
        whileOpen<Window>([&] { pressForMarked(button); },
                          [&](Window& w) {
                              EXPECT_EQ(names(w), QStringList({tab.object(1), tab.object(row)}));
                              QGroupBox* box = w.findChild<QGroupBox*>(QLatin1String(tab.box));
                              ASSERT_TRUE(box);
                              EXPECT_FALSE(box->isHidden());
                          });
        mark(tab.grid, 1, false);
        mark(tab.grid, row, false);
    }
}

// Nothing marked through the menu's item: the kind's message, and no window.
TEST_F(MultipleObjectAuthorization, NothingMarkedShowsTheKindsMessage) {
    form->tablesPage->grid()->load();
    // Runs the launcher by its name as the menu item does; with nothing marked only the kind's
    // message appears, and no modal dialog is recorded.
    Launchers().Run("DisplayMultipleTableAuthorization");
    EXPECT_EQ(dialogs.messages,
              QStringList({"You should First Mark the Tables to Manage Authorizations for."}));
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

// Users tab: with rows marked, Modify offers the marked rows; the window then acts for the
// grantee selected in the tab, on exactly the marked tables.
TEST_F(MultipleObjectAuthorization, UsersTabModifyActsOnTheMarkedRowsForTheSelectedGrantee) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* grid = page->grid<TUserTableAuthorization>("tabItemUserTables");
    ASSERT_GE(grid->lists().displayCount(), 3);
    QStringList tables;
    // Rows 1 and 2 are marked through the model and their table names kept in display order, which
    // the journal is expected to follow.
    for (int row : {1, 2}) {
        grid->table()->model()->setData(grid->table()->model()->index(row, 0), Qt::Checked,
                                        Qt::CheckStateRole);
        tables << (*grid->lists().display())[size_t(row)]->TABNAME.trimmed();
    }
    auto* modify = page->findChild<QPushButton*>("btnModifyTablePermisions");
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>([&] { pressForMarked(modify); },
                      [&](Window& w) {
                          // Opened from the Users tab, the grantee list is hidden and holds only
                          // the tab's grantee, already current.
                          EXPECT_TRUE(w.RectangleUserListHolder->isHidden());
                          ASSERT_EQ(w.UserListBox->count(), 1);
                          EXPECT_EQ(w.UserListBox->currentRow(), 0);
                          EXPECT_EQ(w.txtUserSelected->text(), "APPUSER");
                          EXPECT_EQ(w.txtObectName->text(),
                                    "2 Tables to Authorize/Deauthorize Actions for");
                          QTest::mouseClick(press(w, "btnIndex4Table"), Qt::LeftButton);
                      });
    const QStringList sent = sample::SampleInstance::instance().journal().filter("Grant Index");
    ASSERT_EQ(sent.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The nth statement names the nth marked table, quoted, and ends with the tab's grantee as
        // a user.
        EXPECT_TRUE(sent[i].contains('"' + tables[i] + '"')) << sent[i].toStdString();
        EXPECT_TRUE(sent[i].endsWith("to user \"APPUSER\"")) << sent[i].toStdString();
    }

    // Routines are granted one by one: only the message.
    subTab("tabItemUserRoutines");
    auto* routines = page->grid<TUserRoutineAuthorization>("tabItemUserRoutines");
    ASSERT_GE(routines->lists().displayCount(), 1);
    routines->table()->model()->setData(routines->table()->model()->index(0, 0), Qt::Checked,
                                        Qt::CheckStateRole);
    // Only the message is expected; no window opens for routines.
    pressForMarked(page->findChild<QPushButton*>("btnModifyRoutinePermisions"));
    EXPECT_EQ(dialogs.messages.value(0),
              "Since Procedures and  Functions use different command to assign authorization, "
              "the multi-assignment is not implemented in this session");
}

// No grantee selected in the Users tab: the many-objects launchers refuse and open nothing.
TEST_F(MultipleObjectAuthorization, NoSelectedGranteeOpensNothing) {
    // A marked row built by hand with the two trailing arguments left empty, which here stands for
    // no grantee selected.
    TUserSchemaAuthorization row;
    row.SCHEMANAME = "HR";
    const DisplayList<TUserSchemaAuthorization> marked{&row};
    ChangeAuthorizationMultipleSchema(form.get(), form->SQLConnection1, marked, {}, {});
    EXPECT_EQ(dialogs.messages, QStringList({"Select the User to Modify  Authorities."}));
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

// After either launcher of Modify the sub-tab is read again with its sort, its marks and the
// chosen record (found by its names, not by its row); with rows marked and none chosen Modify
// still offers the marked rows, and "Selected Record" is disabled.
TEST_F(MultipleObjectAuthorization, UsersTabModifyKeepsTheSortTheMarksAndTheChosenRecord) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* grid = page->grid<TUserTableAuthorization>("tabItemUserTables");
    ASSERT_GE(grid->lists().displayCount(), 4);
    // Renders each displayed row as schema.name, column 3 and a marked flag, so one list
    // comparison checks the order, the marks and the contents together.
    auto shown = [&] {
        QStringList rows;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            rows << grid->cellText(row, 1) + "." + grid->cellText(row, 2) + " " +
                        grid->cellText(row, 3) +
                        (IsMarked(*grid->lists().displayed(row)) ? " marked" : "");
        return rows;
    };
    clickHeader(grid->table(), 2);
    clickHeader(grid->table(), 2); // Table Name, descending
    // Clicks in column 0 mark rows 0 and 2; a click in column 2 of row 3 chooses that row without
    // marking it.
    clickCell(grid->table(), 0, 0);
    clickCell(grid->table(), 2, 0);
    clickCell(grid->table(), 3, 2);
    const QStringList before = shown();
    ASSERT_GE(before.size(), 4);
    const QString chosen = before[3];
    ASSERT_EQ(before.filter(" marked").size(), 2);
    auto* modify = page->findChild<QPushButton*>("btnModifyTablePermisions");

    whileOpen<TfmAuthorizationChange>(
        [&] { triggerItem(modify, "Selected Record"); },
        [&](TfmAuthorizationChange& w) {
            // The single-record window shows a quoted schema.table; its table part, with the
            // quotes removed, must occur in the chosen row's text.
            EXPECT_TRUE(chosen.contains(w.txtTableName->text().section('.', 1).remove('"')))
                << w.txtTableName->text().toStdString();
            QTest::mouseClick(press(w, "btnIndex"), Qt::LeftButton);
        });
    // After the window closes the sub-tab is read again; the same texts and row 3 still selected
    // show the sort, the marks and the choice came through.
    EXPECT_EQ(shown(), before);
    ASSERT_NE(grid->selectedDisplayRow(), nullptr);
    EXPECT_EQ(grid->selectedRow(), 3);

    whileOpen<Window>([&] { triggerItem(modify, "Marked Multiple Records"); },
                      [&](Window& w) {
                          EXPECT_EQ(w.ObjectStringList.size(), 2u);
                          QTest::mouseClick(press(w, "btnAlter4Table"), Qt::LeftButton);
                      });
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(grid->selectedRow(), 3);

    // A ctrl-click clears the choice: Modify still reaches the marked rows.
    const QPoint at = grid->table()->visualRect(grid->table()->model()->index(3, 2)).center();
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(grid->selectedDisplayRow(), nullptr);
    ASSERT_TRUE(modify->isEnabled());
    QAction* selected = popupItem(modify, "Selected Record");
    ASSERT_NE(selected, nullptr);
    // With no chosen record Selected Record is disabled, yet the button stays usable through
    // Marked Multiple Records.
    EXPECT_FALSE(selected->isEnabled());
    QAction* marked = popupItem(modify, "Marked Multiple Records");
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->isEnabled());
    // The action came from popupItem, whose popup is already closed; triggering it still opens the
    // window on the two marked rows.
    whileOpen<Window>([&] { marked->trigger(); },
                      [&](Window& w) { EXPECT_EQ(w.ObjectStringList.size(), 2u); });
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(grid->selectedDisplayRow(), nullptr);
}

// Every button of the table kind once, on two tables: one statement per table with the
// button's word, and the catalog after the grants and after the revokes. Then the grant
// option: the statement carries it and the catalog records the privilege as grantable.
TEST_F(MultipleObjectAuthorization, EveryTableButtonAndTheGrantOption) {
    struct Action {
        const char* button;
        const char* statement; // before " on table"
    };
    const Action grants[] = {
        {"btnControl4Table", "Grant Control"}, {"btnSelec4Table", "Grant Select"},
        {"btnUpdate4Table", "Grant Update"},   {"btnAlter4Table", "Grant Alter"},
        {"btnDelete4Table", "Grant Delete"},   {"btnIndex4Table", "Grant Index"},
        {"btnInsert4Table", "Grant Insert"},   {"btnReference4Table", "Grant References"},
    };
    const Action revokes[] = {
        {"btnRevokeUpdate4Table", "Revoke Update"},
        {"btnRevokeControl4Table", "Revoke Control"},
        {"btnRevokeSelect4Table", "Revoke Select"},
        {"btnRevokeAlter4Table", "Revoke Alter"},
        {"btnRevokeDeletet4Table", "Revoke Delete"},
        {"btnRevokeIndexTable", "Revoke Index"},
        {"btnRevokeReferences4Table", "Revoke References"},
        {"btnRevokeInsert4able", "Revoke Insert"},
    };
    const QStringList tables{"\"APP\".\"ORDERS\"", "\"HR\".\"DEPARTMENT\""};
    // The eight authority columns are joined into one string, so one flag call checks them all:
    // YYYYYYYY after every grant, - after the revokes.
    const QString flags = "SELECT CONTROLAUTH || SELECTAUTH || UPDATEAUTH || ALTERAUTH || "
                          "DELETEAUTH || INDEXAUTH || INSERTAUTH || REFAUTH FROM SYSCAT.TABAUTH "
                          "WHERE GRANTEE = 'joe' AND TABNAME = '%1'";
    // Opens the window on APP.ORDERS and HR.DEPARTMENT, picks joe, presses one button and compares
    // the journal's on-table statements with the expected list in table order.
    auto run = [&](const Action& a, const QString& ending) {
        SCOPED_TRACE(a.button);
        sample::SampleInstance::instance().clearJournal();
        whileOpen<Window>(
            [&] {
                ShowMultipleObjectAuthorization(
                    form.get(), form->SQLConnection1, "Table", "",
                    {{.schema = "APP", .name = "ORDERS"}, {.schema = "HR", .name = "DEPARTMENT"}},
                    "2 Tables", "nothing marked");
            },
            [&](Window& w) {
                pickIn(w.UserListBox, "joe", "U");
                // An ending containing OPTION ticks the grant-option box before the button is
                // pressed.
                if (ending.contains("OPTION"))
                    QTest::mouseClick(w.findChild<QCheckBox*>("CheckBoxGrantOptionForTable"),
                                      Qt::LeftButton);
                QTest::mouseClick(press(w, a.button), Qt::LeftButton);
            });
        QStringList expected;
        for (const QString& table : tables)
            expected << QLatin1String(a.statement) + " on table " + table +
                            (QLatin1String(a.statement).startsWith(QLatin1String("Grant"))
                                 ? " to"
                                 : " from") +
                            " user \"joe\"" + ending;
        EXPECT_EQ(sample::SampleInstance::instance().journal().filter(" on table "), expected);
    };
    for (const Action& a : grants)
        run(a, QString());
    for (const char* table : {"ORDERS", "DEPARTMENT"})
        EXPECT_EQ(flag(QString(flags).arg(QLatin1String(table))), "YYYYYYYY") << table;
    for (const Action& a : revokes)
        run(a, QString());
    for (const char* table : {"ORDERS", "DEPARTMENT"})
        EXPECT_EQ(flag(QString(flags).arg(QLatin1String(table))), "-") << table;
    // grants[1] is Select; with the option ticked its catalog column reads G instead of Y.
    run(grants[1], " WITH GRANT OPTION");
    for (const char* table : {"ORDERS", "DEPARTMENT"})
        EXPECT_EQ(flag(QStringLiteral("SELECT SELECTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = "
                                      "'joe' AND TABNAME = '%1'")
                           .arg(QLatin1String(table))),
                  "G")
            << table;
}

// Roles: the admin option goes with the grant and is recorded; for PUBLIC it is refused and
// nothing is sent, never granted without it.
TEST_F(MultipleObjectAuthorization, TheAdminOptionIsGrantedOrRefusedForPublic) {
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>(
        [&] {
            ShowMultipleObjectAuthorization(form.get(), form->SQLConnection1, "Role", "",
                                            {{.name = "R_REPORTING"}, {.name = "R_AUDIT"}},
                                            "2 Roles", "nothing marked");
        },
        [&](Window& w) {
            pickIn(w.UserListBox, "PUBLIC", "G");
            // The admin option is ticked before PUBLIC is granted, so the press is refused with
            // kNoAdminOptionForPublic and no result line is written.
            QTest::mouseClick(w.findChild<QCheckBox*>("chkBoxRoleAdminOption"), Qt::LeftButton);
            ASSERT_TRUE(w.findChild<QCheckBox*>("chkBoxRoleAdminOption")->isChecked());
            QTest::mouseClick(press(w, "btGrantRoleOnRole"), Qt::LeftButton);
            EXPECT_EQ(dialogs.errors, QStringList({kNoAdminOptionForPublic}));
            EXPECT_TRUE(w.MemoResult->toPlainText().isEmpty());
            // The tick stays on when MONITOR is picked, so both role grants carry WITH ADMIN
            // OPTION.
            pickIn(w.UserListBox, "MONITOR", "U");
            QTest::mouseClick(press(w, "btGrantRoleOnRole"), Qt::LeftButton);
        });
    EXPECT_TRUE(journalWith("PUBLIC").isEmpty());
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("Grant role"),
              QStringList({"Grant role  \"R_REPORTING\" to user \"MONITOR\" WITH ADMIN OPTION",
                           "Grant role  \"R_AUDIT\" to user \"MONITOR\" WITH ADMIN OPTION"}));
    // Two ADMIN = 'Y' rows for MONITOR, one per role granted.
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'MONITOR' AND ADMIN = "
                   "'Y'"),
              "2");
}

// The Users tab's marked-rows launcher for the group REPORTS (a user of that name exists):
// the window offers the group alone and grants to it; two marked tables of one name in two
// schemas stay two objects.
TEST_F(MultipleObjectAuthorization, UsersTabMarkedRowsOfAGroupAndTablesOfOneName) {
    // Writes straight into the sample's SQLite table, whose name is the quoted SYSCAT.TABAUTH, so
    // the group REPORTS also holds APP.DEPARTMENT beside HR.DEPARTMENT.
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                           "INSERT INTO \"SYSCAT.TABAUTH\" (GRANTOR, GRANTORTYPE, GRANTEE, "
                           "GRANTEETYPE, TABSCHEMA, TABNAME, SELECTAUTH) VALUES ('DB2INST1', "
                           "'U', 'REPORTS', 'G', 'APP', 'DEPARTMENT', 'Y')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_NO_FATAL_FAILURE(markReportsDepartments());
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>(
        [&] { pressForMarked(page->findChild<QPushButton*>("btnModifyTablePermisions")); },
        [&](Window& w) {
            ASSERT_EQ(w.UserListBox->count(), 1);
            // The item's UserRole data holds the type letter; G shows the group was passed on, not
            // the user REPORTS.
            EXPECT_EQ(w.UserListBox->item(0)->data(Qt::UserRole).toString(), "G");
            QStringList objects = names(w);
            objects.sort();
            EXPECT_EQ(objects, QStringList({"APP.DEPARTMENT", "HR.DEPARTMENT"}));
            QTest::mouseClick(press(w, "btnAlter4Table"), Qt::LeftButton);
        });
    const QStringList sent = sample::SampleInstance::instance().journal().filter("Grant Alter");
    ASSERT_EQ(sent.size(), 2);
    for (const QString& statement : sent)
        EXPECT_TRUE(statement.endsWith("to group \"REPORTS\"")) << statement.toStdString();
    EXPECT_EQ(flag("SELECT ALTERAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                   "GRANTEETYPE = 'G' AND TABSCHEMA = 'HR' AND TABNAME = 'DEPARTMENT'"),
              "Y");
    // No DEPARTMENT row exists for the user REPORTS, so nothing was granted to the user of the
    // same name.
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                   "GRANTEETYPE = 'U' AND TABNAME = 'DEPARTMENT'"),
              "0");
}

// Marked tables whose schemas differ by a leading blank stay two objects, each granted as
// stored.
TEST_F(MultipleObjectAuthorization, UsersTabMarkedRowsKeepALeadingBlank) {
    const char* department = "TABSCHEMA = 'HR' AND TABNAME = 'DEPARTMENT'";
    // Copies the HR.DEPARTMENT rows of SYSCAT.TABLES and of REPORTS' grant with TABSCHEMA set to "
    // HR", so both schemas hold the table.
    CopyCatalogRows("SYSCAT.TABLES", department, "TABSCHEMA = ?", {" HR"});
    CopyCatalogRows("SYSCAT.TABAUTH",
                    "TABSCHEMA = 'HR' AND TABNAME = 'DEPARTMENT' AND GRANTEE = 'REPORTS'",
                    "TABSCHEMA = ?", {" HR"});
    ASSERT_NO_FATAL_FAILURE(markReportsDepartments());
    sample::SampleInstance::instance().clearJournal();
    whileOpen<Window>(
        [&] { pressForMarked(page->findChild<QPushButton*>("btnModifyTablePermisions")); },
        [&](Window& w) { QTest::mouseClick(press(w, "btnAlter4Table"), Qt::LeftButton); });
    QStringList sent = sample::SampleInstance::instance().journal().filter("Grant Alter");
    // After sorting the blank schema comes first, since a blank sorts before H.
    sent.sort();
    ASSERT_EQ(sent.size(), 2) << sent.join('\n').toStdString();
    EXPECT_TRUE(sent[0].contains("table \" HR\".\"DEPARTMENT\"")) << sent[0].toStdString();
    EXPECT_TRUE(sent[1].contains("table \"HR\".\"DEPARTMENT\"")) << sent[1].toStdString();
}

// An object tab's Authorization grants on the object as stored: a schema with a leading
// blank is not its neighbour without one.
TEST_F(MultipleObjectAuthorization, AnObjectTabGrantsOnTheNameAsStored) {
    // Copies APP.ORDER_SEQ to a schema " APP" with a leading blank, beside the original.
    CopyCatalogRows("SYSCAT.SEQUENCES", "SEQSCHEMA = 'APP' AND SEQNAME = 'ORDER_SEQ'",
                    "SEQSCHEMA = ?", {" APP"});
    auto* sequences = form->sequencesPage->grid();
    sequences->load();
    int row = -1;
    // The copy is found by its schema as stored, blank included; the last match is kept.
    for (int r = 0; r < sequences->lists().displayCount(); ++r)
        if ((*sequences->lists().display())[size_t(r)]->SEQSCHEMA == QLatin1String(" APP"))
            row = r;
    ASSERT_GE(row, 0);
    sequences->selectRow(row);
    sample::SampleInstance::instance().clearJournal();
    UsersTab::whileOpen<GranteeGrantsWindow>(
        [&] { form->sequencesPage->btnSequenceAuthorizations->click(); },
        [&](GranteeGrantsWindow& w) {
            UsersTab::pickIn(w.UserListBox, "joe", "U");
            QTest::mouseClick(w.findChild<QPushButton*>("btnSequenceUsage"), Qt::LeftButton);
        });
    // A single statement, on " APP" with the blank kept and not on the sequence in APP.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("GRANT USAGE"),
              QStringList({"GRANT USAGE ON SEQUENCE \" APP\".\"ORDER_SEQ\" TO USER \"joe\""}));
}

// On a Users sub-tab the chosen privilege hidden by a search typed key by key stays chosen
// through "Marked Multiple Records", which reads the grid again: erasing the search key by key
// selects it at each step that shows it, none before, and Properties opens its table.
TEST_F(MultipleObjectAuthorization, UsersTabChosenRowHiddenByTheSearchComesBackAfterAChange) {
    pick("APPUSER", "U");
    subTab("tabItemUserTables");
    auto* grid = page->grid<TUserTableAuthorization>("tabItemUserTables");
    const int chosen = rowOf(grid, &TUserTableAuthorization::TABNAME, "V_ITEMS");
    // Column 2 chooses V_ITEMS without marking it; column 0 marks CUSTOMERS alone.
    ASSERT_GT(chosen, 0);
    clickCell(grid->table(), chosen, 2);
    clickCell(grid->table(), rowOf(grid, &TUserTableAuthorization::TABNAME, "CUSTOMERS"), 0);
    ASSERT_EQ(grid->markedRows().size(), 1u);
    auto* search = page->findChild<QLineEdit*>("clrEdtUserTableAuthTabSchema");
    auto* properties = page->findChild<QPushButton*>("btnUserTableProperties");
    // After each change of the search the selected row must be V_ITEMS exactly when V_ITEMS is
    // displayed, and Properties enabled just then.
    auto expectChoiceFollowsTheSearch = [&] {
        SCOPED_TRACE(search->text().toStdString());
        const bool shown = rowOf(grid, &TUserTableAuthorization::TABNAME, "V_ITEMS") >= 0;
        const TUserTableAuthorization* selected = grid->selectedDisplayRow();
        EXPECT_EQ(selected ? selected->TABNAME : QStringLiteral("<none>"),
                  shown ? QStringLiteral("V_ITEMS") : QStringLiteral("<none>"));
        EXPECT_EQ(properties->isEnabled(), shown);
    };
    // Typing cust leaves one displayed row, so V_ITEMS is hidden from here on.
    QTest::keyClicks(search, "cust");
    ASSERT_EQ(grid->lists().displayCount(), 1);

    auto* modify = page->findChild<QPushButton*>("btnModifyTablePermisions");
    // The window lists only the marked row, APP.CUSTOMERS, even though the grid is read again
    // after the change.
    whileOpen<Window>([&] { triggerItem(modify, "Marked Multiple Records"); },
                      [&](Window& w) { EXPECT_EQ(names(w), QStringList{"APP.CUSTOMERS"}); });
    expectChoiceFollowsTheSearch();
    // Each backspace widens the filter one key at a time; the choice must come back at the first
    // step that shows V_ITEMS again.
    while (!search->text().isEmpty()) {
        QTest::keyClick(search, Qt::Key_Backspace);
        expectChoiceFollowsTheSearch();
    }
    QString title;
    // The script reads the Properties window's txtTableSpaceName label and closes the window with
    // Rejected.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        const auto* label = window->findChild<QLabel*>("txtTableSpaceName");
        EXPECT_NE(label, nullptr);
        title = label ? label->text() : QString();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(properties, Qt::LeftButton);
    // Properties opens on the chosen row, the view V_ITEMS of schema DDL.
    EXPECT_EQ(title, "Table: DDL.V_ITEMS (VIEW)");
}
