#include "shell/main/MainClientForm.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/WindowSystemInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

const int kNeverEnded = 99;

// The application's event loop, as the program runs it once started: what ended it, or
// kNeverEnded when the test's bound did: a minute, which only a loop that never ends reaches.
int RunTheProgramsLoop() {
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(kNeverEnded); });
    bound.start(60000);
    return QApplication::exec();
}

// How the administrator closes the main window, queued as the desktop queues it.
const auto kCloses = desktop::closeWays("btnExitApp");

// The menu bar's title of that caption.
QAction* menuTitle(TMainClientForm* form, const QString& caption) {
    for (QAction* title : form->MainMenu1->actions())
        if (title->menu() && title->text() == caption)
            return title;
    ADD_FAILURE() << "no menu " << caption.toStdString();
    return nullptr;
}

void queueMenuTitleClick(TMainClientForm* form, const QString& caption) {
    if (QAction* title = menuTitle(form, caption))
        desktop::queueClick(form->MainMenu1, form->MainMenu1->actionGeometry(title).center());
}

// The menu of that caption dropped down by a click on its title.
void dropDown(TMainClientForm* form, const QString& caption) {
    if (QAction* title = menuTitle(form, caption)) {
        gui::clickThroughWindow(form->MainMenu1, form->MainMenu1->actionGeometry(title).center());
        EXPECT_TRUE(title->menu()->isVisible());
    }
}

// A click on an item of the menu dropped down.
void queueClickOnDroppedDownItem(TMainClientForm* form, const char* item) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "no menu dropped down";
        return;
    }
    desktop::queueClick(menu, menu->actionGeometry(gui::menuAction(form, item)).center());
}

// Input for the main window that the desktop sends in the same turn as its close; `before`
// is what the administrator did in an earlier turn.
const struct InputWithTheClose {
    const char* name;
    void (*before)(TMainClientForm* form);
    void (*queue)(TMainClientForm* form);
} kInputsWithTheClose[] = {
    {"the Help menu's title", nullptr,
     [](TMainClientForm* form) { queueMenuTitleClick(form, "Help"); }},
    {"the Database Connections menu's title", nullptr,
     [](TMainClientForm* form) { queueMenuTitleClick(form, "Database Connections"); }},
    {"Connect", nullptr, [](TMainClientForm* form) { desktop::queueClick(form->Button1); }},
    {"the Applications page's Refresh", nullptr,
     [](TMainClientForm* form) {
         desktop::queueClick(form->findChild<QPushButton*>(QStringLiteral("btnGetAplications")));
     }},
    {"Connect to a Database in the menu dropped down before",
     [](TMainClientForm* form) { dropDown(form, "Database Connections"); },
     [](TMainClientForm* form) { queueClickOnDroppedDownItem(form, "MenuItemConnect"); }},
};

class ProgramEnd : public SnapshotsWindowTest {
protected:
    int connectionAsks = 0;
    void countConnectionAsks() {
        connectionAsks = 0;
        form->showConnectionDialog = [this] {
            ++connectionAsks;
            return ConnectionChoice{};
        };
    }
};

// The main window's close and a click on it read in one turn of the event loop, as a busy
// machine reads them: the program ends with its main window, the click does nothing, and no
// window is left open.
TEST_F(ProgramEnd, TheProgramEndsWhenItsMainWindowClosesWhateverInputComesWithTheClose) {
    for (const desktop::CloseWay& close : kCloses)
        for (const InputWithTheClose& other : kInputsWithTheClose) {
            // A click on Exit while a menu is dropped down only closes the menu.
            if (other.before && close.button)
                continue;
            SCOPED_TRACE(std::string(close.name) + " with a click on " + other.name);
            SetUp();
            countConnectionAsks();
            form->tabControl("TabControlMainForm")
                ->setCurrentWidget(form->page("TabItemSnapshots"));
            visit("TabItemApplicationRunning");
            if (other.before)
                other.before(form.get());
            close.queue(form.get());
            if (other.queue)
                other.queue(form.get());
            EXPECT_EQ(RunTheProgramsLoop(), 0);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(connectionAsks, 0);
            EXPECT_TRUE(sample::SampleInstance::instance().journal().isEmpty());
            // A popup the fault left open ends with the test.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            TearDown();
        }
}

} // namespace
