/*
 * Drives the main window against the sample instance. The connection dialog is replaced by a
 * lambda that marks the connection accepted, so FormCreate runs without input. The test then
 * checks that the schema, sequence and module pages sit in their named tabs and loads each list
 * through its button. It opens the sequence DDL window, then triggers the menu item that frees
 * lists: afterwards no page's grid may hold loaded lists, and no error may have been shown.
 * AppState is reset before and after, so other tests see a clean global state.
 */
#include "objects/ModulesPage.h"
#include "objects/SchemasPage.h"
#include "objects/SequencesPage.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Resource2.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The main window holds the three pages in their tabs, gives them its popup menus and
// frees their lists with every other list.
TEST(SchemaObjectTabs, MainWindowHostsThePagesAndFreesTheirLists) {
    sample::RegisterSampleInstance();
    // Resets the sample instance so its data and journal start from the defaults.
    sample::SampleInstance::instance().reset();
    App() = AppState{};
    ScriptedDialogs dialogs;
    {
        TMainClientForm form;
        form.SQLConnection1.setAlias(QStringLiteral("VQSAMPLE"));
        form.SQLConnection1.setUser(QStringLiteral("db2inst1"));
        form.SQLConnection1.setPassword(QStringLiteral("db2inst1"));
        form.showConnectionDialog = [] {
            App().ConnectionAccepted = true;
            App().ConnectedAlias = QStringLiteral("VQSAMPLE");
            return ConnectionChoice{true, {}};
        };
        // Asserted, because every later step dereferences the pages FormCreate builds.
        ASSERT_TRUE(form.FormCreate());
        ASSERT_TRUE(form.schemasPage && form.sequencesPage && form.modulesPage);
        EXPECT_EQ(form.page(QStringLiteral("TabItemSchema"))->findChild<SchemasPage*>(),
                  form.schemasPage);
        EXPECT_EQ(form.page(QStringLiteral("TabItemSequences"))->findChild<SequencesPage*>(),
                  form.sequencesPage);
        EXPECT_EQ(form.page(QStringLiteral("TabItemModules"))->findChild<ModulesPage*>(),
                  form.modulesPage);

        form.schemasPage->btnGetSchemas->click();
        form.sequencesPage->btnGetSequences->click();
        form.modulesPage->btnGetModules->click();
        EXPECT_TRUE(form.sequencesPage->grid()->lists().hasLoaded());

        // " DDL" with nothing marked opens the DDL window of the selected sequence.
        form.sequencesPage->btnGetSequenceDDL->click();
        // modalTitles records one title per modal window; only the DDL window may have opened.
        EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmDDL"});

        gui::trigger(gui::menuAction(&form, "MenuItem9"));
        EXPECT_FALSE(form.schemasPage->grid()->lists().hasLoaded());
        EXPECT_FALSE(form.sequencesPage->grid()->lists().hasLoaded());
        EXPECT_FALSE(form.modulesPage->grid()->lists().hasLoaded());
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        // FormClose runs before the form leaves scope and is destroyed.
        form.FormClose();
    }
    App() = AppState{};
}

} // namespace
