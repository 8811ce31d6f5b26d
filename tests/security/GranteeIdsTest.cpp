#include "model/AuthorizationRows.h"
#include "security/GrantKinds.h"
#include "security/GranteeRows.h"
#include "security/RolesPage.h"
#include "security/TfmAuthorizationChange.h"
#include "security/TfmCreateRole.h"
#include "security/TfmObjectAuthorization.h"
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
        ExecuteCommand(form->SQLConnection1, statement, result);
        ASSERT_EQ(result, statement);
    }
    // The roles " LEAD" and LEAD, made through Add Role, both holding USE on USERSPACE1.
    void twoLeadRoles() {
        whileOpen<TfmCreateRole>(
            [&] { QTest::mouseClick(form->rolesPage->btnCreateRole, Qt::LeftButton); },
            [&](TfmCreateRole& w) {
                for (const char* typed : {"\" LEAD\"", "LEAD"}) {
                    w.edtRoleName->clear();
                    QTest::keyClicks(w.edtRoleName, QLatin1String(typed));
                    QTest::mouseClick(w.btnExtendAll, Qt::LeftButton);
                }
            });
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        for (const char* role : {"\" LEAD\"", "\"LEAD\""})
            run(QStringLiteral("GRANT USE OF TABLESPACE USERSPACE1 TO ROLE %1")
                    .arg(QLatin1String(role)));
        sample::SampleInstance::instance().clearJournal();
    }
    QString useOf(const char* role) {
        return flag(QStringLiteral("SELECT USEAUTH FROM SYSCAT.TBSPACEAUTH WHERE GRANTEE = '%1' "
                                   "AND GRANTEETYPE = 'R' AND TBSPACE = 'USERSPACE1'")
                        .arg(QLatin1String(role)));
    }
};

// The Users tab lists both roles as stored, and each one's tablespace rows are its own.
TEST_F(GranteeIds, TheUsersTabListsEachRoleAsStored) {
    twoLeadRoles();
    QTest::mouseClick(page->btnGetUser, Qt::LeftButton);
    QStringList listed;
    for (int row = 0; row < page->UserListBox->count(); ++row)
        if (page->UserListBox->item(row)->text().contains("LEAD"))
            listed << page->UserListBox->item(row)->text();
    EXPECT_EQ(listed, QStringList({" LEAD", "LEAD"}));
    for (const char* role : {" LEAD", "LEAD"}) {
        SCOPED_TRACE(role);
        pick(QLatin1String(role), "R");
        subTab("tabItemUserTableSpaces");
        auto* grid = page->grid<TUserTableSpaceAuthorization>("tabItemUserTableSpaces");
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
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Tablespace",
                                    {.name = "USERSPACE1"}, "Tablespace:", "USERSPACE1");
        },
        [&](GranteeGrantsWindow& w) {
            QStringList listed;
            for (int row = 0; row < w.UserListBox->count(); ++row)
                if (w.UserListBox->item(row)->text().contains("LEAD"))
                    listed << w.UserListBox->item(row)->text();
            EXPECT_EQ(listed, QStringList({" LEAD", "LEAD"}));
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

            pickIn(w.UserListBox, " LEAD", "R");
            ASSERT_EQ(use->text(), "Revoke Use");
            QTest::mouseClick(use, Qt::LeftButton);
            EXPECT_EQ(use->text(), "Grant Use");
            EXPECT_EQ(useOf(" LEAD"), "-");
            EXPECT_EQ(useOf("LEAD"), "Y");
            EXPECT_EQ(shown(), QStringList({"LEAD"}));

            pickIn(w.UserListBox, "LEAD", "R");
            ASSERT_EQ(use->text(), "Revoke Use");
            QTest::mouseClick(use, Qt::LeftButton);
            EXPECT_EQ(use->text(), "Grant Use");
        });
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("REVOKE"),
              QStringList({"REVOKE USE OF TABLESPACE \"USERSPACE1\" FROM ROLE \" LEAD\"",
                           "REVOKE USE OF TABLESPACE \"USERSPACE1\" FROM ROLE \"LEAD\""}));
    EXPECT_EQ(useOf("LEAD"), "-");
}

// A role's admin option is never claimed for PUBLIC while the role is granted without it:
// the statement asks for it (and the database refuses), the windows refuse before sending.
TEST(GranteeIdsStatements, TheAdminOptionForPublicIsAskedOrRefusedNeverDropped) {
    const GrantObject role{.name = "R_AUDIT"};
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
    run("GRANT ROLE \"R_AUDIT\" TO PUBLIC");
    sample::SampleInstance::instance().clearJournal();
    struct Case {
        const char* id;
        const char* type;
        std::function<void()> select;
        const char* modify;
    };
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
        ASSERT_TRUE(modify->isEnabled());
        whileOpen<TfmAuthorizationChange>(
            [&] { QTest::mouseClick(modify, Qt::LeftButton); },
            [&](TfmAuthorizationChange& w) {
                auto* admin = w.findChild<QPushButton*>("btnRoleAdminAuth");
                ASSERT_NE(admin, nullptr);
                ASSERT_EQ(admin->text(), "Grant Admin");
                QTest::mouseClick(admin, Qt::LeftButton);
                EXPECT_EQ(dialogs.errors, QStringList({kNoAdminOptionForPublic}));
                EXPECT_EQ(admin->text(), "Grant Admin");
                EXPECT_EQ(w.findChild<QPushButton*>("btnRoleRole")->text(), "Revoke Role");
            });
        dialogs.errors.clear();
    }
    EXPECT_TRUE(sample::SampleInstance::instance()
                    .journal()
                    .filter("grant role", Qt::CaseInsensitive)
                    .isEmpty());
    EXPECT_EQ(flag("SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'PUBLIC' AND ROLENAME = "
                   "'R_AUDIT'"),
              "N");
}
