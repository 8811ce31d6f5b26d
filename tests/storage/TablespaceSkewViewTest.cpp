#include "storage/TableSpaceSkewView.h"
#include "StorageSampleFixture.h"
#include "objects/TablespaceWindowLenders.h"
#include "objects/TfmGenericCommands.h"
#include "platform/sample/SampleInstance.h"
#include "shell/Resources.h"
#include "shell/SizeUnitGroup.h"
#include "storage/TableSpaceStatusView.h"
#include "storage/TfmTableSpaceContainers.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The Space Allocation View on the sample instance: TS_HISTORY's devices hold 40,000 pages
// of 4 KB on partition 1 and 12,000 on 2; TS_PAIR's files 10,000 on 1 and 6,000 on 2; the
// other tablespaces are spread evenly.
class TablespaceSkewView : public StorageSampleTest {
protected:
    void SetUp() override {
        StorageSampleTest::SetUp();
        host.connection = &connection;
        host.factorGroup = &units;
        host.showCommands = ShowTablespaceCommands;
        view = std::make_unique<TableSpaceSkewView>(host, nullptr);
        view->resize(1600, 600);
        view->show();
    }
    void TearDown() override {
        view.reset();
        StorageSampleTest::TearDown();
    }
    Grid<TTableSpaceDiskSkewAnalysis>* grid() const { return view->grid(); }
    QStringList column(int col) const {
        QStringList texts;
        for (int row = 0; row < grid()->lists().displayCount(); ++row)
            texts << grid()->cellText(row, col);
        return texts;
    }
    void clickRowOf(const char* tablespace) {
        const int row = int(column(kName).indexOf(QString::fromLatin1(tablespace)));
        ASSERT_GE(row, 0) << tablespace;
        gui::clickCell(grid()->table(), row, kName);
    }
    QString count() const {
        return gui::control<QLabel>(view.get(), "txtShownCountOfTableSpacesFoundSkedView")->text();
    }
    static constexpr int kMark = 0, kName = 1, kSmallNode = 3, kSmallSize = 4, kLargeNode = 5,
                         kLargeSize = 6, kDifference = 7;

    TfmResources resources;
    ScriptedDialogs dialogs;
    data_Unit factor = kUnitMB;
    SizeUnitGroup units{&factor};
    TablespacePageHost host;
    std::unique_ptr<TableSpaceSkewView> view;
};

TEST_F(TablespaceSkewView, LargestDifferenceFirstInTheUnitAndCopiedInBytes) {
    gui::press(view.get(), "btnGetTableSpaceSkew");
    // Every tablespace but the two of the one-partition catalog group.
    EXPECT_EQ(count(), QStringLiteral("7 Records Found"));
    EXPECT_EQ(column(kName).mid(0, 2), QStringList({"TS_HISTORY", "TS_PAIR"}));
    EXPECT_EQ(column(kDifference).last(), QStringLiteral("0.0")); // spread evenly
    const int pair = 1;
    EXPECT_EQ(grid()->cellText(pair, kLargeNode), QStringLiteral("1"));
    EXPECT_EQ(grid()->cellText(pair, kSmallNode), QStringLiteral("2"));
    EXPECT_EQ(grid()->cellText(pair, kLargeSize), QStringLiteral("39.1"));
    EXPECT_EQ(grid()->cellText(pair, kSmallSize), QStringLiteral("23.4"));
    EXPECT_EQ(grid()->cellText(pair, kDifference), QStringLiteral("15.6"));
    // The unit is the one the Status View shares.
    QTest::mouseClick(gui::control<QRadioButton>(view.get(), "rdTableSpaceSkewKB"), Qt::LeftButton);
    EXPECT_EQ(factor.MathFactor, 1024);
    EXPECT_EQ(grid()->cellText(pair, kDifference), QStringLiteral("16,000.0"));

    gui::press(view.get(), "btnCopyTablesspaceSkewView");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0],
              QStringLiteral("Record No\tTablespace\tRebalancer Mode\tState\tSmallest Assigned "
                             "Space Node\tSmallest Assigned Space Size (Bytes)\tLargest Assigned "
                             "Space Node\tLargest Assigned Space Size (Bytes)\tSize Difference "
                             "(Bytes)"));
    EXPECT_TRUE(
        lines[2].endsWith(QStringLiteral("\tTS_PAIR\t\t\t2\t24576000\t1\t40960000\t16384000")))
        << lines[2].toStdString();

    // Sorting by the largest partition's size puts TS_PAIR's 40,960,000 bytes below
    // TS_HISTORY's 163,840,000 (first click ascending on the shared direction).
    gui::clickHeader(grid()->table(), kLargeSize);
    const QStringList ascending = column(kName);
    EXPECT_LT(ascending.indexOf(QStringLiteral("TS_PAIR")),
              ascending.indexOf(QStringLiteral("TS_HISTORY")));
}

// A unit chosen in either view is the one both views tick and show their figures in.
TEST_F(TablespaceSkewView, TheUnitChosenInEitherViewIsTickedInBoth) {
    TableSpaceStatusView status(host, nullptr);
    status.resize(1800, 700);
    status.show();
    QGroupBox* format = gui::control<QGroupBox>(view.get(), "GroupFactorTablespaceSkewView");
    EXPECT_FALSE(format->isEnabled()); // no rows yet
    gui::press(view.get(), "btnGetTableSpaceSkew");
    ASSERT_TRUE(format->isEnabled());
    gui::press(&status, "btnGetTableSpacesStatusView");
    const int pair = 1;
    QStringList names;
    for (int row = 0; row < status.grid()->lists().displayCount(); ++row)
        names << status.grid()->cellText(row, 2);
    const int usrtmp = int(names.indexOf(QStringLiteral("TS_USRTMP")));
    ASSERT_GE(usrtmp, 0);
    struct Choice {
        QWidget* in;
        const char* button;
        const char* skewButton;
        const char* statusButton;
        const char* difference; // TS_PAIR's 16,384,000 bytes
        const char* total;      // TS_USRTMP's 13,107,200 bytes
    };
    for (const Choice& c : {Choice{view.get(), "rdTableSpaceSkewGB", "rdTableSpaceSkewGB",
                                   "rdTableSpaceViewGb", "0.0", "0.0"},
                            Choice{&status, "rdTableSpaceViewKb", "rdTableSpaceSkewKB",
                                   "rdTableSpaceViewKb", "16,000.0", "12,800.0"},
                            Choice{view.get(), "rdTableSpaceSkewByte", "rdTableSpaceSkewByte",
                                   "rdTableSpaceViewByte", "16,384,000.0", "13,107,200.0"},
                            Choice{&status, "rdTableSpaceViewMb", "rdTableSpaceSkewMB",
                                   "rdTableSpaceViewMb", "15.6", "12.5"}}) {
        SCOPED_TRACE(c.button);
        QRadioButton* radio = gui::control<QRadioButton>(c.in, c.button);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        EXPECT_TRUE(gui::control<QRadioButton>(view.get(), c.skewButton)->isChecked());
        EXPECT_TRUE(gui::control<QRadioButton>(&status, c.statusButton)->isChecked());
        int ticked = 0;
        for (QRadioButton* r : view->findChildren<QRadioButton*>())
            ticked += r->isChecked();
        for (QRadioButton* r : status.findChildren<QRadioButton*>())
            ticked += r->isChecked();
        EXPECT_EQ(ticked, 2); // one per view
        EXPECT_EQ(grid()->cellText(pair, kDifference), QLatin1String(c.difference));
        EXPECT_EQ(status.grid()->cellText(usrtmp, 8), QLatin1String(c.total));
    }
}

TEST_F(TablespaceSkewView, ButtonsActOnTheSelectedRowNotTheFirst) {
    EXPECT_FALSE(view->button("btnTableSpaceContainersFromSkewView")->isEnabled());
    gui::press(view.get(), "btnGetTableSpaceSkew");
    clickRowOf("TS_PAIR");
    QStringList seen;
    RunInsideNextWindow(dialogs, [&seen](QDialog* window) {
        auto* status = static_cast<TfmTableSpaceStatusWindow*>(window);
        seen << status->TablesPaceName << QString::number(status->dbPartitionNum);
    });
    gui::press(view.get(), "btnTableSpacePropertiesCurrentStatusSkweView");
    RunInsideNextWindow(dialogs, [&seen](QDialog* window) {
        auto* containers = static_cast<TfmTableSpaceContainers*>(window);
        seen << containers->textTablespacename->text()
             << containers->findChild<QLabel*>(QStringLiteral("txtShownCount"))->text();
    });
    gui::press(view.get(), "btnTableSpaceContainersFromSkewView");
    EXPECT_EQ(seen, QStringList({"TS_PAIR", "-1", "Tablespace: TS_PAIR", "2 Records Found"}));

    // Commands take the marked rows, also hidden ones, as "TablespaceSkew".
    EXPECT_FALSE(view->button("btnCommandsTableSpaceSkewView")->isEnabled());
    gui::clickCell(grid()->table(), int(column(kName).indexOf(QStringLiteral("TS_DATA"))), kMark);
    QTest::keyClicks(view->ClearEdtSearchTBSPNameSkewView, " pair");
    EXPECT_EQ(column(kName), QStringList({"TS_PAIR"})); // typing trims the text
    QStringList objects;
    RunInsideNextWindow(dialogs, [&objects](QDialog* window) {
        auto* commands = static_cast<TfmGenericCommands*>(window);
        objects << commands->currentObject;
        for (const GenericCommandRow& row : commands->List)
            objects << GenericCommandObjectName(row);
    });
    gui::press(view.get(), "btnCommandsTableSpaceSkewView");
    EXPECT_EQ(objects, QStringList({"TablespaceSkew", "TS_DATA"}));

    // Refresh sends the untrimmed text: no name holds the blank.
    gui::press(view.get(), "btnGetTableSpaceSkew");
    EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
        QStringLiteral("UPPER(MAXTABLE.TBSP_NAME) LIKE '% PAIR%' ESCAPE '!'")));
    EXPECT_EQ(count(), QStringLiteral("No Record Found"));
    for (const char* name : {"btnTableSpacePropertiesCurrentStatusSkweView",
                             "btnTableSpaceContainersFromSkewView", "btnCopyTablesspaceSkewView"})
        EXPECT_FALSE(view->button(name)->isEnabled()) << name;
}

// A database of one partition lists its temporary tablespaces, each on partition 0 as
// largest and smallest node with the difference 0.0.
TEST_F(TablespaceSkewView, OnePartitionListsTheTemporaryGroup) {
    sample::SampleInstance::instance().setPartitionCount(1);
    gui::press(view.get(), "btnGetTableSpaceSkew");
    EXPECT_EQ(column(kName), QStringList({"TEMPSPACE1"}));
    EXPECT_EQ(grid()->cellText(0, kLargeNode), QStringLiteral("0"));
    EXPECT_EQ(grid()->cellText(0, kSmallNode), QStringLiteral("0"));
    EXPECT_EQ(grid()->cellText(0, kDifference), QStringLiteral("0.0"));
}

} // namespace
