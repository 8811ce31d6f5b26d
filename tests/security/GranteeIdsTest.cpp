/*
 * Tests that authorization ids are kept exactly as the catalog stores them, so a role named with a
 * leading blank and one without stay separate in lists, grids, button captions and sent
 * statements. They drive the security windows with Qt's test helpers against the sample instance.
 * The GranteeIds fixture extends UsersTab. Its setup helpers make the roles through the Add Role
 * dialog, grant them privileges with direct statements, and then clear the sample instance's
 * journal, so each test's journal checks see only the statements its own clicks sent. Query
 * helpers read SYSCAT views through flag to confirm what the catalog holds afterwards. One test
 * without the fixture checks the statement builders and the admin-option rule directly.
 */
#include "model/AuthorizationRows.h"
#include "security/GrantKinds.h"
#include "security/GranteeGrantsWindow.h"
#include "security/GranteeRows.h"
#include "security/RolesPage.h"
#include "security/TfmAuthorizationChange.h"
#include "security/TfmCreateRole.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmRoleProperties.h"
#include "security/TfmUserPriviledges1.h"
#include "shell/StatementRoad.h"
#include "tests/security/UsersTabFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

// Authorization ids as the catalog stores them, from the list to the statement: two roles
// whose names differ by a leading blank stay two grantees everywhere.
class GranteeIds : public UsersTab {
protected:
    // A setup statement through the program's changing road.
    void run(const QString& statement) {
        QString result;
        // ExecuteCommand writes its outcome into result.
        ExecuteCommand(form->SQLConnection1, statement, result);
        // Setup only goes on when result equals the statement itself; any other result fails the
        // test here.
        ASSERT_EQ(result, statement);
    }
    // The roles " LEAD" and LEAD, made through Add Role, both holding USE on USERSPACE1.
    void twoLeadRoles() {
        // Both names are entered in the one Add Role dialog opened by btnCreateRole.
        whileOpen<TfmCreateRole>(
            [&] { QTest::mouseClick(form->rolesPage->btnCreateRole, Qt::LeftButton); },
            [&](TfmCreateRole& w) {
                // The first name is typed with quotes so that its leading blank is kept; the
                // second is typed bare.
                for (const char* typed : {"\" LEAD\"", "LEAD"}) {
                    // The field is cleared first so the second name does not follow the first in
                    // the edit.
                    w.edtRoleName->clear();
                    QTest::keyClicks(w.edtRoleName, QLatin1String(typed));
                    QTest::mouseClick(w.btnExtendAll, Qt::LeftButton);
                }
            });
        // On failure, every collected dialog error is printed, one per line.
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        // The names are quoted in SQL so the blank in " LEAD" is part of the grantee.
        for (const char* role : {"\" LEAD\"", "\"LEAD\""})
            run(QStringLiteral("GRANT USE OF TABLESPACE USERSPACE1 TO ROLE %1")
                    .arg(QLatin1String(role)));
        // Emptying the journal here keeps setup statements out of the tests' journal filters.
        sample::SampleInstance::instance().clearJournal();
    }
    // The two roles on APP.ORDERS: " LEAD" holds SELECT, LEAD holds INSERT.
    void twoLeadRolesOnOrders() {
        // ASSERT_NO_FATAL_FAILURE stops this helper too when an assertion inside twoLeadRoles
        // fails, because a failed ASSERT only returns from the function that holds it.
        ASSERT_NO_FATAL_FAILURE(twoLeadRoles());
        // The roles get different privileges, so " LEAD" reads YN and LEAD reads NY on the table;
        // mixing them up would show.
        run("GRANT SELECT ON TABLE \"APP\".\"ORDERS\" TO ROLE \" LEAD\"");
        run("GRANT INSERT ON TABLE \"APP\".\"ORDERS\" TO ROLE \"LEAD\"");
        sample::SampleInstance::instance().clearJournal();
    }
    // The two roles held by APPUSER, and each of them holding R_AUDIT; joe holds " LEAD".
    void twoLeadRolesHeld() {
        ASSERT_NO_FATAL_FAILURE(twoLeadRoles());
        // Each role gets a user member (APPUSER) and a role it holds (R_AUDIT), so both sides of
        // the Role Users grid have a look-alike pair.
        for (const char* role : {"\" LEAD\"", "\"LEAD\""}) {
            run(QStringLiteral("GRANT ROLE %1 TO USER \"APPUSER\"").arg(QLatin1String(role)));
            run(QStringLiteral("GRANT ROLE \"R_AUDIT\" TO ROLE %1").arg(QLatin1String(role)));
        }
        // joe holds only " LEAD", so a revoke from APPUSER can be checked not to reach another
        // member of the same role.
        run("GRANT ROLE \" LEAD\" TO USER \"joe\"");
        // The Users tab list is loaded again so it includes the grantees made above before a test
        // picks one.
        QTest::mouseClick(page->btnGetUser, Qt::LeftButton);
        sample::SampleInstance::instance().clearJournal();
    }
    // SELECTAUTH and INSERTAUTH of the role on APP.ORDERS; "-" without a row.
    QString onOrders(const char* role) {
        // The two columns are joined, so " LEAD" holding only SELECT gives "YN". The role is
        // pasted inside the quotes unchanged, so the leading blank must match, and GRANTEETYPE 'R'
        // limits the match to role rows.
        return flag(QStringLiteral("SELECT SELECTAUTH || INSERTAUTH FROM SYSCAT.TABAUTH WHERE "
                                   "GRANTEE = '%1' AND GRANTEETYPE = 'R' AND TABSCHEMA = 'APP' "
                                   "AND TABNAME = 'ORDERS'")
                        .arg(QLatin1String(role)));
    }
    // "1" while the grantee holds the role (both as stored), else "0".
    QString holds(const char* role, const char* grantee) {
        // COUNT(*) gives "0" or "1" here; both names are compared with their blanks as passed.
        return flag(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH WHERE ROLENAME = '%1' "
                                   "AND GRANTEE = '%2'")
                        .arg(QLatin1String(role), QLatin1String(grantee)));
    }
    // The two roles' rows in a grant window's grid, as shown: the grantee, then its SELECT
    // and INSERT flags; sorted.
    static QStringList leadRows(const GranteeGrantsWindow& w) {
        QStringList rows;
        const Grid<TObjectGrant>* grid = w.grants();
        // Only displayed rows are read, so rows hidden by the window's search do not count.
        for (int row = 0; row < grid->lists().displayCount(); ++row) {
            const TObjectGrant* grant = grid->lists().displayed(row);
            // The match is on the stored GRANTEE, so " LEAD" and LEAD are both kept.
            if (grant->GRANTEE.contains(QLatin1String("LEAD")))
                rows << grid->cellText(row, 0) + QLatin1Char(':') +
                            grant->FLAGS.value(0).trimmed() + grant->FLAGS.value(5).trimmed();
        }
        // Sorting makes the result independent of grid order. A blank sorts before a letter, so "
        // LEAD:..." always comes before "LEAD:...".
        rows.sort();
        return rows;
    }
    void openOrdersWindow(const std::function<void(TfmUserPriviledges1&)>& script) {
        whileOpen<TfmUserPriviledges1>(
            [&] {
                // This opens the table privileges window for APP.ORDERS, which the script then
                // drives.
                ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "ORDERS",
                                    "APP.ORDERS");
            },
            script);
    }
    QString useOf(const char* role) {
        // Gives "Y" while the role holds USE on USERSPACE1, and "-" once a revoke has removed its
        // row.
        return flag(QStringLiteral("SELECT USEAUTH FROM SYSCAT.TBSPACEAUTH WHERE GRANTEE = '%1' "
                                   "AND GRANTEETYPE = 'R' AND TBSPACE = 'USERSPACE1'")
                        .arg(QLatin1String(role)));
    }
};

// The Users tab lists both roles as stored, and each one's tablespace rows are its own.
TEST_F(GranteeIds, TheUsersTabListsEachRoleAsStored) {
    twoLeadRoles();
    // The list is filled only after this click, which comes after the roles exist.
    QTest::mouseClick(page->btnGetUser, Qt::LeftButton);
    QStringList listed;
    // The list order is compared unsorted, so the two roles must appear in the order " LEAD",
    // LEAD.
    for (int row = 0; row < page->UserListBox->count(); ++row)
        if (page->UserListBox->item(row)->text().contains("LEAD"))
            listed << page->UserListBox->item(row)->text();
    EXPECT_EQ(listed, QStringList({" LEAD", "LEAD"}));
    for (const char* role : {" LEAD", "LEAD"}) {
        SCOPED_TRACE(role);
        pick(QLatin1String(role), "R");
        subTab("tabItemUserTableSpaces");
        auto* grid = page->grid<TUserTableSpaceAuthorization>("tabItemUserTableSpaces");
        // One row per role: each role sees its own USE grant and not the other's.
        ASSERT_EQ(grid->lists().displayCount(), 1);
        EXPECT_EQ(grid->lists().displayed(0)->GRANTEE, QLatin1String(role));
        EXPECT_EQ(grid->lists().displayed(0)->TABLESPACE, "USERSPACE1");
    }
}

// The tablespace's Authorization window lists and shows both roles distinctly; "Revoke Use"
// revokes from exactly the picked one.
TEST_F(GranteeIds, TheAuthorizationWindowRevokesFromThePickedRoleOnly) {
    twoLeadRoles();
    whileOpen<GranteeGrantsWindow>(
        [&] {
            // This opens the authorization window for the USERSPACE1 tablespace.
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Tablespace",
                                    {.name = "USERSPACE1"}, "Tablespace:", "USERSPACE1");
        },
        [&](GranteeGrantsWindow& w) {
            QStringList listed;
            for (int row = 0; row < w.UserListBox->count(); ++row)
                if (w.UserListBox->item(row)->text().contains("LEAD"))
                    listed << w.UserListBox->item(row)->text();
            EXPECT_EQ(listed, QStringList({" LEAD", "LEAD"}));
            // The grid is read again on each call, so shown() reflects the window after a revoke.
            auto shown = [&] {
                QStringList grantees;
                for (int row = 0; row < w.grants()->lists().displayCount(); ++row)
                    if (w.grants()->cellText(row, 0).contains("LEAD"))
                        grantees << w.grants()->cellText(row, 0);
                grantees.sort();
                return grantees;
            };
            EXPECT_EQ(shown(), QStringList({" LEAD", "LEAD"}));
            auto* use = w.findChild<QPushButton*>("btnUse");
            ASSERT_NE(use, nullptr);

            // " LEAD" is picked first. The caption offers Revoke Use because that role holds USE.
            pickIn(w.UserListBox, " LEAD", "R");
            ASSERT_EQ(use->text(), "Revoke Use");
            QTest::mouseClick(use, Qt::LeftButton);
            // After the revoke the caption turns to Grant Use; then the catalog and the grid must
            // have lost " LEAD" alone, while LEAD keeps "Y".
            EXPECT_EQ(use->text(), "Grant Use");
            EXPECT_EQ(useOf(" LEAD"), "-");
            EXPECT_EQ(useOf("LEAD"), "Y");
            EXPECT_EQ(shown(), QStringList({"LEAD"}));

            // Revoking from LEAD as well checks that the second pick reaches the bare name.
            pickIn(w.UserListBox, "LEAD", "R");
            ASSERT_EQ(use->text(), "Revoke Use");
            QTest::mouseClick(use, Qt::LeftButton);
            EXPECT_EQ(use->text(), "Grant Use");
        });
    // The journal must hold both revokes, in click order and with each name quoted as stored, and
    // no others.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("REVOKE"),
              QStringList({"REVOKE USE OF TABLESPACE \"USERSPACE1\" FROM ROLE \" LEAD\"",
                           "REVOKE USE OF TABLESPACE \"USERSPACE1\" FROM ROLE \"LEAD\""}));
    EXPECT_EQ(useOf("LEAD"), "-");
}

// A role's admin option is never claimed for PUBLIC while the role is granted without it:
// the statement asks for it (and the database refuses), the windows refuse before sending.
TEST(GranteeIdsStatements, TheAdminOptionForPublicIsAskedOrRefusedNeverDropped) {
    const GrantObject role{.name = "R_AUDIT"};
    // These requests differ only in direction and grantee, so each case isolates one condition of
    // the admin-option rule.
    const GrantRequest toPublic{.grant = true, .grantee = "PUBLIC", .granteeType = "G"};
    GrantRequest optionToPublic = toPublic;
    optionToPublic.option = true;
    const GrantRequest fromPublic{.grant = false, .grantee = "PUBLIC", .granteeType = "G"};
    const GrantRequest toJoe{.grant = true, .grantee = "joe", .granteeType = "U"};
    struct Case {
        QString sent;
        const char* expected;
    };
    const Case cases[] = {
        {OneGranteeStatement(GrantKind::Role, 0, role, toPublic),
         "Grant role  \"R_AUDIT\" to PUBLIC WITH ADMIN OPTION"},
        {OneGranteeStatement(GrantKind::RoleUser, 0, role, toPublic),
         "Grant role  \"R_AUDIT\" to PUBLIC WITH ADMIN OPTION"},
        {OneGranteeStatement(GrantKind::Role, 1, role, toPublic),
         "Grant role  \"R_AUDIT\" to PUBLIC"},
        {OneGranteeStatement(GrantKind::Role, 0, role, toJoe),
         "Grant role  \"R_AUDIT\" to user \"joe\" WITH ADMIN OPTION"},
        {AllGranteesStatement(GrantKind::Role, 1, role, optionToPublic),
         "GRANT ROLE \"R_AUDIT\" TO PUBLIC WITH ADMIN OPTION"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, QLatin1String(c.expected));

    const PrivilegeSpec& admin = Spec(GrantKind::Role).privileges.at(0);
    const PrivilegeSpec& alone = Spec(GrantKind::Role).privileges.at(1);
    EXPECT_TRUE(IsAdminOption(admin));
    EXPECT_FALSE(IsAdminOption(alone));
    // The rule holds only when granting to PUBLIC with the admin privilege; a revoke or a named
    // user never triggers it, for both role kinds.
    for (GrantKind kind : {GrantKind::Role, GrantKind::RoleUser}) {
        EXPECT_TRUE(AdminOptionForPublic(kind, toPublic, IsAdminOption(admin)));
        EXPECT_FALSE(AdminOptionForPublic(kind, toPublic, IsAdminOption(alone)));
        EXPECT_FALSE(AdminOptionForPublic(kind, fromPublic, true));
        EXPECT_FALSE(AdminOptionForPublic(kind, toJoe, true));
    }
}

// "Grant Admin" for PUBLIC in the one-grantee window, from PUBLIC's Roles sub-tab and from
// the role's Role Users sub-tab: refused with the message, nothing sent, nothing recorded.
TEST_F(GranteeIds, GrantAdminToPublicIsRefusedInTheOneGranteeWindow) {
    // PUBLIC holds R_AUDIT without admin, which is the state the windows must refuse to extend.
    run("GRANT ROLE \"R_AUDIT\" TO PUBLIC");
    sample::SampleInstance::instance().clearJournal();
    struct Case {
        const char* id;
        const char* type;
        std::function<void()> select;
        const char* modify;
    };
    // The same grant is reached two ways: from PUBLIC (type G) on its Roles sub-tab, and from
    // R_AUDIT on its Role Users sub-tab.
    const Case cases[] = {
        {"PUBLIC", "G",
         [&] {
             selectRow<TRoleAuthorization>("TabItemUserRoleAuthorities",
                                          [](const auto& r) { return r.ROLENAME == "R_AUDIT"; });
         },
         "btnModifyRolePermisions"},
        {"R_AUDIT", "R",
         [&] {
             selectRow<TRoleUser>("TabItemUserRoleUser", [](const auto& r) {
                 return r.GRANTEE == "PUBLIC" && r.GRANTEETYPE == "G";
             });
         },
         "btnModifyUserRoleUser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modify);
        pick(QLatin1String(c.id), QLatin1String(c.type));
        c.select();
        auto* modify = child<QPushButton>(c.modify);
        // Modify must be enabled after the row is selected, or the window would never open.
        ASSERT_TRUE(modify->isEnabled());
        whileOpen<TfmAuthorizationChange>(
            [&] { QTest::mouseClick(modify, Qt::LeftButton); },
            [&](TfmAuthorizationChange& w) {
                auto* admin = w.findChild<QPushButton*>("btnRoleAdminAuth");
                ASSERT_NE(admin, nullptr);
                ASSERT_EQ(admin->text(), "Grant Admin");
                QTest::mouseClick(admin, Qt::LeftButton);
                // The click must produce exactly the refusal message, and neither caption may
                // change: the admin option stays ungranted and the role stays held.
                EXPECT_EQ(dialogs.errors, QStringList({kNoAdminOptionForPublic}));
                EXPECT_EQ(admin->text(), "Grant Admin");
                EXPECT_EQ(w.findChild<QPushButton*>("btnRoleRole")->text(), "Revoke Role");
            });
        // Errors are cleared so the next case sees only its own message.
        dialogs.errors.clear();
    }
    // No grant-role statement in any letter case may reach the journal.
    EXPECT_TRUE(sample::SampleInstance::instance()
                    .journal()
                    .filter("grant role", Qt::CaseInsensitive)
                    .isEmpty());
    // The catalog must still record R_AUDIT's grant to PUBLIC without admin.
    EXPECT_EQ(flag("SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'PUBLIC' AND ROLENAME = "
                   "'R_AUDIT'"),
              "N");
}

// What one role holds on a table, and what a button offers it, in the table's window,
// on the Users tab's Modify, and after a grant there.
struct LeadButtons {
    const char* role;
    const char* select; // the Select button's caption for the role
    // The Insert button's caption for the role.
    const char* insert;
};
// LEAD holds INSERT only, so it is offered Grant Select and Revoke Insert; " LEAD" holds SELECT
// only, so the offers are reversed.
constexpr LeadButtons kLeadButtons[] = {{"LEAD", "Grant Select", "Revoke Insert"},
                                        {" LEAD", "Revoke Select", "Grant Insert"}};
// The single table statement expected from both table tests: SELECT granted to the bare LEAD.
const char* const kLeadSelectGrant = "Grant Select on table \"APP\".\"ORDERS\" to role \"LEAD\"";

// The table's window counts each role's own privileges: " LEAD"'s SELECT is not LEAD's, and
// LEAD is offered the grant it can take.
TEST_F(GranteeIds, TheTableWindowOffersEachRoleWhatItHolds) {
    ASSERT_NO_FATAL_FAILURE(twoLeadRolesOnOrders());
    openOrdersWindow([&](TfmUserPriviledges1& w) {
        EXPECT_EQ(leadRows(w), QStringList({" LEAD:YN", "LEAD:NY"}));
        auto* select = w.findChild<QPushButton*>("btnSelect");
        auto* insert = w.findChild<QPushButton*>("btnInsert");
        ASSERT_TRUE(select && insert);
        // Each pick must change both captions to that role's own holdings.
        for (const LeadButtons& c : kLeadButtons) {
            SCOPED_TRACE(c.role);
            pickIn(w.UserListBox, QLatin1String(c.role), "R");
            EXPECT_EQ(select->text(), c.select);
            EXPECT_EQ(insert->text(), c.insert);
        }
        // LEAD is picked again before granting, so the grant goes to LEAD and not to the last role
        // in the loop.
        pickIn(w.UserListBox, "LEAD", "R");
        QTest::mouseClick(select, Qt::LeftButton);
        // On failure, the test prints Memo1's text.
        EXPECT_TRUE(w.Memo1->isHidden()) << w.Memo1->toPlainText().toStdString();
        EXPECT_EQ(select->text(), "Revoke Select");
        // Only LEAD's row changes, to YY; " LEAD" keeps YN.
        EXPECT_EQ(leadRows(w), QStringList({" LEAD:YN", "LEAD:YY"}));
    });
    // The window sends exactly one table statement, and the catalog then agrees with the grid.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter(" on table "),
              QStringList({kLeadSelectGrant}));
    EXPECT_EQ(onOrders(" LEAD"), "YN");
    EXPECT_EQ(onOrders("LEAD"), "YY");
}

// The window's grantee search shows the listed roles' own rows, each once: " LEAD" typed lists
// that role alone and none of LEAD's rows.
TEST_F(GranteeIds, TheTableWindowsSearchShowsTheListedRolesOwnRows) {
    ASSERT_NO_FATAL_FAILURE(twoLeadRolesOnOrders());
    openOrdersWindow([&](TfmUserPriviledges1& w) {
        struct Case {
            const char* typed;
            QStringList listed;
            QStringList rows;
        };
        const Case cases[] = {{"LEAD", {" LEAD", "LEAD"}, {" LEAD:YN", "LEAD:NY"}},
                              {" LEAD", {" LEAD"}, {" LEAD:YN"}}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Ctrl+A selects the earlier text so typing replaces it, and each case starts from its
            // own search.
            QTest::mouseClick(w.searchEdit, Qt::LeftButton);
            QTest::keyClick(w.searchEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.searchEdit, QLatin1String(c.typed));
            ASSERT_EQ(w.searchEdit->text(), QLatin1String(c.typed));
            QStringList listed;
            // The whole list box is read unfiltered, so the search alone must narrow it to these
            // roles.
            for (int row = 0; row < w.UserListBox->count(); ++row)
                listed << w.UserListBox->item(row)->text();
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(leadRows(w), c.rows);
        }
    });
}

// The Users tab's Modify on a role's row of the table: the window for one grantee counts that
// role's rows alone, and its button grants to that role.
TEST_F(GranteeIds, TheOneGranteeWindowCountsThePickedRolesRowsOnly) {
    ASSERT_NO_FATAL_FAILURE(twoLeadRolesOnOrders());
    // Reloading lets the two roles be picked on the Users tab.
    QTest::mouseClick(page->btnGetUser, Qt::LeftButton);
    for (const LeadButtons& c : kLeadButtons) {
        SCOPED_TRACE(c.role);
        const QString role = QLatin1String(c.role);
        pick(role, "R");
        // The APP.ORDERS row on the picked role's Tables sub-tab is the one Modify acts on.
        selectRow<TUserTableAuthorization>("tabItemUserTables", [](const auto& r) {
            return r.TABSCHEMA == "APP" && r.TABNAME == "ORDERS";
        });
        whileOpen<TfmAuthorizationChange>(
            [&] {
                QTest::mouseClick(child<QPushButton>("btnModifyTablePermisions"), Qt::LeftButton);
            },
            [&](TfmAuthorizationChange& w) {
                QStringList grantees;
                for (const TObjectGrant* row : w.granteeRows())
                    grantees << row->GRANTEE;
                // The window holds a single grantee row, the picked role as stored.
                EXPECT_EQ(grantees, QStringList({role}));
                auto* select = w.findChild<QPushButton*>("btnSelect");
                auto* insert = w.findChild<QPushButton*>("btnInsert");
                ASSERT_TRUE(select && insert);
                EXPECT_EQ(select->text(), c.select);
                EXPECT_EQ(insert->text(), c.insert);
                // Only LEAD is granted SELECT, so the journal and catalog checks match the table
                // window test.
                if (role == QLatin1String("LEAD")) {
                    QTest::mouseClick(select, Qt::LeftButton);
                    EXPECT_EQ(select->text(), "Revoke Select");
                }
            });
    }
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter(" on table "),
              QStringList({kLeadSelectGrant}));
    EXPECT_EQ(onOrders(" LEAD"), "YN");
    EXPECT_EQ(onOrders("LEAD"), "YY");
}

// The Role Users sub-tab's Modify revokes the picked role from the chosen member, both as
// stored: " LEAD" from APPUSER leaves APPUSER's LEAD; R_AUDIT from the role " LEAD" leaves
// LEAD's.
TEST_F(GranteeIds, RoleUsersModifyRevokesThePickedRoleFromTheChosenMember) {
    ASSERT_NO_FATAL_FAILURE(twoLeadRolesHeld());
    struct Case {
        const char* role;
        const char* member;
        const char* memberType;
    };
    // The first case revokes a blank-named role from a user; the second revokes a role from the
    // blank-named role.
    const Case cases[] = {{" LEAD", "APPUSER", "U"}, {"R_AUDIT", " LEAD", "R"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        pick(QLatin1String(c.role), "R");
        subTab("TabItemUserRoleUser");
        auto* grid = page->grid<TRoleUser>("TabItemUserRoleUser");
        QStringList listed;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            listed << grid->lists().displayed(row)->ROLENAME;
        // Every catalog member of the picked role appears in the grid.
        EXPECT_EQ(QString::number(listed.size()),
                  flag(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH WHERE ROLENAME = '%1'")
                           .arg(QLatin1String(c.role))));
        // No row of the other LEAD role may appear among the picked role's members.
        EXPECT_EQ(listed.count(QString::fromLatin1(c.role)), listed.size())
            << "only the picked role's members";
        selectRow<TRoleUser>("TabItemUserRoleUser", [&](const TRoleUser& r) {
            return r.GRANTEE == QLatin1String(c.member) &&
                   r.GRANTEETYPE.trimmed() == QLatin1String(c.memberType);
        });
        whileOpen<TfmAuthorizationChange>(
            [&] { QTest::mouseClick(child<QPushButton>("btnModifyUserRoleUser"), Qt::LeftButton); },
            [&](TfmAuthorizationChange& w) {
                // The window names the chosen member, blank included.
                EXPECT_EQ(w.txtTableName->text(), QLatin1String(c.member));
                auto* role = w.findChild<QPushButton*>("btnRoleRole");
                ASSERT_NE(role, nullptr);
                ASSERT_EQ(role->text(), "Revoke Role");
                QTest::mouseClick(role, Qt::LeftButton);
                // On failure, the test prints Memo1's text.
                EXPECT_TRUE(w.Memo1->toPlainText().isEmpty())
                    << w.Memo1->toPlainText().toStdString();
            });
    }
    // The statements quote each name as stored, and the double blank after "Revoke role" is
    // expected exactly.
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("Revoke role"),
              QStringList({"Revoke role  \" LEAD\" from user \"APPUSER\"",
                           "Revoke role  \"R_AUDIT\" from role \" LEAD\""}));
    // Only the picked pairs lose their grants; APPUSER keeps LEAD, joe keeps " LEAD", and LEAD
    // keeps R_AUDIT.
    EXPECT_EQ(holds(" LEAD", "APPUSER"), "0");
    EXPECT_EQ(holds("LEAD", "APPUSER"), "1");
    EXPECT_EQ(holds(" LEAD", "joe"), "1");
    EXPECT_EQ(holds("R_AUDIT", " LEAD"), "0");
    EXPECT_EQ(holds("R_AUDIT", "LEAD"), "1");
}

// The Roles sub-tab's Properties opens the role the chosen row names, as stored.
TEST_F(GranteeIds, RolePropertiesOpenTheRoleAsStored) {
    ASSERT_NO_FATAL_FAILURE(twoLeadRolesHeld());
    // APPUSER holds both roles, so its Roles sub-tab has a row for each.
    pick("APPUSER", "U");
    for (const char* role : {" LEAD", "LEAD"}) {
        SCOPED_TRACE(role);
        selectRow<TRoleAuthorization>("TabItemUserRoleAuthorities", [&](const auto& r) {
            return r.ROLENAME == QLatin1String(role);
        });
        // The stored ROLEID is what the properties window must show; "-" means no such role
        // exists.
        const QString id =
            flag(QStringLiteral("SELECT ROLEID FROM SYSCAT.ROLES WHERE ROLENAME = '%1'")
                     .arg(QLatin1String(role)));
        ASSERT_NE(id, "-");
        whileOpen<TfmRoleProperties>(
            [&] {
                QTest::mouseClick(child<QPushButton>("btnRoleUserAuthenticationProperties"),
                                  Qt::LeftButton);
            },
            [&](TfmRoleProperties& w) {
                // The name, blank included, and the id must both belong to the row's role, not the
                // look-alike.
                EXPECT_EQ(w.findChild<QLineEdit*>("edtRoleName")->text(), QLatin1String(role));
                EXPECT_EQ(w.findChild<QLineEdit*>("edtRoleId")->text(), id);
            });
        dialogs.modalScripts.clear();
    }
}
