#include "model/AuthorizationRows.h"
#include "platform/db/Dataset.h"
#include "security/AuthorizationLaunchers.h"
#include "security/GranteeRows.h"
#include "security/TfmAuthorizationChange.h"
#include "shell/grid/Grid.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/CatalogRows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sqlite3.h>

// The one-grantee window opened by a Users-tab Modify button, used as a DBA does: real
// presses on its buttons, the catalog read after each.
class AuthorizationChange : public UsersTab {
protected:
    // Presses Modify; the window's script runs while it is open.
    void modify(const char* button, const std::function<void(TfmAuthorizationChange&)>& script) {
        QPushButton* modifyButton = child<QPushButton>(button);
        ASSERT_TRUE(modifyButton->isEnabled()) << button;
        whileOpen<TfmAuthorizationChange>([&] { QTest::mouseClick(modifyButton, Qt::LeftButton); },
                                          script);
    }
    static QPushButton* button(TfmAuthorizationChange& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

// Each kind: the first press grants or revokes as the caption says, the second undoes it;
// the caption follows the catalog after each.
TEST_F(AuthorizationChange, EachKindGrantsAndRevokesByItsButtons) {
    using Select = std::function<void()>;
    struct KindCase {
        const char* id;
        const char* type;
        Select select;
        const char* modifyButton;
        const char* button;
        const char* firstCaption;
        const char* secondCaption;
        const char* check;
        const char* afterFirst;
        const char* afterSecond;
        const char* statement; // what the first press sends
    };
    const KindCase cases[] = {
        {"joe", "U",
         [&] {
             selectRow<TUserTableAuthorization>(
                 "tabItemUserTables", [](const auto& r) { return r.TABNAME == "EMPLOYEE"; });
         },
         "btnModifyTablePermisions", "btnInsert", "Grant Insert", "Revoke Insert",
         "SELECT INSERTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = 'EMPLOYEE'",
         "Y", "N", "Grant Insert on table \"HR\".\"EMPLOYEE\" to user \"joe\""},
        {"APPUSER", "U",
         [&] {
             selectRow<TUserTableSpaceAuthorization>("tabItemUserTableSpaces", [](const auto& r) {
                 return r.TABLESPACE == "TS_INDEX";
             });
         },
         "btnModifyTableSpacePermisions", "btnGranTableSpacetUse", "Revoke Use", "Grant Use",
         "SELECT USEAUTH FROM SYSCAT.TBSPACEAUTH WHERE GRANTEE = 'APPUSER' AND TBSPACE = "
         "'TS_INDEX'",
         "-", "Y", "Revoke Use of tablespace \"TS_INDEX\" from user \"APPUSER\""},
        {"APPUSER", "U",
         [&] {
             selectRow<TUserRoutineAuthorization>("tabItemUserRoutines", [](const auto& r) {
                 return r.SPECIFICNAME == "ORDER_TOTAL_CUST";
             });
         },
         "btnModifyRoutinePermisions", "btnGrantExecuteOnRoutine", "Revoke Execute",
         "Grant Execute",
         "SELECT EXECUTEAUTH FROM SYSCAT.ROUTINEAUTH WHERE GRANTEE = 'APPUSER' AND SPECIFICNAME = "
         "'ORDER_TOTAL_CUST'",
         "-", "Y",
         "Revoke Execute on SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" from user \"APPUSER\" "
         "RESTRICT"},
        {"joe", "U",
         [&] {
             selectRow<TUserSchemaAuthorization>(
                 "TabItemUsersSchemaAuthorities",
                 [](const auto& r) { return r.SCHEMANAME == "dev"; });
         },
         "btnModifySchemaPermisions", "btnAlterIN", "Grant Alter IN", "Revoke Alter IN",
         "SELECT ALTERINAUTH FROM SYSCAT.SCHEMAAUTH WHERE GRANTEE = 'joe' AND SCHEMANAME = 'dev'",
         "Y", "N", "Grant alterin  on schema \"dev\" to user \"joe\""},
        {"APPUSER", "U",
         [&] {
             selectRow<TSequenceAuthorization>("TabItemSequenceAuthorities", [](const auto& r) {
                 return r.SEQNAME == "ORDER_SEQ";
             });
         },
         "btnModifySequencePermisions", "btnSequenceAletrAuth", "Grant Alter", "Revoke Alter",
         "SELECT ALTERAUTH FROM SYSCAT.SEQUENCEAUTH WHERE GRANTEE = 'APPUSER' AND SEQNAME = "
         "'ORDER_SEQ'",
         "Y", "N", "Grant alter  on sequence \"APP\".\"ORDER_SEQ\" to user \"APPUSER\""},
        {"APPUSER", "U",
         [&] {
             selectRow<TIndexAuthorization>("TabItemUserIndexAuthorities", [](const auto& r) {
                 return r.INDNAME == "IX_ORDERS_CUST";
             });
         },
         "btnModifyIndexPermisions", "BtnGrantIndexControl", "Revoke Control", "Grant Control",
         "SELECT CONTROLAUTH FROM SYSCAT.INDEXAUTH WHERE GRANTEE = 'APPUSER' AND INDNAME = "
         "'IX_ORDERS_CUST'",
         "-", "Y", "Revoke Control  on index \"APP\".\"IX_ORDERS_CUST\" from user \"APPUSER\""},
        {"APPUSER", "U",
         [&] {
             selectRow<TModuleAuthorization>("TabItemUserModuleAuthorities", [](const auto& r) {
                 return r.MODULENAME.trimmed() == "ORDER_UTIL";
             });
         },
         "btnModifyModulePermisions", "btnModuleExecute", "Revoke Execute", "Grant Execute",
         "SELECT EXECUTEAUTH FROM SYSCAT.MODULEAUTH WHERE GRANTEE = 'APPUSER' AND MODULENAME = "
         "'ORDER_UTIL'",
         "-", "Y", "Revoke Execute  on module \"APP\".\"ORDER_UTIL\" from user \"APPUSER\""},
        {"REPORTS", "G",
         [&] {
             selectRow<TPackageAuthorization>("TabItemUserPackageAuthorization", [](const auto& r) {
                 return r.PKGNAME == "P_ORDERS";
             });
         },
         "btnModifyPackagePermisions", "btnBindlOnPackage", "Grant Bind", "Revoke Bind",
         "SELECT BINDAUTH FROM SYSCAT.PACKAGEAUTH WHERE GRANTEE = 'REPORTS' AND GRANTEETYPE = 'G' "
         "AND PKGNAME = 'P_ORDERS'",
         "Y", "N", "Grant bind  on package \"APP\".\"P_ORDERS\" to group \"REPORTS\""},
        {"REPORTS", "G",
         [&] {
             selectRow<TWorkLoadMAuthorization>("TabItemUserWLMAuthorities", [](const auto& r) {
                 return r.WORKLOADNAME.trimmed() == "WL_REPORTING";
             });
         },
         "btnModifyWLMPermisions", "btnUsageOnWLM", "Revoke Usage", "Grant Usage",
         "SELECT USAGEAUTH FROM SYSCAT.WORKLOADAUTH WHERE GRANTEE = 'REPORTS' AND GRANTEETYPE = "
         "'G'",
         "-", "Y", "Revoke Usage  on workload \"WL_REPORTING\" from group \"REPORTS\""},
        {"joe", "U",
         [&] {
             selectRow<TRoleAuthorization>("TabItemUserRoleAuthorities", [](const auto& r) {
                 return r.ROLENAME.trimmed() == "R_AUDIT";
             });
         },
         "btnModifyRolePermisions", "btnRoleAdminAuth", "Grant Admin", "Revoke Admin",
         "SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'joe' AND ROLENAME = 'R_AUDIT'", "Y",
         "N", "Grant role  \"R_AUDIT\" to user \"joe\" WITH ADMIN OPTION"},
        {"R_AUDIT", "R",
         [&] {
             selectRow<TRoleUser>("TabItemUserRoleUser",
                                  [](const auto& r) { return r.GRANTEE.trimmed() == "joe"; });
         },
         "btnModifyUserRoleUser", "btnRoleRole", "Revoke Role", "Grant Role",
         "SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'joe' AND ROLENAME = 'R_AUDIT'", "-",
         "N", "Revoke role  \"R_AUDIT\" from user \"joe\""},
        {"joe", "U", [&] { subTab("TabItemUserDatabaseAuthorities"); }, "btnModifyDBAuthorities",
         "btnCreateTable", "Grant Create Table", "Revoke Create Table",
         "SELECT MAX(CREATETABAUTH) FROM SYSCAT.DBAUTH WHERE GRANTEE = 'joe'", "Y", "N",
         "Grant CREATETAB  on database  to user \"joe\""},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.button);
        pick(QLatin1String(c.id), QLatin1String(c.type));
        c.select();
        sample::SampleInstance::instance().clearJournal();
        modify(c.modifyButton, [&](TfmAuthorizationChange& w) {
            QPushButton* b = button(w, c.button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), c.firstCaption);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(journalWith(QLatin1String(c.statement)).size(), 1)
                << sample::SampleInstance::instance().journal().join("\n").toStdString();
            EXPECT_EQ(flag(QLatin1String(c.check)), c.afterFirst);
            EXPECT_EQ(b->text(), c.secondCaption);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(flag(QLatin1String(c.check)), c.afterSecond);
            EXPECT_EQ(b->text(), c.firstCaption);
            EXPECT_FALSE(w.Memo1->isVisible());
        });
    }
}

// Database authorities count whoever granted them: SECADM that SYSIBM gave the role reads
// "Revoke", and the revoke reaches it.
TEST_F(AuthorizationChange, DatabaseAuthoritiesOfAnyGrantorShowAsHeld) {
    pick("R_AUDIT", "R");
    subTab("TabItemUserDatabaseAuthorities");
    modify("btnModifyDBAuthorities", [&](TfmAuthorizationChange& w) {
        EXPECT_EQ(w.height(), 370);
        EXPECT_EQ(button(w, "btnSecurityDB")->text(), "Revoke Security ADM");
        EXPECT_EQ(button(w, "btnConnectDB")->text(), "Grant Connect To DB");
        QTest::mouseClick(button(w, "btnSecurityDB"), Qt::LeftButton);
        EXPECT_EQ(button(w, "btnSecurityDB")->text(), "Grant Security ADM");
        // The library authority is reserved: a message, no statement.
        const int sentBefore = int(sample::SampleInstance::instance().journal().size());
        QTest::mouseClick(button(w, "btnLibraryDB"), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.last(), "Reserved for future use.");
        EXPECT_EQ(int(sample::SampleInstance::instance().journal().size()), sentBefore);
    });
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.DBAUTH WHERE GRANTEE = 'R_AUDIT' AND "
                   "SECURITYADMAUTH = 'Y'"),
              "0");
}

// A refused statement adds its error to the memo; the captions stay as the catalog is.
TEST_F(AuthorizationChange, ARefusedStatementIsShownAndChangesNoCaption) {
    pick("joe", "U");
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "EMPLOYEE"; });
    modify("btnModifyTablePermisions", [&](TfmAuthorizationChange& w) {
        loginWithoutAuthority();
        QPushButton* b = button(w, "btnDelete");
        for (int press = 0; press < 2; ++press)
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->text(), "Grant Delete");
        EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
        EXPECT_TRUE(w.Memo1->isVisible());
        const QString memo = w.Memo1->toPlainText();
        EXPECT_EQ(memo.count("reurned the follwing error:"), 2) << memo.toStdString();
        EXPECT_TRUE(memo.contains("SQL0551N"));
        login("db2inst1");
    });
    EXPECT_EQ(flag("SELECT DELETEAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = "
                   "'EMPLOYEE'"),
              "N");
}

// No control moves under the pointer: after a press that succeeds and one that is refused
// (the memo shows), every button and label stands where the window opened it.
TEST_F(AuthorizationChange, NoControlMovesAfterAPress) {
    pick("joe", "U");
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "EMPLOYEE"; });
    modify("btnModifyTablePermisions", [&](TfmAuthorizationChange& w) {
        auto places = [&] {
            QCoreApplication::processEvents();
            QStringList at;
            for (QWidget* control : w.findChildren<QWidget*>())
                if (control != w.Memo1 && !w.Memo1->isAncestorOf(control) && control->isVisible())
                    at << control->objectName() + " " +
                              QString::number(control->mapTo(&w, QPoint()).y()) + "," +
                              QString::number(control->mapTo(&w, QPoint()).x());
            return at;
        };
        const QStringList opened = places();
        QTest::mouseClick(button(w, "btnInsert"), Qt::LeftButton);
        EXPECT_EQ(places(), opened);
        loginWithoutAuthority();
        QTest::mouseClick(button(w, "btnDelete"), Qt::LeftButton);
        ASSERT_TRUE(w.Memo1->isVisible());
        EXPECT_EQ(places(), opened);
        login("db2inst1");
        QTest::mouseClick(button(w, "btnInsert"), Qt::LeftButton);
        EXPECT_EQ(places(), opened);
    });
}

// PUBLIC takes no type word; a Modify without a picked grantee is refused with a message.
TEST_F(AuthorizationChange, PublicAndNoGrantee) {
    pick("PUBLIC", "G");
    selectRow<TUserTableSpaceAuthorization>(
        "tabItemUserTableSpaces", [](const auto& r) { return r.TABLESPACE == "USERSPACE1"; });
    modify("btnModifyTableSpacePermisions", [&](TfmAuthorizationChange& w) {
        QTest::mouseClick(button(w, "btnGranTableSpacetUse"), Qt::LeftButton);
        EXPECT_EQ(journalWith("Revoke Use of tablespace \"USERSPACE1\" from  PUBLIC").size(), 1);
        EXPECT_EQ(button(w, "btnGranTableSpacetUse")->text(), "Grant Use");
    });
    // The sub-tab was read again: PUBLIC no longer holds USE.
    EXPECT_EQ(
        page->grid<TUserTableSpaceAuthorization>("tabItemUserTableSpaces")->lists().displayCount(),
        0);

    pick("joe", "U");
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "EMPLOYEE"; });
    QTest::mouseClick(page->UserListClearingEdit, Qt::LeftButton);
    QTest::keyClicks(page->UserListClearingEdit, "jo");
    ASSERT_EQ(page->UserListBox->currentRow(), -1);
    // No grantee chosen: the header names none and the grids show nothing to act on.
    EXPECT_TRUE(page->txtUserSelected->text().isEmpty());
    EXPECT_TRUE(page->txtUserGroups->text().isEmpty());
    EXPECT_FALSE(page->btnOwnedObectsByUser->isEnabled());
    EXPECT_EQ(page->grid<TUserTableAuthorization>("tabItemUserTables")->lists().displayCount(), 0);
    EXPECT_FALSE(child<QPushButton>("btnModifyTablePermisions")->isEnabled());
    // The launcher itself refuses without a grantee.
    const int shown = int(dialogs.modalTitles.size());
    TUserTableAuthorization row;
    row.TABSCHEMA = "HR";
    row.TABNAME = "EMPLOYEE";
    ChangeAuthorizationOneTable(form.get(), form->SQLConnection1, row, page->selectedId(),
                                page->selectedType());
    EXPECT_EQ(dialogs.messages.last(), "Select the User to Modify  Authorities.");
    EXPECT_EQ(int(dialogs.modalTitles.size()), shown);
}

// The option box sends the grant with its option, and the catalog records it as grantable.
TEST_F(AuthorizationChange, TheOptionBoxGrantsWithTheGrantOption) {
    pick("joe", "U");
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "EMPLOYEE"; });
    modify("btnModifyTablePermisions", [&](TfmAuthorizationChange& w) {
        ASSERT_NE(w.optionBox, nullptr);
        QTest::mouseClick(w.optionBox, Qt::LeftButton);
        QTest::mouseClick(button(w, "btnInsert"), Qt::LeftButton);
        EXPECT_EQ(journalWith("Grant Insert on table \"HR\".\"EMPLOYEE\" to user \"joe\" WITH "
                              "GRANT OPTION")
                      .size(),
                  1);
        EXPECT_EQ(button(w, "btnInsert")->text(), "Revoke Insert");
    });
    EXPECT_EQ(flag("SELECT INSERTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = "
                   "'EMPLOYEE'"),
              "G");
}

// Every database authority button once: its keyword in the statement, the catalog flag
// after it, and the caption that follows the catalog.
TEST_F(AuthorizationChange, EveryDatabaseAuthorityButtonSendsItsKeyword) {
    struct Authority {
        const char* button;
        const char* keyword;
        const char* column;
    };
    const Authority authorities[] = {
        {"btnBindDB", "BINDADD", "BINDADDAUTH"},
        {"btnConnectDB", "connect", "CONNECTAUTH"},
        {"btnCreateTable", "CREATETAB", "CREATETABAUTH"},
        {"btnDBADB", "DBADM", "DBADMAUTH"},
        {"btnExternalEoutineDB", "CREATE_EXTERNAL_ROUTINE", "EXTERNALROUTINEAUTH"},
        {"btnSchemaDB", "IMPLICIT_SCHEMA", "IMPLSCHEMAAUTH"},
        {"bntLoadDB", "LOAD", "LOADAUTH"},
        {"btnNoFenceDB", "CREATE_NOT_FENCED_ROUTINE", "NOFENCEAUTH"},
        {"btnQuesceDB", "QUIESCE_CONNECT", "QUIESCECONNECTAUTH"},
        {"btnSecurityDB", "SECADM", "SECURITYADMAUTH"},
        {"btnSQlAdmDB", "SQLADM", "SQLADMAUTH"},
        {"btnWLMDB", "WLMADM", "WLMADMAUTH"},
        {"btnExplainDB", "EXPLAIN", "EXPLAINAUTH"},
        {"btnAccessDB", "DATAACCESS", "DATAACCESSAUTH"},
        {"btnControlDB", "ACCESSCTRL", "ACCESSCTRLAUTH"},
    };
    pick("REPORTS", "U");
    subTab("TabItemUserDatabaseAuthorities");
    modify("btnModifyDBAuthorities", [&](TfmAuthorizationChange& w) {
        for (const Authority& a : authorities) {
            SCOPED_TRACE(a.button);
            QPushButton* b = button(w, a.button);
            ASSERT_TRUE(b->text().startsWith("Grant ")) << b->text().toStdString();
            sample::SampleInstance::instance().clearJournal();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(sample::SampleInstance::instance().journal().filter(" on database ").join(""),
                      QStringLiteral("Grant %1  on database  to user \"REPORTS\"")
                          .arg(QLatin1String(a.keyword)));
            const QString check = QStringLiteral("SELECT MAX(%1) FROM SYSCAT.DBAUTH WHERE GRANTEE "
                                                 "= 'REPORTS' AND GRANTEETYPE = 'U'")
                                      .arg(QLatin1String(a.column));
            EXPECT_EQ(flag(check), "Y");
            EXPECT_TRUE(b->text().startsWith("Revoke ")) << b->text().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
            const QStringList revoked = journalWith(
                QStringLiteral("Revoke %1  on database ").arg(QLatin1String(a.keyword)));
            ASSERT_EQ(revoked.size(), 1);
            EXPECT_TRUE(revoked[0].endsWith(" from user \"REPORTS\"")) << revoked[0].toStdString();
            EXPECT_TRUE(b->text().startsWith("Grant ")) << b->text().toStdString();
        }
        EXPECT_FALSE(w.Memo1->isVisible()) << w.Memo1->toPlainText().toStdString();
    });
    // The group of that name kept its own authorities.
    EXPECT_EQ(flag("SELECT CONNECTAUTH || IMPLSCHEMAAUTH || SQLADMAUTH FROM SYSCAT.DBAUTH WHERE "
                   "GRANTEE = 'REPORTS' AND GRANTEETYPE = 'G'"),
              "YYY");
}

// A user and a group of one name (REPORTS): the window for the user shows and revokes the
// user's privilege only; the group's rows stay.
TEST_F(AuthorizationChange, AUserAndAGroupOfOneNameStayApart) {
    ASSERT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND TABNAME = "
                   "'ORDERS'"),
              "1");
    pick("REPORTS", "G");
    subTab("tabItemUserTables");
    sample::SampleInstance::instance().clearJournal();
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "SALES_HISTORY"; });
    modify("btnModifyTablePermisions", [&](TfmAuthorizationChange& w) {
        // Granted to the group: the user of that name holds nothing here yet.
        QTest::mouseClick(button(w, "btnUpdate"), Qt::LeftButton);
        EXPECT_EQ(journalWith("Grant Update on table \"SALES\".\"SALES_HISTORY\" to group "
                              "\"REPORTS\"")
                      .size(),
                  1);
    });
    pick("REPORTS", "U");
    selectRow<TUserTableAuthorization>("tabItemUserTables",
                                       [](const auto& r) { return r.TABNAME == "ORDERS"; });
    modify("btnModifyTablePermisions", [&](TfmAuthorizationChange& w) {
        EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
        EXPECT_EQ(button(w, "btnUpdate")->text(), "Grant Update");
        QTest::mouseClick(button(w, "btnSelect"), Qt::LeftButton);
        EXPECT_EQ(
            journalWith("Revoke Select on table \"APP\".\"ORDERS\" from user \"REPORTS\"").size(),
            1);
    });
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                   "GRANTEETYPE = 'U'"),
              "0");
    EXPECT_EQ(flag("SELECT SELECTAUTH || INSERTAUTH || UPDATEAUTH FROM SYSCAT.TABAUTH WHERE "
                   "GRANTEE = 'REPORTS' AND GRANTEETYPE = 'G' AND TABNAME = 'SALES_HISTORY'"),
              "YYY");
}

// DB2's schema-wide grant (a routine row without a specific name) names no single routine:
// Modify and Properties say so and send nothing.
TEST_F(AuthorizationChange, ASchemaWideRoutineGrantIsShownOnly) {
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                           "INSERT INTO \"SYSCAT.ROUTINEAUTH\" (GRANTOR, GRANTORTYPE, GRANTEE, "
                           "GRANTEETYPE, SCHEMA, SPECIFICNAME, ROUTINETYPE, EXECUTEAUTH) VALUES "
                           "('SYSIBM', 'S', 'PUBLIC', 'G', 'SYSFUN', NULL, 'F', 'Y')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    pick("PUBLIC", "G");
    selectRow<TUserRoutineAuthorization>("tabItemUserRoutines", [](const auto& r) {
        return r.ROUTINESCHEMA.trimmed() == "SYSFUN" && r.SPECIFICNAME.isEmpty();
    });
    sample::SampleInstance::instance().clearJournal();
    const int shown = int(dialogs.modalTitles.size());
    QTest::mouseClick(child<QPushButton>("btnModifyRoutinePermisions"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("btnRotineProperies"), Qt::LeftButton);
    EXPECT_EQ(int(dialogs.modalTitles.size()), shown);
    const QString told = "This row is EXECUTE on every function of schema SYSFUN, granted for the "
                         "schema as a whole. It names no single routine and is shown only.";
    EXPECT_EQ(dialogs.messages, QStringList({told, told}));
    EXPECT_TRUE(sample::SampleInstance::instance().journal().filter("SYSFUN").isEmpty());
}

// Grants on objects whose names begin with a blank (copies of sample objects the grantee
// holds) name those objects as stored, not the ones without the blank.
TEST_F(AuthorizationChange, NamesWithALeadingBlankAreGrantedAsStored) {
    CopyCatalogRows("SYSCAT.TBSPACEAUTH", "TBSPACE = 'TS_INDEX' AND GRANTEE = 'APPUSER'",
                    "TBSPACE = ?", {" LEAD"});
    CopyCatalogRows("SYSCAT.INDEXAUTH", "INDNAME = 'IX_ORDERS_CUST' AND GRANTEE = 'APPUSER'",
                    "INDSCHEMA = ?", {" LEAD"});
    CopyCatalogRows("SYSCAT.SEQUENCEAUTH", "SEQNAME = 'ORDER_SEQ' AND GRANTEE = 'APPUSER'",
                    "SEQSCHEMA = ?, SEQNAME = ?", {" LEAD", " LEAD"});
    struct Case {
        const char* subTab;
        std::function<void()> select;
        const char* modifyButton;
        const char* button;
        const char* statement;
    };
    const Case cases[] = {
        {"tabItemUserTableSpaces",
         [&] {
             selectRow<TUserTableSpaceAuthorization>(
                 "tabItemUserTableSpaces", [](const auto& r) { return r.TABLESPACE == " LEAD"; });
         },
         "btnModifyTableSpacePermisions", "btnGranTableSpacetUse",
         "Revoke Use of tablespace \" LEAD\" from user \"APPUSER\""},
        {"TabItemUserIndexAuthorities",
         [&] {
             selectRow<TIndexAuthorization>("TabItemUserIndexAuthorities",
                                            [](const auto& r) { return r.INDSCHEMA == " LEAD"; });
         },
         "btnModifyIndexPermisions", "BtnGrantIndexControl",
         "Revoke Control  on index \" LEAD\".\"IX_ORDERS_CUST\" from user \"APPUSER\""},
        {"TabItemSequenceAuthorities",
         [&] {
             selectRow<TSequenceAuthorization>("TabItemSequenceAuthorities",
                                               [](const auto& r) { return r.SEQNAME == " LEAD"; });
         },
         "btnModifySequencePermisions", "btnSequenceAletrAuth",
         "Grant alter  on sequence \" LEAD\".\" LEAD\" to user \"APPUSER\""},
    };
    pick("APPUSER", "U");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subTab);
        c.select();
        sample::SampleInstance::instance().clearJournal();
        modify(c.modifyButton, [&](TfmAuthorizationChange& w) {
            QPushButton* b = button(w, c.button);
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(journalWith(QLatin1String(c.statement)).size(), 1)
                << sample::SampleInstance::instance().journal().join("\n").toStdString();
        });
    }
}
