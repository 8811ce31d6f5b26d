#pragma once

#include "shell/AppState.h"
#include "tables/TablesPage.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// The Tables tab on a four-partition sample: load a search, find a listed table's row.
class TablesTab : public ObjectPageTest<TablesPage> {
protected:
    void SetUp() override {
        ObjectPageTest<TablesPage>::SetUp();
        App().Db2Release = 10.1;
        App().DbPartitionCount = 4;
    }
    void load(const QString& text = {}) {
        auto* edit = control<QLineEdit>("SearchTableName");
        edit->setText(text);
        click("btnRefreshTableSearch");
    }
    int rowOf(const QString& schema, const QString& name) const {
        const auto& shown = *page->grid()->lists().display();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->TABSCHEMA == schema && shown[i]->TABNAME == name)
                return int(i);
        return -1;
    }
    QString countText() const { return control<QLabel>("txtShownCount")->text(); }
    // "SCHEMA.NAME" of every listed row, in shown order.
    QStringList listedTables() const {
        QStringList names;
        for (const TTable* row : *page->grid()->lists().display())
            names << row->TABSCHEMA + '.' + row->TABNAME;
        return names;
    }

    // The tab shown as a window, its search edit clicked into as the administrator does.
    void clickIntoSearch() {
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        auto* edit = control<QLineEdit>("SearchTableName");
        gui::clickThroughWindow(edit);
        ASSERT_TRUE(edit->hasFocus());
    }
    // Key presses to the window, as the desktop sends them: one per character.
    void typeKeys(const QString& text) { gui::typeThroughWindow(page.get(), text); }
    void pressKey(Qt::Key key) { QTest::keyClick(page->windowHandle(), key); }
};
