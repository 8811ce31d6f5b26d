#include "monitoring/ApplicationsPage.h"
#include "monitoring/SnapshotsFrame.h"
#include "shell/CaptionTabWidget.h"
#include "shell/Handler.h"
#include "shell/main/MainClientForm.h"
#include "storage/TableSpaceGraphView.h"
#include "tables/TablesPage.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace runs;

// The main window on the sample instance, its Tables tab in front.
class EventsDuringARun : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTables"));
    }
    Grid<TTable>* tables() const { return form->tablesPage->grid(); }
    void loadTables(const char* search) {
        child<QLineEdit>("SearchTableName")->setText(QString::fromLatin1(search));
        QTest::mouseClick(child<QPushButton>("btnRefreshTableSearch"), Qt::LeftButton);
    }
    // Loads the SALES tables and marks four of them, none the first.
    void markFourTables() {
        loadTables("SALES.");
        ASSERT_GT(tables()->lists().displayCount(), 5);
        for (int row : {1, 2, 4, 5})
            gui::clickMark(tables()->table(), row);
    }
    // The button's popup, "Marked Multiple Records" clicked in it: the run goes on inside
    // the menu's mouse release.
    // `returned` is called once the item's handler has returned.
    void runForMarked(const char* button, const std::function<void()>& returned = {}) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << button;
        const QPointer<QMenu> kept(menu);
        QObject afterTheHandler;
        if (returned)
            QObject::connect(gui::menuItem(menu, "Marked Multiple Records"), &QAction::triggered,
                             &afterTheHandler, returned);
        gui::clickMenuItem(menu, "Marked Multiple Records");
        EXPECT_TRUE(kept) << "the menu was freed under its own click";
        nextTurn();
    }
    int statements() const { return int(sample::SampleInstance::instance().journal().size()); }
    // The statements one uninterrupted run sends.
    int statementsOfAWholeRun(const char* button) {
        sample::SampleInstance::instance().clearJournal();
        runForMarked(button);
        const int whole = statements();
        sample::SampleInstance::instance().clearJournal();
        return whole;
    }
    // Four tables marked and the close asked in the middle of the run over them: the run
    // stops as Cancel stops it (or, without Cancel, ends), its window no longer comes, and
    // the main window closes after the run.
    void closeDuringMarkedRun(const char* button, bool cancellable,
                              const std::function<void()>& askClose) {
        markFourTables();
        const int whole = statementsOfAWholeRun(button);
        dialogs.modalTitles.clear();
        EndedAtHide atClose(form.get(), [this] { return form->btnCancelProcess->isHidden(); });
        {
            AtStep closing(4, askClose);
            runForMarked(button);
            EXPECT_TRUE(closing.posted);
            EXPECT_GT(closing.seen, 4);
        }
        EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
        EXPECT_GT(statements(), 0);
        if (cancellable)
            EXPECT_LT(statements(), whole);
        else
            EXPECT_EQ(statements(), whole);
        EXPECT_TRUE(dialogs.modalTitles.isEmpty()) << dialogs.modalTitles.join(',').toStdString();
        expectClosed();
    }
    void pick(const char* menuItem) { gui::trigger(gui::menuAction(form.get(), menuItem)); }
    // Counts in `connectionAsks` the connection windows asked for, instead of showing them.
    void countConnectionAsks() {
        connectionAsks = 0;
        form->showConnectionDialog = [this] {
            ++connectionAsks;
            return ConnectionChoice{};
        };
    }
    // The Tablespaces tab's Graph View in front, brought there by clicks on the captions.
    TableSpaceGraphView* showGraphView() {
        clickTab("TabControlMainForm", "TabItemTableSpaces");
        clickTab("TabControlTableSpaceViews", "TabItemTableSpaceGraphView");
        auto* view = form->findChild<TableSpaceGraphView*>(QStringLiteral("TableSpaceGraphView"));
        EXPECT_TRUE(view && view->isVisible());
        return view;
    }
    int connectionAsks = 0;
    // What earlier rounds of a test showed and scripted, forgotten for the next.
    void forgetDialogs() {
        dialogs.messages.clear();
        dialogs.errors.clear();
        dialogs.modalTitles.clear();
        dialogs.modalScripts.clear();
    }
    bool showsCleaning() const {
        return form->FloatingRect->isVisible() &&
               form->txtTextProgressInfo->text() ==
                   QLatin1String("Wait... Cleaning memory from the last connection...");
    }
    // Closed as FormClose leaves it: hidden, every list freed.
    void expectClosed() const {
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(tables()->lists().hasLoaded());
        EXPECT_FALSE(form->btnCancelProcess->isVisible());
    }
};

// The runs over marked tables; the DDL of marked tables offers no Cancel.
const struct MarkedRun {
    const char* button;
    bool cancellable;
} kMarkedRuns[] = {
    {"btnTableStatusMain", true}, {"btnTableRedistribution", true}, {"btnMultipleDDL", false}};

// The ways the administrator closes the main window during a run, as the desktop sends them.
const struct CloseWay {
    const char* name;
    void (*ask)(TMainClientForm* form);
} kCloseWays[] = {
    {"the window's close", [](TMainClientForm* form) { postDesktopClose(form); }},
    {"Exit",
     [](TMainClientForm* form) {
         postClick(form->findChild<QPushButton*>(QStringLiteral("btnExitApp")));
     }},
};

// A close from the desktop or Exit in the middle of a run over marked tables.
TEST_F(EventsDuringARun, ACloseCancelsARunOverMarkedTablesAndClosesOnceItEnded) {
    for (const CloseWay& way : kCloseWays)
        for (const MarkedRun& run : kMarkedRuns) {
            SCOPED_TRACE(std::string(way.name) + " during " + run.button);
            SetUp();
            closeDuringMarkedRun(run.button, run.cancellable,
                                 [this, &way] { way.ask(form.get()); });
            TearDown();
        }
}

// Refresh, Enter, a second press of the same button and Connect during the run do nothing:
// the run reads every marked table, and the tab keeps its rows and marks. Connect, the menu
// and the tabs show disabled for every run, with Cancel or without.
TEST_F(EventsDuringARun, OtherInputDuringARunOverMarkedTablesIsDropped) {
    for (const MarkedRun& run : kMarkedRuns) {
        const char* button = run.button;
        SCOPED_TRACE(button);
        SetUp();
        markFourTables();
        const int whole = statementsOfAWholeRun(button);
        const int shown = tables()->lists().displayCount();
        auto* connect = child<QPushButton>("Button1");
        bool connectEnabled = true;
        bool menuEnabled = true;
        bool tabsEnabled = true;
        {
            AtStep clicking(4, [&] {
                connectEnabled = connect->isEnabled();
                menuEnabled = form->MainMenu1->isEnabled();
                tabsEnabled = form->TabControlMainForm->tabBar()->isEnabled();
                postClick(child<QPushButton>("btnRefreshTableSearch"));
                postKey(form.get(), Qt::Key_Return, QStringLiteral("\r"));
                postClick(child<QPushButton>(button));
                postClick(connect);
            });
            runForMarked(button);
            EXPECT_TRUE(clicking.posted);
        }
        EXPECT_EQ(statements(), whole);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(tables()->lists().displayCount(), shown);
        EXPECT_EQ(tables()->markedRows().size(), 4u);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(connectEnabled);
        EXPECT_FALSE(menuEnabled);
        EXPECT_FALSE(tabsEnabled);
        EXPECT_TRUE(form->TabControlMainForm->isEnabled());
        EXPECT_TRUE(form->TabControlMainForm->tabBar()->isEnabled());
        EXPECT_TRUE(form->MainMenu1->isEnabled());
        EXPECT_TRUE(connect->isEnabled());
        // Still usable: the next Refresh reads again.
        sample::SampleInstance::instance().clearJournal();
        QTest::mouseClick(child<QPushButton>("btnRefreshTableSearch"), Qt::LeftButton);
        EXPECT_GT(statements(), 0);
        TearDown();
    }
}

// Cancel still takes its click while the run lets events through.
TEST_F(EventsDuringARun, CancelStillStopsTheRun) {
    markFourTables();
    const int whole = statementsOfAWholeRun("btnTableStatusMain");
    {
        AtStep cancelling(4, [this] { postClick(form->btnCancelProcess); });
        runForMarked("btnTableStatusMain");
        EXPECT_TRUE(cancelling.posted);
    }
    EXPECT_GT(statements(), 0);
    EXPECT_LT(statements(), whole);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(tables()->markedRows().size(), 4u);
}

// Typing in the search box, or a press on another tab, while Enter in the search reads the
// tables: the search keeps the text the rows were read for, the Tables tab stays in front,
// and the rows read are shown.
TEST_F(EventsDuringARun, TypingOrAPressOnATabDuringAReadChangesNothing) {
    loadTables("SALES.");
    QLineEdit* search = child<QLineEdit>("SearchTableName");
    gui::clickThroughWindow(search);
    ASSERT_EQ(form->focusWidget(), search);
    const int shown = tables()->lists().displayCount();
    QTabBar* tabs = form->TabControlMainForm->tabBar();
    const int front = tabs->currentIndex();
    const int other = form->TabControlMainForm->indexOf(form->page("TabItemSnapshots"));
    const struct {
        const char* name;
        std::function<void()> post;
    } inputs[] = {
        {"letters typed", [&] { postTyping(form.get(), QStringLiteral("xq")); }},
        {"a press on another tab", [&] { postPress(tabs, tabs->tabRect(other).center()); }},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        sample::SampleInstance::instance().clearJournal();
        {
            AtStep during(1, input.post);
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
            EXPECT_TRUE(during.posted);
        }
        EXPECT_GT(statements(), 0);
        EXPECT_EQ(search->text().toStdString(), "SALES.");
        EXPECT_EQ(tabs->currentIndex(), front);
        EXPECT_EQ(tables()->lists().displayCount(), shown);
    }
}

// A close while a tab's read shows "wait...": the read ends, then the window closes and
// frees what it read.
TEST_F(EventsDuringARun, ACloseWhileAReadShowsWaitClosesAfterTheRead) {
    EndedAtHide atClose(form.get(), [this] { return statements() > 0; });
    {
        AtStep closing(1, [this] { postDesktopClose(form.get()); });
        loadTables("SALES.");
        EXPECT_TRUE(closing.posted);
    }
    nextTurn();
    EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
    expectClosed();
}

// A close while Force sends its statement: the force and the reread that keeps the choice
// happen, then the window closes.
TEST_F(EventsDuringARun, ACloseWhileForcingAnApplicationClosesAfterTheForce) {
    form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemSnapshots"));
    visit("TabItemApplicationRunning");
    QTest::mouseClick(child<QPushButton>("btnGetAplications"), Qt::LeftButton);
    Grid<TApplication_Info>* grid = form->snapshotsFrame->applicationsPage()->grid();
    ASSERT_GE(grid->lists().displayCount(), 2);
    clickCell(grid->table(), 1, 2);
    const QString agent = grid->selectedDisplayRow()->AGENT_ID;
    sample::SampleInstance::instance().clearJournal();
    dialogs.answers = {true};
    const QString forced = "FORCE APPLICATION (" + agent + ")";
    // Ended: forced, and the list read again after it.
    EndedAtHide atClose(form.get(), [&] {
        const QStringList sent = sample::SampleInstance::instance().journal();
        return !sent.filter(forced).isEmpty() && !sent.last().contains(forced);
    });
    {
        // Turn 1 reads what the desktop sent before the question; turn 2 is the force's.
        AtStep closing(2, [this] { postDesktopClose(form.get()); });
        QTest::mouseClick(child<QPushButton>("btnKillProcess"), Qt::LeftButton);
        EXPECT_TRUE(closing.posted);
    }
    nextTurn();
    EXPECT_TRUE(atClose.hidden && atClose.endedBefore)
        << sample::SampleInstance::instance().journal().join('\n').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(grid->lists().hasLoaded());
}

// A close while the Graph View draws its items: the drawing stops as Cancel stops it and
// the window closes after it.
TEST_F(EventsDuringARun, ACloseWhileTheGraphViewDrawsStopsItAndClosesAfter) {
    form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTableSpaces"));
    auto* view = form->findChild<TableSpaceGraphView*>(QStringLiteral("TableSpaceGraphView"));
    ASSERT_TRUE(view);
    QTest::mouseClick(view->rbtnAllNodeTbsp, Qt::LeftButton);
    int drawn = 0;
    view->afterItem = [&](int item) {
        drawn = item;
        if (item == 2) {
            postDesktopClose(form.get());
            QTest::qSleep(20); // past a frame: the view lets events through now
        }
    };
    EndedAtHide atClose(form.get(), [&] { return view->btnCancelProcess->isHidden(); });
    view->editTableSpacename->setText(QStringLiteral("TS_"));
    QTest::mouseClick(view->btnFindTablespaces, Qt::LeftButton);
    EXPECT_EQ(drawn, 2);
    nextTurn();
    EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(view->btnCancelProcess->isVisible());
}

// What shows disabled beside a run that offers Cancel, read at one moment of the run.
struct BesideTheRun {
    bool connect = true;
    bool menu = true;
    bool tabs = true;    // either tab bar over the view
    bool cancel = false; // the Graph View's own Cancel
};

// The ways the Graph View's drawing ends: what is posted through the main window after the
// third item, after a click on Connect after the second, and what shows it ended so.
const struct GraphDrawingEnd {
    const char* name;
    const char* search;
    void (*post)(TMainClientForm* form, TableSpaceGraphView* view);
    bool (*endedSo)(const TMainClientForm* form, const TableSpaceGraphView* view,
                    const ScriptedDialogs& dialogs);
} kGraphDrawingEnds[] = {
    {"finished", "TS_", [](TMainClientForm*, TableSpaceGraphView*) {},
     [](const TMainClientForm*, const TableSpaceGraphView* view, const ScriptedDialogs&) {
         return view->model()->rowCount() > 3;
     }},
    {"cancelled", "TS_",
     [](TMainClientForm*, TableSpaceGraphView* view) { postClick(view->btnCancelProcess); },
     [](const TMainClientForm*, const TableSpaceGraphView* view, const ScriptedDialogs&) {
         return view->model()->rowCount() == 3;
     }},
    {"closed", "TS_", [](TMainClientForm* form, TableSpaceGraphView*) { postDesktopClose(form); },
     [](const TMainClientForm* form, const TableSpaceGraphView*, const ScriptedDialogs&) {
         return !form->isVisible();
     }},
    {"nothing found", "NO_SUCH_SPACE", [](TMainClientForm*, TableSpaceGraphView*) {},
     [](const TMainClientForm*, const TableSpaceGraphView*, const ScriptedDialogs& dialogs) {
         return dialogs.messages.size() == 1;
     }},
};

// While the Graph View draws its items Connect, the menu and the tabs show disabled, as for
// any run that offers Cancel, while the view's Cancel stays enabled; a click on Connect then
// opens no connection window. However the drawing ends, they are enabled again.
TEST_F(EventsDuringARun, ConnectShowsDisabledWhileTheGraphViewDrawsAndEnabledAfter) {
    for (const GraphDrawingEnd& end : kGraphDrawingEnds) {
        SCOPED_TRACE(end.name);
        SetUp();
        countConnectionAsks();
        TableSpaceGraphView* view = showGraphView();
        ASSERT_TRUE(view);
        QTabBar* views = form->tabControl("TabControlTableSpaceViews")->tabBar();
        gui::clickThroughWindow(view->rbtnAllNodeTbsp);
        auto* connect = child<QPushButton>("Button1");
        BesideTheRun during;
        int drawn = 0;
        // The first items each past a frame, so that the view lets events through after
        // each: after the first its Cancel is laid out and shown.
        view->afterItem = [&](int item) {
            drawn = item;
            if (item <= 3)
                QTest::qSleep(20);
        };
        // At the turns of the event loop after the second and the third item, one click at a
        // turn.
        int actedAfter = 0;
        EachTurn turns([&] {
            if (drawn == actedAfter || drawn < 2 || drawn > 3)
                return;
            actedAfter = drawn;
            if (drawn == 2) {
                during = {connect->isEnabled(), form->MainMenu1->isEnabled(),
                          form->TabControlMainForm->tabBar()->isEnabled() || views->isEnabled(),
                          view->btnCancelProcess->isEnabled()};
                postClick(connect);
            } else {
                end.post(form.get(), view);
            }
        });
        view->editTableSpacename->setText(QString::fromLatin1(end.search));
        gui::clickThroughWindow(view->btnFindTablespaces);
        nextTurn();
        EXPECT_TRUE(end.endedSo(form.get(), view, dialogs));
        if (drawn > 0) {
            EXPECT_FALSE(during.connect);
            EXPECT_FALSE(during.menu);
            EXPECT_FALSE(during.tabs);
            EXPECT_TRUE(during.cancel);
        }
        EXPECT_EQ(connectionAsks, 0);
        EXPECT_TRUE(dialogs.modalTitles.isEmpty());
        // Enabled again by the run's end: a closed main window takes no input itself.
        EXPECT_TRUE(connect->isEnabledTo(form.get()));
        EXPECT_TRUE(form->MainMenu1->isEnabledTo(form.get()));
        EXPECT_TRUE(form->TabControlMainForm->tabBar()->isEnabledTo(form.get()));
        EXPECT_TRUE(views->isEnabledTo(form.get()));
        if (form->isVisible()) {
            // Connect takes the next click.
            gui::clickThroughWindow(connect);
            EXPECT_EQ(connectionAsks, 1);
        }
        TearDown();
    }
}

// Counts the times a widget hides.
class Hides : public QObject {
public:
    explicit Hides(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
    int count = 0;
};

// A close from the desktop at any turn of the event loop while "Free Memory from All Lists"
// or a new connection cleans the last connection's lists on the progress panel: the handler
// runs to its end, then the window closes and cleans its own lists. Closed inside the
// cleaning, the window would free what the cleaning still uses.
TEST_F(EventsDuringARun, ACloseWhileTheLastConnectionsListsAreCleanedClosesAfterTheHandler) {
    for (const char* item : {"MenuItem9", "MenuItemConnect"}) {
        SCOPED_TRACE(item);
        SetUp();
        loadTables("SALES.");
        sample::SampleInstance::instance().clearJournal();
        int turns = 0;
        {
            AtStep counting(0, [] {});
            pick(item);
            turns = counting.seen;
        }
        const int reads = statements(); // a new connection's, after its cleaning
        TearDown();
        int inCleaning = 0;
        for (int step = 1; step <= turns; ++step) {
            SCOPED_TRACE(step);
            SetUp();
            loadTables("SALES.");
            sample::SampleInstance::instance().clearJournal();
            // Ended: the handler's cleaning and reads, then the close's own cleaning.
            Hides panel(form->FloatingRect);
            EndedAtHide atClose(form.get(),
                                [&] { return panel.count == 2 && statements() == reads; });
            {
                AtStep closing(step, [&] {
                    inCleaning += showsCleaning() ? 1 : 0;
                    postDesktopClose(form.get());
                });
                pick(item);
                EXPECT_TRUE(closing.posted);
            }
            nextTurn();
            EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
            expectClosed();
            TearDown();
        }
        EXPECT_GE(inCleaning, 6); // the panel's first repaint, and each stage's but one
    }
}

// A close from the desktop while the panel of a run over marked tables first repaints,
// before the run offers its Cancel: the offer cancels the run, which stops before a second
// table, and the window closes once the run has ended.
TEST_F(EventsDuringARun, ACloseBeforeTheRunOffersItsCancelCancelsTheRun) {
    for (const MarkedRun& run : kMarkedRuns) {
        if (!run.cancellable)
            continue;
        SCOPED_TRACE(run.button);
        SetUp();
        markFourTables();
        const int whole = statementsOfAWholeRun(run.button);
        bool offered = true;
        EndedAtHide atClose(form.get(), [this] { return form->btnCancelProcess->isHidden(); });
        {
            AtStep closing(1, [&] {
                offered = form->btnCancelProcess->isVisible();
                postDesktopClose(form.get());
            });
            runForMarked(run.button);
            EXPECT_TRUE(closing.posted);
        }
        EXPECT_FALSE(offered);
        EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
        EXPECT_LE(statements(), whole / 4) << whole; // no more than the table in hand
        expectClosed();
        TearDown();
    }
}

// A close from the desktop while the start-up repaints, outside any handler: the window
// closes at the next turn of the event loop, not when some later handler returns.
TEST_F(EventsDuringARun, ACloseWhileTheStartUpRepaintsClosesAtTheNextTurn) {
    struct StartUp {
        int turns;
        bool posted;
    };
    auto startUp = [this](int closeAt) -> StartUp {
        TearDown();
        form = std::make_unique<TMainClientForm>();
        AcceptSampleConnection(*form);
        // Shown before its start-up, so that the desktop can close it meanwhile.
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        AtStep closing(closeAt, [this] { postDesktopClose(form.get()); });
        EXPECT_TRUE(form->FormCreate());
        return {closing.seen, closing.posted};
    };
    // The start-up's own repaint is its last turn of the event loop.
    const int last = startUp(0).turns;
    EXPECT_TRUE(startUp(last).posted);
    EXPECT_TRUE(form->isVisible()); // not closed under the start-up
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    expectClosed();
}

// Shows questions and modal windows for real, so that what the administrator does in them
// goes through their own event loops; messages stay scripted.
class RealModalWindows : public CursorRecordingDialogs {
public:
    bool question(QWidget* parent, const QString& text) override {
        questions << text;
        return DialogLayer::question(parent, text);
    }
    int exec(QDialog* dialog) override {
        modalTitles << dialog->objectName();
        return DialogLayer::exec(dialog);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, const QString& defaultSuffix) override {
        return DialogLayer::saveFileName(parent, caption, dir, filter, defaultSuffix);
    }
};

// Calls `act` with each modal window at the first turn of the event loop that shows it.
class OnModalWindow {
public:
    explicit OnModalWindow(std::function<void(QWidget*)> act)
        : turns_([this, act = std::move(act)] {
              QWidget* modal = QApplication::activeModalWidget();
              if (!modal || !modal->isVisible() || modal == last_)
                  return;
              last_ = modal;
              ++shown;
              act(modal);
          }) {}
    int shown = 0;

private:
    QPointer<QWidget> last_;
    EachTurn turns_;
};

// Ends the modal windows still shown once `bound` milliseconds have passed, so that a test
// whose window's end was lost fails instead of hanging; `stuck` says that it had to. A minute:
// a run on a machine busy with other work takes far less.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int bound = 60000) {
        timer_.setSingleShot(false);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            stuck = true;
            // Then again every 100 ms: a modal window under the one ended may wait too.
            timer_.setInterval(100);
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        timer_.start(bound);
    }
    bool stuck = false;

private:
    QTimer timer_;
};

// How the administrator ends a modal window, queued as the desktop queues it.
const struct ModalEnd {
    const char* name;
    void (*queue)(QWidget* modal);
} kNo{"No",
      [](QWidget* box) {
          desktop::queueClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No));
      }},
    kYes{"Yes",
         [](QWidget* box) {
             desktop::queueClick(static_cast<QMessageBox*>(box)->button(QMessageBox::Yes));
         }},
    kEscape{"Escape", [](QWidget* modal) { desktop::queueKey(modal, Qt::Key_Escape); }},
    kTitleBar{"its title bar's close", [](QWidget* modal) { desktop::queueClose(modal); }};

// How the administrator closes the main window, queued as the desktop queues it.
const auto kQueuedCloses = desktop::closeWays("btnExitApp");

// The main window, with its questions and modal windows shown for real.
class ModalWindowsDuringAHandler : public EventsDuringARun {
protected:
    void SetUp() override {
        EventsDuringARun::SetUp();
        real.emplace();
    }
    void TearDown() override {
        real.reset();
        SetDialogLayer(&dialogs);
        EventsDuringARun::TearDown();
    }
    // The two applications of the sample marked, on the Snapshots tab's Applications page.
    void markTwoApplications() {
        form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemSnapshots"));
        visit("TabItemApplicationRunning");
        QTest::mouseClick(child<QPushButton>("btnGetAplications"), Qt::LeftButton);
        Grid<TApplication_Info>* grid = form->snapshotsFrame->applicationsPage()->grid();
        ASSERT_EQ(grid->lists().displayCount(), 2);
        for (int row : {0, 1})
            gui::clickMark(grid->table(), row);
        sample::SampleInstance::instance().clearJournal();
    }
    // The Applications page read by its Refresh and the second of its two applications
    // chosen by a click: its agent id.
    QString chooseTheSecondApplication() {
        form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemSnapshots"));
        visit("TabItemApplicationRunning");
        gui::clickThroughWindow(child<QPushButton>("btnGetAplications"));
        Grid<TApplication_Info>* grid = form->snapshotsFrame->applicationsPage()->grid();
        EXPECT_EQ(grid->lists().displayCount(), 2);
        gui::clickCell(grid->table(), 1, 2);
        sample::SampleInstance::instance().clearJournal();
        const TApplication_Info* chosen = grid->selectedDisplayRow();
        return chosen ? chosen->AGENT_ID : QString();
    }
    // The popup's "Marked Multiple Records" on `button`; at the first turn that shows the
    // handler's modal window, the window is ended and the main window closed in one turn.
    void endModalAndClose(const char* button, const ModalEnd& end, const desktop::CloseWay& close) {
        bool returned = false;
        EndedAtHide atClose(form.get(), [&] { return returned; });
        OnModalWindow both([&](QWidget* modal) {
            end.queue(modal);
            close.queue(form.get());
        });
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        const QPointer<QMenu> kept(menu);
        gui::clickMenuItem(menu, "Marked Multiple Records");
        returned = true;
        EXPECT_TRUE(kept) << "the menu was freed under its own click";
        EXPECT_EQ(both.shown, 1);
        nextTurn();
        EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
        expectClosed();
    }

    std::optional<RealModalWindows> real;
};

const char kForce[] = "FORCE APPLICATION";

// The modal window of a handler started from a popup menu's item is ended and the main
// window closed in the same turn of the event loop, as a busy machine reads them: the close
// waits for the handler, so the menu outlives its click, and the window then closes.
TEST_F(ModalWindowsDuringAHandler, ACloseReadWithTheModalWindowsEndClosesAfterTheHandler) {
    const struct Road {
        const char* button;
        const ModalEnd& end;
    } roads[] = {
        {"btnKillProcess", kNo},           {"btnKillProcess", kYes},
        {"btnKillProcess", kEscape},       {"btnTableStatusMain", kEscape},
        {"btnTableStatusMain", kTitleBar}, {"btnTableRedistribution", kEscape},
        {"btnMultipleDDL", kTitleBar},     {"btnUserAccess", kEscape},
    };
    for (const desktop::CloseWay& close : kQueuedCloses)
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.button) + ", " + road.end.name + ", then " + close.name);
            SetUp();
            const bool forcing = road.button == std::string("btnKillProcess");
            if (forcing)
                markTwoApplications();
            else
                markFourTables();
            endModalAndClose(road.button, road.end, close);
            // "Yes" forces once, before the window closed; "No" and Escape force nothing.
            EXPECT_EQ(journalWith(kForce).size(), forcing && &road.end == &kYes ? 1 : 0);
            TearDown();
        }
}

// A close during a run opens no result window and closes the main window after the run:
// also during a run that only repaints, which leaves the desktop's input queued until the
// result window would open, where a modal window would drop it.
TEST_F(ModalWindowsDuringAHandler, ACloseDuringAnyRunOpensNoResultWindowAndClosesAfterIt) {
    for (const desktop::CloseWay& close : kQueuedCloses)
        for (const MarkedRun& run : kMarkedRuns) {
            SCOPED_TRACE(std::string(close.name) + " during " + run.button);
            SetUp();
            markFourTables();
            ModalWatchdog watchdog;
            OnModalWindow ending([](QWidget* modal) { kEscape.queue(modal); });
            bool returned = false;
            EndedAtHide atClose(form.get(), [&] { return returned; });
            {
                AtStep closing(4, [&] { close.queue(form.get()); });
                runForMarked(run.button, [&] { returned = true; });
                EXPECT_TRUE(closing.posted);
            }
            EXPECT_EQ(ending.shown, 0);
            EXPECT_FALSE(watchdog.stuck);
            EXPECT_TRUE(atClose.hidden && atClose.endedBefore);
            expectClosed();
            TearDown();
        }
}

// Where "Free Memory from All Lists" is clicked: its menu's title in the menu bar, and the
// item on the screen as the menu drops down, found by opening the menu once and closing it.
struct MenuItemPoints {
    QPoint title;
    QPoint item;
};

MenuItemPoints freeMemoryItemPoints(TMainClientForm* form) {
    QAction* item = gui::menuAction(form, "MenuItem9");
    QMenuBar* bar = form->MainMenu1;
    QAction* title = nullptr;
    for (QAction* candidate : bar->actions())
        if (candidate->menu() && candidate->menu()->actions().contains(item))
            title = candidate;
    if (!title) {
        ADD_FAILURE() << "no menu holds the item";
        return {};
    }
    gui::clickThroughWindow(bar, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    EXPECT_TRUE(menu->isVisible());
    const MenuItemPoints points{bar->actionGeometry(title).center(),
                                menu->mapToGlobal(menu->actionGeometry(item).center())};
    menu->close();
    return points;
}

// Input for the main window that the desktop sends in the same turn as a question's answer.
const struct InputWithTheAnswer {
    const char* name;
    void (*queue)(TMainClientForm* form, const MenuItemPoints& freeMemory);
} kInputsWithTheAnswer[] = {
    {"the page's Refresh",
     [](TMainClientForm* form, const MenuItemPoints&) {
         desktop::queueClick(form->findChild<QPushButton*>(QStringLiteral("btnGetAplications")));
     }},
    {"Free Memory from All Lists",
     [](TMainClientForm* form, const MenuItemPoints& freeMemory) {
         // The menu drops down at the press on its title; the item's click goes to it.
         desktop::queueClick(form->MainMenu1, freeMemory.title);
         desktop::queueClick(form, form->mapFromGlobal(freeMemory.item));
     }},
    {"Connect",
     [](TMainClientForm* form, const MenuItemPoints&) { desktop::queueClick(form->Button1); }},
};

// "Yes" to the question of Force App. and a click on the main window read in the same turn:
// the click reaches the main window only after the question hid, while the handler still
// waits in its loop, and is dropped as the question would have dropped it. The application
// chosen, not the first, is forced, and nothing else happens.
TEST_F(ModalWindowsDuringAHandler, InputReadWithTheAnswerYesIsDroppedAndTheChosenAppIsForced) {
    std::optional<QStringList> alone; // the statements of "Yes" read alone
    std::optional<QStringList> told;
    auto force = [&](const InputWithTheAnswer* other) {
        countConnectionAsks();
        const MenuItemPoints freeMemory = freeMemoryItemPoints(form.get());
        const QString chosen = chooseTheSecondApplication();
        ASSERT_FALSE(chosen.isEmpty());
        Hides cleaningPanel(form->FloatingRect);
        OnModalWindow both([&](QWidget* box) {
            kYes.queue(box);
            if (other)
                other->queue(form.get(), freeMemory);
        });
        gui::clickThroughWindow(child<QPushButton>("btnKillProcess"));
        nextTurn();
        EXPECT_EQ(both.shown, 1);
        ASSERT_EQ(real->questions.size(), 1);
        EXPECT_TRUE(real->questions.constFirst().contains(u'\n' + chosen + u'\n'));
        const QStringList forced = journalWith(kForce);
        ASSERT_EQ(forced.size(), 1);
        EXPECT_TRUE(forced.constFirst().contains("FORCE APPLICATION (" + chosen + ")"))
            << forced.constFirst().toStdString();
        EXPECT_EQ(connectionAsks, 0);
        EXPECT_EQ(cleaningPanel.count, 0); // no list was freed
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(form->isVisible());
        if (!alone) {
            alone = sample::SampleInstance::instance().journal();
            told = real->messages;
        } else {
            EXPECT_EQ(sample::SampleInstance::instance().journal(), *alone);
            EXPECT_EQ(real->messages, *told);
        }
    };
    force(nullptr);
    for (const InputWithTheAnswer& other : kInputsWithTheAnswer) {
        SCOPED_TRACE(other.name);
        TearDown();
        SetUp();
        force(&other);
    }
}

// "Yes" to the Graph View's question for every tablespace and a click on Connect read in the
// same turn: no connection window opens inside the view's handler, and the view reads and
// draws the tablespaces.
TEST_F(ModalWindowsDuringAHandler, ConnectReadWithTheGraphViewsYesOpensNoConnectionWindow) {
    countConnectionAsks();
    TableSpaceGraphView* view = showGraphView();
    ASSERT_TRUE(view);
    OnModalWindow both([&](QWidget* box) {
        kYes.queue(box);
        desktop::queueClick(form->Button1);
    });
    gui::clickThroughWindow(view->btnFindTablespaces);
    nextTurn();
    EXPECT_EQ(both.shown, 1);
    EXPECT_EQ(real->questions.size(), 1);
    EXPECT_EQ(connectionAsks, 0);
    EXPECT_GT(view->model()->rowCount(), 0);
}

// The ways the Graph View's read ends: its search, whether the user lacks the right to the
// monitoring views (the read fails), and what shows it ended so.
const struct GraphReadEnd {
    const char* name;
    const char* search;
    bool withoutMonitoringRight;
    bool (*endedSo)(const TableSpaceGraphView* view, const ScriptedDialogs& dialogs);
} kGraphReadEnds[] = {
    {"items found", "TS_", false,
     [](const TableSpaceGraphView* view, const ScriptedDialogs& dialogs) {
         return view->model()->rowCount() > 0 && dialogs.errors.isEmpty();
     }},
    {"nothing found", "NO_SUCH_SPACE", false,
     [](const TableSpaceGraphView*, const ScriptedDialogs& dialogs) {
         return dialogs.messages.size() == 1 && dialogs.errors.isEmpty();
     }},
    {"the read fails", "TS_", true,
     [](const TableSpaceGraphView* view, const ScriptedDialogs& dialogs) {
         return view->model()->rowCount() == 0 && dialogs.errors.size() == 1;
     }},
};

// While the Graph View's read shows "wait..." Connect, the menu and the tabs show disabled,
// as while it draws, and a click on Connect opens no connection window; however the read
// ends, they are enabled again and Connect takes the next click.
TEST_F(EventsDuringARun, ConnectShowsDisabledWhileTheGraphViewReadsAndEnabledAfter) {
    for (const GraphReadEnd& end : kGraphReadEnds) {
        SCOPED_TRACE(end.name);
        SetUp();
        forgetDialogs();
        countConnectionAsks();
        TableSpaceGraphView* view = showGraphView();
        ASSERT_TRUE(view);
        QTabBar* views = form->tabControl("TabControlTableSpaceViews")->tabBar();
        if (end.withoutMonitoringRight)
            loginWithoutMonitoringRight();
        auto* connect = child<QPushButton>("Button1");
        std::optional<BesideTheRun> reading;
        // The first turn of the event loop while the view shows the read's "wait...".
        EachTurn turns([&] {
            if (reading || view->infoText_Processed_Tablespace->text() != QLatin1String("wait..."))
                return;
            reading =
                BesideTheRun{connect->isEnabled(), form->MainMenu1->isEnabled(),
                             form->TabControlMainForm->tabBar()->isEnabled() || views->isEnabled()};
            postClick(connect);
        });
        view->editTableSpacename->setText(QString::fromLatin1(end.search));
        gui::clickThroughWindow(view->btnFindTablespaces);
        nextTurn();
        EXPECT_TRUE(end.endedSo(view, dialogs));
        ASSERT_TRUE(reading.has_value());
        EXPECT_FALSE(reading->connect);
        EXPECT_FALSE(reading->menu);
        EXPECT_FALSE(reading->tabs);
        EXPECT_EQ(connectionAsks, 0);
        EXPECT_TRUE(connect->isEnabled());
        EXPECT_TRUE(form->MainMenu1->isEnabled());
        EXPECT_TRUE(form->TabControlMainForm->tabBar()->isEnabled());
        EXPECT_TRUE(views->isEnabled());
        gui::clickThroughWindow(connect);
        EXPECT_EQ(connectionAsks, 1);
        TearDown();
    }
}

// What the main window shows when the DDL of marked tables shows its window.
struct AtTheDdlWindow {
    bool shown = false;
    bool connect = false;
    bool menu = false;
    bool tabs = false;
    bool windowControls = false; // the DDL window's text and its Copy and Save
};

// The DDL of marked tables, which offers no Cancel, shows Connect, the menu and the tabs
// disabled while it reads, and enabled again before its window shows, whose own controls
// take input; a read that fails (the connection is refused) enables them again too.
TEST_F(EventsDuringARun, TheDdlOfMarkedTablesEnablesTheMainWindowAgainHoweverItEnds) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the read fails" : "the window shows");
        SetUp();
        forgetDialogs();
        markFourTables();
        if (fails)
            failNextConnection();
        auto* connect = child<QPushButton>("Button1");
        QTabBar* tabs = form->TabControlMainForm->tabBar();
        AtTheDdlWindow atWindow;
        dialogs.modalScripts.push_back([&](QDialog* window) {
            atWindow = {true, connect->isEnabled(), form->MainMenu1->isEnabled(), tabs->isEnabled(),
                        true};
            for (const char* name : {"DDlMemo", "btnCopy", "btnSave"}) {
                auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
                atWindow.windowControls &= control && control->isEnabled();
            }
            return int(QDialog::Rejected);
        });
        // At the first turn of the event loop that shows the run's progress panel.
        std::optional<bool> disabledDuring;
        {
            EachTurn turns([&] {
                if (!disabledDuring && form->FloatingRect->isVisible())
                    disabledDuring = !connect->isEnabled() && !form->MainMenu1->isEnabled() &&
                                     !tabs->isEnabled();
            });
            runForMarked("btnMultipleDDL");
        }
        EXPECT_EQ(disabledDuring, std::optional<bool>(true));
        EXPECT_EQ(dialogs.errors.size(), fails ? 1 : 0);
        EXPECT_EQ(atWindow.shown, !fails);
        if (!fails) {
            EXPECT_TRUE(atWindow.connect);
            EXPECT_TRUE(atWindow.menu);
            EXPECT_TRUE(atWindow.tabs);
            EXPECT_TRUE(atWindow.windowControls);
        }
        EXPECT_TRUE(connect->isEnabled());
        EXPECT_TRUE(form->MainMenu1->isEnabled());
        EXPECT_TRUE(tabs->isEnabled());
        TearDown();
    }
}

// A modal window outside any handler: a window open before it, closed from the desktop in its
// loop, closes at the event loop's next turn after it; no handler's return will carry it out.
TEST(ModalWindowOutsideAHandler, ACloseInItsLoopIsCarriedOutAfterIt) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    {
        ModalWindowScope modal(nullptr);
        postDesktopClose(&window);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible()); // held: the modal window's loop still runs
    }
    nextTurn();
    EXPECT_FALSE(window.isVisible());
}

// A modal window's close held by a loop inside it that none of its own handlers runs: the
// close waits for no handler that waits in the window's own loop, only for that inner loop.
TEST(ModalWindowInsideAHandler, ACloseHeldInItsOwnLoopWaitsOnlyForTheLoopInside) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog modal(&window);
    bool heldInside = false;
    OnModalWindow inside([&](QWidget*) {
        ModalWindowScope loop(nullptr);
        postDesktopClose(&modal);
        QCoreApplication::processEvents();
        heldInside = modal.isVisible();
    });
    // Ends the window if its close was never carried out.
    ModalWatchdog watchdog;
    bool returned = false;
    RunHandler(&window, [&] {
        DialogLayer().exec(&modal);
        returned = true;
    });
    EXPECT_EQ(inside.shown, 1);
    EXPECT_TRUE(heldInside);
    EXPECT_FALSE(watchdog.stuck) << "the close waited for the handler waiting in the window's loop";
    EXPECT_TRUE(returned);
    EXPECT_FALSE(modal.isVisible());
}

// Whether an event of the type has reached the widget since the watch began.
class Arrival : public QObject {
public:
    Arrival(QWidget* widget, QEvent::Type type) : type_(type) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        arrived = arrived || event->type() == type_;
        return false;
    }
    bool arrived = false;

private:
    QEvent::Type type_;
};

// What the main window behind a question is asked to do: asked at the first turn that shows
// the question, it gives whether it has been done.
const struct BehindTheQuestion {
    const char* name;
    std::function<bool()> (*ask)(TMainClientForm* form);
} kBehindTheQuestion[] = {
    {"a repaint",
     [](TMainClientForm* form) -> std::function<bool()> {
         auto* refresh = form->findChild<QPushButton*>(QStringLiteral("btnGetAplications"));
         auto painted = std::make_shared<Arrival>(refresh, QEvent::Paint);
         refresh->update();
         return [painted] { return painted->arrived; };
     }},
    {"a new layout",
     [](TMainClientForm* form) -> std::function<bool()> {
         // The controls beside a control hidden take its room.
         auto* utilities = form->findChild<QPushButton*>(QStringLiteral("btnUtilities"));
         const int before = utilities->x();
         form->findChild<QPushButton*>(QStringLiteral("btnCopyApplicationInfoResults"))->hide();
         return [utilities, before] { return utilities->x() < before; };
     }},
    {"a queued call",
     [](TMainClientForm* form) -> std::function<bool()> {
         auto called = std::make_shared<bool>(false);
         QMetaObject::invokeMethod(
             form->findChild<QPushButton*>(QStringLiteral("btnGetAplications")),
             [called] { *called = true; }, Qt::QueuedConnection);
         return [called] { return *called; };
     }},
};

// While the question of Force App. waits for its answer, the main window behind it, whose
// input the question drops, still repaints, lays out and runs the calls queued to its
// widgets; it is answered No once that was done.
TEST_F(ModalWindowsDuringAHandler,
       TheMainWindowBehindAQuestionStillRepaintsLaysOutAndRunsQueuedCalls) {
    for (const BehindTheQuestion& behind : kBehindTheQuestion) {
        SCOPED_TRACE(behind.name);
        SetUp();
        ASSERT_FALSE(chooseTheSecondApplication().isEmpty());
        ModalWatchdog watchdog; // ends the question if it was never done
        std::function<bool()> done;
        bool doneWhileAsking = false;
        QTimer answering; // turns the event loop while nothing else comes
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !done || !done())
                return;
            doneWhileAsking = box->isVisible();
            answering.stop();
            kNo.queue(box);
        });
        OnModalWindow asking([&](QWidget*) {
            done = behind.ask(form.get());
            answering.start(10);
        });
        gui::clickThroughWindow(child<QPushButton>("btnKillProcess"));
        nextTurn();
        EXPECT_EQ(asking.shown, 1);
        EXPECT_EQ(real->questions.size(), 1);
        EXPECT_FALSE(watchdog.stuck) << "not done while the question waited";
        EXPECT_TRUE(doneWhileAsking);
        EXPECT_TRUE(journalWith(kForce).isEmpty()); // No forces nothing
        TearDown();
    }
}

// Letters typed into the focus widget of the window of `anyInWindow`, as the desktop queues
// them.
void queueTyping(QWidget* anyInWindow, const QString& text) {
    QWindow* window = anyInWindow->window()->windowHandle();
    for (const QChar letter : text)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<desktop::Queued>(
                window, type, Qt::Key(letter.toUpper().unicode()), Qt::NoModifier, QString(letter));
}

// How the administrator ends a file dialog, queued as the desktop queues it; `typed` is the
// name typed before, none when the dialog chooses no file.
const struct FileDialogEnd {
    const char* name;
    const char* typed;
    void (*queue)(QFileDialog* dialog);
} kFileDialogEnds[] = {
    {"Escape", nullptr, [](QFileDialog* dialog) { desktop::queueKey(dialog, Qt::Key_Escape); }},
    {"Cancel", nullptr,
     [](QFileDialog* dialog) {
         desktop::queueClick(
             dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
     }},
    {"its title bar's close", nullptr, [](QFileDialog* dialog) { desktop::queueClose(dialog); }},
    {"a name and Enter", "saved",
     [](QFileDialog* dialog) { desktop::queueKey(dialog, Qt::Key_Return); }},
};

// A window of the Tables tab whose Save asks for a file: the button that opens it, for the
// marked tables or the selected one, and the button that fills it first, if any.
const struct SavingWindow {
    const char* name;
    const char* opener;
    bool forMarked;
    const char* fill;
} kSavingWindows[] = {
    {"TfmDDL", "btnMultipleDDL", false, nullptr},
    {"TfmGenericCommands", "btnTableCustomCommands", true, "btnGenerateGenericCommand"},
};

// The window's Save, its file dialog ended and the window closed from its title bar in one
// turn of the event loop: the close waits for the Save, then the window closes and the
// handler that opened it returns; a name chosen holds the window's lines. Held for every
// handler instead, the close would wait for the one waiting in the window's own loop.
TEST_F(ModalWindowsDuringAHandler, AWindowClosedWithItsFileDialogsEndClosesAfterTheSave) {
    for (const SavingWindow& window : kSavingWindows)
        for (const FileDialogEnd& end : kFileDialogEnds) {
            SCOPED_TRACE(std::string(window.name) + ", " + end.name);
            SetUp();
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            // The file dialog opens in the current folder.
            const QString folder = QDir::currentPath();
            QDir::setCurrent(dir.path());
            const auto back = qScopeGuard([&] { QDir::setCurrent(folder); });
            if (window.forMarked) {
                markFourTables();
            } else {
                loadTables("SALES.");
                clickCell(tables()->table(), 2, 1);
            }
            QPointer<QWidget> saving;
            QPointer<QWidget> fileDialog;
            QString shown; // the window's lines when its file dialog came
            std::optional<EndedAtHide> closed;
            OnModalWindow acting([&](QWidget* modal) {
                // Once each: the window is shown anew when its file dialog has gone.
                if (modal->objectName() == QLatin1String(window.name) && !saving) {
                    saving = modal;
                    closed.emplace(modal, [&] { return fileDialog.isNull(); });
                    if (window.fill)
                        desktop::queueClick(
                            modal->findChild<QPushButton*>(QString::fromLatin1(window.fill)));
                    desktop::queueClick(modal->findChild<QPushButton*>(QStringLiteral("btnSave")));
                } else if (auto* files = qobject_cast<QFileDialog*>(modal);
                           files && shown.isNull()) {
                    fileDialog = files;
                    shown = saving->findChild<QPlainTextEdit*>(QStringLiteral("DDlMemo"))
                                ->toPlainText();
                    if (end.typed)
                        queueTyping(files, QString::fromLatin1(end.typed));
                    end.queue(files);
                    desktop::queueClose(saving);
                }
            });
            // Still open many turns after its file dialog: closed once more so that the test
            // ends.
            bool stayedOpen = false;
            int turnsAfter = 0;
            EachTurn watching([&] {
                if (!saving || !saving->isVisible() || shown.isNull() || fileDialog)
                    return;
                if (++turnsAfter == 20) {
                    stayedOpen = true;
                    desktop::queueClose(saving);
                }
            });
            QTimer turning; // turns the event loop while nothing else comes
            turning.start(5);
            QTest::mouseClick(child<QPushButton>(window.opener), Qt::LeftButton);
            turning.stop();
            EXPECT_FALSE(shown.isEmpty()); // the file dialog came
            EXPECT_FALSE(stayedOpen);
            ASSERT_TRUE(closed);
            EXPECT_TRUE(closed->hidden && closed->endedBefore);
            EXPECT_TRUE(form->isVisible());
            const QStringList files = QDir(dir.path()).entryList(QDir::Files);
            if (end.typed) {
                // The dialog adds the suffix of its first filter.
                const QString name = QString::fromLatin1(end.typed) + QStringLiteral(".txt");
                EXPECT_EQ(files, QStringList{name});
                QFile file(dir.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // Each line of the window with its line break.
                const QString lines = shown.endsWith('\n') ? shown : shown + '\n';
                EXPECT_EQ(file.readAll().toStdString(), lines.toUtf8().toStdString());
            } else {
                EXPECT_TRUE(files.isEmpty()) << files.join(' ').toStdString();
            }
            TearDown();
        }
}

} // namespace
