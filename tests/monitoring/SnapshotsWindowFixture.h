#pragma once

#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/grid/Grid.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Records whether the hourglass was still up when each message or error box appeared.

// The rows a grid shows. When a read left no display list the check fails and an empty list
// comes back, so the test goes on to report its other checks instead of dying.
template <class Row> const DisplayList<Row>& ShownRows(const Grid<Row>* grid) {
    static const DisplayList<Row> none;
    if (const DisplayList<Row>* rows = grid->lists().display())
        return *rows;
    ADD_FAILURE() << "the grid has no display list: its read failed";
    return none;
}

class CursorRecordingDialogs : public ScriptedDialogs {
public:
    void message(QWidget* parent, const QString& text) override {
        hourglassAtMessage << (QApplication::overrideCursor() != nullptr);
        ScriptedDialogs::message(parent, text);
    }
    void error(QWidget* parent, const QString& text) override {
        hourglassAtMessage << (QApplication::overrideCursor() != nullptr);
        ScriptedDialogs::error(parent, text);
    }
    QList<bool> hourglassAtMessage;
};

// The main window connected to the sample instance (four partitions) as db2inst1, with
// the journal cleared after the connection.
class SnapshotsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        form = std::make_unique<TMainClientForm>();
        AcceptSampleConnection(*form);
        ASSERT_TRUE(form->FormCreate());
        form->resize(1600, 900);
        // Shown, so that clicks reach the laid-out controls of the page in front.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        sample::SampleInstance::instance().clearJournal();
    }
    void TearDown() override {
        form.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }

    // Clicks a page's caption in a tab control of the main window, as the administrator does.
    void clickTab(const char* tabControl, const char* pageName) {
        CaptionTabWidget* tabs = form->tabControl(tabControl);
        const int index = tabs->indexOf(form->page(pageName));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    // Clicks the Snapshots sub-tab's caption.
    void visit(const char* pageName) { clickTab("TabControlRealTimeInfo", pageName); }
    template <class T> T* child(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QStringList journalWith(const QString& piece) const {
        QStringList found;
        for (const QString& statement : sample::SampleInstance::instance().journal())
            if (statement.contains(piece))
                found << statement;
        return found;
    }
    // A real click on a cell and on a column header of a grid.
    static void clickCell(QTableView* table, int row, int column) {
        const QPoint at = table->visualRect(table->model()->index(row, column)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    static void clickHeader(QTableView* table, int column) {
        QHeaderView* header = table->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    int sent(const QString& piece) const {
        int n = 0;
        for (const QString& statement : sample::SampleInstance::instance().journal())
            n += statement.contains(piece) ? 1 : 0;
        return n;
    }
    // The next read connects as this user, whose password is the user name.
    void login(const char* user) {
        form->SQLConnection1.close();
        form->SQLConnection1.setUser(user);
        form->SQLConnection1.setPassword(user);
    }
    void loginWithoutMonitoringRight() { login("appuser"); }
    void failNextConnection() {
        form->SQLConnection1.close();
        form->SQLConnection1.setPassword("wrong");
    }

    CursorRecordingDialogs dialogs;
    std::unique_ptr<TMainClientForm> form;
};
