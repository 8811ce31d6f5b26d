#include "platform/sample/SampleInstance.h"
#include "security/GranteeRows.h"
#include "security/RolesPage.h"
#include "security/TfmCreateRole.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmRoleProperties.h"
#include "tests/security/UsersTabFixture.h"
#include "tests/support/CloseAtTheAnswer.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/WindowSystemInput.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <string>

// The Roles tab and its windows on the sample instance.
class RolesTab : public UsersTab {
protected:
    void SetUp() override {
        UsersTab::SetUp();
        roles = form->rolesPage;
        ASSERT_NE(roles, nullptr);
    }
    QStringList shownRoles() const {
        QStringList names;
        if (const DisplayList<TRole>* rows = roles->grid()->lists().display())
            for (const TRole* r : *rows)
                names << r->ROLENAME;
        return names;
    }
    // Types a name into the creation window and presses Apply.
    void create(TfmCreateRole& w, const QString& typed) {
        w.edtRoleName->clear();
        // Key clicks type ASCII only; other text is typed in as an input method would.
        const bool ascii =
            std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            QTest::keyClicks(w.edtRoleName, typed);
        else
            w.edtRoleName->insert(typed);
        QTest::mouseClick(w.btnExtendAll, Qt::LeftButton);
    }
    RolesPage* roles = nullptr;
};

// A typed name is one identifier as DB2 reads it: an ordinary name is trimmed and folded, a
// quoted one kept as written, both sent delimited. Other text is refused with a message and
// nothing is sent.
TEST_F(RolesTab, CreateRoleTakesOneTypedName) {
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    ASSERT_FALSE(shownRoles().contains("Mixed\"Q"));
    const QString wide = QStringLiteral("\u00e9");
    sample::SampleInstance::instance().clearJournal();
    whileOpen<TfmCreateRole>(
        [&] { QTest::mouseClick(roles->btnCreateRole, Qt::LeftButton); },
        [&](TfmCreateRole& w) {
            EXPECT_EQ(w.size(), QSize(462, 143));
            for (const QString& typed :
                 {QStringLiteral("a b"), QStringLiteral("x;drop role r_audit"),
                  QStringLiteral("\"unterminated"), QStringLiteral("joe, eve"), QString(),
                  QStringLiteral("ab\"c"), '"' + wide.repeated(65) + '"'}) {
                SCOPED_TRACE(typed.toStdString());
                create(w, typed);
                ASSERT_EQ(dialogs.errors.size(), 1);
                EXPECT_TRUE(dialogs.errors[0].contains("is not one role name"));
                dialogs.errors.clear();
            }
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_TRUE(sample::SampleInstance::instance().journal().filter("CREATE").isEmpty());

            create(w, "  newrole ");
            create(w, "\"Mixed\"\"Q\"");
            create(w, '"' + wide.repeated(64) + '"');
            EXPECT_EQ(dialogs.messages,
                      QStringList({"Role NEWROLE  created", "Role Mixed\"Q  created",
                                   "Role " + wide.repeated(64) + "  created"}));
            // The same name again: the database's refusal with the statement.
            create(w, "newrole");
            ASSERT_EQ(dialogs.errors.size(), 1);
            EXPECT_TRUE(
                dialogs.errors[0].startsWith("CREATE ROLE \"NEWROLE\" returned error: SQL0601N"))
                << dialogs.errors[0].toStdString();
            // Without the security administrator's authority.
            loginWithoutAuthority();
            create(w, "other");
            ASSERT_EQ(dialogs.errors.size(), 2);
            EXPECT_TRUE(dialogs.errors[1].contains("SQL0552N")) << dialogs.errors[1].toStdString();
        });
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("CREATE ROLE"),
              QStringList({"CREATE ROLE \"NEWROLE\"", "CREATE ROLE \"Mixed\"\"Q\"",
                           "CREATE ROLE \"" + wide.repeated(64) + "\"", "CREATE ROLE \"NEWROLE\"",
                           "CREATE ROLE \"OTHER\""}));
    login("db2inst1");
    for (const char* name : {"NEWROLE", "Mixed\"Q"})
        EXPECT_EQ(flag(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.ROLES WHERE ROLENAME = '%1'")
                           .arg(QLatin1String(name))),
                  "1")
            << name;
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROLES WHERE ROLENAME = 'OTHER'"), "0");
    // The loaded tab read the roles again when the window closed.
    EXPECT_TRUE(shownRoles().contains("Mixed\"Q"));
    EXPECT_TRUE(shownRoles().contains("NEWROLE"));
}

// The creation window closed at each turn of Apply's statement, by its title bar or Escape, as
// the program opens it from the Roles tab: what the statement did is still told, the
// database's refusal word for word as the role created, and the window closes once the
// handler has returned.
TEST_F(RolesTab, ClosingTheCreationWindowDuringApplyStillTellsWhatItDid) {
    clickTab("TabControlMainForm", "TabItemRoles");
    const desktop::CloseWay closes[] = {{"the title bar's close"}, {"Escape", nullptr, true}};
    int created = 0;
    for (const desktop::CloseWay& close : closes)
        for (const bool exists : {true, false}) {
            int closedAt = 0;
            for (int step = 1; step < 20; ++step) {
                SCOPED_TRACE(std::string(close.name) + (exists ? ", a role that exists" : "") +
                             " at step " + std::to_string(step));
                // A new name each time: the role created once exists the next time.
                const QString name =
                    exists ? QStringLiteral("R_AUDIT") : QStringLiteral("NEWROLE%1").arg(++created);
                const QString statement = "CREATE ROLE \"" + name + "\"";
                dialogs.errors.clear();
                dialogs.messages.clear();
                sample::SampleInstance::instance().clearJournal();
                runs::CloseDuringRun closing;
                bool closedAfter = false;
                modal::ActInNextModalLoop(dialogs, [&](QDialog* shown) {
                    auto* w = dynamic_cast<TfmCreateRole*>(shown);
                    ASSERT_NE(w, nullptr);
                    gui::clickThroughWindow(w->edtRoleName);
                    gui::typeThroughWindow(w, name);
                    closing = runs::clickWithCloseAtStep(w, w->btnExtendAll, step, close);
                    closedAfter = !w->isVisible();
                });
                gui::clickThroughWindow(roles->btnCreateRole);
                EXPECT_EQ(sample::SampleInstance::instance().journal().filter("CREATE ROLE"),
                          QStringList{statement});
                if (exists) {
                    EXPECT_EQ(dialogs.errors,
                              QStringList{statement +
                                          " returned error: SQL0601N  The name of the object to "
                                          "be created is identical to the existing name "
                                          "\"R_AUDIT\" of type \"ROLE\".  SQLSTATE=42710"})
                        << dialogs.errors.join('|').toStdString();
                    EXPECT_TRUE(dialogs.messages.isEmpty())
                        << dialogs.messages.join('|').toStdString();
                } else {
                    EXPECT_EQ(dialogs.messages, QStringList{"Role " + name + "  created"})
                        << dialogs.messages.join('|').toStdString();
                    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
                }
                if (!closing.posted)
                    break;
                closedAt = step;
                EXPECT_TRUE(closing.hidden && closing.endedBefore);
                EXPECT_TRUE(closedAfter);
            }
            EXPECT_GE(closedAt, 1) << close.name;
        }
}

// Logged in as APPUSER, who holds SECADM through its role R_AUDIT only, Add Role creates
// the role: DB2 counts an authority held through a role.
TEST_F(RolesTab, AddRoleAsASecurityAdministratorThroughARole) {
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    login("appuser");
    sample::SampleInstance::instance().clearJournal();
    whileOpen<TfmCreateRole>([&] { QTest::mouseClick(roles->btnCreateRole, Qt::LeftButton); },
                             [&](TfmCreateRole& w) { create(w, "viarole"); });
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(dialogs.messages, QStringList({"Role VIAROLE  created"}));
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("CREATE ROLE"),
              QStringList({"CREATE ROLE \"VIAROLE\""}));
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROLES WHERE ROLENAME = 'VIAROLE'"), "1");
    EXPECT_TRUE(shownRoles().contains("VIAROLE"));
}

// A window that created nothing leaves the tab as it was; an unloaded tab stays unloaded.
TEST_F(RolesTab, AddRoleWithoutACreatedRoleReadsNothing) {
    sample::SampleInstance::instance().clearJournal();
    whileOpen<TfmCreateRole>([&] { QTest::mouseClick(roles->btnCreateRole, Qt::LeftButton); },
                             [&](TfmCreateRole& w) { create(w, "newrole"); });
    EXPECT_FALSE(roles->grid()->lists().hasLoaded());
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    sample::SampleInstance::instance().clearJournal();
    whileOpen<TfmCreateRole>([&] { QTest::mouseClick(roles->btnCreateRole, Qt::LeftButton); },
                             [&](TfmCreateRole& w) { create(w, "newrole"); });
    EXPECT_TRUE(sample::SampleInstance::instance().journal().filter("SYSCAT.ROLES").isEmpty());
}

// Load, search, properties of a role that is not the first, Copy's message and the
// Authorization button of the selected role.
TEST_F(RolesTab, TheTabListsSearchesAndOpensTheSelectedRole) {
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    const QStringList all = shownRoles();
    ASSERT_GE(all.size(), 2);
    EXPECT_TRUE(all.contains("R_AUDIT"));
    roles->ClearingEditRoleName->setText("audit");
    EXPECT_EQ(shownRoles(), QStringList({"R_AUDIT"}));
    roles->ClearingEditRoleName->clear();
    const int row = int(shownRoles().indexOf("R_AUDIT"));
    roles->grid()->selectRow(row);
    whileOpen<TfmRoleProperties>(
        [&] { QTest::mouseClick(roles->btnRolePropertiesMain, Qt::LeftButton); },
        [&](TfmRoleProperties& w) {
            EXPECT_EQ(w.txtRoleTitle->text(), "Role: R_AUDIT");
            EXPECT_EQ(w.findChild<QLineEdit*>("edtRoleName")->text(), "R_AUDIT");
            EXPECT_EQ(w.findChild<QLineEdit*>("edtRoleId")->text(), "1003");
        });
    whileOpen<TfmObjectAuthorization>(
        [&] { QTest::mouseClick(roles->btnRoleAuthorization, Qt::LeftButton); },
        [&](TfmObjectAuthorization& w) {
            EXPECT_EQ(w.txtObjectType->text(), "Role:");
            EXPECT_EQ(w.txtObectName->text(), "R_AUDIT");
        });
    QTest::mouseClick(roles->btnRoleListCopy, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.value(0), "Copy to the clipboard is not Implemented for Roles");
}

// The Users tab's Roles sub-tab: Properties opens the role the selected row names, read
// again from the catalog.
TEST_F(RolesTab, UsersTabPropertiesOpensTheRoleOfTheSelectedRow) {
    pick("joe", "U");
    subTab("TabItemUserRoleAuthorities");
    auto* grid = page->grid<TRoleAuthorization>("TabItemUserRoleAuthorities");
    ASSERT_EQ(grid->lists().displayCount(), 1);
    grid->selectRow(0);
    auto* properties = page->findChild<QPushButton*>("btnRoleUserAuthenticationProperties");
    ASSERT_TRUE(properties->isEnabled());
    whileOpen<TfmRoleProperties>([&] { QTest::mouseClick(properties, Qt::LeftButton); },
                                 [&](TfmRoleProperties& w) {
                                     EXPECT_EQ(w.txtRoleTitle->text(), "Role: R_AUDIT");
                                     EXPECT_EQ(w.findChild<QLineEdit*>("edtRoleId")->text(),
                                               "1003");
                                 });
}
