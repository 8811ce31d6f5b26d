/*
 * Drives the workload, work class and work action pages through their widgets as a user would,
 * then checks what they show and what they send. Tests press buttons found by objectName, type
 * into search edits, and click rows and headers. They then check grid cells, the count labels,
 * clipboard text, and the statements the sample instance records in its journal. The fixture
 * builds all three pages over the connection and resources that WlmWindowTest prepares, and each
 * test fills a page by pressing its refresh button before reading it. No modal window waits for
 * input: before the press that opens one, a test pushes a script onto dialogs.modalScripts, and
 * that script reads or drives the window and returns Rejected.
 */
#include "WlmWindowFixture.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "tests/support/CellFit.h"
#include "tests/support/VisualOrder.h"
#include "wlm/TfmWorkClassActionProperties.h"
#include "wlm/TfmWorkClassProperties.h"
#include "wlm/TfmWorkLoadProperties.h"
#include "wlm/WorkActionsPage.h"
#include "wlm/WorkClassesPage.h"
#include "wlm/WorkLoadsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Holds one page of each kind for the test's life, plus the log of modal windows kept by
// recordWindow.
class WlmViewsTest : public WlmWindowTest {
protected:
    // The base SetUp runs first because the host is built from its connection and resources2. The
    // pages are resized to 1500 by 600 before any test shows them, so the opening column widths
    // that the elision test checks are taken at that size.
    void SetUp() override {
        WlmWindowTest::SetUp();
        WlmPageHost host{&connection, nullptr, &resources2, ShowWorkloadConnAttributes};
        loads = std::make_unique<WorkLoadsPage>(host, nullptr);
        classes = std::make_unique<WorkClassesPage>(host, nullptr);
        actions = std::make_unique<WorkActionsPage>(host, nullptr);
        for (QWidget* page :
             {(QWidget*)loads.get(), (QWidget*)classes.get(), (QWidget*)actions.get()})
            page->resize(1500, 600);
    }
    // The pages reach the fixture's connection and resources2 through the host, so they are
    // released before the base class's TearDown runs.
    void TearDown() override {
        loads.reset();
        classes.reset();
        actions.reset();
        WlmWindowTest::TearDown();
    }
    // Looks a child up by objectName. A missing control is recorded as a failure that names it,
    // and the null pointer is still returned to the caller.
    template <class T> static T* control(QWidget* page, const char* name) {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Sends a real mouse click, so a disabled button ignores it, as it would for a user.
    static void press(QWidget* page, const char* button) {
        QTest::mouseClick(control<QPushButton>(page, button), Qt::LeftButton);
    }
    // A click on the row's cell in the given column, as the administrator selects it.
    static void clickRow(QTableView* table, int row, int column = 1) {
        // The click lands at the centre of the cell, in viewport coordinates. The default column 1
        // keeps away from column 0, which holds the row's mark (see the marking click in
        // TheGridsReadAChangedWorkloadOrWorkClassAgain).
        const QPoint at = table->visualRect(table->model()->index(row, column)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    static void clickHeader(QTableView* table, int column) {
        QHeaderView* header = table->horizontalHeader();
        // Clicks the middle of the header section; for example, a section at viewport position 200
        // with size 120 is clicked at x = 260, half the header's height down.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Reads only the displayed rows, in display order, so the result reflects the current filter
    // and sort rather than everything loaded.
    template <class Row> static QStringList column(const Grid<Row>* grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    // Each modal window shown: its objectName and its title text; the script runs inside.
    QStringList opened;
    // Queues one script for the next modal window. The script logs "objectName: title", takes the
    // title from txtTitle or else txtTableSpaceName, and logs an empty title when the window has
    // neither, as in "TfmWLMModify: ". The log entry is written before inside runs, so a window
    // that inside opens is logged after its parent.
    void recordWindow(std::function<void(QDialog*)> inside = {}) {
        dialogs.modalScripts.push_back([this, inside](QDialog* window) {
            auto* title = window->findChild<QLabel*>(QStringLiteral("txtTitle"));
            if (!title)
                title = window->findChild<QLabel*>(QStringLiteral("txtTableSpaceName"));
            opened << window->objectName() + QStringLiteral(": ") +
                          (title ? title->text() : QString());
            if (inside)
                inside(window);
            return int(QDialog::Rejected);
        });
    }

    // Owned by the fixture and reset in TearDown before the base class's cleanup.
    std::unique_ptr<WorkLoadsPage> loads;
    std::unique_ptr<WorkClassesPage> classes;
    std::unique_ptr<WorkActionsPage> actions;
};

// Create and alter times show whole at the views' opening widths ("11/3/26 7:45:00 PM"), and
// so does the default service class of the default workloads.
TEST_F(WlmViewsTest, DateTimesAndServiceClassesShowWhole) {
    // Each page is paired with its own refresh button, which is also used as the failure message.
    const std::pair<QWidget*, const char*> views[] = {{loads.get(), "btnGetWorload"},
                                                      {classes.get(), "btnGetWorClasses"},
                                                      {actions.get(), "btnGetWorkActions"}};
    for (const auto& [page, refresh] : views) {
        press(page, refresh);
        // The page is shown so that the view lays out real column widths before its cells are
        // measured.
        page->show();
        QTableView* view = page->findChild<QTableView*>();
        // Stops here if nothing loaded, because an empty view would pass the elision check with
        // nothing to check.
        ASSERT_GT(view->model()->rowCount(), 0) << refresh;
        // Collects the cells of the named columns that do not fit; an empty list means that every
        // one shows whole.
        const QStringList elided = ElidedCells(
            view, {"Create Time", "Alter Time", "Service Class Name", "Parent Service Class Name"});
        EXPECT_TRUE(elided.isEmpty()) << refresh << ": " << elided.join(" | ").toStdString();
    }
}

TEST_F(WlmViewsTest, WorkLoadsLoadSearchAndSortByHeaderClicks) {
    // Before any load, neither the properties button nor the mark-all box can be used.
    EXPECT_FALSE(control<QPushButton>(loads.get(), "btnworkLoadProperties")->isEnabled());
    EXPECT_FALSE(loads->grid()->markAllBox()->isEnabled());
    press(loads.get(), "btnGetWorload");
    EXPECT_EQ(control<QLabel>(loads.get(), "txtShownCountOfWorkLoadFound")->text(),
              QStringLiteral("5 Records Found"));
    // Unsorted display order puts WL_BATCH in row 2; the tests that click row 2 and row 3 depend
    // on this order.
    EXPECT_EQ(loads->grid()->cellText(2, 2), QStringLiteral("WL_BATCH"));
    // The Enable column carries an image name in Qt::UserRole rather than text, and the disabled
    // workload gets the red image.
    EXPECT_EQ(loads->grid()->table()->model()->index(4, 4).data(Qt::UserRole).toString(),
              QStringLiteral("ImageNoRed")); // WL_ETL is disabled

    // The first click sorts ascending, so SYSDEFAULTADMWORKLOAD comes first; the second click
    // reverses the order, so WL_REPORTING leads.
    clickHeader(loads->grid()->table(), 2); // "W.Load Name"
    EXPECT_EQ(column(loads->grid(), 2).first(), QStringLiteral("SYSDEFAULTADMWORKLOAD"));
    clickHeader(loads->grid()->table(), 2);
    EXPECT_EQ(column(loads->grid(), 2).first(), QStringLiteral("WL_REPORTING"));

    // Typing filters the loaded rows by name, a dot as an ordinary character.
    QTest::keyClicks(control<QLineEdit>(loads.get(), "ClearingEditWorkLoadName"), "wl_");
    // The search is case-insensitive and the underscore is literal, so "wl_" keeps 3 of the 5
    // rows.
    EXPECT_EQ(loads->grid()->lists().displayCount(), 3);
    // Adding the dot makes "wl_." and no name contains it, so the label switches to its empty
    // wording.
    QTest::keyClicks(control<QLineEdit>(loads.get(), "ClearingEditWorkLoadName"), ".");
    EXPECT_EQ(control<QLabel>(loads.get(), "txtShownCountOfWorkLoadFound")->text(),
              QStringLiteral("No Record Found"));
}

TEST_F(WlmViewsTest, WorkClassesAndActionsSortByAlterTimeBothWays) {
    // Collects ALTER_TIME from the displayed rows in display order, so a sort check can run on the
    // raw timestamps instead of cell text.
    auto alterTimes = [](const auto* grid) {
        std::vector<QDateTime> times;
        for (const auto* row : *grid->lists().display())
            times.push_back(row->ALTER_TIME);
        return times;
    };
    press(classes.get(), "btnGetWorClasses");
    clickHeader(classes->grid()->table(), 3); // "Alter Time"
    auto times = alterTimes(classes->grid());
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // A strict front-to-back difference rules out a column whose times are all equal, which would
    // pass either sort check.
    EXPECT_LT(times.front(), times.back());
    clickHeader(classes->grid()->table(), 3);
    times = alterTimes(classes->grid());
    // Reverse iterators turn is_sorted into a check for descending order after the second click.
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));

    press(actions.get(), "btnGetWorkActions");
    clickHeader(actions->grid()->table(), 4); // "Alter Time": months 6 to 12 by id
    // Ascending order puts ACT_COUNT_WRITES first, and the second click reverses it so that
    // ACT_ALL_AGGREGATE leads.
    EXPECT_EQ(column(actions->grid(), 0).first(), QStringLiteral("ACT_COUNT_WRITES"));
    clickHeader(actions->grid()->table(), 4);
    EXPECT_EQ(column(actions->grid(), 0).first(), QStringLiteral("ACT_ALL_AGGREGATE"));
}

// Refresh reads the search text trimmed and shows what it found.
TEST_F(WlmViewsTest, WorkLoadsRefreshTrimsTheSearchText) {
    // Leading and trailing spaces are typed so the refresh has to trim them.
    QTest::keyClicks(control<QLineEdit>(loads.get(), "ClearingEditWorkLoadName"), " wl_b ");
    press(loads.get(), "btnGetWorload");
    // The trimmed text is uppercased and its underscore escaped with '!', so " wl_b " becomes
    // '%WL!_B%' and the underscore matches only itself.
    EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
        "UPPER(WORKLOADNAME) LIKE '%WL!_B%' ESCAPE '!'"))
        << sample::SampleInstance::instance().journal().last().toStdString();
    EXPECT_EQ(column(loads->grid(), 2), QStringList{"WL_BATCH"});
}

// Typing and Enter show the same rows in every view, whatever the case typed.
TEST_F(WlmViewsTest, TypingAndEnterFindTheSameRowsWhateverTheCase) {
    // One entry per page: the name column it shows (column 1 for actions), its search edit, its
    // refresh button, the mixed-case text and the rows expected.
    const struct {
        QWidget* page;
        std::function<QStringList()> shown;
        const char* edit;
        const char* button;
        const char* text;
        int rows;
    } views[] = {
        {loads.get(), [&] { return column(loads->grid(), 2); }, "ClearingEditWorkLoadName",
         "btnGetWorload", "wl_", 3},
        {classes.get(), [&] { return column(classes->grid(), 2); }, "ClearingEditWorkClassName",
         "btnGetWorClasses", "wc_d", 2},
        {actions.get(), [&] { return column(actions->grid(), 1); },
         "ClearingEditWorkActionClassName", "btnGetWorkActions", "act_b", 1},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.button);
        // Loading every row first means the typing filters local rows; Enter then reads them from
        // the database.
        press(view.page, view.button);
        auto* edit = control<QLineEdit>(view.page, view.edit);
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(view.text));
        // Keeps the result of the local filter: 3, 2 and 1 rows for the three pages.
        const QStringList typed = view.shown();
        EXPECT_EQ(typed.size(), view.rows);
        QTest::keyClick(edit, Qt::Key_Return);
        // The read triggered by Enter must give exactly the rows the local filter gave, in the
        // same order.
        EXPECT_EQ(view.shown(), typed);
    }
}

// A quote typed into any of the three searches stays inside the pattern; the read finds
// nothing and reports no error.
TEST_F(WlmViewsTest, SearchesWithAQuoteReadWithoutAnError) {
    // The expected WHERE fragment for each page: the typed quote is doubled inside the literal, so
    // "it's" becomes '%IT''S%'.
    const struct {
        QWidget* page;
        const char* edit;
        const char* button;
        const char* pattern;
    } views[] = {
        {loads.get(), "ClearingEditWorkLoadName", "btnGetWorload",
         "UPPER(WORKLOADNAME) LIKE '%IT''S%' ESCAPE '!'"},
        {classes.get(), "ClearingEditWorkClassName", "btnGetWorClasses",
         "UPPER(WORKCLASSNAME) LIKE '%IT''S%' ESCAPE '!'"},
        {actions.get(), "ClearingEditWorkActionClassName", "btnGetWorkActions",
         "UPPER(ACTIONNAME) LIKE '%IT''S%' ESCAPE '!'"},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.button);
        auto* edit = control<QLineEdit>(view.page, view.edit);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("it's"));
        press(view.page, view.button);
        EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
            QString::fromLatin1(view.pattern)));
        // A quote left undoubled would end the literal early; the empty error list shows that the
        // read went through.
        EXPECT_TRUE(dialogs.errors.isEmpty());
        edit->clear();
        // Enter with an empty edit reads every row again, which is why the final counts are the
        // full 5, 7 and 7.
        QTest::keyClick(edit, Qt::Key_Return); // Enter reads anew
    }
    EXPECT_EQ(loads->grid()->lists().displayCount(), 5);
    EXPECT_EQ(classes->grid()->lists().displayCount(), 7);
    EXPECT_EQ(actions->grid()->lists().displayCount(), 7);
}

TEST_F(WlmViewsTest, MarkingReloadingAndAFailedReloadLeaveConsistentGrids) {
    press(loads.get(), "btnGetWorload");
    // Display row 3 in load order is WL_REPORTING, the only name left once marked-only is ticked.
    loads->grid()->markRow(3, true);
    EXPECT_TRUE(loads->WorkLoadsAnyMarked());
    QCheckBox* markedOnly = loads->grid()->markedOnlyBox();
    markedOnly->click();
    EXPECT_EQ(column(loads->grid(), 2), QStringList{"WL_REPORTING"});
    // A reload clears the marks and unticks marked-only, so all 5 rows show again.
    press(loads.get(), "btnGetWorload");
    EXPECT_FALSE(loads->WorkLoadsAnyMarked());
    EXPECT_FALSE(markedOnly->isChecked());
    EXPECT_EQ(loads->grid()->lists().displayCount(), 5);
    // Marked-only with nothing marked shows no rows at all, not every row.
    markedOnly->click(); // nothing marked now
    EXPECT_EQ(control<QLabel>(loads.get(), "txtShownCountOfWorkLoadFound")->text(),
              QStringLiteral("No Record Found"));

    // A wrong password makes the next refresh fail.
    login(QStringLiteral("db2inst1"), QStringLiteral("wrong"));
    press(loads.get(), "btnGetWorload");
    // The failed read raises one error. It leaves the lists, the model and the count label empty,
    // keeps the properties button disabled, and clears any busy cursor it set.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(loads->grid()->lists().displayCount(), 0);
    EXPECT_EQ(loads->grid()->table()->model()->rowCount(), 0);
    EXPECT_EQ(control<QLabel>(loads.get(), "txtShownCountOfWorkLoadFound")->text(),
              QStringLiteral("No Record Found"));
    EXPECT_FALSE(control<QPushButton>(loads.get(), "btnworkLoadProperties")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WlmViewsTest, CopiesWriteTheirHeaderAndTheStoredCodes) {
    press(loads.get(), "btnGetWorload");
    press(loads.get(), "btnWorkLoadCopyResults");
    QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    EXPECT_EQ(lines[0], "Work Load ID\tWork Load  Name\tCreate Time\tAlter Time\tEnable\tAccess "
                        "to DB\tService Class Name\tParent Service Class Name");
    EXPECT_TRUE(lines[5].startsWith("5\tWL_ETL\t"));
    // The copy holds the stored codes N and N rather than the images or words the grid and window
    // show.
    EXPECT_TRUE(lines[5].endsWith("\tN\tN\tSC_BATCH\t"));
    EXPECT_EQ(control<QLabel>(loads.get(), "txtCopyWorkLoadGridInfo")->text(),
              "Grid Content copied  to Clipboard in a tab delimited format");

    press(classes.get(), "btnGetWorClasses");
    // The work type is derived from the class's attributes, not from a stored column.
    EXPECT_EQ(classes->grid()->cellText(0, 4), QStringLiteral("READ")); // from its attributes
    press(classes.get(), "btnWorkClassCopyResult");
    lines = QGuiApplication::clipboard()->text().split('\n');
    EXPECT_EQ(lines[0], "Work Class Set Name\tWork Class Name\tCreate Time\tAlter Time\tWork "
                        "Type\tRange Units\tValue From\tValue to\tEvaluation Order");
    EXPECT_TRUE(lines[1].startsWith("WCS_SITE\tWC_READ_SHORT\t"));
    // The copy ends with range units T, values 0 and 10,000, and evaluation order 1.
    EXPECT_TRUE(lines[1].endsWith("\tREAD\tT\t0\t10,000\t1")) << lines[1].toStdString();

    press(actions.get(), "btnGetWorkActions");
    // The grid cell adds a pointer to More, but field 6 of the copy keeps the bare code T.
    EXPECT_EQ(actions->grid()->cellText(3, 6), QStringLiteral("T (see More)"));
    press(actions.get(), "btnCopytWorkActions");
    lines = QGuiApplication::clipboard()->text().split('\n');
    EXPECT_EQ(lines[0], "Work Action Name\tWork Action Set Name\tClass Name\tCreate Time\tAlter "
                        "Time\tEnable\tAction Type\tRefernced Obj. ID\tReferenced Object Name");
    const QStringList fields = lines[4].split('\t');
    // Nine fields, one per header name.
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields[0], QStringLiteral("ACT_BIG_DML_LIMIT"));
    EXPECT_EQ(fields[6], QStringLiteral("T"));
}

// "More" opens the window of the clicked row, not the first; Modify leads on to the
// modification window of the same workload.
TEST_F(WlmViewsTest, MoreOpensTheWindowsOfTheClickedRows) {
    press(loads.get(), "btnGetWorload");
    // Row 2 is WL_BATCH, matching the first entry expected in opened.
    clickRow(loads->grid()->table(), 2);
    // Running inside the properties window, this script queues a second recordWindow and then
    // clicks Modify. The modification window that opens is therefore logged second, with an empty
    // title.
    recordWindow([this](QDialog* window) {
        auto* properties = static_cast<TfmWorkLoadProperties*>(window);
        EXPECT_EQ(properties->field("edtLOCKWAITVALUE")->text(), QStringLiteral("5000"));
        EXPECT_EQ(properties->field("edtCOLLECTACTDATA")->text(),
                  QStringLiteral("(W) without Details"));
        EXPECT_EQ(properties->field("EdtEnabled")->text(), QStringLiteral("      Enabled"));
        recordWindow();
        QTest::mouseClick(properties->btnUnlockModify, Qt::LeftButton);
    });
    press(loads.get(), "btnworkLoadProperties");

    press(classes.get(), "btnGetWorClasses");
    // Unsorted row 4 of the work classes is WC_DDL.
    clickRow(classes->grid()->table(), 4);
    recordWindow();
    press(classes.get(), "btnWorkClassProperty");

    press(actions.get(), "btnGetWorkActions");
    // Row 3 of the actions is ACT_BIG_DML_LIMIT, whose action type is T.
    clickRow(actions->grid()->table(), 3);
    recordWindow([](QDialog* window) {
        auto* action = static_cast<TfmWorkClassActionProperties*>(window);
        EXPECT_TRUE(action->MemoActionType->toPlainText().startsWith(
            "T = The action represents a threshold"));
        EXPECT_EQ(action->field("edtREFOBJECTID")->text(), QStringLiteral("7"));
    });
    press(actions.get(), "btnWorkActionProperties");

    EXPECT_EQ(opened,
              (QStringList{"TfmWorkLoadProperties: Workload: WL_BATCH",
                           "TfmWLMModify: ", "TfmWorkClassProperties: Work Class: WC_DDL",
                           "TfmWorkClassActionProperties: Work Action: ACT_BIG_DML_LIMIT"}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WlmViewsTest, ConnAttrListsTheAttributesOfTheClickedWorkload) {
    press(loads.get(), "btnGetWorload");
    clickRow(loads->grid()->table(), 3); // WL_REPORTING
    int shown = -1;
    // Counts the rows of the first table in the window, keeping -1 if there is none. The reference
    // capture is valid because the script runs during the press below.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* grid = window->findChild<QTableView*>();
        shown = grid ? grid->model()->rowCount() : -1;
        return int(QDialog::Rejected);
    });
    press(loads.get(), "btnWorkloadConnAttr");
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
        "WORKLOADID = 4 and  (WORKLOADNAME) = 'WL_REPORTING'"));
}

TEST_F(WlmViewsTest, TheWorkloadWindowSpellsOutTheCodes) {
    // The window is built straight from the workload data, with no page involved, so
    // InitializeData alone fills its fields.
    const auto etl = workload(QStringLiteral("WL_ETL"));
    TfmWorkLoadProperties w(connection);
    w.MyWorkLoadData = etl.get();
    w.InitializeData();
    // Each field spells out a stored code; WL_ETL is the disabled workload with access N.
    EXPECT_EQ(w.field("EdtEnabled")->text(), QStringLiteral("      Disbled"));
    EXPECT_EQ(w.field("edtALLOWACCESS")->text(), QStringLiteral("      Associated OUW  Rejected"));
    EXPECT_EQ(w.field("edtLOCKWAITVALUE")->text(), QStringLiteral("0: COLLECTLOCKWAIT = N"));
    EXPECT_EQ(w.field("edtCOLLECTACTDATA")->text(),
              QStringLiteral("(X) with Details, Section & Values"));
    EXPECT_EQ(w.field("edtEXTERNALNAME")->text(), QStringLiteral("ETL_LOADS"));
    EXPECT_FALSE(w.imageEnabled->pixmap().isNull());
    EXPECT_EQ(w.width(), 1176);
    EXPECT_TRUE(w.btnUnlockModify->isEnabled());
}

// After "Modify" the window shows what the catalog now holds, and the next "Modify" starts
// from it: a workload disabled there is shown disabled and ticking sends ENABLE.
// Changes made through "More" show in the grids once the windows close, on the same record,
// still selected.
TEST_F(WlmViewsTest, TheGridsReadAChangedWorkloadOrWorkClassAgain) {
    press(loads.get(), "btnGetWorload");
    // Sorting by name first lets the test check that a re-read keeps this order.
    clickHeader(loads->grid()->table(), 2); // by name
    const QStringList byName = column(loads->GridWorkLoad, 2);
    const int reporting = int(byName.indexOf("WL_REPORTING"));
    ASSERT_GT(reporting, 0);
    // Column 0 is the mark, so this click marks WL_ETL without selecting it.
    clickRow(loads->grid()->table(), byName.indexOf("WL_ETL"), 0); // its mark
    ASSERT_EQ(loads->GridWorkLoad->markedRows().size(), 1u);
    clickRow(loads->grid()->table(), reporting);
    const QString enabledImage = loads->GridWorkLoad->cellText(reporting, 4);
    // Opens the properties window, queues the modification script for the window that Modify
    // opens, and clicks Modify. The inner script toggles SwtEnabled, and since WL_REPORTING is
    // enabled, one DISABLE is sent.
    dialogs.modalScripts.push_back([this](QDialog* window) {
        recordWindow([](QDialog* modify) {
            modify->findChild<QCheckBox*>(QStringLiteral("SwtEnabled"))->click();
        });
        QTest::mouseClick(static_cast<TfmWorkLoadProperties*>(window)->btnUnlockModify,
                          Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    press(loads.get(), "btnworkLoadProperties");
    ASSERT_EQ(alters(), QStringList{"alter workload \"WL_REPORTING\" DISABLE"});
    // After the windows close, the grid is read again and the same workload stays selected, now
    // with a different Enable image.
    const TWorkLoad* load = loads->GridWorkLoad->selectedDisplayRow();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->WORKLOADNAME, QStringLiteral("WL_REPORTING"));
    EXPECT_NE(loads->GridWorkLoad->cellText(loads->GridWorkLoad->selectedRow(), 4), enabledImage);
    // The order of the header click and the mark stay.
    EXPECT_EQ(column(loads->GridWorkLoad, 2), byName);
    ASSERT_EQ(loads->GridWorkLoad->markedRows().size(), 1u);
    EXPECT_EQ(loads->GridWorkLoad->markedRows().front()->WORKLOADNAME, QStringLiteral("WL_ETL"));

    press(classes.get(), "btnGetWorClasses");
    const int ddl = int(column(classes->GridWorkClasses, 1).indexOf("WC_DDL"));
    ASSERT_GT(ddl, 0);
    clickRow(classes->grid()->table(), ddl);
    const int orderColumn = 8;
    // Work classes number 7, so "position last" should give an evaluation order of 7; asserting
    // the old value differs makes the later check meaningful.
    ASSERT_NE(classes->GridWorkClasses->cellText(ddl, orderColumn), QStringLiteral("7"));
    // Unlocks modification, ticks "position last", clicks Button2, and returns.
    dialogs.modalScripts.push_back([](QDialog* window) {
        auto* w = static_cast<TfmWorkClassProperties*>(window);
        QTest::mouseClick(w->btnUnlockModify, Qt::LeftButton);
        w->CheckBoxPositionLast->setChecked(true);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    press(classes.get(), "btnWorkClassProperty");
    const TWorkClass* shown = classes->GridWorkClasses->selectedDisplayRow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->WORKCLASSNAME, QStringLiteral("WC_DDL"));
    EXPECT_EQ(
        classes->GridWorkClasses->cellText(classes->GridWorkClasses->selectedRow(), orderColumn),
        QStringLiteral("7"));
}

// A to value of -1 is no upper end: the grid, its copy and the work class window show it
// as "Unbounded", as the window's modification panel ticks it, and it sorts above every
// bound.
TEST_F(WlmViewsTest, AnUnboundedToValueShowsAsTheModificationPanelReadsIt) {
    press(classes.get(), "btnGetWorClasses");
    // Column 7 is "To Value". WC_DML_BIG holds -1 there and WC_READ_SHORT holds the bound 10,000.
    Grid<TWorkClass>* grid = classes->GridWorkClasses;
    const int toColumn = 7;
    ASSERT_EQ(grid->table()->model()->headerData(toColumn, Qt::Horizontal).toString(),
              QStringLiteral("To Value"));
    const int big = int(column(grid, 1).indexOf("WC_DML_BIG"));
    ASSERT_GT(big, 0);
    EXPECT_EQ(grid->cellText(big, toColumn), QStringLiteral("Unbounded"));
    EXPECT_EQ(grid->cellText(int(column(grid, 1).indexOf("WC_READ_SHORT")), toColumn),
              QStringLiteral("10,000"));

    clickRow(grid->table(), big);
    QString windowTo;
    bool ticked = false, toEditable = true;
    // Reads the read-only To field, unlocks modification, and records whether the panel ticked
    // Unbounded and disabled the To edit.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* w = static_cast<TfmWorkClassProperties*>(window);
        windowTo = w->field("edtWorkClassToValue")->text();
        QTest::mouseClick(w->btnUnlockModify, Qt::LeftButton);
        ticked = w->CheckBoxUnbounded->isChecked();
        toEditable = w->EditToValue->isEnabled();
        return int(QDialog::Rejected);
    });
    press(classes.get(), "btnWorkClassProperty");
    EXPECT_EQ(windowTo, QStringLiteral("Unbounded"));
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(toEditable);

    press(classes.get(), "btnWorkClassCopyResult");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // The copy's rows may follow any sort, so the line is found by its leading set and class
    // names.
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("WCS_SITE\tWC_DML_BIG\t"));
    });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->split('\t')[7], QStringLiteral("Unbounded"));

    // Either direction of the header sort puts it beyond the bounded classes.
    for (int click = 0; click < 2; ++click) {
        // Each click flips the direction, so the two passes cover ascending and descending.
        // Unbounded must sit at one end with 10,000 next to it.
        clickHeader(grid->table(), toColumn);
        const QStringList shown = column(grid, toColumn);
        const qsizetype at = shown.indexOf(QStringLiteral("Unbounded"));
        EXPECT_TRUE(at == 0 || at == shown.size() - 1) << shown.join(' ').toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("10,000")));
        EXPECT_EQ(std::abs(shown.indexOf(QStringLiteral("10,000")) - at), 1)
            << shown.join(' ').toStdString();
    }
}

TEST_F(WlmViewsTest, TheWorkloadWindowReReadsItsWorkloadAfterModify) {
    // The window is driven on its own. Its two queued scripts serve the two Modify windows in
    // order.
    const auto batch = workload(QStringLiteral("WL_BATCH"));
    TfmWorkLoadProperties w(connection);
    w.MyWorkLoadData = batch.get();
    w.InitializeData();
    ASSERT_EQ(w.field("EdtEnabled")->text(), QStringLiteral("      Enabled"));
    bool reopenedUnticked = false;
    // The first modification window sees WL_BATCH enabled, and its click sends DISABLE.
    dialogs.modalScripts.push_back([](QDialog* d) {
        d->findChild<QCheckBox*>(QStringLiteral("SwtEnabled"))->click();
        return int(QDialog::Rejected);
    });
    // The second window must open from the re-read catalog state, so the box starts unticked and
    // its click sends ENABLE.
    dialogs.modalScripts.push_back([&](QDialog* d) {
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("SwtEnabled"));
        reopenedUnticked = !box->isChecked();
        box->click();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.btnUnlockModify, Qt::LeftButton);
    EXPECT_EQ(w.field("EdtEnabled")->text(), QStringLiteral("      Disbled"));
    QTest::mouseClick(w.btnUnlockModify, Qt::LeftButton);
    EXPECT_TRUE(reopenedUnticked);
    EXPECT_EQ(w.field("EdtEnabled")->text(), QStringLiteral("      Enabled"));
    QStringList alters;
    // Keeps only the alter statements from the journal, in the order they were sent.
    for (const QString& s : sample::SampleInstance::instance().journal())
        if (s.startsWith(QStringLiteral("alter")))
            alters << s;
    EXPECT_EQ(alters, (QStringList{"alter workload \"WL_BATCH\" DISABLE",
                                   "alter workload \"WL_BATCH\" ENABLE"}));
}

// A new To Value applied in the work class window shows there at once, in the read-only field
// and in the panel, and in the grid behind it once the window closes, on the same record.
TEST_F(WlmViewsTest, TheWorkClassWindowShowsTheAppliedToValue) {
    press(classes.get(), "btnGetWorClasses");
    Grid<TWorkClass>* grid = classes->GridWorkClasses;
    const int toColumn = 7;
    const int big = int(column(grid, 1).indexOf("WC_DML_BIG"));
    ASSERT_GT(big, 0);
    ASSERT_EQ(grid->cellText(big, toColumn), QStringLiteral("Unbounded"));
    clickRow(grid->table(), big);

    QString shownTo, panelTo;
    bool unbounded = true;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* w = static_cast<TfmWorkClassProperties*>(window);
        // The window is shown so that the clicks below land on laid-out widgets.
        window->show();
        QTest::mouseClick(w->btnUnlockModify, Qt::LeftButton);
        // Clicking at (6, 6) hits the box's indicator and unticks Unbounded, which enables the To
        // edit.
        QTest::mouseClick(w->CheckBoxUnbounded, Qt::LeftButton, {}, QPoint(6, 6));
        // Select-all before typing makes 250000 replace the old text rather than extend it.
        w->EditToValue->selectAll();
        QTest::keyClicks(w->EditToValue, QStringLiteral("250000"));
        QTest::mouseClick(w->btnApplyWorkTypeChange, Qt::LeftButton);
        shownTo = w->field("edtWorkClassToValue")->text();
        panelTo = w->EditToValue->text();
        unbounded = w->CheckBoxUnbounded->isChecked();
        return int(QDialog::Rejected);
    });
    press(classes.get(), "btnWorkClassProperty");
    // The statement keeps the lower bound of 100000 and sends only the new upper bound.
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_DML_BIG\"  FOR CARDINALITY  FROM 100000 TO 250000"});
    // The read-only field shows the value grouped as 250,000, while the edit keeps the digits as
    // typed.
    EXPECT_EQ(shownTo, QStringLiteral("250,000"));
    EXPECT_EQ(panelTo, QStringLiteral("250000"));
    EXPECT_FALSE(unbounded);

    const TWorkClass* chosen = grid->selectedDisplayRow();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->WORKCLASSNAME, QStringLiteral("WC_DML_BIG"));
    EXPECT_EQ(grid->cellText(grid->selectedRow(), toColumn), QStringLiteral("250,000"));
}

// Under Arabic a work class's create time reads in one direction, the date whole, then the
// time, then the evening word, in the grid laid out either way and in the class window.
TEST_F(WlmViewsTest, ArabicDateTimesReadInOneDirection) {
    // The default locale changes how dates are formatted, and it is set back to English at the end
    // of the test.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    press(classes.get(), "btnGetWorClasses");
    Grid<TWorkClass>* grid = classes->GridWorkClasses;
    const QAbstractItemModel* model = grid->table()->model();
    int created = -1;
    // The column is found by its header text; if several matched, the last one would be kept.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Create Time"))
            created = c;
    ASSERT_GE(created, 0);
    const int ddl = int(column(grid, 1).indexOf("WC_DDL"));
    ASSERT_GT(ddl, 0);
    const QString evening = QStringLiteral("\u0645 2:00:00 2026/5/4");
    const QString cell = model->index(ddl, created).data().toString();
    // The cell must read in the same visual order whether it is laid out left to right or right to
    // left.
    EXPECT_EQ(VisualOrder(cell, Qt::LeftToRight), evening);
    EXPECT_EQ(VisualOrder(cell, Qt::RightToLeft), evening);

    clickRow(grid->table(), ddl);
    QString inWindow;
    // Captures the create time that the class window shows for the same row, and checks it in both
    // directions as the grid cell was.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        inWindow =
            static_cast<TfmWorkClassProperties*>(window)->field("edtWorkClassCreateTime")->text();
        return int(QDialog::Rejected);
    });
    press(classes.get(), "btnWorkClassProperty");
    EXPECT_EQ(VisualOrder(inWindow, Qt::LeftToRight), evening);
    EXPECT_EQ(VisualOrder(inWindow, Qt::RightToLeft), evening);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace
