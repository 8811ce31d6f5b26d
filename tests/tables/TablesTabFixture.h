#pragma once

#include "shell/AppState.h"
#include "tables/TablesPage.h"
#include "tests/objects/ObjectPagesFixture.h"

#include <QLabel>
#include <QLineEdit>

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
};
