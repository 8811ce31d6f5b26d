#include "shell/ConnectionForm.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CatalogedDatabases.h"
#include "shell/DatabaseDirectory.h"
#include "shell/Preferences.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowSystemInput.h"

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QModelIndex>
#include <QModelIndexList>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace conntest;

class ConnectionFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        App() = AppState{};
        App().connection = &connection;
        serveRelease(10.1);
    }
    void TearDown() override {
        App() = AppState{};
        QLocale::setDefault(QLocale::c());
    }

    void serveRelease(double release) {
        fake->results[ReleaseSql] = {{"PROD_RELEASE"}, {{release}}};
    }
    // The monitoring checks' answers for one user.
    void serveMonitoring(const QString& quotedUser, int groups, const QString& instance,
                         bool snapshots) {
        fake->results[SysmonSql(quotedUser)] = {{"MO"}, {{groups}}};
        fake->results[InstanceSql] = {{"INST_NAME"}, {{instance}}};
        if (snapshots)
            fake->results[SnapshotSql] = {{"1"}, {{1}}};
        else
            fake->results.erase(SnapshotSql);
    }
    void seed(std::initializer_list<TUserInfo> entries) {
        StoredConnectionList list;
        for (const TUserInfo& e : entries)
            list.push_back(std::make_unique<TUserInfo>(e));
        ASSERT_TRUE(SaveStoredConnections(list));
    }

    TfmConnectionForm& open() {
        form = std::make_unique<TfmConnectionForm>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    template <class W> W* child(const char* name) {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QTableView* grid() { return child<QTableView>("GridOfStoredDatabases"); }
    QStringList shownColumn(int column = 0) {
        QStringList values;
        auto* model = grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->index(r, column).data().toString();
        return values;
    }
    void clickRow(int row, int column = 0, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        gui::clickThroughWindow(grid()->viewport(), cell.center(), modifiers);
    }
    void clickHeader(int column) {
        gui::clickThroughWindow(grid()->horizontalHeader()->viewport(),
                                gui::headerPoint(grid(), column));
    }
    void pressButton(const char* name) {
        auto* button = child<QPushButton>(name);
        gui::clickThroughWindow(button);
    }
    // Clicks into the search edit and types there, key by key, as the administrator does.
    void typeInSearch(const QString& text) {
        auto* search = edit("ClearEdtDatabaseName");
        gui::clickThroughWindow(search);
        gui::typeThroughWindow(search, text);
    }
    QStringList edits() {
        return QStringList{edit("edtDatabaseName")->text(), edit("edtUserName")->text(),
                           edit("edtPassword")->text(), edit("edtComment")->text()};
    }
    // The alias of the selected row: the entry Delete acts on; empty when none is selected.
    QString chosen() {
        const QModelIndexList rows = grid()->selectionModel()->selectedRows();
        EXPECT_LE(rows.size(), 1);
        return rows.isEmpty() ? QString() : rows[0].data().toString();
    }
    void clickCheckCell(int row) {
        const QModelIndex index = grid()->model()->index(row, 3);
        QStyleOptionViewItem option;
        option.initFrom(grid()->viewport());
        option.rect = grid()->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            grid()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, box.center());
    }
    // A check box reacts on its box and label, not on the empty width beside them.
    void clickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    void typeConnection(const QString& alias, const QString& user, const QString& password,
                        const QString& comment = {}) {
        edit("edtDatabaseName")->setText(alias);
        edit("edtUserName")->setText(user);
        edit("edtPassword")->setText(password);
        edit("edtComment")->setText(comment);
    }
    void pressEnter() { QTest::keyClick(edit("edtPassword"), Qt::Key_Return); }

    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    FakeDriverScope fake;
    db::Connection connection;
    std::unique_ptr<TfmConnectionForm> form;
};

TEST_F(ConnectionFormTest, OpensWithTheStoredConnectionsSortedByAlias) {
    seed({{"ZETA", "z", "pz", "last", ""},
          {"ALPHA", "a", "pa", "first", "YES"},
          {"MIDDLE", "m", "", "", ""}});
    open();
    EXPECT_EQ(form->windowTitle(), "User registered db2 databases");
    EXPECT_EQ(edit("ClearEdtDatabaseName")->text(), "dbAlias");
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "MIDDLE", "ZETA"}));
    EXPECT_EQ(shownColumn(2), (QStringList{"", "", "***************"})); // NotSaved, none, stored
    EXPECT_EQ(grid()->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid()->model()->headerData(3, Qt::Horizontal).toString(), "Don't Save Password");
    EXPECT_EQ(edit("edtDatabaseName")->text(), "ALPHA");      // the selected row's
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled()); // its password is not saved
    EXPECT_TRUE(child<QFrame>("TipPanel")->isVisible());
    EXPECT_EQ(OpenUserSettings()->value(ParametersGroup + "/showDB2dbDirTip").toInt(), 1);
}

// On a screen lower than the designed 812 pixels the dialog shrinks to the free area, and
// Close and Connect stay inside it, unclipped.
TEST_F(ConnectionFormTest, FitsAScreenLowerThanItsDesignedHeight) {
    open();
    const QRect free = form->screen()->availableGeometry();
    ASSERT_LT(free.height(), 812 + 40) << "the offscreen screen is expected to be lower";
    EXPECT_LE(form->frameGeometry().height(), free.height());
    EXPECT_EQ(form->width(), 630);
    for (const char* name : {"btnClose", "Button2", "btnReload"}) {
        auto* button = child<QPushButton>(name);
        const QRect inForm(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(form->rect().contains(inForm)) << name;
        EXPECT_GE(button->height(), button->sizeHint().height()) << name;
    }
    EXPECT_GT(grid()->height(), 100);
}

// At its designed width every header text of the grid is whole and no column lies beyond
// the right edge.
TEST_F(ConnectionFormTest, OpensWithEveryColumnAndHeaderInSight) {
    seed({{"VQSAMPLE", "db2inst1", "p", "a comment", ""}});
    open();
    const QHeaderView* header = grid()->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        columns += header->sectionSize(column);
    }
    EXPECT_LE(columns, grid()->viewport()->width());
    EXPECT_EQ(form->width(), 630);
}

TEST_F(ConnectionFormTest, TipCanBeSwitchedOff) {
    open();
    clickBox(child<QCheckBox>("chkDontShowTip"));
    EXPECT_EQ(OpenUserSettings()->value(ParametersGroup + "/showDB2dbDirTip").toInt(), 0);
    open();
    EXPECT_FALSE(child<QFrame>("TipPanel")->isVisible());
}

TEST_F(ConnectionFormTest, SearchFiltersByAliasInAnyCase) {
    seed({{"VQSAMPLE", "a", "p", "", ""},
          {"PROD", "b", "p", "", ""},
          {"sample2", "c", "p", "", ""}});
    open();
    QLineEdit* search = edit("ClearEdtDatabaseName");
    search->setFocus();
    EXPECT_EQ(search->text(), QString()); // the placeholder goes on entering
    QTest::keyClicks(search, "sam");
    EXPECT_EQ(shownColumn(0).size(), 2);
    EXPECT_TRUE(shownColumn(0).contains("VQSAMPLE") && shownColumn(0).contains("sample2"));

    search->clear();
    edit("edtUserName")->setFocus();
    EXPECT_EQ(search->text(), "dbAlias");
    EXPECT_EQ(shownColumn(0).size(), 3);
}

TEST_F(ConnectionFormTest, HeaderClicksSortAndFlipTheDirection) {
    seed({{"B", "u2", "p", "c3", ""}, {"A", "u3", "p", "c1", ""}, {"C", "u1", "p", "c2", ""}});
    open();
    EXPECT_EQ(chosen(), "A"); // the first row, chosen at opening
    clickHeader(0);
    EXPECT_EQ(shownColumn(0), (QStringList{"C", "B", "A"}));
    clickHeader(0);
    EXPECT_EQ(shownColumn(0), (QStringList{"A", "B", "C"}));
    clickHeader(1); // each click flips the one direction
    EXPECT_EQ(shownColumn(1), (QStringList{"u3", "u2", "u1"}));
    clickHeader(2); // "Password" does not sort
    EXPECT_EQ(shownColumn(1), (QStringList{"u3", "u2", "u1"}));
    clickHeader(4);
    EXPECT_EQ(shownColumn(4), (QStringList{"c1", "c2", "c3"}));
    // The entry chosen at opening moved with the sorts, and they fill the edits from its row.
    EXPECT_EQ(chosen(), "A");
    EXPECT_EQ(grid()->currentIndex().row(), shownColumn(0).indexOf("A"));
    EXPECT_EQ(edit("edtDatabaseName")->text(), "A");
}

// A sort keeps the chosen entry chosen wherever it moves, in both directions and by any
// column: the edits show it, Delete removes it and Connect goes with it.
TEST_F(ConnectionFormTest, ASortKeepsTheChosenEntry) {
    // Every first click moves DELTA off the second row; "User Name" brings BRAVO there.
    const std::vector<std::vector<int>> headerClicks = {{1}, {1, 1}, {4}, {0}};
    const auto chooseDeltaAndSort = [this](const std::vector<int>& clicks) {
        seed({{"BRAVO", "u3", "pb", "c3", ""},
              {"DELTA", "u1", "pd", "c1", ""},
              {"MIKE", "u4", "pm", "c4", ""},
              {"ZULU", "u2", "pz", "c2", ""}});
        open();
        clickRow(1);
        ASSERT_EQ(edit("edtDatabaseName")->text(), "DELTA");
        for (int column : clicks) {
            clickHeader(column);
            const QModelIndexList selected = grid()->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected[0].data().toString(), "DELTA");
            EXPECT_EQ(grid()->currentIndex().row(), selected[0].row());
        }
        EXPECT_NE(shownColumn(0).at(1), "DELTA") << "the sort did not move the chosen entry";
        EXPECT_EQ((QStringList{edit("edtDatabaseName")->text(), edit("edtUserName")->text(),
                               edit("edtPassword")->text(), edit("edtComment")->text()}),
                  (QStringList{"DELTA", "u1", "pd", "c1"}));
    };
    fake->alias = "DELTA"; // the one database the fake serves, with DELTA's login
    fake->password = "pd";
    serveMonitoring("u1", 1, "DB2INST1", false);
    for (const std::vector<int>& clicks : headerClicks) {
        SCOPED_TRACE(testing::PrintToString(clicks));
        chooseDeltaAndSort(clicks);
        QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
        EXPECT_EQ(StoredAliases(), (QStringList{"BRAVO", "MIKE", "ZULU"}));
        EXPECT_EQ(shownColumn(0), (QStringList{"BRAVO", "MIKE", "ZULU"}));

        chooseDeltaAndSort(clicks);
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(App().ConnectedAlias, "DELTA");
        EXPECT_EQ(connection.alias(), "DELTA");
        EXPECT_EQ(connection.user(), "u1");
        EXPECT_EQ(connection.password(), "pd");
        EXPECT_EQ(StoredValue("BRAVO", "Username").toString(), "u3");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
}

TEST_F(ConnectionFormTest, SelectingARowFillsTheEditsAndEnablesConnect) {
    seed({{"ALPHA", "a", "pa", "first", ""}, {"BETA", "b", "", "second", ""}});
    open();
    clickRow(1);
    EXPECT_EQ(edit("edtDatabaseName")->text(), "BETA");
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled()); // no password
    clickRow(0);
    EXPECT_EQ(edit("edtDatabaseName")->text(), "ALPHA");
    EXPECT_EQ(edit("edtUserName")->text(), "a");
    EXPECT_EQ(edit("edtPassword")->text(), "pa");
    EXPECT_EQ(edit("edtComment")->text(), "first");
    EXPECT_TRUE(edit("edtPassword")->hasFocus());
    EXPECT_EQ(edit("edtPassword")->selectedText(), "pa");
    EXPECT_TRUE(child<QPushButton>("Button2")->isEnabled());
    edit("edtUserName")->clear();
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled());

    clickBox(child<QCheckBox>("chkShowPassword"));
    EXPECT_EQ(edit("edtPassword")->echoMode(), QLineEdit::Normal);
    clickBox(child<QCheckBox>("chkShowPassword"));
    EXPECT_EQ(edit("edtPassword")->echoMode(), QLineEdit::Password);
}

// The selected row's values are in the edits from the opening on: a click brings them back
// also on the row already selected, and a search that still lists the chosen entry leaves
// what was typed in the edits while the typing goes on in the search edit.
TEST_F(ConnectionFormTest, TheSelectedRowsValuesAreInTheEditsFromTheOpening) {
    seed({{"ZETA", "z", "pz", "last", ""},
          {"ALPHA", "a", "pa", "first", ""},
          {"MIDDLE", "m", "pm", "mid", ""}});
    open();
    EXPECT_EQ(edits(), (QStringList{"ALPHA", "a", "pa", "first"}));
    EXPECT_TRUE(child<QPushButton>("Button2")->isEnabled());

    edit("edtUserName")->setText("someone");
    clickRow(0, 4);
    EXPECT_EQ(edits(), (QStringList{"ALPHA", "a", "pa", "first"}));
    EXPECT_TRUE(edit("edtPassword")->hasFocus());
    clickRow(2);
    EXPECT_EQ(edits(), (QStringList{"ZETA", "z", "pz", "last"}));

    edit("edtComment")->setText("typed here");
    typeInSearch("et");
    ASSERT_EQ(shownColumn(0), QStringList{"ZETA"});
    EXPECT_EQ(chosen(), "ZETA");
    EXPECT_EQ(edits(), (QStringList{"ZETA", "z", "pz", "typed here"}));
    EXPECT_TRUE(edit("ClearEdtDatabaseName")->hasFocus());
    EXPECT_EQ(edit("ClearEdtDatabaseName")->text(), "et");
}

// A first entry without a password fills the edits but leaves Connect disabled.
TEST_F(ConnectionFormTest, AFirstEntryWithoutPasswordLeavesConnectDisabled) {
    seed({{"BETA", "b", "pb", "", ""}, {"ALPHA", "a", "", "", ""}});
    open();
    EXPECT_EQ(edit("edtUserName")->text(), "a");
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled());
}

TEST_F(ConnectionFormTest, DeleteRemovesOnlyTheSelectedEntry) {
    seed({{"ALPHA", "a", "p", "", ""}, {"BETA", "b", "p", "", ""}});
    open();
    clickRow(1);
    QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
    EXPECT_EQ(StoredAliases(), QStringList{"ALPHA"});
    EXPECT_EQ(shownColumn(0), QStringList{"ALPHA"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Delete reads the list again; what was changed in the window and not yet stored (a box
// ticked, an entry from the directory import) stays until the next connection stores it.
TEST_F(ConnectionFormTest, DeleteKeepsTheChangesNotYetStored) {
    seed({{"ALPHA", "a", "pa", "", ""}, {"BETA", "b", "pb", "", ""}, {"GAMMA", "g", "pg", "", ""}});
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    clickCheckCell(2);
    form->appendStoredConnection(Entry("IMPORTED", "i", "pi", "from the directory"));
    clickRow(1);
    QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "GAMMA", "IMPORTED"}));
    EXPECT_EQ(grid()->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "GAMMA"}));

    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "FAKEDB", "GAMMA", "IMPORTED"}));
    EXPECT_EQ(StoredValue("GAMMA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("GAMMA", "Password").isValid());
    EXPECT_EQ(StoredValue("IMPORTED", "Comment").toString(), "from the directory");
    EXPECT_EQ(StoredValue("IMPORTED", "Password").toString(), '#' + ScramblePassword("pi") + '@');
}

// A deleted entry is gone from the window, also when its box was ticked here before: the
// list read anew does not show it again, and the next connection does not store it again.
TEST_F(ConnectionFormTest, ARowTickedThenDeletedStaysDeleted) {
    seed({{"ALPHA", "a", "pa", "", ""}, {"BETA", "b", "pb", "", ""}, {"GAMMA", "g", "pg", "", ""}});
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    clickCheckCell(1);
    ASSERT_EQ(grid()->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    clickRow(1);
    QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "GAMMA"}));
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "GAMMA"}));

    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "FAKEDB", "GAMMA"}));
}

// Nothing selected: a search that shows no row, or the chosen row (not the first) unselected
// with a control-click, which leaves it the current row.
TEST_F(ConnectionFormTest, DeleteWithNothingSelectedKeepsTheStore) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"no row shown",
         [this] {
             edit("ClearEdtDatabaseName")->setText("nothing like it");
             ASSERT_EQ(grid()->model()->rowCount(), 0);
         }},
        {"the chosen row unselected",
         [this] {
             clickRow(1);
             const QRect cell = grid()->visualRect(grid()->model()->index(1, 0));
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               cell.center());
             ASSERT_TRUE(grid()->selectionModel()->selectedRows().isEmpty());
             ASSERT_EQ(grid()->currentIndex().row(), 1);
         }},
    };
    for (const auto& [name, leaveNothingSelected] : ways) {
        SCOPED_TRACE(name);
        seed({{"ALPHA", "a", "p", "", ""}, {"BETA", "b", "p", "", ""}});
        open();
        leaveNothingSelected();
        QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
        EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "BETA"}));
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

// Five stored connections; each sort brings another entry to DELTA's second row.
const TUserInfo FiveEntries[] = {{"BRAVO", "u3", "pb", "c5", ""},
                                 {"DELTA", "u1", "pd", "c2", ""},
                                 {"MIKE", "u4", "pm", "c1", ""},
                                 {"VQSAMPLE", "u5", "pv", "c4", ""},
                                 {"ZULU", "u2", "pz", "c3", ""}};
const QStringList FiveAliases = {"BRAVO", "DELTA", "MIKE", "VQSAMPLE", "ZULU"};

QStringList ValuesOf(const QString& alias) {
    for (const TUserInfo& e : FiveEntries)
        if (e.DATABASE == alias)
            return {e.DATABASE, e.USERNAME, e.PASSWORD, e.COMMENT};
    return {};
}

QStringList Without(QStringList aliases, const QString& alias) {
    aliases.removeAll(alias);
    return aliases;
}

// A search keeps the chosen entry chosen while it lists it, at whatever row; once it hides
// the chosen entry nothing is chosen, also as the typing goes on, and the edits keep the
// values they showed. Delete removes the chosen entry or nothing.
TEST_F(ConnectionFormTest, ASearchKeepsTheChosenEntryWhileItListsIt) {
    struct Case {
        int row; // of the entry chosen before typing
        const char* typed;
        QString chosen; // after typing; empty: nothing
    };
    const Case cases[] = {
        {2, "E", "MIKE"},  // DELTA, MIKE, VQSAMPLE: MIKE moves up to the second row
        {1, "L", "DELTA"}, // DELTA, VQSAMPLE, ZULU: DELTA moves up to the first row
        {4, "E", ""},      // ZULU hidden past the last row
        {0, "E", ""},      // BRAVO hidden, DELTA comes to its row
        {1, "MIK", ""},    // DELTA hidden at the first letter; MIKE alone at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + (" from row " + std::to_string(c.row)));
        seed({FiveEntries[0], FiveEntries[1], FiveEntries[2], FiveEntries[3], FiveEntries[4]});
        open();
        clickRow(c.row);
        const QString before = FiveAliases[c.row];
        ASSERT_EQ(chosen(), before);

        typeInSearch(c.typed);
        ASSERT_EQ(edit("ClearEdtDatabaseName")->text(), c.typed);
        EXPECT_EQ(chosen(), c.chosen);
        if (!c.chosen.isEmpty()) {
            EXPECT_EQ(grid()->currentIndex().row(), shownColumn(0).indexOf(c.chosen));
        }
        EXPECT_EQ(edits(), ValuesOf(before));
        EXPECT_TRUE(edit("ClearEdtDatabaseName")->hasFocus());

        pressButton("btnReload");
        EXPECT_EQ(StoredAliases(), Without(FiveAliases, c.chosen));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
}

// A control-click unselects the chosen row; a sort then chooses nothing (not the entry it
// brings to that row) and leaves the edits as they were: Delete removes nothing and Connect
// goes with what the edits show.
TEST_F(ConnectionFormTest, ASortAfterAnUnselectChoosesNothing) {
    const std::vector<std::vector<int>> headerClicks = {{0}, {1}, {4}, {1, 1}};
    fake->alias = "DELTA"; // the one database the fake serves, with DELTA's login
    fake->password = "pd";
    serveMonitoring("u1", 1, "DB2INST1", false);
    for (const std::vector<int>& clicks : headerClicks) {
        SCOPED_TRACE(testing::PrintToString(clicks));
        seed({FiveEntries[0], FiveEntries[1], FiveEntries[2], FiveEntries[3], FiveEntries[4]});
        open();
        clickRow(1);
        clickRow(1, 0, Qt::ControlModifier);
        ASSERT_EQ(chosen(), QString());
        for (int column : clicks)
            clickHeader(column);
        ASSERT_NE(shownColumn(0).at(1), "DELTA") << "the sort left DELTA at its row";
        EXPECT_EQ(chosen(), QString());
        EXPECT_EQ(edits(), ValuesOf("DELTA"));

        pressButton("btnReload");
        EXPECT_EQ(StoredAliases(), FiveAliases);
        pressButton("Button2");
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(connection.alias(), "DELTA");
        EXPECT_EQ(connection.user(), "u1");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
}

// Delete leaves nothing chosen and empties the edits of the entry it removed, so a double
// click removes one stored connection; the next Delete removes what the administrator
// chooses then, with the mouse or the keys.
TEST_F(ConnectionFormTest, AfterDeleteNothingIsChosenUntilTheAdministratorChooses) {
    seed({FiveEntries[0], FiveEntries[1], FiveEntries[2], FiveEntries[3], FiveEntries[4]});
    open();
    clickRow(1);
    auto* remove = child<QPushButton>("btnReload");
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       remove->mapTo(form.get(), remove->rect().center()));
    EXPECT_EQ(StoredAliases(), Without(FiveAliases, "DELTA"));
    EXPECT_EQ(shownColumn(0), Without(FiveAliases, "DELTA"));
    EXPECT_EQ(chosen(), QString());
    EXPECT_EQ(edits(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled());

    // Into the grid with the keys: nothing is chosen until an arrow chooses a row.
    gui::clickThroughWindow(edit("edtDatabaseName"));
    QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(grid()->hasFocus());
    EXPECT_EQ(chosen(), QString());
    EXPECT_EQ(edits(), (QStringList{"", "", "", ""}));
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(chosen(), "MIKE");
    EXPECT_EQ(edits(), ValuesOf("MIKE"));
    pressButton("btnReload");
    EXPECT_EQ(StoredAliases(), (QStringList{"BRAVO", "VQSAMPLE", "ZULU"}));
}

// "List db directory" as the program wires it, over the sample instance's stand-in listing:
// no DB2 client on the path, the list file in a private folder, the waits shortened.
class ConnectionFormImportTest : public ConnectionFormTest {
protected:
    void SetUp() override {
        ConnectionFormTest::SetUp();
        savedPath = qgetenv("PATH");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("PATH", QFile::encodeName(noClient.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        DirectoryImportWaits waits;
        waits.afterDelete = waits.afterCommand = waits.beforeCheck = waits.beforeWindow = 0;
        waits.betweenFileChecks = 1;
        SetImportWaits(waits);
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    }
    void TearDown() override {
        TfmConnectionForm::setCatalogedImport({});
        SetImportWaits();
        qputenv("PATH", savedPath);
        qputenv("XDG_DATA_HOME", savedDataHome);
        ConnectionFormTest::TearDown();
    }

    // Answers the next directory window as the administrator does, with clicks and typing
    // through its window: the alias picked from the list, the login typed, the connection
    // tested and saved, the window closed.
    void registerNextFromDirectory(const QString& alias, const QString& user,
                                   const QString& password) {
        dialogs.answers.push_back(true); // "Save Conenction information?"
        dialogs.modalScripts.push_back([=](QDialog* window) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            auto* list = gui::control<QListWidget>(window, "ListBoxCatalogedDB");
            auto* userEdit = gui::control<QLineEdit>(window, "edtuserName");
            auto* passwordEdit = gui::control<QLineEdit>(window, "edtPassword");
            auto* test = gui::control<QPushButton>(window, "btnConnTest");
            auto* close = gui::control<QPushButton>(window, "btnClose");
            const QList<QListWidgetItem*> items =
                list ? list->findItems(alias, Qt::MatchExactly) : QList<QListWidgetItem*>{};
            EXPECT_EQ(items.size(), 1) << "the directory lists " << alias.toStdString();
            if (items.size() != 1 || !userEdit || !passwordEdit || !test || !close)
                return int(QDialog::Rejected);
            gui::clickThroughWindow(list->viewport(), list->visualItemRect(items[0]).center());
            gui::clickThroughWindow(userEdit);
            gui::typeThroughWindow(window, user);
            gui::clickThroughWindow(passwordEdit);
            gui::typeThroughWindow(window, password);
            gui::clickThroughWindow(test);
            gui::clickThroughWindow(close);
            return window->result();
        });
    }

    QTemporaryDir noClient, dataHome;
    QByteArray savedPath, savedDataHome;
};

// An entry added from "List db directory" leaves the chosen entry chosen: the same record
// (not whatever comes to its row), shown in the edits, and the one Delete removes.
TEST_F(ConnectionFormImportTest, AnEntryFromTheDirectoryKeepsTheChosenEntry) {
    // Sorted anew, VQSAMPLE would take XRAY's row.
    seed({{"ALPHA", "a", "pa", "c1", ""},
          {"MIKE", "m", "pm", "c2", ""},
          {"XRAY", "x", "px", "c3", ""},
          {"ZULU", "z", "pz", "c4", ""}});
    open();
    clickRow(2);
    ASSERT_EQ(chosen(), "XRAY");

    registerNextFromDirectory("VQSAMPLE", "db2inst1", "db2inst1");
    pressButton("btnCatalogedDB");
    EXPECT_EQ(dialogs.modalTitles, QStringList{"fmCatalogedDatabases"});
    EXPECT_EQ(dialogs.questions,
              QStringList{"Connection successfully established. Save Conenction information?"});
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "MIKE", "XRAY", "ZULU", "VQSAMPLE"}));
    EXPECT_EQ(chosen(), "XRAY");
    EXPECT_EQ(grid()->currentIndex().row(), shownColumn(0).indexOf("XRAY"));
    EXPECT_EQ(edits(), (QStringList{"XRAY", "x", "px", "c3"}));

    pressButton("btnReload");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "MIKE", "ZULU"}));
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "MIKE", "VQSAMPLE", "ZULU"}));
}

// A close while "List db directory" waits ends the import there: neither the directory window
// nor a message comes, and the connection window, run modal as the program runs it, closes
// once the handler has returned. The close comes at each turn of the waits.
TEST_F(ConnectionFormImportTest, ClosingTheWindowWhileTheImportWaitsEndsTheImport) {
    for (const desktop::CloseWay& close : desktop::dialogCloseWays("btnClose")) {
        int closedAt = 0;
        for (int turn = 1; turn < 100; ++turn) {
            SCOPED_TRACE(std::string(close.name) + " at turn " + std::to_string(turn));
            dialogs.modalTitles.clear();
            bool posted = false, hidden = false, returnedBefore = false;
            dialogs.modalScripts.push_back([&](QDialog* window) {
                auto* button = gui::control<QPushButton>(window, "btnCatalogedDB");
                bool clicked = false, returned = false, ended = false;
                runs::EndedAtHide atClose(window, [&] { return returned; });
                // Connected after the window's own handler: called once that has returned.
                QObject::connect(button, &QPushButton::clicked, &atClose, [&] { returned = true; });
                int waitTurns = 0;
                runs::EachTurn desktopInput([&] {
                    if (!clicked && window->windowHandle() && window->windowHandle()->isExposed()) {
                        clicked = true;
                        desktop::queueClick(button);
                    } else if (QApplication::overrideCursor() && ++waitTurns == turn) {
                        posted = true;
                        close.queue(window);
                    } else if (returned && !ended) {
                        // The waits had fewer turns, or the close was lost: the window ends.
                        ended = true;
                        desktop::queueClose(window);
                    }
                });
                const int result = dialogs.DialogLayer::exec(window);
                hidden = atClose.hidden;
                returnedBefore = atClose.endedBefore;
                return result;
            });
            EXPECT_FALSE(TfmConnectionForm::run(nullptr));
            if (!posted)
                break;
            closedAt = turn;
            EXPECT_EQ(dialogs.modalTitles, QStringList{"fmConnectionForm"});
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            EXPECT_TRUE(hidden && returnedBefore);
        }
        // The delete's, the command's, the check's and the window's waits.
        EXPECT_GE(closedAt, 4) << close.name;
    }
}

// Input on the connection window that would act on the chosen entry: a click on Connect or
// Delete, or Enter, which connects from anywhere in the window.
struct EntryInput {
    const char* name;
    void (*queue)(QDialog* window);
};

const EntryInput entryInputs[] = {
    {"a click on Connect",
     [](QDialog* window) { desktop::queueClick(gui::control<QPushButton>(window, "Button2")); }},
    {"a click on Delete",
     [](QDialog* window) { desktop::queueClick(gui::control<QPushButton>(window, "btnReload")); }},
    {"Enter", [](QDialog* window) { desktop::queueKey(window, Qt::Key_Return); }},
};

// The second stored entry chosen with a click, as the administrator chooses it.
void chooseSecondEntry(QDialog* window) {
    auto* view = gui::control<QTableView>(window, "GridOfStoredDatabases");
    gui::clickThroughWindow(view->viewport(),
                            view->visualRect(view->model()->index(1, 0)).center());
}

// Input on the window read in the same turn as the window's close, as a busy machine reads
// them, started from the program's start-up (no handler runs): the window closes and the input
// does nothing, neither a login nor a change of the store.
TEST_F(ConnectionFormTest, InputReadWithTheWindowsCloseDoesNothing) {
    for (const desktop::CloseWay& closing : desktop::dialogCloseWays("btnClose"))
        for (const EntryInput& input : entryInputs) {
            SCOPED_TRACE(std::string(closing.name) + ", then " + input.name);
            seed({{"ALPHA", "a", "pa", "", ""}, {"FAKEDB", "db2inst1", "secret", "", ""}});
            serveMonitoring("db2inst1", 1, "DB2INST1", false);
            fake->connects = 0;
            App().ConnectionAccepted = false;
            const QByteArray stored = StoredGroupText("FAKEDB");
            modal::QueueInNextModalLoop(dialogs, [&](QDialog* window) {
                chooseSecondEntry(window);
                closing.queue(window);
                input.queue(window);
            });
            EXPECT_FALSE(TfmConnectionForm::run(nullptr));
            EXPECT_EQ(fake->connects, 0);
            EXPECT_FALSE(App().ConnectionAccepted);
            EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "FAKEDB"}));
            EXPECT_EQ(StoredGroupText("FAKEDB"), stored);
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        }
}

// Connect closes the window by its own accept: input read behind it in the same turn finds the
// window closed and does nothing. One login, and the entry connected stays stored.
TEST_F(ConnectionFormTest, InputReadBehindConnectInItsTurnDoesNothing) {
    for (const EntryInput& input : entryInputs) {
        SCOPED_TRACE(std::string("Connect, then ") + input.name);
        seed({{"ALPHA", "a", "pa", "", ""}, {"FAKEDB", "db2inst1", "secret", "", ""}});
        serveMonitoring("db2inst1", 1, "DB2INST1", true);
        fake->journal.clear();
        App().ConnectionAccepted = false;
        modal::QueueInNextModalLoop(dialogs, [&](QDialog* window) {
            chooseSecondEntry(window);
            desktop::queueClick(gui::control<QPushButton>(window, "Button2"));
            input.queue(window);
        });
        EXPECT_TRUE(TfmConnectionForm::run(nullptr));
        EXPECT_EQ(fake->journal.count(ReleaseSql), 1) << fake->journal.join('|').toStdString();
        EXPECT_TRUE(App().ConnectionAccepted);
        EXPECT_EQ(App().ConnectedAlias, "FAKEDB");
        EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "FAKEDB"}));
        EXPECT_EQ(StoredValue("FAKEDB", "Username").toString(), "db2inst1");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    }
}

TEST_F(ConnectionFormTest, DeletingAnEntryNotYetStoredSaysSo) {
    open();
    form->appendStoredConnection(Entry("NEWONE", "u", "p"));
    clickRow(0);
    QTest::mouseClick(child<QPushButton>("btnReload"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{"Database not found. It was not deleted"});
}

TEST_F(ConnectionFormTest, GoodConnectionIsAcceptedAndStoresItsEntryAlone) {
    seed({{"OTHER", "x", "px", "kept", ""}});
    {
        auto settings = OpenUserSettings(); // a value of an entry the connection leaves alone
        settings->setValue(DatabasesGroup + "/OTHER/Stray", "old");
    }
    const QByteArray otherBefore = StoredGroupText("OTHER");
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    typeConnection("fakedb", "db2inst1", "secret", "the fake");
    pressEnter();

    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(App().ConnectedAlias, "FAKEDB");
    EXPECT_DOUBLE_EQ(App().Db2Release, 10.1);
    EXPECT_TRUE(App().ConnectionAccepted);
    EXPECT_TRUE(App().MonitoringAllowed);
    EXPECT_EQ(connection.alias(), "FAKEDB");
    EXPECT_FALSE(connection.isOpen()); // the readers closed it again

    EXPECT_EQ(StoredAliases(), (QStringList{"FAKEDB", "OTHER"}));
    EXPECT_EQ(StoredValue("FAKEDB", "Username").toString(), "db2inst1");
    EXPECT_EQ(StoredValue("FAKEDB", "Password").toString(), '#' + ScramblePassword("secret") + '@');
    EXPECT_EQ(StoredValue("FAKEDB", "Comment").toString(), "the fake");
    EXPECT_EQ(StoredValue("OTHER", "Comment").toString(), "kept");
    EXPECT_EQ(StoredValue("OTHER", "Stray").toString(), "old");
    EXPECT_EQ(StoredGroupText("OTHER"), otherBefore);
}

// One unbalanced quote before the stored connections would hide them all and the next
// connect would store only itself; the administrator is told once, the file is kept aside
// before anything is written, and all three connections survive the connect.
TEST_F(ConnectionFormTest, AnUnbalancedQuoteLosesNoStoredConnection) {
    const QByteArray password = ('#' + ScramblePassword("pa") + '@').toLatin1();
    const QByteArray original = "[General]\nnote=\"hand edited\n\n[101]\n"
                                "Databases\\ALPHA\\Comment=first, main\n"
                                "Databases\\ALPHA\\NotSaved=NO\n"
                                "Databases\\ALPHA\\Password=" +
                                password +
                                "\n"
                                "Databases\\ALPHA\\Username=a\n"
                                "Databases\\BETA\\Comment=@Variant(second)\n"
                                "Databases\\BETA\\Username=b\n"
                                "Databases\\GAMMA\\NotSaved=YES\n"
                                "Databases\\GAMMA\\Username=g\n";
    sandbox.writeStoreFile(original);
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(shownColumn(4), (QStringList{"first, main", "@Variant(second)", ""}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("The settings file"));
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    QFile kept(aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), original.toStdString());

    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "BETA", "FAKEDB", "GAMMA"}));
    EXPECT_EQ(StoredValue("ALPHA", "Password").toString(), QString::fromLatin1(password));
    EXPECT_EQ(StoredValue("ALPHA", "Comment").toString(), "first, main");
    EXPECT_EQ(StoredValue("BETA", "Comment").toString(), "@Variant(second)");
    EXPECT_EQ(StoredValue("GAMMA", "NotSaved").toString(), "YES");
    EXPECT_EQ(OpenUserSettings()->value("note").toString(), "\"hand edited");
    open(); // a reload says nothing more
    EXPECT_EQ(shownColumn(0), (QStringList{"ALPHA", "BETA", "FAKEDB", "GAMMA"}));
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(SettingsSandbox::keptAside(), aside);
}

TEST_F(ConnectionFormTest, EnterAnywhereRunsTheConnectSequence) {
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    typeConnection("FAKEDB", "db2inst1", "secret");
    QTest::keyClick(child<QPushButton>("btnClose"), Qt::Key_Enter);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ConnectionFormTest, EscapeAndCloseCancelWithoutConnecting) {
    open();
    typeConnection("FAKEDB", "db2inst1", "secret");
    QTest::keyClick(edit("edtUserName"), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    open();
    typeConnection("FAKEDB", "db2inst1", "secret");
    QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(fake->connects, 0);
    EXPECT_FALSE(App().ConnectionAccepted);
}

TEST_F(ConnectionFormTest, RunReportsWhetherAConnectionWasAccepted) {
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    dialogs.modalScripts.push_back([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("edtDatabaseName")->setText("FAKEDB");
        dialog->findChild<QLineEdit*>("edtUserName")->setText("db2inst1");
        dialog->findChild<QLineEdit*>("edtPassword")->setText("secret");
        dialog->findChild<QLineEdit*>("edtComment")->setText("note");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        return dialog->result();
    });
    QString user, comment;
    EXPECT_TRUE(TfmConnectionForm::run(nullptr, &user, &comment));
    EXPECT_EQ(user, "db2inst1");
    EXPECT_EQ(comment, "note");
    EXPECT_EQ(dialogs.modalTitles, QStringList{"fmConnectionForm"});
    EXPECT_FALSE(TfmConnectionForm::run(nullptr)); // closed without connecting
}

TEST_F(ConnectionFormTest, WrongPasswordKeepsThePreviousConnection) {
    connection.setAlias("PREVIOUS");
    connection.setUser("olduser");
    connection.setPassword("oldpw");
    open();
    typeConnection("FAKEDB", "db2inst1", "wrong");
    pressEnter();

    EXPECT_EQ(dialogs.messages,
              QStringList{"The provided connection info returns the following error:\n" +
                          WrongPasswordText});
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(connection.alias(), "PREVIOUS");
    EXPECT_EQ(connection.user(), "olduser");
    EXPECT_EQ(connection.password(), "oldpw");
    EXPECT_FALSE(App().ConnectionAccepted);
    EXPECT_TRUE(edit("edtPassword")->hasFocus());
    EXPECT_EQ(edit("edtPassword")->selectedText(), "wrong");
    EXPECT_TRUE(StoredAliases().isEmpty());
    EXPECT_TRUE(shownColumn(0).isEmpty());
}

TEST_F(ConnectionFormTest, UnknownAliasShowsTheDriversError) {
    // Whatever reaches an alias no driver serves, the dialog shows its text unchanged.
    QString driverText;
    try {
        db::Connection probe;
        probe.setAlias("NOSUCHDB");
        probe.open();
    } catch (const db::DbError& error) {
        driverText = error.message();
    }
    ASSERT_FALSE(driverText.isEmpty());
    connection.setAlias("PREVIOUS");
    open();
    typeConnection("nosuchdb", "db2inst1", "secret");
    pressEnter();
    EXPECT_EQ(
        dialogs.messages,
        QStringList{"The provided connection info returns the following error:\n" + driverText});
    EXPECT_EQ(connection.alias(), "PREVIOUS");
    EXPECT_FALSE(App().ConnectionAccepted);
}

TEST_F(ConnectionFormTest, FailedReleaseQueryIsReported) {
    fake->results.erase(ReleaseSql);
    open();
    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Velquar returns this error when trying to retrieve the db2 version:\nSQL0104N"));
    EXPECT_FALSE(App().ConnectionAccepted);
    EXPECT_EQ(fake->openSessions, 0);
}

TEST_F(ConnectionFormTest, RefusedReleaseRestoresThePreviousConnection) {
    // An earlier accepted connection.
    connection.setAlias("PREVIOUS");
    connection.setUser("olduser");
    connection.setPassword("oldpw");
    App().ConnectedAlias = "PREVIOUS";
    App().Db2Release = 10.1;
    App().ConnectionAccepted = true;
    serveRelease(10.5);
    serveMonitoring("db2inst1", 1, "DB2INST1", true);
    open();
    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();

    EXPECT_EQ(dialogs.messages,
              QStringList{"The current database version you are trying to connect is db2: 10.5. "
                          "Velquar101 supports db2 LUW version 10.1 only."});
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(fake->openSessions, 0); // the refused database is closed
    EXPECT_EQ(connection.alias(), "PREVIOUS");
    EXPECT_EQ(connection.user(), "olduser");
    EXPECT_EQ(connection.password(), "oldpw");
    EXPECT_EQ(App().ConnectedAlias, "PREVIOUS");
    EXPECT_DOUBLE_EQ(App().Db2Release, 10.1);
    EXPECT_TRUE(App().ConnectionAccepted);
    EXPECT_TRUE(StoredAliases().isEmpty()); // nothing written
    EXPECT_TRUE(shownColumn(0).isEmpty());  // and not registered
    // No monitoring check ran on the refused database.
    EXPECT_FALSE(fake->journal.contains(InstanceSql));
}

// A failed read of the monitoring checks leaves the previous connection in force: the
// caption's database and the one every read goes to stay the same.
TEST_F(ConnectionFormTest, AFailedMonitoringCheckRestoresThePreviousConnection) {
    for (bool startUp : {false, true}) {
        SCOPED_TRACE(startUp);
        App() = AppState{};
        App().connection = &connection;
        connection.setAlias(startUp ? "" : "PREVIOUS");
        connection.setUser(startUp ? "" : "olduser");
        connection.setPassword(startUp ? "" : "oldpw");
        App().ConnectedAlias = startUp ? "" : "PREVIOUS";
        App().Db2Release = startUp ? 0 : 10.1;
        App().ConnectionAccepted = !startUp;
        fake->results.clear();
        serveRelease(10.1);
        // Neither the group check nor the instance name can be read.
        dialogs.errors.clear();
        open();
        typeConnection("FAKEDB", "db2inst1", "secret");
        pressEnter();

        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_EQ(fake->openSessions, 0);
        EXPECT_EQ(connection.alias(), startUp ? "" : "PREVIOUS");
        EXPECT_EQ(connection.user(), startUp ? "" : "olduser");
        EXPECT_EQ(App().ConnectedAlias, startUp ? "" : "PREVIOUS");
        EXPECT_EQ(App().ConnectionAccepted, !startUp); // so a Cancel at start-up ends the run
        EXPECT_TRUE(StoredAliases().isEmpty());
        EXPECT_TRUE(shownColumn(0).isEmpty());
    }
}

TEST_F(ConnectionFormTest, AnEmptyAliasIsRefusedWithAMessage) {
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    for (const char* alias : {"", "   "}) {
        dialogs.messages.clear();
        typeConnection(alias, "db2inst1", "secret");
        pressEnter();
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.value(0).contains("alias is empty"));
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_EQ(fake->connects, 0);
    }
    EXPECT_TRUE(StoredAliases().isEmpty());
}

// A DB2 alias holds no blanks: those typed around it are dropped before it connects or is
// stored, so the stored entry is updated and no second one appears.
TEST_F(ConnectionFormTest, BlanksTypedAroundTheAliasAreNoPartOfIt) {
    seed({{"FAKEDB", "db2inst1", "old", "stored", ""}});
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    typeConnection("  fakedb ", "db2inst1", "secret", "blanked");
    pressEnter();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(connection.alias(), "FAKEDB");
    EXPECT_EQ(App().ConnectedAlias, "FAKEDB");
    EXPECT_EQ(StoredAliases(), QStringList{"FAKEDB"});
    EXPECT_EQ(StoredValue("FAKEDB", "Comment").toString(), "blanked");
    EXPECT_EQ(shownColumn(0), QStringList{"FAKEDB"});
}

// An alias holding a slash, one holding the slash's code and a plain one are three entries:
// a connection to either of the first two, stored before or new, changes that one alone, and
// the window shows all three.
TEST_F(ConnectionFormTest, AnAliasWithASlashOrItsCodeKeepsItsOwnStoredEntry) {
    struct Case {
        QString typed;
        TUserInfo other; // the look-alike entry the connection leaves as it was
    };
    const Case cases[] = {
        {"a/b", {"A%2FB", "coded", "pc", "", "NO"}},
        {"a%2fb", {"A/B", "slash", "ps", "", "NO"}},
    };
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    for (const Case& c : cases)
        for (const bool storedBefore : {false, true}) {
            SCOPED_TRACE(c.typed.toStdString() + (storedBefore ? ", stored before" : ", new"));
            const SettingsSandbox fresh;
            seed({{"A", "plain", "pw", "first", "NO"}, c.other});
            if (storedBefore)
                seed({{c.typed.toUpper(), "old", "po", "", "NO"}});
            fake->alias = c.typed;
            open();
            typeConnection(c.typed, "db2inst1", "secret", "connected");
            pressEnter();
            ASSERT_EQ(form->result(), QDialog::Accepted);

            const StoredConnectionList stored = LoadStoredConnections();
            auto login = [&](const QString& alias) {
                const TUserInfo* entry = FindStoredConnection(stored, alias);
                return entry ? QStringList{entry->USERNAME, entry->PASSWORD} : QStringList{};
            };
            EXPECT_EQ(stored.size(), 3u);
            EXPECT_EQ(login(c.typed.toUpper()), (QStringList{"db2inst1", "secret"}));
            EXPECT_EQ(login(c.other.DATABASE), (QStringList{c.other.USERNAME, c.other.PASSWORD}));
            EXPECT_EQ(login("A"), (QStringList{"plain", "pw"}));
            QStringList shown = shownColumn(0);
            shown.sort(); // a new entry is shown last
            EXPECT_EQ(shown, (QStringList{"A", "A%2FB", "A/B"}));
        }
}

TEST_F(ConnectionFormTest, MonitoringRight) {
    struct Case {
        QString user;     // as typed
        QString quoted;   // as the group check must send it
        int groups;       // SYSMON group memberships
        QString instance; // instance name the server reports
        bool snapshots;   // whether the snapshot view can be read
        bool allowed;
    };
    const Case cases[] = {
        {"monitor", "monitor", 1, "DB2INST1", false, true},
        {" db2inst1 ", "db2inst1", 0, " db2inst1", false, true}, // instance owner
        {"reader", "reader", 0, "DB2INST1", true, true},         // may read snapshots
        {"appuser", "appuser", 0, "DB2INST1", false, false},
        {"o'neil", "o''neil", 0, "DB2INST1", false, false}, // quote doubled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        dialogs.messages.clear();
        serveMonitoring(c.quoted, c.groups, c.instance, c.snapshots);
        open();
        typeConnection("FAKEDB", c.user, "secret");
        pressEnter();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_TRUE(App().ConnectionAccepted);
        EXPECT_EQ(App().MonitoringAllowed, c.allowed);
        const QStringList expected =
            c.allowed
                ? QStringList{}
                : QStringList{"User " + c.user +
                              " is neither instance owner nor member of the SYSMON group. "
                              "Monitoring functionalities requiring administrative functions will "
                              "be disable or may improperly work. You should request your db2 "
                              "administrator to include your user id in the db2 SYSMON "
                              "administrative group"};
        EXPECT_EQ(dialogs.messages, expected);
    }
}

TEST_F(ConnectionFormTest, SecondUserOnTheSameAliasReplacesTheEntry) {
    seed({{"FAKEDB", "first", "oldpw", "old note", "YES"}});
    serveMonitoring("second", 1, "DB2INST1", false);
    open();
    typeConnection("fakedb", "second", "secret", "new note");
    pressEnter();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(StoredAliases(), QStringList{"FAKEDB"});
    EXPECT_EQ(StoredValue("FAKEDB", "Username").toString(), "second");
    EXPECT_EQ(StoredValue("FAKEDB", "Comment").toString(), "new note");
    EXPECT_EQ(StoredValue("FAKEDB", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("FAKEDB", "Password").isValid());
    EXPECT_EQ(shownColumn(1), QStringList{"second"});
}

TEST_F(ConnectionFormTest, DontSavePasswordCellChangesItsOwnEntry) {
    seed({{"ALPHA", "a", "pa", "", ""}, {"BETA", "b", "pb", "", ""}});
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    clickCheckCell(1);
    EXPECT_EQ(grid()->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid()->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(StoredValue("BETA", "NotSaved").toString(), ""); // stored on the next connection

    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(StoredValue("BETA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("BETA", "Password").isValid());
    EXPECT_EQ(StoredValue("ALPHA", "NotSaved").toString(), "");
    EXPECT_TRUE(StoredValue("ALPHA", "Password").isValid());

    open(); // after a reload the cell shows no asterisks
    EXPECT_EQ(shownColumn(2), (QStringList{"***************", "", "***************"}));
    clickCheckCell(1);
    EXPECT_EQ(grid()->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(ConnectionFormTest, AFailedStoreWriteIsReported) {
    serveMonitoring("db2inst1", 1, "DB2INST1", false);
    open();
    sandbox.breakStore();
    typeConnection("FAKEDB", "db2inst1", "secret");
    pressEnter();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages, QStringList{"Could not write to the registry"});
}

} // namespace
