/*
 * Drives the tablespace List View, the tablespace Status View and the tablespace status window
 * against a sample instance held in sqlite, with real clicks and key presses, and checks what the
 * grids show, what goes to the clipboard and which SQL statements the instance's journal records.
 * The fixture wires a TablespacePageHost with the connection, the shared size unit and the command
 * and modify callbacks, then builds and shows both views. Modal windows are answered by scripts
 * queued on ScriptedDialogs. A script has to be queued before the press that opens its window, and
 * nested windows queue their own scripts from inside the outer one. Tests clear the journal just
 * before an action, so the journal afterwards holds only that action's statements.
 */
#include "StorageSampleFixture.h"
#include "objects/TablespaceWindowLenders.h"
#include "objects/TfmGenericCommands.h"
#include "objects/TfmModifyObject.h"
#include "platform/db/Connection.h"
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "shell/AppState.h"
#include "shell/Resources.h"
#include "shell/SizeUnitGroup.h"
#include "storage/TableSpaceListView.h"
#include "storage/TableSpaceStatusView.h"
#include "storage/TablespaceReaders.h"
#include "storage/TfmTableSpaceStandardProperties.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "tests/support/CellFit.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScrolledGrid.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QModelIndex>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRectF>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The List and Status Views on a fresh sample instance (four partitions), with the real
// command and modification windows lent as the main window lends them; modal windows and
// message boxes answered by the scripted layer.
class TablespaceViews : public StorageSampleTest {
protected:
    // The base fixture runs first because the host below points at its connection. The host is
    // filled in before either view is built, since both views take it at construction.
    void SetUp() override {
        StorageSampleTest::SetUp();
        host.connection = &connection;
        host.factorGroup = &units;
        // The real command and modify entry points are lent, as the main window lends them, so
        // their windows open and the scripted layer can answer them.
        host.showCommands = ShowTablespaceCommands;
        host.modifyTablespace = ModifyTablespace;
        // Records the group name instead of opening a window, so a test can check which storage
        // group the button asked for.
        host.showStorageGroup = [this](QWidget*, db::Connection&, const QString& group) {
            storageGroupsShown << group;
        };
        list = std::make_unique<TableSpaceListView>(host, nullptr);
        status = std::make_unique<TableSpaceStatusView>(host, nullptr);
        // Both views are shown so that clicks and focus reach them. Most tests keep this size; the
        // scrolling test narrows the Status View itself.
        for (QWidget* view : {(QWidget*)list.get(), (QWidget*)status.get()}) {
            view->resize(1800, 700);
            view->show();
        }
        // Statements sent while the views were built are dropped, so a test's journal starts with
        // its own actions.
        sample::SampleInstance::instance().clearJournal();
    }
    // The views go first, while the connection their host points at still exists in the base
    // fixture.
    void TearDown() override {
        list.reset();
        status.reset();
        StorageSampleTest::TearDown();
    }
    template <class T> static T* control(QWidget* parent, const char* name) {
        return gui::control<T>(parent, name);
    }
    static void press(QWidget* parent, const char* button) { gui::press(parent, button); }
    // Column 2 is the name column in both grids, so a click there selects a row without touching
    // the mark in column 0.
    static void clickRow(QTableView* table, int row) { gui::clickCell(table, row, 2); }
    static void clickMark(QTableView* table, int row) { gui::clickCell(table, row, 0); }
    static void clickHeader(QTableView* table, int column) { gui::clickHeader(table, column); }
    // Only the rows currently displayed are read, so rows hidden by the search or by "marked only"
    // are left out.
    template <class Row> static QStringList column(const Grid<Row>* grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    // A field may be an edit or a label depending on the window, so the edit with that object name
    // is tried first.
    static QString text(QWidget* window, const char* name) {
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return edit->text();
        return control<QLabel>(window, name)->text();
    }
    // Runs inside the next modal window, shown so that its buttons take real clicks.
    void inside(std::function<void(QDialog*)> script) {
        // The script runs when the next modal window opens, during whatever press opens it, so it
        // must be queued before that press.
        RunInsideNextWindow(dialogs, std::move(script));
    }
    // The kind and the objects the next command window is prepared with.
    void recordCommandObjects(QStringList& objects) {
        // The list is captured by reference and filled while the command window is open. The first
        // entry is the window's current object kind, followed by one name for each prepared row in
        // order.
        inside([&objects](QDialog* window) {
            auto* commands = static_cast<TfmGenericCommands*>(window);
            objects << commands->currentObject;
            for (const GenericCommandRow& row : commands->List)
                objects << GenericCommandObjectName(row);
        });
    }
    // Counts the statements that read tablespace data, which all start with the same SELECT
    // prefix; the bool result of startsWith adds 0 or 1.
    static int readsOfData() {
        int reads = 0;
        for (const QString& s : sample::SampleInstance::instance().journal())
            reads += s.startsWith(QStringLiteral("SELECT t.TBSP_NAME TABLESPACE_NAME"));
        return reads;
    }

    TfmResources resources;
    ScriptedDialogs dialogs;
    // The views share this unit through the group. Choosing a radio button in the Status View
    // changes its MathFactor, and one test reads that value back.
    data_Unit factor = kUnitMB;
    SizeUnitGroup units{&factor};
    TablespacePageHost host;
    // Filled by the showStorageGroup callback.
    QStringList storageGroupsShown;
    std::unique_ptr<TableSpaceListView> list;
    std::unique_ptr<TableSpaceStatusView> status;
};

TEST_F(TablespaceViews, ListViewLoadsSearchesSortsAndCopies) {
    // Before any load there is no row, so Status stays disabled.
    EXPECT_FALSE(list->button("btnTableSpacePropertiesCurrentStatus")->isEnabled());
    press(list.get(), "btnGetTableSpaces");
    EXPECT_EQ(control<QLabel>(list.get(), "txtShownCountOfTableSpacesFound")->text(),
              QStringLiteral("9 Records Found"));
    Grid<TTableSpace>* grid = list->grid();
    // The first click on a header sorts ascending.
    clickHeader(grid->table(), 2); // "Name"
    EXPECT_EQ(column(grid, 2),
              QStringList({"SYSCATSPACE", "SYSTOOLSPACE", "TEMPSPACE1", "TS_DATA", "TS_HISTORY",
                           "TS_INDEX", "TS_PAIR", "TS_USRTMP", "USERSPACE1"}));
    // "Bufferpool" sorts by the pool's id, not by the name it shows (the second click of
    // the shared direction is ascending again).
    clickHeader(grid->table(), 11);
    clickHeader(grid->table(), 11);
    const QStringList pools = column(grid, 11);
    // The pool ids put IBMDEFAULTBP first and BP4K_PAIR last, although by name BP4K_PAIR would
    // come first.
    EXPECT_EQ(pools.first(), QStringLiteral("IBMDEFAULTBP"));
    EXPECT_EQ(pools.last(), QStringLiteral("BP4K_PAIR"));
    // Rows are found by name rather than by position, because sorting moves them.
    const int usrtmp = RowShowing(grid, 2, QStringLiteral("TS_USRTMP"));
    EXPECT_EQ(grid->cellText(usrtmp, 7), QStringLiteral("USER TEMPORARY"));
    EXPECT_EQ(grid->cellText(usrtmp, 8), QStringLiteral("6.72")); // 6.725 as a double
    EXPECT_EQ(grid->cellText(RowShowing(grid, 2, QStringLiteral("TS_DATA")), 13),
              QStringLiteral("SG_HOT"));

    // Typing filters the loaded rows; Enter reads again with the text in the statement.
    QLineEdit* search = control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName");
    // Typing filters the rows already loaded and sends nothing; the statement is checked only
    // after Enter.
    QTest::keyClicks(search, "temp");
    EXPECT_EQ(column(grid, 2), QStringList({"TEMPSPACE1"}));
    // Cleared so that last() below is the read that Enter started.
    sample::SampleInstance::instance().clearJournal();
    QTest::keyClick(search, Qt::Key_Return);
    // The typed "temp" is sent upper-cased and wrapped in % for a LIKE, with ! declared as the
    // escape character.
    EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
        QStringLiteral(" and UPPER(TBSPACE) LIKE '%TEMP%' ESCAPE '!' with UR")));
    EXPECT_EQ(control<QLabel>(list.get(), "txtShownCountOfTableSpacesFound")->text(),
              QStringLiteral("1 Record Found"));

    // The copy takes the rows shown: after the search, only TEMPSPACE1.
    press(list.get(), "btnTableSpacesCopyResults");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("Record No\tTablespace\tOwner\tOwner Type\tCreated "
                                       "Time\tType\tData Type\tOverhead\tTransfer Rate\tDrop "
                                       "Recovery\tBuffer pool\tDB Partition Group\tStorage Group"));
    // Record numbers in the copy start at 0.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0\tTEMPSPACE1\tDB2INST1\tU\t")));
    // The copy writes the overhead as stored (6.725), not as the grid rounds it (6.72).
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(
        "\tSMS\tSYSTEM TEMPORARY\t6.725\t0.32\tN\tIBMDEFAULTBP\tIBMTEMPGROUP\tIBMSTOGROUP")));
    EXPECT_EQ(control<QLabel>(list.get(), "textTablesPaceResultCopied")->text(),
              QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format"));
}

// SYSIBM's tablespaces show the system image; the copy writes numbers without thousands
// separators; at release 10 the "Storage Group" header is greyed and does not sort.
TEST_F(TablespaceViews, ListViewOwnerImagesCopiedNumbersAndTheStorageGroupHeader) {
    // A value above a thousand shows how the grid and the copy differ in grouping digits.
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                           R"(UPDATE "SYSCAT.TABLESPACES" SET OVERHEAD = 12345.5 )"
                           R"(WHERE TBSPACE = 'SYSCATSPACE')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    const int catalog = RowShowing(grid, 2, QStringLiteral("SYSCATSPACE"));
    const int data = RowShowing(grid, 2, QStringLiteral("TS_DATA"));
    EXPECT_EQ(grid->cellText(catalog, 4), QStringLiteral("ImageSystemObject"));
    EXPECT_EQ(grid->cellText(data, 4), QStringLiteral("ImageUserObject"));
    // The grid groups thousands and shows two decimals.
    EXPECT_EQ(grid->cellText(catalog, 8), QStringLiteral("12,345.50"));
    press(list.get(), "btnTableSpacesCopyResults");
    // Only the copied line holding SYSCATSPACE between tabs is kept; value(0) gives an empty
    // string if no line matched.
    const QString copied = QApplication::clipboard()
                               ->text()
                               .split(QLatin1Char('\n'))
                               .filter(u"\tSYSCATSPACE\t")
                               .value(0);
    EXPECT_TRUE(copied.contains(QStringLiteral("\tSYSIBM\tS\t"))) << copied.toStdString();
    // The copy writes the number plainly: no separator and no padded decimals.
    EXPECT_TRUE(copied.contains(QStringLiteral("\t12345.5\t0.32\t"))) << copied.toStdString();

    // Release 10.1 has storage groups; release 10 has none.
    QAbstractItemModel* model = grid->table()->model();
    // At the sample's own release, the Storage Group header has no foreground colour of its own.
    EXPECT_FALSE(model->headerData(13, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // The release is read when rows are loaded, so the grid is loaded again after the change.
    App().Db2Release = 10;
    press(list.get(), "btnGetTableSpaces");
    // The greyed header uses the palette's disabled text colour.
    const QColor greyed =
        QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(model->headerData(13, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), greyed);
    // Only the Storage Group header is greyed; its neighbour keeps the default colour.
    EXPECT_FALSE(model->headerData(12, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // At this release the storage group cell stays empty even for a tablespace that has one.
    EXPECT_EQ(grid->cellText(RowShowing(grid, 2, QStringLiteral("TS_DATA")), 13), QString());
    const QStringList before = column(grid, 2);
    clickHeader(grid->table(), 13);
    // A click on the greyed header leaves the row order as it was.
    EXPECT_EQ(column(grid, 2), before);
}

TEST_F(TablespaceViews, ListViewStatusAndMoreActOnTheSelectedRowNotTheFirst) {
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    clickHeader(grid->table(), 2);
    const int data = RowShowing(grid, 2, QStringLiteral("TS_DATA"));
    // After the name sort TS_DATA must not be the first row, so the windows below prove they took
    // the selected row and not row 0.
    ASSERT_GT(data, 0);
    clickRow(grid->table(), data);

    QStringList seen;
    // The script reads the status window's fields while it is open; the press below opens it.
    inside([&](QDialog* window) {
        seen << window->objectName() << text(window, "txtTitle") << text(window, "txtPartition")
             << text(window, "edtStorageGroup") << text(window, "edtPageSize");
    });
    press(list.get(), "btnTableSpacePropertiesCurrentStatus");
    // The title, the global partition, the storage group and the page size all belong to TS_DATA.
    EXPECT_EQ(seen, QStringList({"TfmTableSpaceStatusWindow", "Tablespace: TS_DATA",
                                 "db Parttion: Global", "SG_HOT", "8 KB"}));

    seen.clear();
    inside([&](QDialog* window) {
        seen << window->windowTitle() << text(window, "txtTitle") << text(window, "edtDataType")
             << text(window, "edtPrefetchSize") << text(window, "edtBufferPoolName")
             << text(window, "edtOverhead");
        // The window is the standard properties form, whose edits are reached through its fields
        // map.
        auto* properties = static_cast<TfmTableSpaceStandardProperties*>(window);
        // Every field shows its whole text.
        for (const auto& [name, edit] : properties->fields.edits)
            EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()))
                << name.toStdString();
    });
    press(list.get(), "btnTableSpaceProperty");
    // The properties show TS_DATA's data type, prefetch size, buffer pool and overhead, the
    // overhead rounded to two decimals as in the grid.
    EXPECT_EQ(seen, QStringList({"Table Space Properties", "Tablespace: TS_DATA", "LARGE", "32",
                                 "BP8K", "6.72"}));
}

TEST_F(TablespaceViews, StorageGroupOnlyForATablespaceThatHasOne) {
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    QPushButton* storageGroup = list->button("btnStorageGroup");
    const int index = RowShowing(grid, 2, QStringLiteral("TS_INDEX"));
    const int data = RowShowing(grid, 2, QStringLiteral("TS_DATA"));
    clickRow(grid->table(), index);
    // TS_INDEX has no storage group, so the button stays disabled.
    EXPECT_FALSE(storageGroup->isEnabled());
    // A refresh (marking all) keeps it disabled for the row without a storage group.
    QTest::mouseClick(grid->markAllBox(), Qt::LeftButton);
    ASSERT_EQ(grid->selectedDisplayRow()->TBSPACE, QStringLiteral("TS_INDEX"));
    EXPECT_FALSE(storageGroup->isEnabled());
    clickRow(grid->table(), data);
    // TS_DATA has SG_HOT, so selecting it enables the button.
    EXPECT_TRUE(storageGroup->isEnabled());
    press(list.get(), "btnStorageGroup");
    // The button passes the selected row's group to the host callback, and no other call reaches
    // it.
    EXPECT_EQ(storageGroupsShown, QStringList({"SG_HOT"}));
    // The buffer pool, the partition group, the containers and the tables of the selected
    // tablespace open; the authorization window is not lent here.
    for (const char* name : {"btnTBBufferpoolProperties", "btnTBPartitionGroup",
                             "btnTableSpacesContainers", "btnTableSpacesTablesMain"})
        EXPECT_TRUE(list->button(name)->isEnabled()) << name;
    EXPECT_FALSE(list->button("btnTableSpaceAuthorization")->isEnabled());
}

TEST_F(TablespaceViews, ListViewCommandsTakeTheMarkedRowsAlsoHiddenOnes) {
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    EXPECT_FALSE(list->button("btnTablespaceReduceSize")->isEnabled());
    // Marks go in column 0 and do not move the selection.
    clickMark(grid->table(), RowShowing(grid, 2, QStringLiteral("TS_INDEX")));
    clickMark(grid->table(), RowShowing(grid, 2, QStringLiteral("USERSPACE1")));
    // Any mark enables the command button.
    EXPECT_TRUE(list->button("btnTablespaceReduceSize")->isEnabled());
    // "user" hides TS_INDEX but keeps USERSPACE1 shown.
    QTest::keyClicks(control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName"), "user");
    ASSERT_EQ(grid->lists().displayCount(), 1);

    QStringList objects;
    recordCommandObjects(objects);
    press(list.get(), "btnTablespaceReduceSize");
    // Marked rows count even when the search hides them. No header was clicked, so the grid keeps
    // the order the rows were read in, with USERSPACE1 before TS_INDEX.
    EXPECT_EQ(objects, QStringList({"Tablespace", "USERSPACE1", "TS_INDEX"})); // load order
}

TEST_F(TablespaceViews, EnteringTheSearchShowsRowsAgainWhenNoneIsShown) {
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    // With nothing marked, "marked only" leaves the grid empty.
    QTest::mouseClick(grid->markedOnlyBox(), Qt::LeftButton); // nothing is marked
    ASSERT_EQ(grid->lists().displayCount(), 0);
    // The view is made the active window so the click gives the search edit focus, which is what
    // restores the rows.
    QApplication::setActiveWindow(list.get());
    QTest::mouseClick(control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName"), Qt::LeftButton);
    // All nine rows come back, and "marked only" is unchecked again.
    EXPECT_EQ(grid->lists().displayCount(), 9);
    EXPECT_FALSE(grid->markedOnlyBox()->isChecked());
}

// Names stored in lower case or with quotes are found by the typing filter and by the
// server search on Enter alike, whatever the case typed; a single quote is doubled in the
// statement. Both views, each after a load of every tablespace.
TEST_F(TablespaceViews, SearchesFindNamesInAnyCaseAsStored) {
    // Three names stored in lower case or holding quotes join the sample's nine, which is why a
    // full load shows 12 rows below.
    AddTablespacesLikeData({"ts_lower", "a\"b", "ts_o'q"});
    struct Case {
        const char* typed;
        const char* condition; // in the List View's statement
        QStringList found;
    };
    // Each case gives the typed text, the LIKE condition expected in the statement and the names
    // expected on the grid. A single quote is doubled in SQL, and _ is escaped with ! so it
    // matches only itself.
    const Case cases[] = {
        {"lower", "UPPER(TBSPACE) LIKE '%LOWER%' ESCAPE '!'", {"ts_lower"}},
        {"A\"B", "UPPER(TBSPACE) LIKE '%A\"B%' ESCAPE '!'", {"a\"b"}},
        {"O'q", "UPPER(TBSPACE) LIKE '%O''Q%' ESCAPE '!'", {"ts_o'q"}},
        {"TS_L", "UPPER(TBSPACE) LIKE '%TS!_L%' ESCAPE '!'", {"ts_lower"}},
    };
    struct View {
        QWidget* view;
        const char* edit;
        const char* refresh;
        const char* column; // the name column as the statement writes it
        std::function<QStringList()> shown;
    };
    // The Status View writes the name column as A.TBSP_NAME, so the expected condition is
    // rewritten per view.
    const View views[] = {
        {list.get(), "ClearEdtSearchTBSPName", "btnGetTableSpaces", "TBSPACE",
         [this] { return column(list->grid(), 2); }},
        {status.get(), "ClearEdtSearchTBSPNameStatusView", "btnGetTableSpacesStatusView",
         "A.TBSP_NAME", [this] { return column(status->grid(), 2); }},
    };
    for (const View& v : views) {
        QLineEdit* search = control<QLineEdit>(v.view, v.edit);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.edit) + " " + c.typed);
            // Select-all and Backspace empty the search before each case.
            QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(search, Qt::Key_Backspace);
            // The previous case's Enter read only matching rows, so a full reload is needed before
            // typing again.
            press(v.view, v.refresh);
            ASSERT_EQ(v.shown().size(), 12);
            QTest::keyClicks(search, QString::fromUtf8(c.typed));
            // The local filter has to find the same names as the server search does after Enter.
            EXPECT_EQ(v.shown(), c.found) << "typing";
            sample::SampleInstance::instance().clearJournal();
            QTest::keyClick(search, Qt::Key_Return);
            QString condition = QString::fromUtf8(c.condition);
            // Swaps in the column name as each view's statement writes it.
            condition.replace(QStringLiteral("TBSPACE"), QString::fromLatin1(v.column));
            EXPECT_TRUE(lastSent().contains(QStringLiteral(" and ") + condition))
                << lastSent().toStdString();
            EXPECT_EQ(v.shown(), c.found) << "Enter";
        }
    }
}

// Enter reads only the tablespaces whose name holds the typed text as typed: % and _ are
// no wildcards. What the read left out stays out once the text is cleared.
TEST_F(TablespaceViews, EnterReadsOnlyTheNamesHoldingTheTextAsTyped) {
    QLineEdit* search = control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName");
    // Loads every tablespace, types the text, presses Enter and keeps the statement sent. It then
    // clears the search and returns the names still shown, sorted, which are only those the Enter
    // read brought back.
    const auto readThenClear = [&](const char* typed) {
        press(list.get(), "btnGetTableSpaces");
        QTest::keyClicks(search, QString::fromLatin1(typed));
        sample::SampleInstance::instance().clearJournal();
        QTest::keyClick(search, Qt::Key_Return);
        const QString sent = lastSent();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        QStringList shown = column(list->grid(), 2);
        shown.sort();
        return std::pair{sent, shown};
    };
    auto [sent, shown] = readThenClear("TS_");
    // "TS_" goes out with the underscore escaped, so only names with a literal "TS_" match.
    // TEMPSPACE1 and USERSPACE1 do not, and they stay out after the text is cleared.
    EXPECT_TRUE(sent.contains(" and UPPER(TBSPACE) LIKE '%TS!_%' ESCAPE '!' with UR"))
        << sent.toStdString();
    EXPECT_EQ(shown, QStringList({"TS_DATA", "TS_HISTORY", "TS_INDEX", "TS_PAIR", "TS_USRTMP"}));

    std::tie(sent, shown) = readThenClear("%");
    // A typed % is escaped as !%, so it matches only a literal percent sign, which no sample name
    // has.
    EXPECT_TRUE(sent.contains(" and UPPER(TBSPACE) LIKE '%!%%' ESCAPE '!' with UR"))
        << sent.toStdString();
    EXPECT_EQ(shown, QStringList());
    // An empty read gives the "No Record Found" wording.
    EXPECT_EQ(control<QLabel>(list.get(), "txtShownCountOfTableSpacesFound")->text(),
              QStringLiteral("No Record Found"));

    // Of the two new names, only ts%free holds a literal %; ts_pct would match only if % were a
    // wildcard.
    AddTablespacesLikeData({"ts%free", "ts_pct"});
    std::tie(sent, shown) = readThenClear("%");
    EXPECT_EQ(shown, QStringList({"ts%free"}));
}

TEST_F(TablespaceViews, StatusViewSummedRowsAndTotalsInEachUnit) {
    // Pages of TS_INDEX freed by a transaction not yet committed, on one partition.
    sqlite3_exec(sample::SampleInstance::instance().handle(),
                 R"(UPDATE "SYSIBMADM.SNAPTBSP_PART" SET TBSP_PENDING_FREE_PAGES = 640 )"
                 R"(WHERE TBSP_NAME = 'TS_INDEX' AND DBPARTITIONNUM = 2)",
                 nullptr, nullptr, nullptr);
    press(status.get(), "btnGetTableSpacesStatusView");
    Grid<TTableSpaceStatus>* grid = status->grid();
    // Sorted by name, so the rows of TS_DATA are easy to find.
    clickHeader(grid->table(), 2); // "Name"
    // TS_DATA's partitions differ in their tracking state: still one row, naming both.
    QStringList data;
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (grid->cellText(row, 2) == QLatin1String("TS_DATA"))
            data << grid->cellText(row, 14) << grid->cellText(row, 4);
    // The summed row names the partition count in column 14 and joins the differing tracking
    // states with " / ".
    EXPECT_EQ(data, QStringList({"Global of (4)", "CLEAN / DIRTY"}));
    // The state and tracking columns are wide enough that none of their cells is elided.
    EXPECT_EQ(ElidedCells(grid->table(), {"State", "Track Mod Status"}), QStringList())
        << "states named together show whole";
    EXPECT_EQ(control<QLabel>(status.get(), "txtShownCountOfTableSpacesFoundStatusView")->text(),
              QStringLiteral("9 Records Found"));
    // TS_USRTMP is the row whose size is checked in every unit.
    const int usrtmp = RowShowing(grid, 2, QStringLiteral("TS_USRTMP"));
    EXPECT_EQ(grid->cellText(usrtmp, 14), QStringLiteral("Global of (4)"));

    // 100 pages of 32 KB on each of four partitions: 13,107,200 bytes.
    struct Unit {
        const char* button;
        const char* cell;
        double divisor;
    };
    // Expected totals in bytes, computed from the displayed rows' own fields: page size times
    // pages. Reclaimable space is the usable pages above the page top.
    double total = 0, dirty = 0, pending = 0, reclaimable = 0;
    for (const TTableSpaceStatus* row : *grid->lists().display()) {
        total += row->PAGE_SIZE * row->TBSP_TOTAL_PAGES;
        dirty += row->PAGE_SIZE * row->DIRTY_PAGES;
        pending += row->PAGE_SIZE * row->TBSP_PENDING_FREE_PAGES;
        reclaimable += row->PAGE_SIZE * (row->TBSP_USABLE_PAGES - row->TBSP_PAGE_TOP);
    }
    ASSERT_GT(dirty, 0);
    ASSERT_GT(pending, 0);
    ASSERT_GT(reclaimable, 0);
    // MB comes last, so the checks after the loop, such as 12.50, are in MB. At GB the cell shows
    // 0.0, because 13,107,200 / 1,073,741,824 is about 0.0122.
    for (const Unit& unit : {Unit{"rdTableSpaceViewByte", "13,107,200.0", 1},
                             Unit{"rdTableSpaceViewKb", "12,800.0", 1024},
                             Unit{"rdTableSpaceViewGb", "0.0", 1073741824},
                             Unit{"rdTableSpaceViewMb", "12.5", 1048576}}) {
        SCOPED_TRACE(unit.button);
        QRadioButton* radio = control<QRadioButton>(status.get(), unit.button);
        // Clicked near the left edge, where the radio indicator is, halfway down.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        ASSERT_TRUE(radio->isChecked());
        // The radio button writes the shared unit's factor, which is the same value as the
        // divisor.
        EXPECT_EQ(factor.MathFactor, unit.divisor); // the unit the other size view reads
        EXPECT_EQ(grid->cellText(usrtmp, 8), QLatin1String(unit.cell));
        // Whole bytes; two decimals in the larger units.
        const int decimals = unit.divisor > 1 ? 2 : 0;
        const std::pair<const char*, double> totals[] = {
            {"edtTbspTotalSizeSum", total},
            {"edtTablespacseStatusDirtySize", dirty},
            {"edtTbsppendingFreeSizeSum", pending},
            {"edtTbsppendingreclaimableum", reclaimable}};
        for (const auto& [edit, bytes] : totals)
            EXPECT_EQ(status->summary(edit)->text(),
                      QLocale().toString(bytes / unit.divisor, 'f', decimals))
                << edit;
    }

    // The totals follow the rows shown: the search, then the marked rows only.
    QTest::keyClicks(control<QLineEdit>(status.get(), "ClearEdtSearchTBSPNameStatusView"),
                     "usrtmp");
    // With only TS_USRTMP shown, the total is its 12.5 MB with two decimals, and it has no dirty
    // pages.
    EXPECT_EQ(status->summary("edtTbspTotalSizeSum")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(status->summary("edtTablespacseStatusDirtySize")->text(), QStringLiteral("0.00"));
    // Clearing the search shows every row again before the mark is set.
    control<QLineEdit>(status.get(), "ClearEdtSearchTBSPNameStatusView")->clear();
    clickMark(grid->table(), RowShowing(grid, 2, QStringLiteral("TS_USRTMP")));
    QTest::mouseClick(grid->markedOnlyBox(), Qt::LeftButton);
    // Only the marked TS_USRTMP remains, and the totals keep following the shown rows.
    EXPECT_EQ(grid->lists().displayCount(), 1);
    EXPECT_EQ(status->summary("edtTbspTotalSizeSum")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(grid->markedOnlyBox()->text(), QStringLiteral("Show  Only Marked Records"));

    // The copy writes the sizes as the grid shows them, its header naming the unit.
    press(status.get(), "btnTableSpacesCopyResultsStatusView");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("Record No\tTablespace\tState\tRebalancer Mode\tRebal Start "
                                       "Time\tMinimun Recovery Time\tTotal Size (MB)\tUsable Size "
                                       "(MB)\tUsed Size (MB)\tFree Size (MB)\tpENDING Free Size "
                                       "(MB)\tCurrent Watermark (MB)\tdb Part Num\tType"));
    // The copy uses the grid's text for sizes, 12.5 in MB. Empty fields between tabs stay in
    // place.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tTS_USRTMP\tNORMAL\tNO_REBAL\t\t\t12.5\t")));
    // The line ends with the partition column and the type.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t-4\tUSER TEMP")));
}

// Each size column sorts by the size it shows, both ways: in every one of them USERSPACE1
// (4 KB pages) holds more pages but less space than TS_USRTMP (32 KB pages), and neither
// is the first row read.
TEST_F(TablespaceViews, StatusViewSizesSortByTheSizeShown) {
    struct Case {
        int column;
        const char* header;
        const char* pages;
    };
    // Each size column, with its header text and the page field the sample stores it in.
    const Case cases[] = {
        {8, "Total Size", "TBSP_TOTAL_PAGES"},
        {9, "Usable Size", "TBSP_USABLE_PAGES"},
        {10, "Used Size", "TBSP_USED_PAGES"},
        {11, "Free Size", "TBSP_FREE_PAGES"},
        {12, "Free Pending", "TBSP_PENDING_FREE_PAGES"},
        {13, "Current Watermark", "TBSP_PAGE_TOP"},
    };
    // Per partition, USERSPACE1 gets 2560 pages of 4 KB (10 MB) and TS_USRTMP gets 480 pages of 32
    // KB (15 MB). By page count USERSPACE1 is larger, by size it is smaller, and every other
    // tablespace keeps its value.
    for (const Case& c : cases) {
        // 10 MB against 15 MB on each partition.
        const QString update =
            QStringLiteral(R"(UPDATE "SYSIBMADM.SNAPTBSP_PART" SET %1 = CASE TBSP_NAME )"
                           R"(WHEN 'USERSPACE1' THEN 2560 WHEN 'TS_USRTMP' THEN 480 ELSE %1 END)")
                .arg(QLatin1String(c.pages));
        ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                               update.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    press(status.get(), "btnGetTableSpacesStatusView");
    Grid<TTableSpaceStatus>* grid = status->grid();
    // Neither row may be first after the read, so the order below comes from the sort.
    ASSERT_NE(RowShowing(grid, 2, QStringLiteral("USERSPACE1")), 0);
    ASSERT_NE(RowShowing(grid, 2, QStringLiteral("TS_USRTMP")), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(grid->table()->model()->headerData(c.column, Qt::Horizontal).toString(),
                  QLatin1String(c.header));
        // Two clicks check both directions. The direction is read from the grid's shown sort
        // rather than assumed.
        for (int click = 0; click < 2; ++click) {
            clickHeader(grid->table(), c.column);
            ASSERT_TRUE(grid->shownSort());
            const bool ascending = grid->shownSort()->ascending;
            SCOPED_TRACE(ascending ? "ascending" : "descending");
            std::vector<double> shown;
            for (const QString& cell : column(grid, c.column))
                shown.push_back(QLocale().toDouble(cell));
            if (ascending)
                EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()))
                    << column(grid, c.column).join(' ').toStdString();
            else
                EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()))
                    << column(grid, c.column).join(' ').toStdString();
            // USERSPACE1 comes first exactly when the sort is ascending, so the sort uses bytes
            // (10 MB < 15 MB) and not pages (2560 > 480).
            EXPECT_EQ(RowShowing(grid, 2, QStringLiteral("USERSPACE1")) <
                          RowShowing(grid, 2, QStringLiteral("TS_USRTMP")),
                      ascending);
            // 15 MB on each of four partitions is 60 MB, shown with one decimal.
            EXPECT_EQ(grid->cellText(RowShowing(grid, 2, QStringLiteral("TS_USRTMP")), c.column),
                      QStringLiteral("60.0"));
        }
    }
}

// In a window narrower than the grid: "Current Watermark" scrolled into view and clicked
// twice at the same point sorts by it and then reverses it; the columns across stay where
// they were through the sorts, a search and a Refresh, and the chosen tablespace through
// the sorts and the search.
TEST_F(TablespaceViews, StatusViewSortsSearchesAndRefreshesWhereItWasScrolled) {
    // Only the watermark gets the 10 MB and 15 MB values (see the previous test).
    ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                           R"(UPDATE "SYSIBMADM.SNAPTBSP_PART" SET TBSP_PAGE_TOP = CASE TBSP_NAME )"
                           R"(WHEN 'USERSPACE1' THEN 2560 WHEN 'TS_USRTMP' THEN 480 )"
                           R"(ELSE TBSP_PAGE_TOP END)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Narrower than the grid, so the right-hand columns need horizontal scrolling.
    status->resize(1100, 600);
    QPushButton* refresh = control<QPushButton>(status.get(), "btnGetTableSpacesStatusView");
    // The click goes through the window system, as a user's would.
    gui::clickThroughWindow(refresh, refresh->rect().center());
    Grid<TTableSpaceStatus>* grid = status->grid();
    QTableView* table = grid->table();
    const int name = 2, watermark = 13;
    ASSERT_EQ(table->model()->headerData(watermark, Qt::Horizontal).toString(),
              QStringLiteral("Current Watermark"));
    const int userspace = RowShowing(grid, name, QStringLiteral("USERSPACE1"));
    ASSERT_GT(userspace, 0);
    // Selects USERSPACE1; the sorts and the search below must keep this selection.
    gui::clickCellThroughWindow(table, userspace, name);
    auto chosen = [&] {
        const TTableSpaceStatus* row = grid->selectedDisplayRow();
        return row ? row->TBSP_NAME : QStringLiteral("<none>");
    };
    ASSERT_EQ(chosen(), QStringLiteral("USERSPACE1"));
    // Scrolls right until the watermark column is in view, which moves the scroll bar off zero.
    ASSERT_TRUE(gui::scrollRightUntilShown(table, watermark));
    QScrollBar* across = table->horizontalScrollBar();
    const int left = across->value();
    ASSERT_GT(left, 0) << "the first columns fill the grid";

    // One header point is taken and reused, so the second click lands where the first one did even
    // if the view moved.
    const QPoint at = gui::headerPoint(table, watermark);
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "first click" : "second click");
        gui::clickThroughWindow(table->horizontalHeader()->viewport(), at);
        // The sort must not reset the horizontal scroll.
        EXPECT_EQ(across->value(), left);
        ASSERT_TRUE(grid->shownSort());
        // The grid records the watermark column under the key "Highwatermark".
        EXPECT_EQ(grid->shownSort()->columnKey, QStringLiteral("Highwatermark"));
        EXPECT_EQ(grid->shownSort()->ascending, ascending);
        // 10 MB against 15 MB.
        EXPECT_EQ(RowShowing(grid, name, QStringLiteral("USERSPACE1")) <
                      RowShowing(grid, name, QStringLiteral("TS_USRTMP")),
                  ascending);
        EXPECT_EQ(chosen(), QStringLiteral("USERSPACE1"));
    }

    QLineEdit* search = control<QLineEdit>(status.get(), "ClearEdtSearchTBSPNameStatusView");
    // The click puts focus in the search edit, and the key goes through the window handle as real
    // typing would.
    gui::clickThroughWindow(search, QPoint(5, search->height() / 2));
    QTest::keyClick(status->windowHandle(), 'U');
    // USERSPACE1 contains a U, so the search keeps it shown.
    ASSERT_GE(RowShowing(grid, name, QStringLiteral("USERSPACE1")), 0);
    EXPECT_LT(grid->lists().displayCount(), 9) << "the search hides some tablespaces";
    EXPECT_EQ(across->value(), left);
    EXPECT_EQ(chosen(), QStringLiteral("USERSPACE1"));

    // The journal size before the Refresh, so a new read shows up as growth.
    const qsizetype statements = sample::SampleInstance::instance().journal().size();
    gui::clickThroughWindow(refresh, refresh->rect().center());
    EXPECT_GT(sample::SampleInstance::instance().journal().size(), statements) << "read again";
    // Refresh keeps the horizontal scroll as well.
    EXPECT_EQ(across->value(), left);
}

TEST_F(TablespaceViews, StatusViewPerPartitionOpensThePartitionOfTheSelectedRow) {
    QCheckBox* summarized = control<QCheckBox>(status.get(), "chkTableSpacesGroupedbydbPartNo");
    // The grid starts summed by partition.
    ASSERT_TRUE(summarized->isChecked());
    QTest::mouseClick(summarized, Qt::LeftButton);
    // Unchecking only marks the grid unloaded; nothing is read until Refresh.
    EXPECT_EQ(status->grid()->lists().hasLoaded(), false); // read only by the next Refresh
    press(status.get(), "btnGetTableSpacesStatusView");
    Grid<TTableSpaceStatus>* grid = status->grid();
    EXPECT_EQ(grid->lists().displayCount(),
              28); // two catalog tablespaces on one partition, TS_PAIR on two
    // Looks for the row of USERSPACE1 on partition 3; the last match wins, and there should be
    // only one.
    int target = -1;
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (grid->cellText(row, 2) == QLatin1String("USERSPACE1") &&
            grid->cellText(row, 14) == QLatin1String("3"))
            target = row;
    // Greater than 0, so the window cannot be taking the first row by chance.
    ASSERT_GT(target, 0);
    EXPECT_EQ(grid->cellText(target, 3), QStringLiteral("QUIESCED_SHARE"));
    clickRow(grid->table(), target);
    QStringList seen;
    inside([&](QDialog* window) {
        seen << text(window, "txtPartition") << text(window, "edtState")
             << text(window, "edtStateChangeObjName") << text(window, "edtStateChangeTbsp");
    });
    press(status.get(), "btnTableSpacePropertiesCurrentStatusView");
    // The window opens on partition 3 with that partition's quiesce state, the quiescing object
    // and the tablespace named.
    EXPECT_EQ(seen, QStringList({"db Parttion: 3", "QUIESCED_SHARE", "HR.EMPLOYEE", "USERSPACE1"}));
}

// MAXSIZE holds per partition: the global window hands the modification window one
// partition's maximum, not the sum, and Apply sets exactly that.
TEST_F(TablespaceViews, GlobalModifyStartsFromOnePartitionsMaximumSize) {
    // Sets TS_DATA's maximum size, in bytes, in both monitoring views, whose partition columns are
    // named differently. An empty onlyMember, checked by its first character, updates every
    // partition.
    auto setMaxSize = [](qint64 megabytes, const char* onlyMember) {
        for (const char* table : {"SYSIBMADM.MON_TBSP_UTILIZATION", "SYSIBMADM.SNAPTBSP_PART"}) {
            const QString member = QString::fromLatin1(table).endsWith(u"PART")
                                       ? QStringLiteral("DBPARTITIONNUM")
                                       : QStringLiteral("MEMBER");
            const QString sql =
                QStringLiteral("UPDATE \"%1\" SET TBSP_MAX_SIZE = %2 WHERE TBSP_NAME = 'TS_DATA'")
                    .arg(QLatin1String(table))
                    .arg(megabytes * 1048576) +
                (*onlyMember ? QStringLiteral(" AND ") + member + QStringLiteral(" = ") +
                                   QLatin1String(onlyMember)
                             : QString());
            ASSERT_EQ(sqlite3_exec(sample::SampleInstance::instance().handle(),
                                   sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
    };
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    clickRow(grid->table(), RowShowing(grid, 2, QStringLiteral("TS_DATA")));
    // Opens the global window, then Modify; answers with what the per-node field holds.
    QStringList caching; // the property window's reading, then the switch's
    // Opens the status window of the selected row, then its Modify. The modify script, queued from
    // inside the status window, records the prefilled maximum and the caching switch, optionally
    // clicks the max-size button, and then closes the window as rejected. It returns the prefill.
    auto prefilled = [&](bool apply) {
        QString prefill;
        inside([&](QDialog* window) {
            caching << text(window, "edtFSCaching");
            // Pushed from inside the status window, so it answers the modify window that
            // btnUnlockModify opens.
            dialogs.modalScripts.push_back([&](QDialog* modify) {
                auto* w = static_cast<TfmModifyObject*>(modify);
                prefill = w->edtNewmaxSize->text();
                caching << (w->SwitchFSCaching->isChecked() ? QStringLiteral("on")
                                                            : QStringLiteral("off"));
                if (apply)
                    w->ButtonMaxSize->click();
                return int(QDialog::Rejected);
            });
            press(window, "btnUnlockModify");
        });
        press(list.get(), "btnTableSpacePropertiesCurrentStatus");
        return prefill;
    };

    setMaxSize(3000, "");
    sample::SampleInstance::instance().clearJournal();
    // Every partition has 3000 MB. The per-node field takes one partition's value, not the 12,000
    // MB the four add up to.
    EXPECT_EQ(prefilled(true), QStringLiteral("3000")); // not 12000 over four partitions
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter(QStringLiteral("alter ")),
              QStringList{QStringLiteral("alter tablespace TS_DATA MAXSIZE 3000 M")});
    ASSERT_EQ(dialogs.messages.size(), 1); // the success, no note
    // Cleared so the next check sees only the note.
    dialogs.messages.clear();
    // The default caching (FS_CACHING 2) reads the same in the window and on the switch.
    EXPECT_EQ(caching, QStringList({"DISABLE", "off"}));

    // Partitions that differ: the largest, with a note.
    setMaxSize(4000, "2");
    // With partition 2 at 4000 MB and the others at 3000 MB, the prefill is the largest, 4000. No
    // apply is done, so the only message is the note.
    EXPECT_EQ(prefilled(false), QStringLiteral("4000"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              QStringLiteral("The partitions of TS_DATA have different maximum sizes; \"New MAX "
                             "Size per Node\" starts at the largest."));
}

TEST_F(TablespaceViews, StatusViewCommandsForTheMarkedRows) {
    press(status.get(), "btnGetTableSpacesStatusView");
    Grid<TTableSpaceStatus>* grid = status->grid();
    clickMark(grid->table(), RowShowing(grid, 2, QStringLiteral("TS_INDEX")));
    QStringList objects;
    recordCommandObjects(objects);
    press(status.get(), "btnTablespaceCommandsStatusView");
    // The Status View sends its own object kind, followed by the marked tablespace.
    EXPECT_EQ(objects, QStringList({"TablespaceStatus", "TS_INDEX"}));
}

// Types text key by key; a letter beyond ASCII comes as the key event a keyboard layout
// with that letter sends (QTest's own typing knows ASCII only).
void typeKeys(QWidget* edit, const QString& text) {
    // ASCII goes through keyClick. Any other character is sent as a key event carrying the text,
    // with an unknown key code.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A name with a letter beyond ASCII is found by the server search on Enter as on DB2,
// which folds every letter: typed in either case, beside a name in capitals.
TEST_F(TablespaceViews, ListViewSearchFindsANameWithAnAccentedLetterInAnyCase) {
    // Three names with letters beyond ASCII are added: one in capitals and two in lower case, one
    // of them holding ß.
    AddTablespacesLikeData({QStringLiteral("ts_\u00e9"), QStringLiteral("TS_\u00c9T\u00c9"),
                            QStringLiteral("ts_stra\u00dfe")});
    press(list.get(), "btnGetTableSpaces");
    QLineEdit* search = control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName");
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("TS_\u00c9"), {"TS_\u00c9T\u00c9", "ts_\u00e9"}},
        {QStringLiteral("ts_\u00e9"), {"TS_\u00c9T\u00c9", "ts_\u00e9"}},
        {QStringLiteral("\u00e9t\u00e9"), {"TS_\u00c9T\u00c9"}},
        // DB2 keeps the sharp s in upper case: the typed text must not become SS.
        {QStringLiteral("stra\u00dfe"), {"ts_stra\u00dfe"}},
        {QStringLiteral("STRA\u00dfE"), {"ts_stra\u00dfe"}},
    };
    for (const auto& [typed, found] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // Emptied before each case.
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        typeKeys(search, typed);
        // Makes sure the typing arrived as intended before the search is judged.
        ASSERT_EQ(search->text(), typed);
        sample::SampleInstance::instance().clearJournal();
        QTest::keyClick(search, Qt::Key_Return);
        // Enter sends exactly one statement, the read with the name condition.
        ASSERT_EQ(sample::SampleInstance::instance().journal().size(), 1);
        EXPECT_TRUE(lastSent().contains(QStringLiteral("UPPER(TBSPACE) LIKE")))
            << lastSent().toStdString();
        QStringList shown = column(list->grid(), 2);
        shown.sort();
        EXPECT_EQ(shown, found);
        // The count label uses the singular for one record and the plural otherwise.
        EXPECT_EQ(control<QLabel>(list.get(), "txtShownCountOfTableSpacesFound")->text(),
                  QStringLiteral("%1 Record%2 Found")
                      .arg(found.size())
                      .arg(found.size() == 1 ? QString() : QStringLiteral("s")));
    }
}

// DB2 10.1 knows no Georgian capitals (Mtavruli came with Unicode 11): its UPPER leaves
// Georgian letters as they are, so the typed letters go out unchanged and find the name
// written in them, and not a name written in the later capitals.
TEST_F(TablespaceViews, ListViewSearchFindsAGeorgianNameByItsOwnLetters) {
    const QString tbilisi = QStringLiteral("\u10d7\u10d1\u10d8\u10da\u10d8\u10e1\u10d8");
    const QString tbilisiMtavruli = QStringLiteral("\u1c97\u1c91\u1c98\u1c9a\u1c98\u1ca1\u1c98");
    AddTablespacesLikeData(
        {QStringLiteral("TS_") + tbilisiMtavruli, QStringLiteral("ts_") + tbilisi});
    press(list.get(), "btnGetTableSpaces");
    QLineEdit* search = control<QLineEdit>(list.get(), "ClearEdtSearchTBSPName");
    // The leading underscore checks that escaping still applies next to these letters.
    typeKeys(search, QStringLiteral("_") + tbilisi);
    ASSERT_EQ(search->text(), QStringLiteral("_") + tbilisi);
    sample::SampleInstance::instance().clearJournal();
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(sample::SampleInstance::instance().journal().size(), 1);
    // The underscore is escaped and the Georgian letters go out unchanged.
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" and UPPER(TBSPACE) LIKE '%!_") + tbilisi +
                                    QStringLiteral("%' ESCAPE '!'")))
        << lastSent().toStdString();
    // Only the name in the same letters is found; the name in the later capitals is not.
    EXPECT_EQ(column(list->grid(), 2), QStringList({QStringLiteral("ts_") + tbilisi}));
    EXPECT_EQ(control<QLabel>(list.get(), "txtShownCountOfTableSpacesFound")->text(),
              QStringLiteral("1 Record Found"));
}

// The property window opened for a global row.
class TablespaceStatusWindow : public TablespaceViews {
protected:
    // Builds the window directly, not through a view. It sets the name and the partition (-1
    // unless one is given), reads the data the same way the program does, shows the window and
    // clears the journal so a test sees only its own statements.
    std::unique_ptr<TfmTableSpaceStatusWindow> open(const QString& name, int partition = -1) {
        auto window = std::make_unique<TfmTableSpaceStatusWindow>(host, nullptr);
        window->TablesPaceName = name;
        window->dbPartitionNum = partition;
        window->TableSpaceData2Display =
            GetTableSpaceData(connection, name, true, partition, App().Db2Release);
        window->InitializeData();
        window->show();
        sample::SampleInstance::instance().clearJournal();
        return window;
    }
    // A field counts as highlighted when its label is bold.
    static bool highlighted(TfmTableSpaceStatusWindow* window, const char* field) {
        return window->fields.labels.at(QString::fromLatin1(field))->font().bold();
    }
};

TEST_F(TablespaceStatusWindow, TheGlobalRowCoversEveryMemberAndSaysWhereTheyDiffer) {
    auto window = open(QStringLiteral("USERSPACE1"));
    EXPECT_EQ(window->txtPartition->text(), QStringLiteral("db Parttion: Global"));
    EXPECT_TRUE(window->txtMembersDiffer->isVisible());
    EXPECT_TRUE(
        window->txtMembersDiffer->text().startsWith(QStringLiteral("The members differ in: ")));
    EXPECT_TRUE(window->txtMembersDiffer->text().contains(QStringLiteral("State")));
    // The global row joins the members' differing states with " / " and marks the field in bold.
    EXPECT_EQ(text(window.get(), "edtState"), QStringLiteral("NORMAL / QUIESCED_SHARE"));
    EXPECT_TRUE(highlighted(window.get(), "edtState"));
    EXPECT_FALSE(highlighted(window.get(), "edtRebalancerMode"));
    EXPECT_EQ(text(window.get(), "edtQuiescers"), QStringLiteral("1"));
    // Four members of 16,384 total pages less one extent each, 4 KB pages.
    EXPECT_EQ(text(window.get(), "edtAssignedSpace"), QStringLiteral("255.5 MB"));

    auto even = open(QStringLiteral("TS_INDEX"));
    // TS_INDEX's members agree, so the note stays hidden, yet a pending state is still
    // highlighted.
    EXPECT_FALSE(even->txtMembersDiffer->isVisible());
    EXPECT_TRUE(highlighted(even.get(), "edtState")); // BACKUP_PENDING
    EXPECT_EQ(text(even.get(), "edtIncreaseSize"), QStringLiteral("N/A"));
    EXPECT_EQ(text(even.get(), "edtStorageGroup"), QStringLiteral("N/A"));
}

TEST_F(TablespaceStatusWindow, SmsSpaceAndNoMaximumSize) {
    auto window = open(QStringLiteral("TS_USRTMP"));
    // In SMS these sizes are shown as N/A.
    for (const char* field :
         {"edtHighWatermark", "edtReclaimableSpace", "edtFreeSpace", "edtPendingFreeSpace"})
        EXPECT_EQ(text(window.get(), field), QStringLiteral("N/A")) << field;
    // 100 pages of 32 KB on four partitions, all usable (no space map extent in SMS).
    EXPECT_EQ(text(window.get(), "edtAssignedSpace"), QStringLiteral("12.5 MB"));
    EXPECT_NE(text(window.get(), "edtUsedSpace"), QStringLiteral("N/A"));
    EXPECT_EQ(text(window.get(), "edtMaxSize"), QStringLiteral("NONE"));
    // A maximum of NONE goes into the modify request as -1.
    EXPECT_EQ(window->ModifyRequest(window->PerNodeMaxSize()).maxSize, -1);
    // Every field shows its whole text.
    for (const auto& [name, edit] : window->fields.edits)
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()))
            << name.toStdString();
}

TEST_F(TablespaceStatusWindow, AFailedRefreshKeepsTheRowShownAndReportsTheError) {
    auto window = open(QStringLiteral("TS_DATA"));
    // Kept to check that the failed refresh leaves the field unchanged.
    const QString used = text(window.get(), "edtUsedSpace");
    login(QStringLiteral("appuser")); // the monitoring views now fail
    QTest::mouseClick(window->btnGetTableSpacesStatusView, Qt::LeftButton);
    // The refresh fails with exactly one reported error, a SQL0551N.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("SQL0551N")));
    // The window keeps the row it had before, its fields and its title.
    EXPECT_EQ(window->TableSpaceData2Display.TABLESPACE_NAME, QStringLiteral("TS_DATA"));
    EXPECT_EQ(text(window.get(), "edtUsedSpace"), used);
    EXPECT_EQ(window->txtTitle->text(), QStringLiteral("Tablespace: TS_DATA"));
    window.reset(); // closing frees the row once
}

TEST_F(TablespaceStatusWindow, ARefusedAlterLeavesTheWindowAsItWas) {
    auto window = open(QStringLiteral("TS_USRTMP"));
    const QString maxSize = text(window.get(), "edtMaxSize");
    inside([](QDialog* modify) {
        auto* w = static_cast<TfmModifyObject*>(modify);
        EXPECT_EQ(w->txtObjecteName->text(), QStringLiteral("TableSpace: TS_USRTMP"));
        // 500 for the SMS tablespace TS_USRTMP. The alter is refused, and the window reports it in
        // one message.
        w->edtNewmaxSize->setText(QStringLiteral("500"));
        QTest::mouseClick(w->ButtonMaxSize, Qt::LeftButton);
    });
    QTest::mouseClick(window->btnUnlockModify, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("erros out")));
    EXPECT_EQ(readsOfData(), 0); // not read again
    EXPECT_EQ(text(window.get(), "edtMaxSize"), maxSize);
    // The Unlock Modify button stays checked after the refusal.
    EXPECT_TRUE(window->btnUnlockModify->isChecked());
}

TEST_F(TablespaceStatusWindow, AnAlterThatRunsIsReadBackIntoEveryField) {
    auto window = open(QStringLiteral("TS_DATA"));
    ASSERT_EQ(text(window.get(), "edtMaxSize"), QStringLiteral("NONE"));
    inside([](QDialog* modify) {
        auto* w = static_cast<TfmModifyObject*>(modify);
        w->edtNewmaxSize->setText(QStringLiteral("3"));
        w->PopMaxSize->setCurrentText(QStringLiteral("G"));
        QTest::mouseClick(w->ButtonMaxSize, Qt::LeftButton);
    });
    // The modify script above runs inside this click.
    QTest::mouseClick(window->btnUnlockModify, Qt::LeftButton);
    // The alters are gathered, with spacing collapsed and case raised, so only what they say is
    // compared.
    QStringList alters;
    for (const QString& s : sample::SampleInstance::instance().journal())
        if (s.startsWith(QStringLiteral("ALTER"), Qt::CaseInsensitive))
            alters << s.simplified().toUpper();
    EXPECT_EQ(alters, QStringList({"ALTER TABLESPACE TS_DATA MAXSIZE 3 G"}));
    // A successful alter is followed by exactly one read of the data.
    EXPECT_EQ(readsOfData(), 1);
    // The global row sums the per-partition maximum over the four partitions.
    EXPECT_EQ(text(window.get(), "edtMaxSize"), QStringLiteral("12.0 GB"));
}

// A close of the window at any moment the run of its Modify lets events through: read
// before the modify window opens, the close keeps it from opening and nothing is altered;
// read after it, the window reads the altered tablespace again. Either way it closes once
// the handler has returned. The window is opened from the List View's button, in its own
// modal loop, as the program opens it.
TEST_F(TablespaceStatusWindow, ClosingItDuringAModifyClosesOnceTheRunEnded) {
    // The window of TS_DATA from the List View, `act` in its loop; the modify window lowers
    // the maximum size. `opened` is called when the modify window opens.
    auto alterFromList = [this](std::function<void(QDialog*)> act, std::function<void()> opened) {
        // Clears what an earlier run left behind, so this run's titles and scripts start empty.
        dialogs.modalTitles.clear();
        dialogs.modalScripts.clear(); // a modify window's script left by a run that opened none
        press(list.get(), "btnGetTableSpaces");
        Grid<TTableSpace>* grid = list->grid();
        const int data = RowShowing(grid, 2, QStringLiteral("TS_DATA"));
        ASSERT_GT(data, 0);
        clickRow(grid->table(), data);
        // Runs act inside the status window's own modal loop. The journal is cleared there, so
        // only statements of the Modify run count.
        modal::ActInNextModalLoop(dialogs, [act](QDialog* window) {
            sample::SampleInstance::instance().clearJournal();
            act(window);
        });
        // The modify window lowers the maximum to 3 G.
        inside([](QDialog* modify) {
            auto* w = static_cast<TfmModifyObject*>(modify);
            w->edtNewmaxSize->setText(QStringLiteral("3"));
            w->PopMaxSize->setCurrentText(QStringLiteral("G"));
            QTest::mouseClick(w->ButtonMaxSize, Qt::LeftButton);
        });
        // Calls opened when the modify window opens.
        modal::NoteWhenOpened(dialogs, std::move(opened));
        press(list.get(), "btnTableSpacePropertiesCurrentStatus");
        EXPECT_EQ(dialogs.modalTitles.value(0), QStringLiteral("TfmTableSpaceStatusWindow"));
    };
    // Presses Unlock Modify in the status window, which starts the whole Modify run.
    auto modify = [](QDialog* window) {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                          Qt::LeftButton);
    };
    // steps is the number of points in a full Modify run at which events get through. openedAfter
    // is the point at which the modify window had opened.
    int steps = 0, openedAfter = -1;
    {
        std::optional<runs::AtStep> counting;
        alterFromList(
            [&](QDialog* window) {
                // This first run only counts. The counter's seen value after the run gives steps,
                // and its value when the modify window opens gives openedAfter.
                counting.emplace(0, [] {});
                modify(window);
                steps = counting->seen;
            },
            [&] { openedAfter = counting->seen; });
    }
    // The read before the modify window, the modify's and the window's own after it.
    ASSERT_GE(openedAfter, 1);
    // At least the read before the modify window, and after it the modify's own step and the
    // window's reading of the data.
    ASSERT_GE(steps, openedAfter + 2);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // Each step starts from a freshly set-up fixture and ends with a teardown, so no step sees
        // an earlier step's alter.
        SetUp();
        runs::CloseDuringRun close;
        QString maxSize;
        bool visible = true;
        alterFromList(
            [&](QDialog* window) {
                bool returned = false;
                // Posts a close at the given step of the run, records whether the window was
                // hidden and whether the run had ended, and treats the run as over once the modify
                // call returns.
                close = runs::closeDuringRun(
                    window, step,
                    [&] {
                        modify(window);
                        returned = true;
                    },
                    [&] { return returned; });
                // Read after the run, while still inside the status window's loop.
                maxSize = text(window, "edtMaxSize");
                visible = window->isVisible();
            },
            [] {});
        // Only a close that comes after the modify window opened lets the alter go through.
        const bool altered = step > openedAfter;
        EXPECT_TRUE(close.posted);
        // The close was posted, the window hid, and the run ended before the close took effect.
        EXPECT_TRUE(close.hidden && close.endedBefore);
        EXPECT_EQ(sample::SampleInstance::instance()
                      .journal()
                      .filter(QStringLiteral("MAXSIZE 3 G"), Qt::CaseInsensitive)
                      .size(),
                  altered ? 1 : 0);
        // An altered run reads the data again once, and the window then shows 3 G on each of four
        // partitions, 12.0 GB.
        EXPECT_EQ(readsOfData(), altered ? 1 : 0);
        if (altered) {
            EXPECT_EQ(maxSize, QStringLiteral("12.0 GB"));
        }
        // The window is hidden by the end, whether or not it altered.
        EXPECT_FALSE(visible);
        TearDown();
    }
}

// The unit of the maximum size chosen in its drop-down list by clicks, as the desktop sends
// them, in the modify window's own modal loop over the status window's, both opened by their
// buttons as the program opens them: the list, a window of its own, takes the clicks, and the
// alter uses the unit chosen.
TEST_F(TablespaceStatusWindow, AUnitChosenInTheModifyWindowsDropDownListIsTheAltersUnit) {
    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    const int data = RowShowing(grid, 2, QStringLiteral("TS_DATA"));
    ASSERT_GT(data, 0);
    clickRow(grid->table(), data);
    QString before, chosen;
    bool listShown = false, listClosed = false;
    // Nested loops: the outer script runs in the status window, the inner one in the modify window
    // that its button opens.
    modal::ActInNextModalLoop(dialogs, [&](QDialog* window) {
        sample::SampleInstance::instance().clearJournal();
        modal::ActInNextModalLoop(dialogs, [&](QDialog* modify) {
            auto* w = static_cast<TfmModifyObject*>(modify);
            QComboBox* units = w->PopMaxSize;
            before = units->currentText();
            QAbstractItemView* items = units->view();
            // The click is queued through the desktop, so the drop-down list opens as a window of
            // its own.
            desktop::queueClick(units);
            // Waits up to 60 seconds for the list to appear. If it never does, the inner script
            // returns and the check below fails.
            listShown = QTest::qWaitFor([items] { return items->isVisible(); }, 60000);
            if (!listShown)
                return;
            // The row of "G" in the unit list.
            const QModelIndex giga = units->model()->index(units->findText(QStringLiteral("G")), 0);
            // The item's rectangle runs on past the narrow list: its part shown is clicked.
            const QRect shown = items->visualRect(giga).intersected(items->viewport()->rect());
            desktop::queueClick(items->viewport(), QRectF(shown).center());
            // The list closes when the click on its item is taken.
            listClosed = QTest::qWaitFor([items] { return !items->isVisible(); }, 60000);
            chosen = units->currentText();
            units->hidePopup(); // when the click was lost
            // After the unit is chosen, the size is set and the alter applied.
            w->edtNewmaxSize->setText(QStringLiteral("3"));
            QTest::mouseClick(w->ButtonMaxSize, Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                          Qt::LeftButton);
    });
    press(list.get(), "btnTableSpacePropertiesCurrentStatus");
    // Both windows opened, in order, through their own modal loops.
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTableSpaceStatusWindow", "TfmModifyObject"}));
    // M is the unit shown before anything is chosen.
    EXPECT_EQ(before, QStringLiteral("M"));
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(listClosed) << "the list kept open after the click on its item";
    EXPECT_EQ(chosen, QStringLiteral("G"));
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter(QStringLiteral("ALTER"),
                                                                  Qt::CaseInsensitive),
              QStringList{QStringLiteral("alter tablespace TS_DATA MAXSIZE 3 G")});
}

TEST_F(TablespaceStatusWindow, ANameStoredInLowerCaseIsReadAndAlteredAsStored) {
    // A tablespace created with a delimited lower-case name holding a quote.
    sample::State& state = sample::SampleInstance::instance().state();
    // The copy takes every property of an existing tablespace; only the name changes.
    sample::model::Tablespace lower = state.database.tablespaces[4]; // like TS_DATA
    lower.name = QStringLiteral("ts_O'Hot");
    state.database.tablespaces.push_back(lower);
    // Writes the changed model back into the sample's catalog and monitoring tables.
    sample::writer::rewriteStorageObjects(state.db, state.database);

    press(list.get(), "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list->grid();
    clickRow(grid->table(), RowShowing(grid, 2, QStringLiteral("ts_O'Hot")));
    QStringList seen;
    inside([&](QDialog* window) {
        // Read before the Modify: the title shows the name as stored, and the maximum is NONE.
        seen << text(window, "txtTitle") << text(window, "edtMaxSize");
        inside([](QDialog* modify) {
            auto* w = static_cast<TfmModifyObject*>(modify);
            w->edtNewmaxSize->setText(QStringLiteral("2"));
            w->PopMaxSize->setCurrentText(QStringLiteral("G"));
            QTest::mouseClick(w->ButtonMaxSize, Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                          Qt::LeftButton);
        // Read after the Modify, once the window has read the altered tablespace again.
        seen << text(window, "edtMaxSize");
    });
    press(list.get(), "btnTableSpacePropertiesCurrentStatus");
    // 2 G on each of four partitions shows as 8.0 GB.
    EXPECT_EQ(seen, QStringList({"Tablespace: ts_O'Hot", "NONE", "8.0 GB"}));
    QStringList alters;
    for (const QString& s : sample::SampleInstance::instance().journal())
        if (s.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
            alters << s.simplified();
    // The alter puts the name in double quotes, keeping its case and its quote.
    EXPECT_EQ(alters, QStringList({"alter tablespace \"ts_O'Hot\" MAXSIZE 2 G"}));
    // In the reads, the quote in the name is doubled inside the SQL string. At least two reads
    // match: the window opening and the read after the alter.
    EXPECT_TRUE(sample::SampleInstance::instance()
                    .journal()
                    .filter(QStringLiteral(" and T.TBSP_NAME = 'ts_O''Hot'"))
                    .size() >= 2); // read as stored, twice
}

} // namespace
