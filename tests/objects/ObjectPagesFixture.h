#pragma once

#include "objects/ObjectPageParts.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/grid/GridSort.h"
#include "shell/grid/GridView.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// A schema-object page on a fresh sample instance, with the main window's popup menus and
// scripted dialogs; controls are found by objectName and clicked as the administrator does.
template <class Page> class ObjectPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
        ObjectPageHost host;
        host.connection = &connection;
        host.sortState = &sort;
        host.resources2 = &resources2;
        page = std::make_unique<Page>(host, nullptr);
        page->resize(1600, 600);
        sample::SampleInstance::instance().clearJournal();
    }
    void TearDown() override {
        page.reset();
        connection.close();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
        QLocale::setDefault(QLocale::c());
    }

    template <class T> T* control(const char* name) const {
        T* found = page->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char* button) { control<QPushButton>(button)->click(); }

    QTableView* table() const { return page->grid()->table(); }
    void clickHeader(int column) {
        QHeaderView* header = table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void clickRow(int row) {
        const QPoint at = table()->visualRect(table()->model()->index(row, 1)).center();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    }
    // The "Marked Multiple Records" item of the menu the button popped up.
    void pickMarkedRecords() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->close();
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Marked Multiple Records"))
                return action->trigger();
        FAIL() << "no Marked Multiple Records item";
    }

    const QStringList& journal() const { return sample::SampleInstance::instance().journal(); }
    // Runs SQL on the instance's own database (catalog views are tables named "SYSCAT.X").
    QStringList catalog(const QString& sql) const {
        QStringList values;
        sqlite3_stmt* stmt = nullptr;
        sqlite3* db = sample::SampleInstance::instance().handle();
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    TfmResources resources;
    TfmResource2 resources2;
    ScriptedDialogs dialogs;
    SortState sort;
    db::Connection connection;
    std::unique_ptr<Page> page;
};
