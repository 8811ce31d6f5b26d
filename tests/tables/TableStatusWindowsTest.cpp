#include "tables/TableStatusLaunchers.h"
#include "tables/TableStatusReaders.h"
#include "tables/TablesPage.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmDataSkewAnalysis.h"
#include "tables/TfmDataSkewMultipleTable.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/tables/TablesTabFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <utility>

class TableStatusWindows : public TablesTab {
protected:
    void select(const QString& schema, const QString& name) { clickRow(rowOf(schema, name)); }
    // Runs body on the next modal window of type W instead of its loop.
    template <class W> void onWindow(std::function<void(W&)> body) {
        dialogs.modalScripts.push_back([body](QDialog* d) {
            auto* w = qobject_cast<W*>(d);
            EXPECT_TRUE(w) << d->objectName().toStdString();
            if (w) {
                w->show(); // laid out as the administrator sees it
                body(*w);
                w->hide();
            }
            return 0;
        });
    }
};

namespace {

template <class Row> QStringList statusColumnTexts(Grid<Row>* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->lists().displayCount(); ++r)
        texts << grid->cellText(r, column);
    return texts;
}

QString statusFieldText(QWidget* window, const char* name) {
    return gui::control<QLineEdit>(window, name)->text();
}

} // namespace

// "Status/Size" on a row that is not the first: one row per partition, the head from the
// table, sizes in the chosen unit, a header click sorting both ways.
TEST_F(TableStatusWindows, StatusOfTheSelectedTable) {
    load("SALES.SPREAD");
    select("SALES", "SPREAD_SEVERE");
    ASSERT_NE(rowOf("SALES", "SPREAD_SEVERE"), 0);
    bool shown = false;
    onWindow<TfmAdminTabInfo>([&](TfmAdminTabInfo& w) {
        shown = true;
        EXPECT_EQ(w.txtTableSpaceName->text(), "Table: SALES.SPREAD_SEVERE");
        EXPECT_EQ(statusFieldText(&w, "edtType"), "Table");
        EXPECT_EQ(statusFieldText(&w, "edtPartId"), "N/A");
        Grid<TAdmintTabInfo>* grid = w.StatusGrid;
        ASSERT_EQ(grid->lists().displayCount(), 4);
        EXPECT_EQ(statusColumnTexts(grid, 1),
                  QStringList({"ImageYesGreen", "ImageYesGreen", "ImageNoRed", "ImageYesGreen"}));
        EXPECT_EQ(grid->cellText(2, 2), "IN_PROGRESS");
        EXPECT_EQ(grid->cellText(0, 2), "No loading");
        // 4096 KB of LOB on partition 2: 4 MB, then 4,096 KB.
        EXPECT_EQ(grid->cellText(2, 11), "4");
        EXPECT_EQ(statusFieldText(&w, "edtPLOB"), "4");
        QTest::mouseClick(gui::control<QRadioButton>(&w, "rdKB"), Qt::LeftButton);
        EXPECT_EQ(grid->cellText(2, 11), "4,096");
        EXPECT_EQ(statusFieldText(&w, "edtPLOB"), "4,096");
        gui::clickHeader(grid->table(), 0);
        EXPECT_EQ(statusColumnTexts(grid, 0), QStringList({"0", "1", "2", "3"}));
        gui::clickHeader(grid->table(), 0);
        EXPECT_EQ(statusColumnTexts(grid, 0), QStringList({"3", "2", "1", "0"}));
    });
    click("btnTableStatusMain");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
}

TEST_F(TableStatusWindows, NoStatusForViewsNorForAMissingTable) {
    load("APP.V_OPEN");
    select("APP", "V_OPEN_ORDERS");
    click("btnTableStatusMain");
    EXPECT_EQ(dialogs.messages, QStringList({"No Status for this type of object was found"}));
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());

    // A table the function reports nothing for: an empty head and the message.
    TfmAdminTabInfo window(connection);
    window.GetTableInfo("APP", "NO_SUCH_TABLE", 0, QString());
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(statusFieldText(&window, "edtModuleSchema"), QString());
    EXPECT_EQ(statusFieldText(&window, "edtPTotal"), "0");
}

// A failing read shows the database's text; no window opens.
TEST_F(TableStatusWindows, FailedStatusReadShowsTheDatabaseText) {
    load("SALES.SPREAD");
    select("SALES", "SPREAD_EVEN");
    catalog(R"(ALTER TABLE "SYSPROC.ADMIN_GET_TAB_INFO" RENAME TO "GONE_TAB_INFO")");
    click("btnTableStatusMain");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    catalog(R"(ALTER TABLE "GONE_TAB_INFO" RENAME TO "SYSPROC.ADMIN_GET_TAB_INFO")");
}

// The marked tables, a hidden one included, in the size view; the copy names KB, the unit its
// values are written in, whatever unit is shown.
TEST_F(TableStatusWindows, SizesOfTheMarkedTablesAndTheirCopy) {
    load("SALES.SPREAD");
    page->grid()->markRow(rowOf("SALES", "SPREAD_EVEN"), true);
    page->grid()->markRow(rowOf("SALES", "SPREAD_MILD"), true);
    control<QLineEdit>("SearchTableName")->setText("MILD"); // hides SPREAD_EVEN
    bool shown = false;
    onWindow<TfmAdminTabInfo>([&](TfmAdminTabInfo& w) {
        shown = true;
        EXPECT_EQ(w.txtTableSpaceName->text(), "Multiple Table Selection");
        ASSERT_EQ(w.GridSizes->lists().displayCount(), 2);
        EXPECT_EQ(w.txtShownCountOfTableSpacesFoundSkedView->text(), "2 Records Found");
        EXPECT_TRUE(w.btnColumns->isEnabled());
        const QPoint columnsAt = w.btnColumns->mapTo(&w, QPoint());
        gui::press(&w, "btnCoppyResult");
        w.layout()->activate();
        // The copy note appears without moving the button beside it.
        EXPECT_EQ(w.btnColumns->mapTo(&w, QPoint()), columnsAt);
        const QStringList lines = QGuiApplication::clipboard()->text().split(
            QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);
        // Sizes are written in KB whatever unit is shown, and the header says so.
        EXPECT_EQ(lines[0], "Table Schema\tTable Name\tDb Part. Name\tTable Type\tData Disk "
                            "Size(KB)\tIndex Disk Size(KB)\tLOB Disk Size(KB)\tLong Disk "
                            "Size(KB)\tXML Disk Size(KB)");
        const TTableSize& even = *w.GridSizes->lists().displayed(0);
        EXPECT_EQ(lines[1].section('\t', 4, 4), FormatGeneral(even.DATASIZE));
        EXPECT_EQ(w.txtApplicationInformationCopied->text(),
                  "Grid Content copied to the Clipboard in a tab delimited format");
    });
    click("btnTableStatusMain");
    pickMarkedRecords();
    EXPECT_TRUE(shown);
}

// Each threshold: under 1 % green, 1 % up to 5 % yellow, 5 % and more red.
TEST_F(TableStatusWindows, DeviationTextsAndImages) {
    load("SALES.SPREAD");
    const struct {
        const char* table;
        QStringList images;
        QStringList deviations;
    } cases[] = {
        {"SPREAD_EVEN",
         {"ImageSkewGreen", "ImageSkewGreen", "ImageSkewGreen", "ImageSkewGreen"},
         {"0.0%", "0.0%", "0.0%", "0.0%"}},
        {"SPREAD_MILD",
         {"ImageSkewYellow", "ImageSkewYellow", "ImageSkewYellow", "ImageSkewYellow"},
         {"1.0%", "1.0%", "2.0%", "2.0%"}},
        {"SPREAD_SEVERE",
         {"ImageSkewRed", "ImageSkewRed", "ImageSkewRed", "ImageSkewRed"},
         {"5.0%", "5.0%", "50.0%", "50.0%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        select("SALES", c.table);
        ASSERT_TRUE(control<QPushButton>("btnDetailedDataSkew")->isEnabled());
        bool shown = false;
        onWindow<TfmDataSkewAnalysis>([&](TfmDataSkewAnalysis& w) {
            shown = true;
            Grid<TDataSkewAnalysis>* grid = w.dataSkedGrid;
            gui::clickHeader(grid->table(), 3); // by difference, ascending
            EXPECT_EQ(statusColumnTexts(grid, 5), c.images);
            EXPECT_EQ(statusColumnTexts(grid, 4), c.deviations);
            EXPECT_EQ(w.txtNodesInPartitionGroup->text(), "4");
            EXPECT_EQ(w.txtTotalRecords->text(), "400");
            EXPECT_EQ(w.txtResult->text(), QString());
        });
        click("btnDetailedDataSkew");
        EXPECT_TRUE(shown);
    }
    // Rows on three partitions of four.
    select("SALES", "SPREAD_THREE");
    onWindow<TfmDataSkewAnalysis>([](TfmDataSkewAnalysis& w) {
        EXPECT_EQ(w.txtNodesWithRecords->text(), "3");
        EXPECT_EQ(w.txtResult->text(), "This table is wrongly distributed accross nodes");
        gui::press(&w, "btnCopyResult");
        const QStringList lines = QGuiApplication::clipboard()->text().split(
            QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], "DB Node\tIdeal Amount\tExisting Records\tDifference\tDeviation");
    });
    click("btnDetailedDataSkew");
    EXPECT_EQ(dialogs.modalTitles.size(), 4);
}

// An ideal with a fraction (13 rows over 4 partitions: 3.25) shows with it, and so does the
// difference: the deviation is computed from the figures shown.
TEST_F(TableStatusWindows, FractionalIdealShowsTheFiguresOfTheDeviation) {
    TfmDataSkewAnalysis w(connection);
    RowList<TDataSkewAnalysis> lines;
    for (const auto& [node, count] : {std::pair{0, 3.0}, {1, 3.0}, {2, 3.0}, {3, 4.0}}) {
        auto line = std::make_unique<TDataSkewAnalysis>();
        line->PARTITIONNUMBER = node;
        line->RECORDCOUNT = count;
        line->IDEALRECORDSPERNODE = 3.25;
        line->NODESINTABLE = 4;
        lines.push_back(std::move(line));
    }
    w.dataSkedGrid->lists().setLoaded(std::move(lines));
    w.FillGrid();
    Grid<TDataSkewAnalysis>* grid = w.dataSkedGrid;
    ASSERT_EQ(grid->lists().displayCount(), 4);
    EXPECT_EQ(statusColumnTexts(grid, 1), QStringList({"3.25", "3.25", "3.25", "3.25"}));
    EXPECT_EQ(statusColumnTexts(grid, 2), QStringList({"3", "3", "3", "4"}));
    EXPECT_EQ(statusColumnTexts(grid, 3), QStringList({"0.25", "0.25", "0.25", "0.75"}));
    EXPECT_EQ(statusColumnTexts(grid, 4), QStringList({"7.7%", "7.7%", "7.7%", "23.1%"}));
}

// The record distribution of a view is refused with the Part's message; no window opens.
TEST_F(TableStatusWindows, DistributionOfAViewIsRefused) {
    load("APP.");
    const int view = rowOf("APP", "V_OPEN_ORDERS");
    ASSERT_GE(view, 0);
    ShowTableDataSkew(page.get(), connection, page->grid()->lists().displayed(view));
    EXPECT_EQ(dialogs.messages, QStringList{"The Skew Analysis works only on Tables"});
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

// A lower-case table and one whose name holds a blank are analysed by their real names;
// the reason is told when nothing could be counted, emptiness only for an empty table.
TEST_F(TableStatusWindows, StoredNamesReasonsAndEmptyTables) {
    load("APP.");
    for (const char* name : {"events", "order notes"}) {
        SCOPED_TRACE(name);
        select("APP", name);
        onWindow<TfmDataSkewAnalysis>([](TfmDataSkewAnalysis& w) {
            EXPECT_EQ(w.txtTotalRecords->text(), "40");
            EXPECT_NE(w.txtResult->text(), "No analysis was performed for this Table");
        });
        click("btnDetailedDataSkew");
    }
    EXPECT_EQ(dialogs.modalTitles.size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    select("APP", "RATES");
    click("btnDetailedDataSkew");
    select("APP", "EMPTY_QUEUE");
    click("btnDetailedDataSkew");
    EXPECT_EQ(dialogs.messages,
              QStringList({kNoPlainColumnText, "This Table is Empty. The Procedure will exit"}));
    EXPECT_EQ(dialogs.modalTitles.size(), 2);
}

// A count the database refuses: the window says no analysis was made and "Show Query" keeps
// the database's text.
TEST_F(TableStatusWindows, FailedCountKeepsTheDatabaseText) {
    load("SALES.SPREAD");
    select("SALES", "SPREAD_EVEN");
    sqlite3_exec(sample::SampleInstance::instance().handle(), R"(DROP TABLE "SALES.SPREAD_EVEN")",
                 nullptr, nullptr, nullptr);
    onWindow<TfmDataSkewAnalysis>([](TfmDataSkewAnalysis& w) {
        EXPECT_EQ(w.txtResult->text(), "No analysis was performed for this Table");
        EXPECT_EQ(w.txtNodesInPartitionGroup->text(), "N/A");
        EXPECT_EQ(w.dataSkedGrid->cellText(0, 0), "N/A");
        EXPECT_EQ(w.dataSkedGrid->cellText(0, 4), "Undefined");
        gui::press(&w, "btnShowQuery");
    });
    click("btnDetailedDataSkew");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("SQL0204N")) << dialogs.messages[0].toStdString();
}

// "Distribution" for the selected row (not the first), then the report's filter and sort.
TEST_F(TableStatusWindows, ReportForOneTableAndItsFilters) {
    load("SALES.SPREAD");
    select("SALES", "SPREAD_THREE");
    bool shown = false;
    onWindow<TfmDataSkewMultipleTable>([&](TfmDataSkewMultipleTable& w) {
        shown = true;
        Grid<TSimpleDataSkewAnalysis>* grid = w.GridSkew;
        ASSERT_EQ(grid->lists().displayCount(), 1);
        EXPECT_EQ(grid->cellText(0, 1), "SPREAD_THREE");
        EXPECT_EQ(grid->cellText(0, 4), "4");
        EXPECT_EQ(grid->cellText(0, 5), "3");
        EXPECT_EQ(grid->cellText(0, 6), "400");
        w.ppProcessFiltered->setCurrentText("Nodes with Data <> Table Defined Nodes");
        EXPECT_EQ(grid->lists().displayCount(), 1);
        w.ppProcessFiltered->setCurrentText("-");
        EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
        EXPECT_FALSE(w.btnDetailedDataSkew->isEnabled());
    });
    click("btnTableRedistribution");
    EXPECT_TRUE(shown);
}

// The marked tables (a view among them is skipped), then "Detaled" and "Status" on a row
// that is not the first, and the copy.
TEST_F(TableStatusWindows, ReportForTheMarkedTables) {
    load("");
    for (auto [schema, name] : {std::pair{"SALES", "SPREAD_EVEN"},
                                {"APP", "V_OPEN_ORDERS"},
                                {"APP", "EMPTY_QUEUE"},
                                {"SALES", "SPREAD_SEVERE"}})
        page->grid()->markRow(rowOf(schema, name), true);
    onWindow<TfmDataSkewMultipleTable>([this](TfmDataSkewMultipleTable& w) {
        Grid<TSimpleDataSkewAnalysis>* grid = w.GridSkew;
        ASSERT_EQ(grid->lists().displayCount(), 3);
        gui::clickHeader(grid->table(), 6);
        EXPECT_EQ(statusColumnTexts(grid, 1),
                  QStringList({"EMPTY_QUEUE", "SPREAD_EVEN", "SPREAD_SEVERE"}));
        gui::clickHeader(grid->table(), 6);
        EXPECT_EQ(grid->cellText(0, 6), "400");
        w.ppProcessFiltered->setCurrentText("Total Records in Table > 0");
        ASSERT_EQ(grid->lists().displayCount(), 2);
        gui::clickCell(grid->table(), 1, 1);
        EXPECT_EQ(grid->selectedDisplayRow()->TABNAME, "SPREAD_SEVERE");
        onWindow<TfmDataSkewAnalysis>([](TfmDataSkewAnalysis& d) {
            EXPECT_EQ(d.textTablespacename->text(), "Table: SALES.SPREAD_SEVERE");
        });
        gui::press(&w, "btnDetailedDataSkew");
        onWindow<TfmAdminTabInfo>([](TfmAdminTabInfo& s) {
            EXPECT_EQ(statusFieldText(&s, "edtModuleName"), "SPREAD_SEVERE");
        });
        gui::press(&w, "btnTableActualStatus");
        gui::press(&w, "btnCopyResult");
        const QStringList lines = QGuiApplication::clipboard()->text().split(
            QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "Table Schema\tTable Name\tTable Type\tData Partition Name\tNodes in "
                            "PG\tNodes in Table\tTotal Reoord Count");
        EXPECT_EQ(lines[2], "SALES\tSPREAD_SEVERE\tTABLE\t\t4\t4\t400");
        EXPECT_EQ(dialogs.modalTitles.size(), 3);
    });
    click("btnTableRedistribution");
    pickMarkedRecords();
    EXPECT_EQ(dialogs.modalTitles.size(), 3);
}

// The Tables tab with a progress panel of its own: the panel's state and a Cancel pressed
// after a given number of steps.
class TableRunsWithPanel : public TableStatusWindows {
protected:
    void SetUp() override {
        TableStatusWindows::SetUp();
        ObjectPageHost host;
        host.connection = &connection;
        host.sortState = &sort;
        host.resources2 = &resources2;
        host.ddl.showProgress = [this](const QString& text, int maximum) {
            panelShown = true;
            panelText = text;
            panelMaximum = maximum;
        };
        host.ddl.stepProgress = [this](int value) { panelValue = value; };
        host.ddl.hideProgress = [this] { panelShown = false; };
        host.ddl.offerCancel = [this] { cancelOffered = true; };
        host.ddl.cancelRequested = [this] { return cancelAfter >= 0 && panelValue >= cancelAfter; };
        page.reset(); // its launchers go before the new page registers its own
        page = std::make_unique<TablesPage>(host, nullptr);
        page->resize(1600, 600);
    }
    bool panelShown = false, cancelOffered = false;
    QString panelText;
    int panelMaximum = -1, panelValue = 0, cancelAfter = -1;
};

TEST_F(TableRunsWithPanel, CancelLeavesTheRowsReadSoFarAndNoPanel) {
    load("SALES.SPREAD");
    for (const char* name : {"SPREAD_EVEN", "SPREAD_MILD", "SPREAD_SEVERE", "SPREAD_THREE"})
        page->grid()->markRow(rowOf("SALES", name), true);
    cancelAfter = 2;
    int reportRows = -1;
    onWindow<TfmDataSkewMultipleTable>([&](TfmDataSkewMultipleTable& w) {
        reportRows = w.GridSkew->lists().displayCount();
        EXPECT_FALSE(panelShown);
    });
    click("btnTableRedistribution");
    pickMarkedRecords();
    EXPECT_EQ(reportRows, 2);
    EXPECT_TRUE(cancelOffered);
    EXPECT_EQ(panelText, "Performing Record Distribution Analysis. Please wait...");
    EXPECT_EQ(panelMaximum, 4);
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Without cancel the bar reaches its end; the size view gets every marked table.
    cancelAfter = -1;
    onWindow<TfmAdminTabInfo>(
        [&](TfmAdminTabInfo& w) { reportRows = w.GridSizes->lists().displayCount(); });
    click("btnTableStatusMain");
    pickMarkedRecords();
    EXPECT_EQ(reportRows, 4);
    EXPECT_EQ(panelValue, panelMaximum);
    EXPECT_FALSE(panelShown);
}

// A failing read in the middle of a run hides the panel and restores the cursor.
TEST_F(TableRunsWithPanel, FailedSizeReadHidesThePanel) {
    load("SALES.SPREAD");
    page->grid()->markRow(rowOf("SALES", "SPREAD_EVEN"), true);
    catalog(R"(ALTER TABLE "SYSPROC.ADMIN_GET_TAB_INFO" RENAME TO "GONE_TAB_INFO")");
    click("btnTableStatusMain");
    pickMarkedRecords();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(panelText.startsWith("Calculating the size of Tables"));
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    catalog(R"(ALTER TABLE "GONE_TAB_INFO" RENAME TO "SYSPROC.ADMIN_GET_TAB_INFO")");
}
