#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "wlm/WorkLoadsPage.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The main window on the sample instance, as the Snapshots tests set it up.
using WlmMainWindowTest = SnapshotsWindowTest;

// The Work Loads view reaches the dependent-objects window through what the main window
// lends it: the window must open on the clicked workload's connection attributes.
TEST_F(WlmMainWindowTest, ConnAttrOpensTheAttributesOfTheClickedWorkload) {
    CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
    tabs->setCurrentWidget(form->page("TabItemWLM"));
    WorkLoadsPage* loads = form->workLoadsPage;
    ASSERT_NE(loads, nullptr);
    QTest::mouseClick(child<QPushButton>("btnGetWorload"), Qt::LeftButton);
    clickCell(loads->grid()->table(), 3, 1); // WL_REPORTING
    QString window;
    int rows = -1;
    dialogs.modalScripts.push_back([&](QDialog* shown) {
        window = shown->objectName();
        auto* grid = shown->findChild<QTableView*>();
        rows = grid ? grid->model()->rowCount() : -1;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnWorkloadConnAttr"), Qt::LeftButton);
    EXPECT_EQ(window, QStringLiteral("TfmDependentObjectGeneral"));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(journalWith("WORKLOADID = 4 and  (WORKLOADNAME) = 'WL_REPORTING'").size(), 1);
}

} // namespace
