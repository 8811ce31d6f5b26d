#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"
#include "security/RolesPage.h"
#include "security/TfmCreateRole.h"
#include "security/TfmObjectAuthorization.h"
#include "shell/StatementRoad.h"
#include "tests/security/UsersTabFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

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
