#include "StorageSampleFixture.h"
#include "platform/sample/SampleInstance.h"
#include "storage/TableSpaceListView.h"
#include "storage/TfmTableSpaceContainers.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The containers window on the sample instance (four partitions): TS_HISTORY has one raw
// device container per partition, 20,000, 40,000, 12,000 and 25,000 pages of 4 KB.
class TablespaceContainers : public StorageSampleTest {
protected:
    static QStringList column(const Grid<TContainerInfo>* grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    static QString text(QWidget* window, const char* name) {
        return gui::control<QLineEdit>(window, name)->text();
    }
    static QString lastSent() { return sample::SampleInstance::instance().journal().last(); }
    static void choosePartition(TfmTableSpaceContainers& window, const QString& item) {
        QComboBox* combo = window.CbDbPartition;
        combo->setCurrentIndex(combo->findText(item));
    }

    // The List View over the four partitions, shown and read.
    TableSpaceListView& loadedListView() {
        host.connection = &connection;
        host.dbPartitions = [] { return std::vector<int>{0, 1, 2, 3}; };
        listView = std::make_unique<TableSpaceListView>(host, nullptr);
        listView->resize(1800, 700);
        listView->show();
        gui::press(listView.get(), "btnGetTableSpaces");
        return *listView;
    }

    ScriptedDialogs dialogs;
    TablespacePageHost host;
    std::unique_ptr<TableSpaceListView> listView;
};

constexpr int kName = 0, kNode = 2, kType = 4, kTotal = 5;

TEST_F(TablespaceContainers, ListViewOpensTheSelectedTablespaceAndEnterRereadsIt) {
    TableSpaceListView& list = loadedListView();
    Grid<TTableSpace>* grid = list.grid();
    int target = -1;
    for (int row = 1; row < grid->lists().displayCount(); ++row)
        if (grid->lists().displayed(row)->TBSPACE == QLatin1String("TS_HISTORY"))
            target = row;
    ASSERT_GT(target, 0);
    gui::clickCell(grid->table(), target, 2);

    RunInsideNextWindow(dialogs, [this](QDialog* dialog) {
        auto* window = static_cast<TfmTableSpaceContainers*>(dialog);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Table Space Container"));
        EXPECT_EQ(window->textTablespacename->text(), QStringLiteral("Tablespace: TS_HISTORY"));
        EXPECT_FALSE(window->btnRefreshGrid->isEnabled());
        Grid<TContainerInfo>* containers = window->ContainerGrid;
        EXPECT_EQ(column(containers, kName), QStringList(4, QStringLiteral("TS_HISTORY")));
        EXPECT_EQ(column(containers, kType), QStringList(4, QStringLiteral("DISK_EXTENT_TAG")));
        // 97,000 pages of 4 KB in GB.
        QTest::mouseClick(gui::control<QRadioButton>(window, "rdTableSpaceViewGb"), Qt::LeftButton);
        EXPECT_EQ(text(window, "edtTotalSize"), QStringLiteral("0.4"));

        // Enter with a text that every other tablespace's containers match ("db2" paths)
        // reads this tablespace again and filters it: the grid keeps to the tablespace its
        // title names.
        sample::SampleInstance::instance().clearJournal();
        QLineEdit* name = window->edtContainreName;
        QTest::keyClicks(name, "2");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(lastSent().contains(QStringLiteral("tbsp_name = 'TS_HISTORY'")));
        EXPECT_EQ(column(containers, kName), QStringList({"TS_HISTORY"}));
        EXPECT_EQ(column(containers, kNode), QStringList({"2"}));
    });
    gui::press(&list, "btnTableSpacesContainers");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

// TS_DATA and ts_data are two tablespaces: each one's Containers shows its own containers only.
TEST_F(TablespaceContainers, ATablespaceShowsItsOwnContainersBesideANameDifferingInCase) {
    AddTablespacesLikeData({"ts_data"});
    TableSpaceListView& list = loadedListView();
    Grid<TTableSpace>* grid = list.grid();
    for (const QString& name : {QStringLiteral("ts_data"), QStringLiteral("TS_DATA")}) {
        SCOPED_TRACE(name.toStdString());
        int target = -1;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            if (grid->lists().displayed(row)->TBSPACE == name)
                target = row;
        ASSERT_GT(target, 0);
        gui::clickCell(grid->table(), target, 2);
        bool shown = false;
        RunInsideNextWindow(dialogs, [&](QDialog* dialog) {
            auto* window = static_cast<TfmTableSpaceContainers*>(dialog);
            EXPECT_EQ(column(window->ContainerGrid, kName), QStringList(8, name));
            shown = true;
        });
        gui::press(&list, "btnTableSpacesContainers");
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(TablespaceContainers, LookupAppliesThePartitionChosenBeforeTheLoad) {
    TfmTableSpaceContainers window(connection, {0, 1, 2, 3}, nullptr);
    window.show();
    Grid<TContainerInfo>* grid = window.ContainerGrid;
    // Nothing loaded: the filters, the unit and a header click do nothing.
    choosePartition(window, QStringLiteral("2"));
    QTest::keyClicks(window.edtContainreName, "x");
    QTest::mouseClick(gui::control<QRadioButton>(&window, "rdTableSpaceViewKb"), Qt::LeftButton);
    gui::clickHeader(grid->table(), kNode);
    EXPECT_FALSE(grid->lists().hasLoaded());
    EXPECT_TRUE(text(&window, "edtTotalSize").isEmpty());
    window.edtContainreName->clear();
    QTest::mouseClick(gui::control<QRadioButton>(&window, "rdTableSpaceViewMb"), Qt::LeftButton);

    gui::press(&window, "btnRefreshGrid");
    EXPECT_TRUE(lastSent().endsWith(QStringLiteral("where tbsp_name = TBSPACE  with UR")));
    // The partition chosen before the load holds for the rows read and for the totals.
    const QStringList nodes = column(grid, kNode);
    ASSERT_FALSE(nodes.isEmpty());
    EXPECT_EQ(nodes, QStringList(nodes.size(), QStringLiteral("2")));
    // Every kind of container on the partition: path, file and device.
    const QStringList types = column(grid, kType);
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()),
              QSet<QString>({"PATH", "FILE_EXTENT_TAG", "DISK_EXTENT_TAG"}));
    double total = 0;
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        total += grid->lists().displayed(row)->TOTAL_PAGES;
    EXPECT_EQ(text(&window, "edtTotalSize"), FormatNumber(total / 1048576, 1));
    const int history = int(column(grid, kName).indexOf(QStringLiteral("TS_HISTORY")));
    ASSERT_GE(history, 0);
    EXPECT_EQ(grid->cellText(history, kTotal), QStringLiteral("46.9")); // 12,000 x 4 KB

    // A text found only in the container type lets those rows pass.
    QTest::keyClicks(window.edtContainreName, "disk");
    EXPECT_EQ(column(grid, kName), QStringList({"TS_HISTORY"}));
    window.edtContainreName->clear();
    choosePartition(window, QStringLiteral("<Global>"));
    const QStringList all = column(grid, kNode);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()), QSet<QString>({"0", "1", "2", "3"}));

    // The first header click sorts ascending, the second descending.
    gui::clickHeader(grid->table(), kNode);
    EXPECT_EQ(grid->cellText(0, kNode), QStringLiteral("0"));
    gui::clickHeader(grid->table(), kNode);
    EXPECT_EQ(grid->cellText(0, kNode), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace
