#include "platform/sample/SampleInstance.h"
#include "security/UsersPage.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A small laptop screen, less a taskbar and the window's title bar.
constexpr int kScreenWidth = 1366;
constexpr int kUsableHeight = 700;

// The buttons that read what a page shows: the page is checked with its rows and messages.
const char* const kReadButtons[] = {
    "btnGetAplications",    "btnRefreshDynStm",    "btnGetActivities",
    "btnGetDBSnapInfo",     "btnGetDBLogInfo",     "btnMemberRefresh",
    "btnHistoryList",       "btnGetDataPool",      "btnGetInstanceMemory",
    "btnHARD_Refresh",      "btnGetTableSpaces",   "btnGetTableSpacesStatusView",
    "btnGetTableSpaceSkew", "btnFindTablespaces",  "btnRefreshTableSearch",
    "btnGetTempTables",     "ButtonGetProcedures", "btnGetFunctions",
    "btnGetpackages",       "btnGetIndexes",       "btnGetColumns",
    "btnGetConstraints",    "btnGetModules",       "btnGetRoles",
    "btnGetSequences",      "bntGetTriggers",      "btnGetSchemas",
    "btnGetWorload",        "btnGetWorClasses",    "btnGetWorkActions",
};

// The main window connected to the sample instance and shown at the size a window manager
// gives it maximized on a 1366x768 screen.
class MainWindowFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        // A primary of a pair, so that the HADR page opens too.
        sample::SampleInstance::instance().setHadrPrimary(1);
        App() = AppState{};
        form = std::make_unique<TMainClientForm>();
        AcceptSampleConnection(*form);
        ASSERT_TRUE(form->FormCreate());
        form->resize(kScreenWidth, kUsableHeight);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }

    // Where the visit stands, for the failure messages.
    static std::string trail(const QStringList& path) {
        return path.join(QStringLiteral(" > ")).toStdString();
    }

    // The window's minimum size fits the screen, and it is shown at the screen's size.
    void expectFits(const QStringList& path) {
        QCoreApplication::processEvents();
        const QSize hint = form->minimumSizeHint();
        const QSize minimum = form->minimumSize();
        EXPECT_LE(hint.width(), kScreenWidth) << trail(path);
        EXPECT_LE(hint.height(), kUsableHeight) << trail(path);
        EXPECT_LE(minimum.width(), kScreenWidth) << trail(path);
        EXPECT_LE(minimum.height(), kUsableHeight) << trail(path);
        form->resize(kScreenWidth, kUsableHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), QSize(kScreenWidth, kUsableHeight)) << trail(path);
    }

    // Every control the administrator can reach on screen lies whole inside the window and
    // inside every panel that holds it; a control in a scrolled area counts as its area.
    void expectControlsInside(QWidget* root, const QStringList& path) {
        const QRect window = form->rect();
        const auto check = [&](QWidget* control) {
            if (!control->isVisibleTo(form.get()))
                return;
            QWidget* shown = control;
            for (QWidget* w = control->parentWidget(); w && w != form.get(); w = w->parentWidget())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
                    area && area->viewport() == w)
                    shown = area;
            const QRect at(shown->mapTo(form.get(), QPoint(0, 0)), shown->size());
            EXPECT_TRUE(window.contains(at))
                << trail(path) << ": " << control->objectName().toStdString() << " at " << at.x()
                << "," << at.y() << " " << at.width() << "x" << at.height();
            for (QWidget* w = shown->parentWidget(); w && w != form.get(); w = w->parentWidget()) {
                const QRect holder(w->mapTo(form.get(), QPoint(0, 0)), w->size());
                if (!holder.contains(at)) {
                    ADD_FAILURE() << trail(path) << ": " << control->objectName().toStdString()
                                  << " cut off by " << w->objectName().toStdString() << " ("
                                  << w->metaObject()->className() << ")";
                    break;
                }
            }
        };
        for (QLineEdit* edit : root->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                check(edit);
        // Tab bars' arrows and grids' corner buttons are no controls of the page.
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
            if (!qobject_cast<QTabBar*>(button->parentWidget()) &&
                !qobject_cast<QAbstractScrollArea*>(button->parentWidget()))
                check(button);
        for (QComboBox* combo : root->findChildren<QComboBox*>())
            check(combo);
    }

    // Clicks each enabled tab of a tab control in turn and checks the window on it, then
    // the tab controls its page holds.
    void visitTabs(QTabWidget* tabs, QStringList path) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            expectCaptionWhole(bar, i, path);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            ASSERT_EQ(tabs->currentIndex(), i) << trail(path) << " " << i;
            QStringList here = path;
            here << bar->tabText(i);
            readPage(tabs);
            expectFits(here);
            QWidget* page = tabs->currentWidget();
            if (page == form->page(QStringLiteral("TabItemUsers")))
                pickFirstRole();
            expectControlsInside(page, here);
            for (QTabWidget* inner : page->findChildren<QTabWidget*>())
                if (inner->parentWidget() && nearestTabs(inner->parentWidget()) == tabs)
                    visitTabs(inner, here);
        }
    }
    // Presses the read buttons of the page in front (not those of its inner tabs).
    void readPage(QTabWidget* tabs) {
        for (const char* name : kReadButtons)
            if (auto* button = tabs->currentWidget()->findChild<QPushButton*>(name);
                button && nearestTabs(button) == tabs && button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
    }
    // The caption is on the bar, whole and unshortened, in the font it is drawn in.
    static void expectCaptionWhole(QTabBar* bar, int index, const QStringList& path) {
        const QRect tab = bar->tabRect(index);
        QFont font = bar->font();
        if (auto* captions = qobject_cast<CaptionTabBar*>(bar))
            font.setBold(!captions->isPlainCaption(index));
        const int textWidth = QFontMetrics(font).horizontalAdvance(bar->tabText(index));
        EXPECT_TRUE(bar->rect().contains(tab) && tab.width() >= textWidth + 8)
            << trail(path) << ": the caption \"" << bar->tabText(index).toStdString()
            << "\" is not whole on its bar (" << tab.width() << " px for " << textWidth << ")";
    }
    // A role chosen in the Users list opens its "Role Users" page.
    void pickFirstRole() { pick({}, QStringLiteral("R")); }
    // Clicks the grantee (any of the type when id is empty) in the Users list.
    void pick(const QString& id, const QString& type) {
        QListWidget* list = form->usersPage->UserListBox;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if ((id.isEmpty() || item->text() == id) &&
                item->data(Qt::UserRole).toString() == type) {
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(item).center());
                ASSERT_EQ(list->currentRow(), row);
                return;
            }
        }
        FAIL() << "no grantee " << id.toStdString() << " of type " << type.toStdString();
    }
    static QTabWidget* nearestTabs(QWidget* widget) {
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                return tabs;
        return nullptr;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TMainClientForm> form;
};

TEST_F(MainWindowFitTest, EveryTabAndPageFitsASmallScreenWithItsControlsInside) {
    visitTabs(form->TabControlMainForm, {});
    expectControlsInside(form->RectangleMostTop, {"header"});
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// A long comment of the connection, with or without blanks, is shortened in the header:
// the window still fits and Connect and Exit stay on the screen.
TEST_F(MainWindowFitTest, ALongConnectionCommentLeavesConnectAndExitOnTheScreen) {
    const QString comments[] = {
        QStringLiteral("Production warehouse of the eastern region: nightly loads, month-end "
                       "reports and the auditors' copy"),
        QString(120, QLatin1Char('W')),
    };
    for (const QString& text : comments) {
        AcceptSampleConnection(*form, QStringLiteral("db2inst1"), true, text);
        gui::trigger(gui::menuAction(form.get(), "MenuItemConnect"));
        ASSERT_EQ(form->txtDatabaseName->text(), text);
        expectFits({"header", text.left(10)});
        expectControlsInside(form->RectangleMostTop, {"header", text.left(10)});
    }
}

// The Users tab's header names the chosen user and the groups it belongs to: a user of
// many groups keeps the window on the screen, with "Owned Objets" on it.
TEST_F(MainWindowFitTest, AUserOfManyGroupsLeavesTheUsersHeaderOnTheScreen) {
    for (int i = 1; i <= 12; ++i)
        CopyCatalogRows("SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID",
                        "AUTHID = 'APPUSER' AND \"GROUP\" = 'STAFF'", "\"GROUP\" = ?",
                        {QStringLiteral("EASTERN_REGION_REPORTING_%1").arg(i)});
    QTabWidget* tabs = form->TabControlMainForm;
    const int users = tabs->indexOf(form->page(QStringLiteral("TabItemUsers")));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(users).center());
    pick(QStringLiteral("APPUSER"), QStringLiteral("U"));
    ASSERT_TRUE(form->usersPage->txtUserGroups->text().contains("EASTERN_REGION_REPORTING_12"));
    expectFits({"Users", "APPUSER"});
    expectControlsInside(form->usersPage, {"Users", "APPUSER"});
}

} // namespace
