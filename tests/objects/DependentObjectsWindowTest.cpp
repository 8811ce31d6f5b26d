#include "objects/ObjectPageParts.h"
#include "objects/ProceduresPage.h"
#include "objects/TfmDDL.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/grid/GridSort.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/OnScreen.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Records what the dependent-objects window asks of the DDL window, with the wait text
// shown at that moment.
class RecordingDdlWindow : public DependentDdlWindow {
public:
    RecordingDdlWindow(QStringList& log, QLabel* waitText) : log_(log), wait_(waitText) {
        dialog_.setObjectName(QStringLiteral("TfmDDL"));
    }
    QDialog* window() override { return &dialog_; }
    void setTitle(const QString& title) override { log_ << QStringLiteral("title ") + title; }
    void DisplayDDL(const QString& type, const QString& schema, const QString& name,
                    const QString& show, bool clp) override {
        log_ << QStringLiteral("ddl %1|%2|%3|%4|%5 [%6]")
                    .arg(type, schema, name, show, clp ? "clp" : "sql", waitText());
    }
    void DisplayRoutineDDl(const QString& type, const QString& specificName, const QString& schema,
                           const QString& routineName) override {
        log_ << QStringLiteral("routine %1|%2|%3|%4 [%5]")
                    .arg(type, specificName, schema, routineName, waitText());
    }
    void DisplaySequenceDDl(const QString& type, const QString& schema,
                            const QString& name) override {
        log_ << QStringLiteral("sequence %1|%2|%3 [%4]").arg(type, schema, name, waitText());
    }

private:
    QString waitText() const { return wait_->isVisible() ? wait_->text() : QString(); }
    QStringList& log_;
    QLabel* wait_;
    QDialog dialog_;
};

class DependentObjectsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
    }
    void SetUp() override {
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
        App().preferences.usedb2clpsyntax = true;
    }
    void TearDown() override {
        window.reset();
        connection.close();
    }

    TfmDependentObjectGeneral& open(const QString& schema, const QString& name, const QString& mode,
                                    const QString& owner = {}) {
        window = std::make_unique<TfmDependentObjectGeneral>(connection, [this](QWidget*) {
            return std::make_unique<RecordingDdlWindow>(ddlLog, window->textWait);
        });
        window->InitializeDependancy(schema, name, mode, owner);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    template <class Control> Control* control(const char* name) {
        return window->findChild<Control*>(QLatin1String(name));
    }
    QTableView* table() { return control<QTableView>("Grid"); }

    QStringList headers() {
        QStringList texts;
        for (int c = 0; c < table()->model()->columnCount(); ++c)
            texts << table()->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < table()->model()->rowCount(); ++r)
            texts << table()->model()->index(r, c).data().toString();
        return texts;
    }
    void clickHeader(int c) {
        QHeaderView* header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                                 header->height() / 2));
    }
    void clickCell(int row, int c) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(table()->model()->index(row, c)).center());
    }
    void clickMarkCell(int row) {
        QTableView* view = table();
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(view->model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }
    QAction* popupItem(const char* text) { return gui::menuItem(window->PopupObjectDDL, text); }

    db::Connection connection;
    ScriptedDialogs dialogs;
    QStringList ddlLog;
    std::unique_ptr<TfmDependentObjectGeneral> window;
};

TEST_F(DependentObjectsWindowTest, EachModeShowsItsLayoutAndRows) {
    namespace m = dependent_mode;
    struct Case {
        QString mode, schema, name, owner;
        QString title;
        QStringList headers;
        int rows;
        QString firstRowSecondText; // the text cell after the first text cell
        bool copy, ddl, search, markAll;
    };
    const QStringList three{"Object Schema", "Object Name", "Object Type"};
    const Case cases[] = {
        {m::Trigger,
         "HR",
         "trg_emp_audit",
         {},
         "Trigger: HR.trg_emp_audit",
         three,
         2,
         {},
         true,
         false,
         true,
         false},
        {m::Index,
         "APP",
         "IX_ORDERS_CUST",
         {},
         "Index: APP.IX_ORDERS_CUST",
         three,
         1,
         "ORDERS",
         true,
         false,
         true,
         false},
        {m::TableDependants,
         "APP",
         "ORDERS",
         {},
         "Dependants of Table: APP.ORDERS",
         {"", "Object Schema", "Object Name", "Object Type", "Refresh Method", "Refresh Time",
          "Stats Time"},
         2,
         "V_OPEN_ORDERS",
         true,
         true,
         true,
         true},
        {m::BaseTable,
         "APP",
         "V_OPEN_ORDERS",
         {},
         "BaseTable: APP.V_OPEN_ORDERS",
         {"", "Object Schema", "Object Name", "Object Type", "Refresh Method", "Stats Time"},
         1,
         "ORDERS",
         true,
         true,
         true,
         true},
        {m::TableDetached,
         "SALES",
         "SALES_2025Q4",
         {},
         "TableDetached: SALES.SALES_2025Q4",
         {"Object Schema", "Object Name"},
         2,
         "MQT_SALES_REGION",
         true,
         false,
         true,
         false},
        {m::Package,
         "APP",
         "P_ORDERS",
         {},
         "Package: APP.P_ORDERS",
         {"Object Schema", "Object Name", "Object Type", "Module Name"},
         3,
         "V_OPEN_ORDERS",
         true,
         false,
         true,
         false},
        {m::Routine,
         "APP",
         "SQL70004",
         {},
         "Routine: APP.SQL70004",
         {"", "Object Schema", "Object Name", "Object Type", "Module Name"},
         3,
         "SQL70001",
         true,
         true,
         true,
         true},
        {m::SchemaObjects,
         "dev",
         {},
         {},
         "Schema Objects: dev",
         {"Object Owner", "Object Name", "Object Type"},
         1,
         "SQL70008",
         true,
         false,
         true,
         false},
        {m::WorkloadConnAttributes,
         "5",
         "WL_ETL",
         {},
         "Workload Connnnection Attributes: WL_ETL",
         {"Workload ID", "Workload Name", "Attr. Type", "Attr. Value"},
         4,
         "WL_ETL",
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        open(c.schema, c.name, c.mode, c.owner);
        EXPECT_EQ(control<QLabel>("txtTableSpaceName")->text(), c.title);
        EXPECT_EQ(headers(), c.headers);
        ASSERT_EQ(table()->model()->rowCount(), c.rows);
        const int firstText = c.headers.first().isEmpty() ? 1 : 0;
        if (!c.firstRowSecondText.isEmpty()) {
            EXPECT_EQ(column(firstText + 1).first(), c.firstRowSecondText);
        }
        EXPECT_EQ(control<QLabel>("txtShownCount")->text(),
                  c.rows == 1 ? QStringLiteral("1 Record Found")
                              : QStringLiteral("%1 Records Found").arg(c.rows));
        EXPECT_EQ(control<QPushButton>("btnCopy")->isVisible(), c.copy);
        EXPECT_EQ(control<QPushButton>("btnMultipleDDL")->isVisible() &&
                      control<QPushButton>("btnMultipleDDL")->isEnabled(),
                  c.ddl);
        EXPECT_EQ(control<QLineEdit>("edtObjectSchema")->isVisible(), c.search);
        EXPECT_EQ(control<QCheckBox>("chkMarkObject") &&
                      control<QCheckBox>("chkMarkObject")->isVisible(),
                  c.markAll);
        EXPECT_FALSE(control<QLabel>("txtInfroNothingFound")->isVisible());
        ExpectOnScreen(window.get());
    }
}

// The refresh picture only on the deferred MQT; its refresh time shown.
TEST_F(DependentObjectsWindowTest, DependantsShowRefreshPictureAndTimes) {
    open("APP", "ORDERS", dependent_mode::TableDependants);
    EXPECT_EQ(table()->model()->index(0, 4).data(Qt::UserRole).toString(), QString());
    EXPECT_EQ(table()->model()->index(1, 4).data(Qt::UserRole).toString(),
              QStringLiteral("ImageDeferredRefresh"));
    EXPECT_EQ(column(5)[0], QString());
    EXPECT_EQ(column(5)[1], FormatDateTime(QDateTime(QDate(2026, 12, 1), QTime(2, 0))));
}

TEST_F(DependentObjectsWindowTest, NothingFoundLeavesEverythingAtRest) {
    open("APP", "TRG_ORDERS_BI", dependent_mode::Trigger);
    EXPECT_TRUE(control<QLabel>("txtInfroNothingFound")->isVisible());
    EXPECT_EQ(control<QLabel>("txtShownCount")->text(), QString());
    EXPECT_FALSE(control<QPushButton>("btnCopy")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnMultipleDDL")->isEnabled());
    EXPECT_EQ(control<QLabel>("txtTableSpaceName")->text(), "Trigger: APP.TRG_ORDERS_BI");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Fault mended: time columns sort by their point in time, not by the formatted text,
// whose day-first order would put 3 November before 10 February.
TEST_F(DependentObjectsWindowTest, TimeColumnsSortChronologicallyWithADayFirstLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    sqlite3* db = sample::SampleInstance::instance().handle();
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE \"SYSCAT.TABLES\" SET REFRESH_TIME = '2026-11-03 07:00:00', "
                           "STATS_TIME = '2026-12-01 06:00:00' WHERE TABNAME = 'MQT_SALES_REGION';"
                           "UPDATE \"SYSCAT.TABLES\" SET REFRESH_TIME = '2026-02-10 07:00:00', "
                           "STATS_TIME = '2026-09-30 06:00:00' WHERE TABNAME = 'MQT_SALES_MONTH';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    open("SALES", "SALES_HISTORY", dependent_mode::TableDependants);
    ASSERT_EQ(column(2), QStringList({"MQT_SALES_REGION", "MQT_SALES_MONTH"}));
    EXPECT_TRUE(column(5)[0].startsWith("03/11/2026")) << column(5)[0].toStdString();
    clickHeader(5); // first click: ascending
    EXPECT_EQ(column(2), QStringList({"MQT_SALES_MONTH", "MQT_SALES_REGION"}));
    clickHeader(5);
    EXPECT_EQ(column(2), QStringList({"MQT_SALES_REGION", "MQT_SALES_MONTH"}));
    clickHeader(6); // ascending again: the direction flips on every click
    EXPECT_EQ(column(2), QStringList({"MQT_SALES_MONTH", "MQT_SALES_REGION"}));
    clickHeader(2);
    EXPECT_EQ(column(2), QStringList({"MQT_SALES_REGION", "MQT_SALES_MONTH"})) << "descending";
    QLocale::setDefault(saved);
    sample::SampleInstance::instance().reset();
}

TEST_F(DependentObjectsWindowTest, SearchSplitsSchemaAndNameAndUpperCasesTheText) {
    open("SALES", "SALES_HISTORY", dependent_mode::TableDependants);
    QLineEdit* search = control<QLineEdit>("edtObjectSchema");
    struct Case {
        const char* text;
        QStringList names;
    };
    const Case cases[] = {
        {"region", {"MQT_SALES_REGION"}},
        {"sales", {"MQT_SALES_REGION", "MQT_SALES_MONTH"}}, // the name part alone: schema too
        {"sales.month", {"MQT_SALES_MONTH"}},
        {"app.month", {}},
        {"", {"MQT_SALES_REGION", "MQT_SALES_MONTH"}},
    };
    for (const Case& c : cases) {
        search->clear();
        QTest::keyClicks(search, QLatin1String(c.text));
        EXPECT_EQ(column(2), c.names) << c.text;
    }
    search->clear();
    QTest::keyClicks(search, "app.month");
    EXPECT_EQ(control<QLabel>("txtShownCount")->text(), "No Record Found");
    EXPECT_FALSE(control<QPushButton>("btnCopy")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnMultipleDDL")->isEnabled());
}

// Names stored in lower case are found whatever the case typed.
TEST_F(DependentObjectsWindowTest, SearchFindsLowerCaseNames) {
    open("HR", "trg_emp_audit", dependent_mode::Trigger);
    QLineEdit* search = control<QLineEdit>("edtObjectSchema");
    for (const char* text : {"dev", "DEV", "dev.sql7"}) {
        search->clear();
        QTest::keyClicks(search, QLatin1String(text));
        EXPECT_EQ(column(0) + column(1), QStringList({"dev", "SQL70008"})) << text;
    }
}

// Marking one row that is not the first, then "Marked Multiple Records".
TEST_F(DependentObjectsWindowTest, DdlOfTheMarkedObjects) {
    open("APP", "ORDERS", dependent_mode::TableDependants);
    clickMarkCell(1);
    EXPECT_TRUE(window->someObjectsAreMarked);
    QTest::mouseClick(control<QPushButton>("btnMultipleDDL"), Qt::LeftButton);
    ASSERT_TRUE(window->PopupObjectDDL->isVisible());
    EXPECT_EQ(window->PopupObjectDDL->actions().size(), 3);
    window->PopupObjectDDL->close();
    gui::trigger(popupItem("Marked Multiple Records"));
    EXPECT_EQ(ddlLog, QStringList({"title Multiple Selection",
                                   "ddl MQT TABLE|APP|MQT_ORDER_TOTALS|ShowAll|clp "
                                   "[wait ... Processing 1 of 1]"}));
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDDL"}));
    EXPECT_FALSE(control<QLabel>("textWait")->isVisible());
}

// A close of the window at any moment the DDL of its marked objects lets events through:
// the DDL of every marked object is built; the DDL window no longer opens once the close was
// read, and shows whole when it had opened before; then the window closes. The window comes
// from the Procedures tab's Dependants button and the DDL window from it, each in its own
// modal loop, as the program opens them.
TEST_F(DependentObjectsWindowTest, ClosingTheWindowDuringTheMarkedDdlClosesAfterIt) {
    // The dependants of the procedure APP.SQL70004, opened from the tab; `act` in their loop.
    auto fromProcedures = [this](const std::function<void(TfmDependentObjectGeneral&)>& act) {
        dialogs.modalTitles.clear();
        dialogs.modalScripts.clear(); // a DDL window's script left by a run that opened none
        SortState sort;
        ObjectPageHost host;
        host.connection = &connection;
        host.sortState = &sort;
        ProceduresPage page(host, nullptr);
        page.resize(1600, 600);
        page.show();
        gui::press(&page, "ButtonGetProcedures");
        int row = -1;
        for (int i = 0; i < page.grid()->lists().displayCount(); ++i)
            if (page.grid()->lists().displayed(i)->SPECIFICNAME == QLatin1String("SQL70004"))
                row = i;
        ASSERT_GT(row, 0) << "listed, not first";
        gui::clickCell(page.grid()->table(), row, 1);
        modal::ActInNextModalLoop(dialogs, [&act](QDialog* shown) {
            act(*static_cast<TfmDependentObjectGeneral*>(shown));
        });
        gui::press(&page, "btnProcedureDepndant");
    };
    // All marked, then "Marked Multiple Records"; the DDL window's title and text once shown,
    // and the turns of the event loop the run had taken when the DDL window was opened.
    QString ddlTitle, ddlText;
    int openedAfter = -1;
    auto markedDdl = [&](TfmDependentObjectGeneral& window) {
        runs::AtStep turns(0, [] {});
        modal::ActInNextModalLoop(dialogs, [&](QDialog* ddl) {
            ddlTitle = static_cast<TfmDDL*>(ddl)->textTablespacename->text();
            ddlText = static_cast<TfmDDL*>(ddl)->DDlMemo->toPlainText();
        });
        modal::NoteWhenOpened(dialogs, [&] { openedAfter = turns.seen; });
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnMultipleDDL")),
                          Qt::LeftButton);
        window.PopupObjectDDL->close();
        gui::trigger(gui::menuItem(window.PopupObjectDDL, "Marked Multiple Records"));
    };
    auto markAll = [](TfmDependentObjectGeneral& window) {
        QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("chkMarkObject")),
                          Qt::LeftButton);
    };
    int steps = 0;
    fromProcedures([&](TfmDependentObjectGeneral& window) {
        markAll(window);
        runs::AtStep counting(0, [] {});
        markedDdl(window);
        steps = counting.seen;
    });
    // The wait text, each of the three objects, the DDL window, its scope and its loop.
    ASSERT_GE(steps, 7);
    // The last turn before the DDL window opens reads what the desktop sent meanwhile.
    const int readBeforeTheDdl = openedAfter;
    ASSERT_GE(readBeforeTheDdl, 4);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        ddlTitle.clear();
        ddlText.clear();
        runs::CloseDuringRun close;
        bool visible = true, waitHidden = false;
        fromProcedures([&](TfmDependentObjectGeneral& window) {
            markAll(window);
            // The run ended: the item's handler returned, after the DDL window it waits in.
            bool returned = false;
            close = runs::closeDuringRun(
                &window, step,
                [&] {
                    markedDdl(window);
                    returned = true;
                },
                [&] { return returned; });
            visible = window.isVisible();
            waitHidden = window.textWait->isHidden();
        });
        EXPECT_TRUE(close.posted);
        EXPECT_TRUE(close.hidden && close.endedBefore);
        if (step <= readBeforeTheDdl) {
            EXPECT_LT(close.steps, steps); // none in a DDL window's loop
            EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDependentObjectGeneral"}));
            EXPECT_TRUE(ddlTitle.isEmpty());
        } else {
            EXPECT_EQ(close.steps, steps);
            EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDependentObjectGeneral", "TfmDDL"}));
            EXPECT_EQ(ddlTitle, QStringLiteral("Multiple Selection"));
            for (const char* ddl :
                 {"CREATE PROCEDURE APP.CLOSE_ORDER ", "CREATE VIEW APP.V_OPEN_ORDERS ",
                  "SEQUENCE \"APP\".\"ORDER_SEQ\" "})
                EXPECT_EQ(ddlText.count(QLatin1String(ddl)), 1) << ddl;
        }
        EXPECT_FALSE(visible);
        EXPECT_TRUE(waitHidden);
    }
}

// Marking all while a search hides a row marks the shown row only.
TEST_F(DependentObjectsWindowTest, MarkAllMarksOnlyTheShownRows) {
    App().preferences.usedb2clpsyntax = false;
    open("SALES", "SALES_HISTORY", dependent_mode::TableDependants);
    QTest::keyClicks(control<QLineEdit>("edtObjectSchema"), "month");
    QTest::mouseClick(control<QCheckBox>("chkMarkObject"), Qt::LeftButton);
    control<QLineEdit>("edtObjectSchema")->clear();
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(table()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(table()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    window->ShowDDL4MarkedObjects();
    EXPECT_EQ(ddlLog, QStringList({"title Multiple Selection",
                                   "ddl MQT TABLE|SALES|MQT_SALES_MONTH|ShowAll|sql "
                                   "[wait ... Processing 1 of 1]"}));
}

// Without marks the button builds the selected row's DDL; a routine goes by its specific
// name, a sequence goes to the sequence DDL.
TEST_F(DependentObjectsWindowTest, DdlOfTheSelectedRecordByTypeCode) {
    open("APP", "SQL70004", dependent_mode::Routine);
    const QStringList bases = column(2);
    ASSERT_EQ(bases.size(), 3);
    struct Case {
        int row;
        QStringList log;
    };
    const Case cases[] = {
        {1,
         {"title Multiple Selection", "title VIEW: APP.V_OPEN_ORDERS",
          "ddl VIEW|APP|V_OPEN_ORDERS|ShowAll|clp [wait ...]"}},
        {0,
         {"title Multiple Selection", "title ROUTINE: APP.SQL70001",
          "routine PROCEDURE|SQL70001|APP| [wait ...]"}},
        {2,
         {"title Multiple Selection", "title SEQUENCE: APP." + bases[2],
          "sequence SEQUENCE|APP|" + bases[2] + " [wait ...]"}},
    };
    for (const Case& c : cases) {
        ddlLog.clear();
        clickCell(c.row, 2);
        QTest::mouseClick(control<QPushButton>("btnMultipleDDL"), Qt::LeftButton);
        EXPECT_EQ(ddlLog, c.log) << c.row;
    }
    EXPECT_EQ(dialogs.modalTitles.size(), 3);
}

// Through the program's DDL window: only the marked view, in one "Multiple Selection" window.
TEST_F(DependentObjectsWindowTest, MarkedViewGoesToTheDdlWindow) {
    window = std::make_unique<TfmDependentObjectGeneral>(connection);
    window->InitializeDependancy("APP", "ORDERS", dependent_mode::TableDependants, {});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    clickMarkCell(0);
    QString title;
    QString text;
    dialogs.modalScripts.push_back([&](QDialog* shown) {
        auto* ddl = qobject_cast<TfmDDL*>(shown);
        if (ddl) {
            title = ddl->textTablespacename->text();
            text = ddl->DDlMemo->toPlainText();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QPushButton>("btnMultipleDDL"), Qt::LeftButton);
    window->PopupObjectDDL->close();
    gui::trigger(popupItem("Marked Multiple Records"));
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDDL"}));
    EXPECT_EQ(title, "Multiple Selection");
    EXPECT_TRUE(text.contains("V_OPEN_ORDERS")) << text.toStdString();
    EXPECT_FALSE(text.contains("MQT_ORDER_TOTALS")) << text.toStdString();
}

// Through the program's DDL window: a sequence the routine depends on shows its DDL.
TEST_F(DependentObjectsWindowTest, SequenceDdlThroughTheDdlWindowIsNotEmpty) {
    window = std::make_unique<TfmDependentObjectGeneral>(connection);
    window->InitializeDependancy("APP", "SQL70004", dependent_mode::Routine, {});
    const int row = int(column(2).indexOf(QStringLiteral("ORDER_SEQ")));
    ASSERT_GE(row, 0);
    QString text;
    dialogs.modalScripts.push_back([&](QDialog* shown) {
        if (auto* ddl = qobject_cast<TfmDDL*>(shown))
            text = ddl->DDlMemo->toPlainText();
        return int(QDialog::Accepted);
    });
    clickCell(row, 2);
    QTest::mouseClick(control<QPushButton>("btnMultipleDDL"), Qt::LeftButton);
    EXPECT_TRUE(text.contains("SEQUENCE")) << text.toStdString();
    EXPECT_TRUE(text.contains("ORDER_SEQ")) << text.toStdString();
}

// A failing read reaches the caller's error box; no window is shown.
TEST_F(DependentObjectsWindowTest, FailingReadShowsTheErrorAndNoWindow) {
    db::Connection nowhere;
    nowhere.setAlias(QStringLiteral("NOSUCHDB"));
    nowhere.setUser(QStringLiteral("db2inst1"));
    nowhere.setPassword(QStringLiteral("db2inst1"));
    QWidget owner;
    RunHandler(&owner, [&] {
        ShowDependentObjects(&owner, nowhere, "APP", "ORDERS", dependent_mode::TableDependants);
    });
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

TEST_F(DependentObjectsWindowTest, CopyHeadsTheLinesByMode) {
    open({}, {}, dependent_mode::OwnershipByOwner, "DB2INST1");
    QTest::mouseClick(control<QPushButton>("btnCopy"), Qt::LeftButton);
    QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "List of Objects DB2INST1 owns:");
    EXPECT_EQ(lines[1], "Object Schema\tObject Name\tObject Type\tModule Name");
    EXPECT_TRUE(lines[2].endsWith("\tDB2INST1")) << lines[2].toStdString();
    EXPECT_EQ(control<QLabel>("txtInfoCopied")->text(),
              "Grid Content copied to the Clipboard in a tab delimited format");

    open("SALES", "SALES_2025Q4", dependent_mode::TableDetached);
    QTest::mouseClick(control<QPushButton>("btnCopy"), Qt::LeftButton);
    lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "List of Objects TableDetached: SALES.SALES_2025Q4 depends on:");
    EXPECT_EQ(lines[2], "SALES\tMQT_SALES_REGION\tN/A\tN/A");
    EXPECT_EQ(lines[3], "SALES\tMQT_SALES_MONTH\tN/A\tN/A");

    open("SALES", "SALES_HISTORY", dependent_mode::TableDependants);
    QTest::mouseClick(control<QPushButton>("btnCopy"), Qt::LeftButton);
    lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 4);
    // Schema, name, type and refresh method of each dependent.
    EXPECT_EQ(lines.mid(2, 2), QStringList({"SALES\tMQT_SALES_REGION\tMQT Table\tD",
                                            "SALES\tMQT_SALES_MONTH\tMQT Table\tD"}));
}

} // namespace
