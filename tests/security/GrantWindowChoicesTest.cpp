#include "model/AuthorizationRows.h"
#include "security/GranteeGrantsWindow.h"
#include "security/RolesPage.h"
#include "security/TfmAuthorizationChange.h"
#include "security/TfmObjectAuthorization.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "security/TfmUserPriviledges1.h"
#include "tests/security/UsersTabFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

// What the administrator chooses in the grant windows (the option boxes, the grantee of a
// name shared by a user and a group, the place of the controls) reaches the statement, the
// catalog and the screen as chosen.
class GrantWindowChoices : public UsersTab {
protected:
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QCheckBox* box(QWidget& w, const char* name) {
        auto* b = w.findChild<QCheckBox*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Runs SQL on the instance's own tables (catalog views are tables named "SYSCAT.X").
    static void sqlite(const char* sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(), sql, nullptr, nullptr,
                               &message),
                  SQLITE_OK)
            << (message ? message : "");
    }
    // The first value of a query on the instance's own tables; "-" without a row.
    static QString stored(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3* db = sample::SampleInstance::instance().handle();
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QString value = QStringLiteral("-");
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }
    // Presses the button while rows are marked and picks "Marked Multiple Records".
    static void pressForMarked(QPushButton* pressed) {
        QTest::mouseClick(pressed, Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no popup";
        QAction* multiple = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Marked Multiple Records"))
                multiple = action;
        menu->close();
        ASSERT_TRUE(multiple);
        multiple->trigger();
    }
};

// Where a control is in its window.
QRect placeIn(QWidget& window, QWidget* control) {
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

// A refused statement shows the memo; the grantee list, the grid and Close stay where they
// were, in the table window and in the window of another object.
TEST_F(GrantWindowChoices, TheMemoShowingMovesNothing) {
    const std::function<void()> opens[] = {
        [&] {
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "CUSTOMERS",
                                "APP.CUSTOMERS");
        },
        [&] {
            ShowObjectAuthorization(form.get(), form->SQLConnection1, "Role",
                                    {.name = "R_REPORTING"}, "Role:", "R_REPORTING");
        },
    };
    const char* presses[] = {"btnInsert", "btnRoleRole"};
    const char* grantees[] = {"joe", "MONITOR"};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(presses[k]);
        login("db2inst1");
        whileOpen<GranteeGrantsWindow>(opens[k], [&](GranteeGrantsWindow& w) {
            QCoreApplication::processEvents();
            pickIn(w.UserListBox, grantees[k], "U");
            ASSERT_TRUE(w.Memo1->isHidden());
            QWidget* watched[] = {w.UserListBox, w.grants()->table(), w.btnCancel, w.group};
            std::vector<QRect> before;
            for (QWidget* c : watched)
                before.push_back(placeIn(w, c));
            loginWithoutAuthority();
            QTest::mouseClick(button(w, presses[k]), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.Memo1->isVisible());
            EXPECT_TRUE(w.Memo1->toPlainText().startsWith("SQL05"))
                << w.Memo1->toPlainText().toStdString();
            for (size_t c = 0; c < std::size(watched); ++c)
                EXPECT_EQ(placeIn(w, watched[c]), before[c])
                    << watched[c]->objectName().toStdString();
            // Close is still under the pointer that aimed at it.
            EXPECT_EQ(w.childAt(before[2].center()), w.btnCancel);
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
    }
}

// The table window's "With Grant Option": ticked, the grant carries it and the catalog holds
// the privilege as grantable; unticked, a plain grant.
TEST_F(GrantWindowChoices, TheTableWindowGrantsWithTheTickedGrantOption) {
    sample::SampleInstance::instance().clearJournal();
    whileOpen<GranteeGrantsWindow>(
        [&] {
            ShowTablePrivileges(form.get(), form->SQLConnection1, "APP", "CUSTOMERS",
                                "APP.CUSTOMERS");
        },
        [&](GranteeGrantsWindow& w) {
            pickIn(w.UserListBox, "joe", "U");
            ASSERT_GT(w.UserListBox->currentRow(), 0);
            QCheckBox* option = box(w, "CheckBox1");
            ASSERT_EQ(option->text(), "With Grant Option");
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            ASSERT_TRUE(option->isChecked());
            QTest::mouseClick(button(w, "btnSelect"), Qt::LeftButton);
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            ASSERT_FALSE(option->isChecked());
            QTest::mouseClick(button(w, "btnUpdate"), Qt::LeftButton);
            EXPECT_EQ(button(w, "btnSelect")->text(), "Revoke Select");
        });
    EXPECT_EQ(journalWith(" on table \"APP\".\"CUSTOMERS\" to user \"joe\""),
              QStringList({"Grant Select on table \"APP\".\"CUSTOMERS\" to user \"joe\" WITH "
                           "GRANT OPTION",
                           "Grant Update on table \"APP\".\"CUSTOMERS\" to user \"joe\""}));
    EXPECT_EQ(flag("SELECT SELECTAUTH || UPDATEAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND "
                   "TABSCHEMA = 'APP' AND TABNAME = 'CUSTOMERS'"),
              "GY");
}

// The many-objects window on two marked roles (neither the first row) for the user REPORTS
// (a group of that name exists): with "with Admin
// Option" ticked, "Revoke Admin" takes the admin option alone and "Revoke Role" takes the
// role itself; neither statement carries the option.
TEST_F(GrantWindowChoices, RevokeRoleWithTheAdminBoxTickedRevokesTheRole) {
    RolesPage* roles = form->rolesPage;
    QTest::mouseClick(roles->btnGetRoles, Qt::LeftButton);
    auto* grid = roles->grid();
    ASSERT_GE(grid->lists().displayCount(), 3);
    QStringList marked;
    for (int row : {1, 2}) {
        clickCell(grid->table(), row, 0);
        marked << grid->lists().displayed(row)->ROLENAME;
    }
    ASSERT_EQ(grid->markedRows().size(), 2u);
    // The user REPORTS holds neither role before.
    const QString onMarked = "FROM \"SYSCAT.ROLEAUTH\" WHERE GRANTEE = 'REPORTS' AND GRANTEETYPE = "
                             "'U' AND ROLENAME IN ('" +
                             marked.join("', '") + "')";
    const auto adminFlags = [&] {
        return stored(("SELECT GROUP_CONCAT(ADMIN, '') " + onMarked).toUtf8().constData());
    };
    const auto heldRoles = [&] {
        return stored(("SELECT COUNT(*) " + onMarked).toUtf8().constData());
    };
    ASSERT_EQ(heldRoles(), "0");
    sample::SampleInstance::instance().clearJournal();
    QStringList revokes;
    whileOpen<TfmObjectAuthorization4MultipleObjects>(
        [&] { pressForMarked(roles->btnRoleAuthorization); },
        [&](TfmObjectAuthorization4MultipleObjects& w) {
            ASSERT_EQ(w.ObjectStringList.size(), 2u);
            pickIn(w.UserListBox, "REPORTS", "U");
            QCheckBox* admin = box(w, "chkBoxRoleAdminOption");
            QTest::mouseClick(admin, Qt::LeftButton, {}, QPoint(8, admin->height() / 2));
            ASSERT_TRUE(admin->isChecked());
            QTest::mouseClick(button(w, "btGrantRoleOnRole"), Qt::LeftButton);
            ASSERT_EQ(adminFlags(), "YY");

            sample::SampleInstance::instance().clearJournal();
            QTest::mouseClick(button(w, "btnRevokeRole"), Qt::LeftButton);
            revokes =
                sample::SampleInstance::instance().journal().filter("revoke", Qt::CaseInsensitive);
            EXPECT_EQ(heldRoles(), "0") << "the roles themselves go";

            QTest::mouseClick(button(w, "btGrantRoleOnRole"), Qt::LeftButton);
            ASSERT_EQ(adminFlags(), "YY");
            sample::SampleInstance::instance().clearJournal();
            QTest::mouseClick(button(w, "btRevokeAdminOnRole"), Qt::LeftButton);
            EXPECT_EQ(adminFlags(), "NN") << "the roles stay, without the admin option";
            EXPECT_EQ(sample::SampleInstance::instance()
                          .journal()
                          .filter("Revoke admin option for role  \"", Qt::CaseInsensitive)
                          .size(),
                      2);
            EXPECT_FALSE(w.MemoResult->toPlainText().contains("error"))
                << w.MemoResult->toPlainText().toStdString();
        });
    QStringList expected;
    for (const QString& role : marked)
        expected << "Revoke role  \"" + role + "\" from user \"REPORTS\"";
    revokes.sort();
    expected.sort();
    EXPECT_EQ(revokes, expected);
}

// A user and a group of one name holding different privileges on one table: the one-grantee
// window of each shows and changes its own privileges only.
TEST_F(GrantWindowChoices, AUserAndAGroupOfOneNameOnOneTableEachSeeTheirOwn) {
    // The user REPORTS holds SELECT on APP.ORDERS; the group REPORTS gets UPDATE alone.
    sqlite("INSERT INTO \"SYSCAT.TABAUTH\" SELECT * FROM \"SYSCAT.TABAUTH\" WHERE GRANTEE = "
           "'REPORTS' AND GRANTEETYPE = 'U' AND TABSCHEMA = 'APP' AND TABNAME = 'ORDERS'");
    sqlite("UPDATE \"SYSCAT.TABAUTH\" SET GRANTEETYPE = 'G', SELECTAUTH = 'N', UPDATEAUTH = 'Y' "
           "WHERE rowid = (SELECT MAX(rowid) FROM \"SYSCAT.TABAUTH\")");
    ASSERT_EQ(stored("SELECT GROUP_CONCAT(GRANTEETYPE || SELECTAUTH || UPDATEAUTH, ',') FROM "
                     "(SELECT * FROM \"SYSCAT.TABAUTH\" WHERE GRANTEE = 'REPORTS' AND TABNAME = "
                     "'ORDERS' ORDER BY GRANTEETYPE)"),
              "GNY,UYN");
    const auto isOrders = [](const TUserTableAuthorization& r) {
        return r.TABSCHEMA == "APP" && r.TABNAME == "ORDERS";
    };
    struct Case {
        const char* type;
        const char* select;
        const char* update;
        const char* statement; // of a press on Update
    };
    const Case cases[] = {
        {"U", "Revoke Select", "Grant Update",
         "Grant Update on table \"APP\".\"ORDERS\" to user \"REPORTS\""},
        {"G", "Grant Select", "Revoke Update",
         "Revoke Update on table \"APP\".\"ORDERS\" from group \"REPORTS\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pick("REPORTS", c.type);
        selectRow<TUserTableAuthorization>("tabItemUserTables", isOrders);
        sample::SampleInstance::instance().clearJournal();
        QPushButton* modify = child<QPushButton>("btnModifyTablePermisions");
        ASSERT_TRUE(modify->isEnabled());
        whileOpen<TfmAuthorizationChange>([&] { QTest::mouseClick(modify, Qt::LeftButton); },
                                          [&](TfmAuthorizationChange& w) {
                                              EXPECT_EQ(button(w, "btnSelect")->text(), c.select);
                                              EXPECT_EQ(button(w, "btnUpdate")->text(), c.update);
                                              QTest::mouseClick(button(w, "btnUpdate"),
                                                                Qt::LeftButton);
                                          });
        EXPECT_EQ(journalWith("Update on table"), QStringList({c.statement}));
    }
    // Each press changed its own grantee's row only.
    EXPECT_EQ(stored("SELECT GROUP_CONCAT(GRANTEETYPE || SELECTAUTH || UPDATEAUTH, ',') FROM "
                     "(SELECT * FROM \"SYSCAT.TABAUTH\" WHERE GRANTEE = 'REPORTS' AND TABNAME = "
                     "'ORDERS' ORDER BY GRANTEETYPE)"),
              "UYY");
}

} // namespace
