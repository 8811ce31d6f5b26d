#include "platform/db/Dataset.h"
#include "security/TfmAuthorizationChange.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmUserPriviledges1.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/CloseAtTheAnswer.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/OnScreen.h"
#include "tests/support/WindowSystemInput.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <sqlite3.h>
#include <string>

// The all-grantees windows of one object and of one table, as a DBA uses them: a grantee
// picked in the list, real presses on the buttons, the catalog read after each.
class GranteeGrantsWindows : public UsersTab {
protected:
    void whileOpen(const std::function<void()>& open,
                   const std::function<void(GranteeGrantsWindow&)>& script) {
        UsersTab::whileOpen<GranteeGrantsWindow>(open, script);
    }
    static void pickIn(GranteeGrantsWindow& w, const QString& id, const QString& type) {
        UsersTab::pickIn(w.UserListBox, id, type);
    }
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

TEST_F(GranteeGrantsWindows, EachKindGrantsAndRevokesForThePickedGrantee) {
    struct Case {
        const char* objectType;
        GrantObject object;
        const char* id;
        const char* type;
        const char* button;
        const char* check;
        const char* granted;
        const char* statement; // the grant as sent
    };
    const Case cases[] = {
        {"Tablespace",
         {.name = "TS_INDEX"},
         "REPORTS",
         "G",
         "btnUse",
         "SELECT USEAUTH FROM SYSCAT.TBSPACEAUTH WHERE GRANTEE = 'REPORTS' AND TBSPACE = "
         "'TS_INDEX'",
         "Y",
         "GRANT USE OF TABLESPACE \"TS_INDEX\" TO GROUP \"REPORTS\""},
        {"Function",
         {.schema = "APP", .name = "ORDER_TOTAL_CUST", .routineType = "F"},
         "joe",
         "U",
         "btnExecute",
         "SELECT EXECUTEAUTH FROM SYSCAT.ROUTINEAUTH WHERE GRANTEE = 'joe' AND SPECIFICNAME = "
         "'ORDER_TOTAL_CUST'",
         "Y",
         "GRANT EXECUTE ON SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" TO USER \"joe\""},
        {"Package",
         {.schema = "APP", .name = "P_BATCH"},
         "REPORTS",
         "G",
         "btnControlpackage",
         "SELECT CONTROLAUTH FROM SYSCAT.PACKAGEAUTH WHERE GRANTEE = 'REPORTS' AND PKGNAME = "
         "'P_BATCH'",
         "Y",
         "GRANT CONTROL ON PACKAGE \"APP\".\"P_BATCH\" TO GROUP \"REPORTS\""},
        {"Index",
         {.schema = "APP", .name = "IX_CUST_NAME"},
         "joe",
         "U",
         "btnIndexControl",
         "SELECT CONTROLAUTH FROM SYSCAT.INDEXAUTH WHERE GRANTEE = 'joe'",
         "Y",
         "GRANT CONTROL ON INDEX \"APP\".\"IX_CUST_NAME\" TO USER \"joe\""},
        {"Module",
         {.schema = "APP", .name = "ORDER_UTIL"},
         "joe",
         "U",
         "btnModuleExecute",
         "SELECT EXECUTEAUTH FROM SYSCAT.MODULEAUTH WHERE GRANTEE = 'joe'",
         "Y",
         "GRANT EXECUTE ON MODULE \"APP\".\"ORDER_UTIL\" TO USER \"joe\""},
        {"WorkLoad",
         {.name = "WL_BATCH"},
         "joe",
         "U",
         "btnWorkLoadUsage",
         "SELECT USAGEAUTH FROM SYSCAT.WORKLOADAUTH WHERE GRANTEE = 'joe'",
         "Y",
         "GRANT USAGE ON WORKLOAD \"WL_BATCH\" TO USER \"joe\""},
        {"Role",
         {.name = "R_REPORTING"},
         "joe",
         "U",
         "btnRoleRole",
         "SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'joe' AND ROLENAME = 'R_REPORTING'",
         "N",
         "GRANT ROLE \"R_REPORTING\" TO USER \"joe\""},
        {"Sequence",
         {.schema = "APP", .name = "ORDER_SEQ"},
         "joe",
         "U",
         "btnSequenceUsage",
         "SELECT USAGEAUTH FROM SYSCAT.SEQUENCEAUTH WHERE GRANTEE = 'joe'",
         "Y",
         "GRANT USAGE ON SEQUENCE \"APP\".\"ORDER_SEQ\" TO USER \"joe\""},
        {"Schema",
         {.name = "SALES"},
         "joe",
         "U",
         "btnSequenceCreateIn",
         "SELECT CREATEINAUTH FROM SYSCAT.SCHEMAAUTH WHERE GRANTEE = 'joe' AND SCHEMANAME = "
         "'SALES'",
         "Y",
         "GRANT CREATEIN ON SCHEMA \"SALES\" TO USER \"joe\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectType);
        sample::SampleInstance::instance().clearJournal();
        whileOpen(
            [&] {
                ShowObjectAuthorization(form.get(), form->SQLConnection1,
                                        QLatin1String(c.objectType), c.object,
                                        "Object:", c.object.name);
            },
            [&](GranteeGrantsWindow& w) {
                EXPECT_FALSE(w.group->isEnabled());
                pickIn(w, QLatin1String(c.id), QLatin1String(c.type));
                EXPECT_TRUE(w.group->isEnabled());
                QPushButton* b = button(w, c.button);
                ASSERT_NE(b, nullptr);
                ASSERT_TRUE(b->text().startsWith("Grant ")) << b->text().toStdString();
                QTest::mouseClick(b, Qt::LeftButton);
                EXPECT_EQ(journalWith(QLatin1String(c.statement)).size(), 1)
                    << sample::SampleInstance::instance().journal().join("\n").toStdString();
                EXPECT_EQ(flag(QLatin1String(c.check)), c.granted);
                EXPECT_TRUE(b->text().startsWith("Revoke ")) << b->text().toStdString();
                QTest::mouseClick(b, Qt::LeftButton);
                EXPECT_EQ(flag(QLatin1String(c.check)), "-");
                EXPECT_TRUE(b->text().startsWith("Grant ")) << b->text().toStdString();
                EXPECT_FALSE(w.Memo1->isVisible()) << w.Memo1->toPlainText().toStdString();
            });
    }
}

// The window as the program opens it, a grantee not the first picked, closed at each turn of
// a GRANT or REVOKE: the statement is sent whole, and the window closes once the handler has
// returned, by its own Close as by the title bar's.
TEST_F(GranteeGrantsWindows, ClosingTheWindowDuringARunClosesItAfterTheRun) {
    const QString insertFlag = "SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                               "GRANTEETYPE = 'G' AND TABNAME = 'ORDERS' AND INSERTAUTH = 'Y'";
    for (const desktop::CloseWay& close : desktop::closeWays("btnCancel")) {
        int closedAt = 0;
        for (int step = 1; step < 20; ++step) {
            SCOPED_TRACE(std::string(close.name) + " at step " + std::to_string(step));
            sample::SampleInstance::instance().clearJournal();
            QString statement;
            runs::CloseDuringRun closing;
            bool closedAfter = false;
            modal::ActInNextModalLoop(dialogs, [&](QDialog* shown) {
                auto& w = *static_cast<GranteeGrantsWindow*>(shown);
                pickIn(w, "REPORTS", "G");
                ASSERT_GT(w.UserListBox->currentRow(), 0);
                QPushButton* insert = button(w, "btnInsert");
                ASSERT_NE(insert, nullptr);
                statement = insert->text().startsWith("Grant ")
                                ? "Grant Insert on table \"APP\".\"ORDERS\" to group \"REPORTS\""
                                : "Revoke Insert on table \"APP\".\"ORDERS\" from group "
                                  "\"REPORTS\"";
                closing = runs::clickWithCloseAtStep(&w, insert, step, close);
                closedAfter = !w.isVisible();
            });
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "ORDERS", "APP.ORDERS");
            ASSERT_FALSE(statement.isEmpty());
            EXPECT_EQ(sample::SampleInstance::instance().journal().filter("Insert on table"),
                      QStringList{statement});
            EXPECT_EQ(flag(insertFlag), statement.startsWith("Grant") ? "1" : "0");
            if (!closing.posted)
                break;
            closedAt = step;
            EXPECT_TRUE(closing.hidden && closing.endedBefore);
            EXPECT_TRUE(closedAfter);
        }
        EXPECT_GE(closedAt, 1) << close.name;
    }
}

// A user and a group of one name: each shows and gets exactly its own privilege.
TEST_F(GranteeGrantsWindows, AUserAndAGroupOfOneNameStayApart) {
    whileOpen(
        [&] {
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "ORDERS", "APP.ORDERS");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w, "REPORTS", "U");
            EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
            pickIn(w, "REPORTS", "G");
            EXPECT_EQ(button(w, "btnSelect")->text(), "Grant Select");
            QTest::mouseClick(button(w, "btnSelect"), Qt::LeftButton);
            EXPECT_EQ(
                journalWith("Grant Select on table \"APP\".\"ORDERS\" to group \"REPORTS\"").size(),
                1);
            EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
            EXPECT_EQ(button(w, "btnInsert")->text(), "Grant Insert");
        });
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE TABNAME = 'ORDERS' AND GRANTEE = "
                   "'REPORTS' AND SELECTAUTH = 'Y'"),
              "2");
    EXPECT_EQ(flag("SELECT INSERTAUTH FROM SYSCAT.TABAUTH WHERE TABNAME = 'ORDERS' AND GRANTEE = "
                   "'REPORTS' AND GRANTEETYPE = 'U'"),
              "N");
}

// A statement the database refuses shows its error; the buttons and the grid stay as the
// catalog is.
TEST_F(GranteeGrantsWindows, ARefusedStatementLeavesTheButtonsAsTheCatalogIs) {
    whileOpen(
        [&] {
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "CUSTOMERS",
                                "APP.CUSTOMERS");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w, "joe", "U");
            const int rows = w.grants()->lists().displayCount();
            loginWithoutAuthority();
            QPushButton* insert = button(w, "btnInsert");
            QTest::mouseClick(insert, Qt::LeftButton);
            EXPECT_TRUE(w.Memo1->isVisible());
            EXPECT_TRUE(w.Memo1->toPlainText().startsWith("SQL0551N"))
                << w.Memo1->toPlainText().toStdString();
            EXPECT_EQ(insert->text(), "Grant Insert");
            EXPECT_EQ(w.grants()->lists().displayCount(), rows);
            // The holder of the grant option may pass SELECT on; the memo goes.
            QTest::mouseClick(button(w, "btnSelect"), Qt::LeftButton);
            EXPECT_FALSE(w.Memo1->isVisible());
            EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
        });
    login("db2inst1");
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = "
                   "'CUSTOMERS' AND INSERTAUTH = 'Y'"),
              "0");
}

// Typing narrows the list and the grid to the matching grantees; the pick is dropped.
TEST_F(GranteeGrantsWindows, ASearchShowsTheGrantsOfTheListedGranteesOnly) {
    whileOpen(
        [&] {
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Package",
                                    {.schema = "APP", .name = "P_ORDERS"},
                                    "Package:", "APP.P_ORDERS");
        },
        [&](GranteeGrantsWindow& w) {
            EXPECT_EQ(w.grants()->lists().displayCount(), 2);
            pickIn(w, "APPUSER", "U");
            EXPECT_EQ(button(w, "btnExecutePackage")->text(), "Revoke Execute");
            EXPECT_EQ(button(w, "btnBindPackage")->text(), "Grant Bind");
            QTest::mouseClick(w.searchEdit, Qt::LeftButton);
            QTest::keyClicks(w.searchEdit, "rep");
            EXPECT_EQ(w.UserListBox->count(), 3); // R_REPORTING and REPORTS twice
            EXPECT_EQ(w.grants()->lists().displayCount(), 1);
            EXPECT_EQ(w.grants()->cellText(0, 0), "REPORTS");
            EXPECT_FALSE(w.group->isEnabled());
            // Nothing picked: a press reaches no grantee.
            EXPECT_EQ(w.UserListBox->currentRow(), -1);
        });
}

// An overloaded procedure: the grant reaches the one overload the window shows, by its
// specific name, and not the other of the same name.
TEST_F(GranteeGrantsWindows, AnOverloadedProcedureIsGrantedBySpecificName) {
    const QByteArray overload =
        "INSERT INTO \"SYSCAT.ROUTINES\" SELECT * FROM \"SYSCAT.ROUTINES\" WHERE ROUTINENAME = "
        "'CLOSE_ORDER'; UPDATE \"SYSCAT.ROUTINES\" SET SPECIFICNAME = 'CLOSE_ORDER_CUST' WHERE "
        "rowid = (SELECT MAX(rowid) FROM \"SYSCAT.ROUTINES\" WHERE ROUTINENAME = 'CLOSE_ORDER')";
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(), overload.constData(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    whileOpen(
        [&] {
            ShowObjectAuthorization(
                form.get(), form->SQLConnection1, "Procedure",
                {.schema = "APP", .name = "CLOSE_ORDER_CUST", .routineType = "P"},
                "Store Procedure:", "APP.CLOSE_ORDER");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w, "joe", "U");
            QTest::mouseClick(button(w, "btnExecute"), Qt::LeftButton);
            EXPECT_FALSE(w.Memo1->isVisible()) << w.Memo1->toPlainText().toStdString();
            EXPECT_EQ(button(w, "btnExecute")->text(), "Revoke Execute");
        });
    EXPECT_EQ(flag("SELECT SPECIFICNAME FROM SYSCAT.ROUTINEAUTH WHERE GRANTEE = 'joe'"),
              "CLOSE_ORDER_CUST");
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROUTINEAUTH WHERE GRANTEE = 'joe'"), "1");
}

// Every button shows its whole caption, "Grant ..." and "Revoke ..." alike: APPUSER holds
// REFERENCES on APP.CUSTOMERS, so its button reads "Revoke References". The window lies
// inside the screen.
TEST_F(GranteeGrantsWindows, EveryButtonShowsEitherCaptionWhole) {
    const auto captionsFit = [](GranteeGrantsWindow& w) {
        ExpectOnScreen(&w);
        for (QPushButton* b : w.group->findChildren<QPushButton*>()) {
            const QString shown = b->text();
            const QString word = shown.mid(shown.indexOf(QLatin1Char(' ')) + 1);
            for (const QString& caption : {"Grant " + word, "Revoke " + word}) {
                b->setText(caption);
                EXPECT_LE(b->sizeHint().width(), b->width()) << caption.toStdString();
            }
            b->setText(shown);
        }
    };
    whileOpen(
        [&] {
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "CUSTOMERS",
                                "APP.CUSTOMERS");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w, "APPUSER", "U");
            QPushButton* references = button(w, "btnReference");
            ASSERT_EQ(references->text(), "Revoke References");
            EXPECT_LE(references->sizeHint().width(), references->width());
            captionsFit(w);
        });
    for (const char* kind : {"Tablespace", "Procedure", "Package", "Index", "Module", "WorkLoad",
                             "Role", "Sequence", "Schema"}) {
        SCOPED_TRACE(kind);
        whileOpen(
            [&] {
                ShowObjectAuthorization(form.get(), form->SQLConnection1, QLatin1String(kind),
                                        {.schema = "APP", .name = "X", .routineType = "P"},
                                        "Object:", "APP.X");
            },
            captionsFit);
    }
}

// The option boxes: a schema privilege with the grant option, a role with the admin option,
// each recorded so in the catalog; the admin option for PUBLIC is refused and nothing is sent.
TEST_F(GranteeGrantsWindows, TheOptionBoxesGrantWithTheirOption) {
    sample::SampleInstance::instance().clearJournal();
    whileOpen(
        [&] {
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Schema", {.name = "SALES"},
                                    "Object:", "SALES");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w, "joe", "U");
            ASSERT_NE(w.optionBox, nullptr);
            QTest::mouseClick(w.optionBox, Qt::LeftButton);
            QTest::mouseClick(button(w, "btnSequenceCreateIn"), Qt::LeftButton);
        });
    EXPECT_EQ(
        journalWith("GRANT CREATEIN ON SCHEMA \"SALES\" TO USER \"joe\" WITH GRANT OPTION").size(),
        1);
    EXPECT_EQ(flag("SELECT CREATEINAUTH FROM SYSCAT.SCHEMAAUTH WHERE GRANTEE = 'joe' AND "
                   "SCHEMANAME = 'SALES'"),
              "G");

    whileOpen(
        [&] {
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Role",
                                    {.name = "R_REPORTING"}, "Object:", "R_REPORTING");
        },
        [&](GranteeGrantsWindow& w) {
            ASSERT_NE(w.optionBox, nullptr);
            pickIn(w, "PUBLIC", "G");
            // On the box itself: a wide check box answers on its box and text only.
            QTest::mouseClick(w.optionBox, Qt::LeftButton, {},
                              QPoint(8, w.optionBox->height() / 2));
            ASSERT_TRUE(w.optionBox->isChecked());
            QTest::mouseClick(button(w, "btnRoleRole"), Qt::LeftButton);
            EXPECT_EQ(dialogs.errors, QStringList({kNoAdminOptionForPublic}));
            EXPECT_EQ(button(w, "btnRoleRole")->text(), "Grant Role");
            pickIn(w, "joe", "U");
            QTest::mouseClick(button(w, "btnRoleRole"), Qt::LeftButton);
            EXPECT_EQ(button(w, "btnRoleRole")->text(), "Revoke Role");
        });
    EXPECT_TRUE(journalWith("TO PUBLIC").isEmpty());
    EXPECT_EQ(journalWith("GRANT ROLE \"R_REPORTING\" TO USER \"joe\" WITH ADMIN OPTION").size(),
              1);
    EXPECT_EQ(flag("SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'joe' AND ROLENAME = "
                   "'R_REPORTING'"),
              "Y");
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'PUBLIC'"), "0");
}
