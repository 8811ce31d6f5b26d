#include "objects/TfmGenericCommands.h"
#include "tables/TablesPage.h"
#include "tests/support/CellFit.h"
#include "tests/tables/TablesTabFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TablesTabButtons : public TablesTab {
protected:
    bool enabled(const char* button) const { return control<QPushButton>(button)->isEnabled(); }
};

// The buttons that act on the selected table.
constexpr const char* kSelectedTableButtons[] = {"btnTableProperties", "btnColumns",
                                                 "btnTableIndexes",    "btnDependants",
                                                 "btnBaseObjects",     "btnDetachDependents"};

// "Commands" hands over the marked tables the search shows, and is enabled only while the
// grid shows one: a marked table the search hides is not handed over.
TEST_F(TablesTabButtons, CommandsTakesTheMarkedTablesTheGridShows) {
    load("HR.");
    const int employee = rowOf("HR", "EMPLOYEE");
    const int person = rowOf("HR", "PERSON");
    ASSERT_GE(employee, 0);
    ASSERT_GE(person, 0);
    page->grid()->markRow(employee, true);
    page->grid()->markRow(person, true);
    EXPECT_TRUE(enabled("btnTableCustomCommands"));

    auto* search = control<QLineEdit>("SearchTableName");
    search->setText("HR.EMPL"); // hides PERSON
    QStringList handed;
    dialogs.modalScripts.push_back([&](QDialog* w) {
        for (const auto& item : static_cast<TfmGenericCommands*>(w)->List)
            handed << std::get<const TTable*>(item)->TABNAME;
        return 0;
    });
    click("btnTableCustomCommands");
    EXPECT_EQ(handed, QStringList{"EMPLOYEE"});

    search->setText("HR.PERS"); // shows PERSON, marked
    EXPECT_TRUE(enabled("btnTableCustomCommands"));
    page->grid()->markRow(rowOf("HR", "PERSON"), false);
    EXPECT_FALSE(enabled("btnTableCustomCommands")); // EMPLOYEE is marked but hidden
    search->setText("HR.");
    EXPECT_TRUE(enabled("btnTableCustomCommands"));
    // The mark-all box enables it as well as a mark click.
    control<QCheckBox>("hdrCheckSelectAllTables")->click();
    control<QCheckBox>("hdrCheckSelectAllTables")->click();
    EXPECT_FALSE(enabled("btnTableCustomCommands"));
    control<QCheckBox>("hdrCheckSelectAllTables")->click();
    EXPECT_TRUE(enabled("btnTableCustomCommands"));
    EXPECT_EQ(dialogs.modalTitles.size(), 1);
}

// "Distribution" acts on the selected or the marked tables of a partitioned database; on
// one partition it stays disabled whatever is marked. "Status/Size" needs a selected or a
// marked table on any database.
TEST_F(TablesTabButtons, DistributionNeedsMarksOrASelectionAndPartitions) {
    const struct {
        int partitions;
        bool selected;
        bool marked;
        bool distribution;
        bool status;
    } cases[] = {
        {4, true, false, true, true},    {4, false, true, true, true},
        {4, false, false, false, false}, {1, true, false, false, true},
        {1, false, true, false, true},   {1, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.partitions << " partitions, selected " << c.selected
                                        << ", marked " << c.marked);
        App().DbPartitionCount = c.partitions;
        load("HR.");
        const int person = rowOf("HR", "PERSON");
        ASSERT_GT(person, 0);
        if (c.marked)
            page->grid()->markRow(person, true);
        if (c.selected)
            clickRow(person);
        else
            page->grid()->clearSelection();
        EXPECT_EQ(enabled("btnTableRedistribution"), c.distribution);
        EXPECT_EQ(enabled("btnTableStatusMain"), c.status);
    }
}

// With "Data Partitioned Table" chosen while another table was selected, rows are shown and
// none is selected: the buttons of the selected table wait for one, the copy does not.
TEST_F(TablesTabButtons, ButtonsOfTheSelectedTableWaitForASelection) {
    load("SALES.");
    clickRow(rowOf("SALES", "SALES_HISTORY"));
    for (const char* button : kSelectedTableButtons)
        EXPECT_TRUE(enabled(button)) << button;
    auto* types = control<QComboBox>("ppTableType");
    types->setCurrentIndex(types->findText("Data Partitioned Table"));
    ASSERT_EQ(page->grid()->lists().displayCount(), 2);
    ASSERT_EQ(page->grid()->selectedDisplayRow(), nullptr);
    for (const char* button : kSelectedTableButtons)
        EXPECT_FALSE(enabled(button)) << button;
    for (const char* button : {"btnMultipleDDL", "btnUserAccess", "btnTableStatusMain",
                               "btnTableRedistribution", "btnDatapartitions"})
        EXPECT_FALSE(enabled(button)) << button;
    EXPECT_TRUE(enabled("btnCopyTableResult"));
    clickRow(1);
    for (const char* button : kSelectedTableButtons)
        EXPECT_TRUE(enabled(button)) << button;
    EXPECT_TRUE(enabled("btnDatapartitions"));
}

// A reconnect frees the lists: the grid, the copy note and every button of a table or of
// the marks go with them.
TEST_F(TablesTabButtons, ReconnectClearsTheTab) {
    load("HR.");
    page->grid()->markRow(1, true);
    click("btnCopyTableResult");
    ASSERT_FALSE(control<QLabel>("txtInfoCopied")->text().isEmpty());
    ASSERT_TRUE(enabled("btnTableCustomCommands"));
    page->releaseLists();
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(countText(), "No Record Found");
    EXPECT_TRUE(control<QLabel>("txtInfoCopied")->text().isEmpty());
    for (const char* button : {"btnTableCustomCommands", "btnCopyTableResult", "btnTableStatusMain",
                               "btnTableRedistribution", "btnMultipleDDL", "btnUserAccess",
                               "btnTableProperties", "btnColumns", "btnTableIndexes",
                               "btnDependants", "btnBaseObjects", "btnDetachDependents"})
        EXPECT_FALSE(enabled(button)) << button;
    // A new load clears an earlier copy note too.
    load("HR.");
    click("btnCopyTableResult");
    load("HR.");
    EXPECT_TRUE(control<QLabel>("txtInfoCopied")->text().isEmpty());
}

// The longest texts the reader decodes (type, property, compression) show whole at the tab's
// opening widths.
TEST_F(TablesTabButtons, DecodedTextsShowWhole) {
    load();
    page->show();
    const QStringList elided = ElidedCells(table(), {"Type", "Property", "Compress"});
    EXPECT_TRUE(elided.isEmpty()) << elided.join(" | ").toStdString();
    QStringList shown;
    for (int row = 0; row < page->grid()->lists().displayCount(); ++row)
        shown << page->grid()->cellText(row, 8) << page->grid()->cellText(row, 13);
    for (const char* text : {"NICK NAME NO CACHED", "CREATE GLOBAL", "VALUE & ROW STATIC"})
        EXPECT_TRUE(shown.contains(text)) << text;
}

} // namespace
