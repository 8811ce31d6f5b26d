#pragma once

#include "security/UsersPage.h"
#include "shell/CaptionTabWidget.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"

#include <QListWidget>
#include <QTabBar>
#include <QTest>

// The Users tab of the main window on the sample instance, as a DBA uses it.
class UsersTab : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
        const int index = tabs->indexOf(form->page("TabItemUsers"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        page = form->usersPage;
        ASSERT_NE(page, nullptr);
    }
    // Clicks the grantee in the list, as the administrator does.
    void pick(const QString& id, const QString& type) {
        QListWidget* list = page->UserListBox;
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
    void subTab(const char* pageName) {
        CaptionTabWidget* tabs = form->tabControl("TabControlUserPriviledges");
        const int index = tabs->indexOf(form->page(pageName));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    UsersPage* page = nullptr;
};
