#include "objects/TfmModifyObject.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "storage/TableSpaceGraphView.h"
#include "storage/TableSpaceListView.h"
#include "storage/TableSpaceSkewView.h"
#include "storage/TableSpaceStatusView.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/GuiClicks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace {

// The Tablespaces tab in the main window on the sample instance.
using TablespacesMainWindow = SnapshotsWindowTest;

TEST_F(TablespacesMainWindow, TheViewsAreHostedAndReachTheLentWindows) {
    CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
    tabs->setCurrentWidget(form->page("TabItemTableSpaces"));
    // The List View's search edit takes the focus when the tab is chosen.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("ClearEdtSearchTBSPName"));
    ASSERT_NE(form->tableSpaceListView, nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("TableSpaceSkewView")), nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("TableSpaceGraphView")), nullptr);
    QTest::mouseClick(child<QPushButton>("btnGetTableSpaces"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("txtShownCountOfTableSpacesFound")->text(),
              QStringLiteral("9 Records Found"));

    // The Status View takes its unit from the main window's factor, MB at start.
    CaptionTabWidget* views = form->tabControl("TabControlTableSpaceViews");
    views->setCurrentWidget(form->page("TabItemTableSpaceStatusView"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("ClearEdtSearchTBSPNameStatusView"));
    EXPECT_TRUE(child<QRadioButton>("rdTableSpaceViewMb")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkTableSpacesGroupedbydbPartNo")->isEnabled());
    QTest::mouseClick(child<QPushButton>("btnGetTableSpacesStatusView"), Qt::LeftButton);
    Grid<TTableSpaceStatus>* grid = form->tableSpaceStatusView->grid();
    ASSERT_GT(grid->lists().displayCount(), 7);

    // Status of a row that is not the first, then Modify: the modification window opens on
    // that tablespace.
    int target = -1;
    for (int row = 1; row < grid->lists().displayCount(); ++row)
        if (grid->cellText(row, 2) == QLatin1String("TS_INDEX"))
            target = row;
    ASSERT_GT(target, 0);
    clickCell(grid->table(), target, 2);
    QString modified;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        window->show();
        dialogs.modalScripts.push_back([&](QDialog* modify) {
            modified = static_cast<TfmModifyObject*>(modify)->txtObjecteName->text();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                          Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnTableSpacePropertiesCurrentStatusView"),
                      Qt::LeftButton);
    EXPECT_EQ(modified, QStringLiteral("TableSpace: TS_INDEX"));

    // "Free Memory from All Lists" empties both views, and the Status View's totals with them.
    ASSERT_FALSE(form->tableSpaceStatusView->summary("edtTbspTotalSizeSum")->text().isEmpty());
    form->MenuItem9Click();
    EXPECT_FALSE(form->tableSpaceListView->grid()->lists().hasLoaded());
    EXPECT_FALSE(grid->lists().hasLoaded());
    for (const char* total :
         {"edtTbspTotalSizeSum", "edtTbsppendingreclaimableum", "edtTablespacseStatusDirtySize"})
        EXPECT_EQ(form->tableSpaceStatusView->summary(total)->text(), QString()) << total;
}

// A click on the open "Tablespaces" tab hides the Graph View's top panel, the next one shows
// it again; choosing the tab from another one leaves the panel as it is.
TEST_F(TablespacesMainWindow, ClickingTheOpenTablespacesTabTogglesTheGraphViewPanel) {
    CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
    QWidget* tablespaces = form->page("TabItemTableSpaces");
    auto clickTab = [&](QWidget* page) {
        const QRect tab = tabs->tabBar()->tabRect(tabs->indexOf(page));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab.center());
    };
    QWidget* panel = child<QWidget>("RectangleTopTableSpacesGraphView");
    clickTab(tablespaces); // from another tab
    ASSERT_EQ(tabs->currentWidget(), tablespaces);
    EXPECT_FALSE(panel->isHidden());
    clickTab(tablespaces);
    EXPECT_TRUE(panel->isHidden());
    clickTab(form->page("TabItemTables"));
    clickTab(tablespaces);
    EXPECT_TRUE(panel->isHidden()); // a visit changes nothing
    clickTab(tablespaces);
    EXPECT_FALSE(panel->isHidden());
}

// Without the right to read the monitoring views, the List View's buttons that read them
// stay disabled like the views that do.
TEST_F(TablespacesMainWindow, ListViewButtonsThatReadTheMonitorFollowTheRight) {
    CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
    tabs->setCurrentWidget(form->page("TabItemTableSpaces"));
    QTest::mouseClick(child<QPushButton>("btnGetTableSpaces"), Qt::LeftButton);
    Grid<TTableSpace>* grid = form->tableSpaceListView->grid();
    int row = 0;
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        App().MonitoringAllowed = allowed;
        clickCell(grid->table(), ++row, 2); // another row each time
        for (const char* button :
             {"btnTableSpacePropertiesCurrentStatus", "btnTableSpacesContainers"})
            EXPECT_EQ(child<QPushButton>(button)->isEnabled(), allowed) << button;
        EXPECT_TRUE(child<QPushButton>("btnTableSpaceProperty")->isEnabled());
        EXPECT_TRUE(child<QPushButton>("btnTableSpacesTablesMain")->isEnabled());
    }
}

// On a database of one partition the Graph View's "Multi-partition View" stays disabled
// through a Refresh, while the options the read and the fill disabled come back.
TEST_F(TablespacesMainWindow, TheGraphViewsPartitionOptionsStayOffOnOnePartitionAfterARefresh) {
    sample::SampleInstance::instance().setPartitionCount(1);
    gui::trigger(gui::menuAction(form.get(), "MenuItemConnect"));
    ASSERT_EQ(App().DbPartitionCount, 1);
    clickTab("TabControlMainForm", "TabItemTableSpaces");
    clickTab("TabControlTableSpaceViews", "TabItemTableSpaceGraphView");
    auto* view = child<TableSpaceGraphView>("TableSpaceGraphView");
    QWidget* const partitionOptions[] = {child<QWidget>("grpTableSpaceGraphMultiPartition"),
                                         view->rbtnAllNodeTbsp, view->rbtnSummaryTbsp};
    for (QWidget* option : partitionOptions)
        ASSERT_FALSE(option->isEnabled()) << option->objectName().toStdString();

    gui::clickThroughWindow(view->editTableSpacename);
    gui::typeThroughWindow(form.get(), QStringLiteral("TS_"));
    gui::clickThroughWindow(view->btnFindTablespaces);
    ASSERT_GT(view->model()->rowCount(), 0);
    for (QWidget* option : partitionOptions)
        EXPECT_FALSE(option->isEnabled()) << option->objectName().toStdString();
    EXPECT_TRUE(view->rbtnUseequalSign->isEnabled());
    EXPECT_TRUE(view->btnFindTablespaces->isEnabled());
    gui::clickThroughWindow(view->rbtnAllNodeTbsp);
    EXPECT_TRUE(view->rbtnSummaryTbsp->isChecked());
}

} // namespace

namespace {

TEST_F(TablespacesMainWindow, GlobalObjectsMenuAndListViewButtonsOpenTheirWindows) {
    // The menu items of partition groups, buffer pools and storage groups open their lists,
    // filled from the connection.
    QStringList counts;
    for (const char* item : {"MenuItem12", "MenuItem13", "MenuItem17"}) {
        dialogs.modalScripts.push_back([&counts](QDialog* window) {
            counts << window->findChild<QLabel*>(QStringLiteral("txtShownCountOfEnvVar"))->text();
            return int(QDialog::Rejected);
        });
        gui::trigger(gui::menuAction(form.get(), item));
    }
    EXPECT_EQ(dialogs.modalTitles,
              QStringList({"TfmPartitionGroupList", "TfmBufferPoolList", "TfmStorageGroups"}));
    EXPECT_EQ(counts, QStringList({"5 Records Found", "5 Records Found", "24 Records Found"}));

    // "Containers" opens the container lookup empty, its partitions from the connection.
    QStringList lookup;
    dialogs.modalScripts.push_back([&lookup](QDialog* window) {
        lookup << window->findChild<QLabel*>(QStringLiteral("textTablespacename"))->text()
               << window->findChild<QLabel*>(QStringLiteral("txtShownCount"))->text();
        auto* partitions = window->findChild<QComboBox*>(QStringLiteral("CbDbPartition"));
        for (int item = 0; item < partitions->count(); ++item)
            lookup << partitions->itemText(item);
        return int(QDialog::Rejected);
    });
    gui::trigger(gui::menuAction(form.get(), "MenuItem16"));
    EXPECT_EQ(lookup, QStringList({"Container lookup: ", "No Record Found", "<Global>", "0", "1",
                                   "2", "3"}));

    // The List View's "Storage Group" opens the window of the selected tablespace's group.
    form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTableSpaces"));
    QTest::mouseClick(child<QPushButton>("btnGetTableSpaces"), Qt::LeftButton);
    Grid<TTableSpace>* grid = form->tableSpaceListView->grid();
    int target = -1;
    for (int row = 1; row < grid->lists().displayCount(); ++row)
        if (grid->cellText(row, 2) == QLatin1String("TS_DATA"))
            target = row;
    ASSERT_GT(target, 0);
    clickCell(grid->table(), target, 2);
    QString shown;
    dialogs.modalScripts.push_back([&shown](QDialog* window) {
        shown = window->findChild<QLabel*>(QStringLiteral("txtShownCountOfEnvVar"))->text();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnStorageGroup"), Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("8 Records Found")); // SG_HOT: two paths, four partitions
}

// The table sizes on two partitions open the real status and property windows of the
// selected table through the main window.
TEST_F(TablespacesMainWindow, TableSizesOnTwoPartitionsOpenTheTableWindows) {
    form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTableSpaces"));
    QTest::mouseClick(child<QPushButton>("btnGetTableSpaceSkew"), Qt::LeftButton);
    auto* skew = form->findChild<TableSpaceSkewView*>();
    ASSERT_NE(skew, nullptr);
    int user = -1;
    for (int row = 0; row < skew->grid()->lists().displayCount(); ++row)
        if (skew->grid()->lists().displayed(row)->TABLESPACE == QLatin1String("USERSPACE1"))
            user = row;
    ASSERT_GT(user, 0);
    skew->grid()->table()->scrollTo(skew->grid()->table()->model()->index(user, 1));
    clickCell(skew->grid()->table(), user, 1);
    dialogs.modalScripts.push_back([](QDialog* window) {
        window->show();
        auto* grid = window->findChild<GridView*>();
        clickCell(grid->table(), 1, 1);
        for (const char* button : {"btnTables", "btnProperties"})
            QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)),
                              Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnTables4SkewedTablespaces"), Qt::LeftButton);
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTablespaceDiskSkewAnalisisTableSize2Nodes",
                                                "TfmAdminTabInfo", "TfmTablePropertiesNew"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

} // namespace
