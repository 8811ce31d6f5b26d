#pragma once

#include "security/UsersPage.h"
#include "shell/grid/Grid.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <functional>

// The Users tab of the main window on the sample instance, as a DBA uses it.
class UsersTab : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        clickTab("TabControlMainForm", "TabItemUsers");
        page = form->usersPage;
        ASSERT_NE(page, nullptr);
    }
    // Clicks the grantee in the list, as the administrator does.
    void pick(const QString& id, const QString& type) { pickIn(page->UserListBox, id, type); }
    // The same in a grant window's list of grantees.
    static void pickIn(QListWidget* list, const QString& id, const QString& type) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->text() == id && item->data(Qt::UserRole).toString() == type) {
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(item).center());
                ASSERT_EQ(list->currentRow(), row);
                return;
            }
        }
        FAIL() << "no grantee " << id.toStdString();
    }
    void subTab(const char* pageName) { clickTab("TabControlUserPriviledges", pageName); }
    // Clicks the first row of the sub-tab's grid that matches.
    template <class Row>
    void selectRow(const char* pageName, std::function<bool(const Row&)> match) {
        subTab(pageName);
        Grid<Row>* grid = page->grid<Row>(QLatin1String(pageName));
        ASSERT_NE(grid, nullptr);
        for (int r = 0; r < grid->lists().displayCount(); ++r)
            if (match(*grid->lists().displayed(r))) {
                clickCell(grid->table(), r, 1);
                ASSERT_EQ(grid->selectedDisplayRow(), grid->lists().displayed(r));
                return;
            }
        FAIL() << "no row on " << pageName;
    }
    // The next read connects as APPUSER without the security administration its role
    // R_AUDIT gives it (taken from the role once, by the owner): a user DB2 refuses for want
    // of authority.
    void loginWithoutAuthority() {
        login("db2inst1");
        if (flag("SELECT COUNT(*) FROM SYSCAT.DBAUTH WHERE GRANTEE = 'R_AUDIT' AND "
                 "SECURITYADMAUTH = 'Y'") != QLatin1String("0"))
            form->SQLConnection1.executeDirect("REVOKE SECADM ON DATABASE FROM ROLE \"R_AUDIT\"");
        login("appuser");
    }
    // A value as the catalog holds it now; "-" without a row.
    QString flag(const QString& sql) {
        db::Dataset ds = form->SQLConnection1.openQuery(sql);
        const QString value = ds.eof() ? QStringLiteral("-") : ds.text(0).trimmed();
        form->SQLConnection1.close();
        return value;
    }
    // Opens a modal window of type Window and runs the script while it is shown.
    template <class Window>
    void whileOpen(const std::function<void()>& open, const std::function<void(Window&)>& script) {
        bool ran = false;
        dialogs.modalScripts.push_back([&](QDialog* dialog) {
            auto* window = dynamic_cast<Window*>(dialog);
            EXPECT_NE(window, nullptr);
            if (window) {
                window->show();
                script(*window);
                ran = true;
            }
            return int(QDialog::Accepted);
        });
        open();
        EXPECT_TRUE(ran);
    }
    UsersPage* page = nullptr;
};
