#include "StorageSampleFixture.h"
#include "platform/sample/SampleInstance.h"
#include "shell/Resources.h"
#include "storage/TableSizeReaders.h"
#include "storage/TableSpaceSkewView.h"
#include "storage/TfmTablespaceDiskSkewAnalisisTableSize2Nodes.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using TS2 = TTablePhysicalSize2Nodes;

// The table sizes of USERSPACE1 on partitions 0 and 3 of the sample instance.
class TableSizeTwoPartitions : public StorageSampleTest {
protected:
    static void catalog(const QString& sql) {
        sqlite3* db = sample::SampleInstance::instance().handle();
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    static QStringList column(const Grid<TS2>* grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    static QString text(QWidget* window, const char* name) {
        return gui::control<QLineEdit>(window, name)->text();
    }
    static constexpr int kSchema = 0, kName = 1, kMinNode = 3, kMin = 4, kMaxNode = 5, kMax = 6,
                         kDifference = 7;

    TfmResources resources;
    ScriptedDialogs dialogs;
};

// A table without a size row on the larger partition keeps the listing's schema and name,
// its smaller size, and shows the missing size and the difference as missing.
TEST_F(TableSizeTwoPartitions, ATableOnOnePartitionOnlyKeepsItsNamesAndShowsTheSizeMissing) {
    RowList<TS2> all = GetTableSizeOnTwoPartitions(connection, QStringLiteral("USERSPACE1"), 0, 3);
    ASSERT_GE(all.size(), 2u);
    const QString schema = all[1]->TABLESCHEMA, name = all[1]->TABLENAME;
    catalog(QStringLiteral("DELETE FROM \"SYSPROC.ADMIN_GET_TAB_INFO\" WHERE TABSCHEMA = '%1' AND "
                           "TABNAME = '%2' AND DBPARTITIONNUM = 3")
                .arg(schema, name));

    TfmTablespaceDiskSkewAnalisisTableSize2Nodes window(connection, {}, nullptr);
    window.formTableSpace = QStringLiteral("USERSPACE1");
    window.formMinNode = 0;
    window.formMaxNode = 3;
    window.show();
    gui::press(&window, "btnGetTableSpaces");
    EXPECT_TRUE(sample::SampleInstance::instance().journal().last().contains(
        QStringLiteral("WHERE DBPARTITIONNUM IN (  3)   WITH UR")));
    Grid<TS2>* grid = window.Grid2Nodes;
    const int row = int(column(grid, kName).indexOf(name));
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->cellText(row, kSchema), schema);
    EXPECT_EQ(grid->cellText(row, kMinNode), QStringLiteral("0"));
    EXPECT_EQ(grid->cellText(row, kMaxNode), QStringLiteral("3"));
    EXPECT_NE(grid->cellText(row, kMin), QStringLiteral("-"));
    EXPECT_EQ(grid->cellText(row, kMax), QStringLiteral("-"));
    EXPECT_EQ(grid->cellText(row, kDifference), QStringLiteral("-"));

    // The totals leave the missing size out; the copy writes it as missing too.
    double small = 0;
    for (const auto& r : all)
        small += r->DATASIZEMIN;
    EXPECT_EQ(text(&window, "edtSmallNodeSizeTotal"), FormatNumber(small / 1024, 2));
    QTest::keyClicks(window.SearchTableName, name);
    QTest::keyClicks(window.SearchTableSchema, schema);
    EXPECT_EQ(column(grid, kName), QStringList({name}));
    gui::press(&window, "btnCopy");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Table. Schema\tTable Name\tData Partition name\tNode "
                                       "with Less Space\tMinimun Assigmed Space(MB)\tNode with "
                                       "More  Space\tMaximun Assigned Space(MB)\tDifference(MB)"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t3\t-\t-"))) << lines[1].toStdString();
}

// The data partitions of one table are told apart in the copy, and the rows show the
// decimals their totals show.
TEST_F(TableSizeTwoPartitions, CopyNamesEachDataPartitionAndSizesKeepTheirDecimals) {
    TfmTablespaceDiskSkewAnalisisTableSize2Nodes window(connection, {}, nullptr);
    window.formTableSpace = QStringLiteral("TS_DATA");
    window.formMinNode = 0;
    window.formMaxNode = 3;
    window.show();
    gui::press(&window, "btnGetTableSpaces");
    QTest::keyClicks(window.SearchTableName, QStringLiteral("SALES_BY_YEAR"));
    Grid<TS2>* grid = window.Grid2Nodes;
    ASSERT_GT(grid->lists().displayCount(), 1);
    double small = 0;
    for (int row = 0; row < grid->lists().displayCount(); ++row) {
        const TS2& r = *(*grid->lists().display())[size_t(row)];
        EXPECT_EQ(grid->cellText(row, kMin),
                  r.HAS_DATASIZEMIN ? FormatNumber(r.DATASIZEMIN / 1024, 2) : QStringLiteral("-"));
        small += r.DATASIZEMIN;
    }
    EXPECT_EQ(text(&window, "edtSmallNodeSizeTotal"), FormatNumber(small / 1024, 2));
    gui::press(&window, "btnCopy");
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    lines.removeFirst();
    ASSERT_EQ(lines.size(), grid->lists().displayCount());
    QStringList partitions;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("SALES\tSALES_BY_YEAR\t")))
            << line.toStdString();
        partitions << line.section(QLatin1Char('\t'), 2, 2);
    }
    partitions.removeDuplicates();
    EXPECT_EQ(partitions.size(), lines.size()); // one line per data partition, each named
    EXPECT_FALSE(partitions.contains(QString()));
}

// "Tablespace Allocation" of the Space Allocation View opens the chosen tablespace with its
// two partitions; Properties, Status and Data Skew open the selected table, not the first.
TEST_F(TableSizeTwoPartitions, OpenedFromTheSpaceAllocationViewAndPropertiesOfTheChosenTable) {
    QStringList opened;
    TablespacePageHost host;
    host.connection = &connection;
    host.showTableWindow = [&opened](QWidget*, db::Connection&, TableWindow which,
                                     const QString& schema, const QString& name, int,
                                     const QString&) {
        opened << QString::number(int(which)) + ":" + schema + "." + name;
    };
    TableSpaceSkewView view(host, nullptr);
    view.resize(1400, 600);
    view.show();
    gui::press(&view, "btnGetTableSpaceSkew");
    Grid<TTableSpaceDiskSkewAnalysis>* skew = view.grid();
    int history = -1, user = -1;
    for (int row = 0; row < skew->lists().displayCount(); ++row) {
        if (skew->lists().displayed(row)->TABLESPACE == QLatin1String("TS_HISTORY"))
            history = row;
        if (skew->lists().displayed(row)->TABLESPACE == QLatin1String("USERSPACE1"))
            user = row;
    }
    ASSERT_GE(history, 0);
    ASSERT_GT(user, 0);

    // TS_HISTORY holds no table.
    gui::clickCell(skew->table(), history, 1);
    RunInsideNextWindow(dialogs, [](QDialog* dialog) {
        auto* window = static_cast<TfmTablespaceDiskSkewAnalisisTableSize2Nodes*>(dialog);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Table Disk Skew Report in 2 Nodes"));
        EXPECT_EQ(window->txtTableSpaceName->text(),
                  QStringLiteral("Tablespace: TS_HISTORY Disk Skew Report"));
        EXPECT_EQ(window->formMinNode, 2);
        EXPECT_EQ(window->formMaxNode, 1);
        EXPECT_TRUE(window->txtInfroNothingFound->isVisible());
        EXPECT_EQ(text(window, "edtDifferenceTotal"), QStringLiteral("0.00"));
        EXPECT_FALSE(gui::control<QPushButton>(window, "btnCopy")->isEnabled());
    });
    gui::press(&view, "btnTables4SkewedTablespaces");

    gui::clickCell(skew->table(), user, 1);
    QString chosen;
    RunInsideNextWindow(dialogs, [&chosen](QDialog* dialog) {
        auto* window = static_cast<TfmTablespaceDiskSkewAnalisisTableSize2Nodes*>(dialog);
        Grid<TS2>* grid = window->Grid2Nodes;
        EXPECT_FALSE(window->txtInfroNothingFound->isVisible());
        ASSERT_GE(grid->lists().displayCount(), 2);
        // A second click on "Table Name" reverses the order.
        gui::clickHeader(grid->table(), kName);
        QStringList once = column(grid, kName);
        gui::clickHeader(grid->table(), kName);
        std::reverse(once.begin(), once.end());
        EXPECT_EQ(once, column(grid, kName));
        const int row = grid->lists().displayCount() - 1;
        gui::clickCell(grid->table(), row, kName);
        chosen = grid->cellText(row, kSchema) + "." + grid->cellText(row, kName);
        for (const char* button : {"btnProperties", "btnTables", "btnDetailedDataSkew"})
            gui::press(window, button);
        QTest::mouseClick(gui::control<QRadioButton>(window, "rdGB"), Qt::LeftButton);
        EXPECT_EQ(window->factor.MathFactor, 1048576);
    });
    gui::press(&view, "btnTables4SkewedTablespaces");
    EXPECT_EQ(opened, QStringList({"0:" + chosen, "1:" + chosen, "2:" + chosen}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

} // namespace
