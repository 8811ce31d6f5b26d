/*
 * Checks how each column kind formats its cells through the grid's model under a fixed US English
 * locale: counts with group separators, sizes divided by a shared unit, numbers at a set number of
 * decimals, short date-times, and images given only as a name under Qt::UserRole. It also checks
 * that copyText writes the shown texts and leaves the image column out. The locale is set before
 * the grid is built and reset in TearDown, so other tests keep the system locale.
 */
#include "shell/grid/Grid.h"

#include <gtest/gtest.h>

namespace {
// A size view row: no mark column.
struct SpaceRow {
    QString NAME;
    qint64 PAGES{};
    double USED_BYTES{};
    double RATIO{};
    QDateTime SEEN;
    QString STATE;
};

class GridCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        GridSetup<SpaceRow> setup;
        // Without a mark column the grid has no mark-all box, which EachKindShowsItsWay checks.
        setup.names = {"GridSpaces", {}, {}, "txtSpacesCount"};
        setup.columns = {
            TextColumn<SpaceRow>("name", "Name", "name", &SpaceRow::NAME),
            CountColumn<SpaceRow>("pages", "Pages", "pages", &SpaceRow::PAGES),
            SizeColumn<SpaceRow>("used", "Used", "used", &SpaceRow::USED_BYTES, 1),
            NumberColumn<SpaceRow>(
                "ratio", "Ratio", "", CellKind::Number, [](const SpaceRow& r) { return r.RATIO; },
                60, 2),
            DateTimeColumn<SpaceRow>("seen", "Seen", "", &SpaceRow::SEEN),
            ImageColumn<SpaceRow>("state", "State", "",
                                  [](const SpaceRow& r) {
                                      // Only state "N" gets an image name; every other state gets
                                      // an empty string.
                                      return r.STATE == "N" ? QString("ImageNormal") : QString();
                                  }),
        };
        grid = std::make_unique<Grid<SpaceRow>>(std::move(setup));
        // The grid keeps the pointer and reads the unit again at each cell, so unit is declared
        // before grid and outlives it.
        grid->setSizeUnit(&unit);
        grid->setLoader([](const QString&) {
            RowList<SpaceRow> rows;
            // 5.5 × 1048576 bytes divided by the MB unit gives the 5.5 the tests expect.
            rows.push_back(std::make_unique<SpaceRow>(
                SpaceRow{"USERSPACE1", 1234567, 5.5 * 1048576, 0.125,
                         QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), "N"}));
            // An all-zero row with a null date-time covers the empty cases in the display and in
            // the copy.
            rows.push_back(std::make_unique<SpaceRow>(SpaceRow{"TEMP", 0, 0, 0, {}, "X"}));
            return rows;
        });
        grid->load(QString());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    // The role defaults to the display text; other roles read alignment, check state or the image
    // name.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) {
        return grid->model()->index(row, column).data(role);
    }

    data_Unit unit{" MB", 1048576};
    std::unique_ptr<Grid<SpaceRow>> grid;
};

TEST_F(GridCellsTest, EachKindShowsItsWay) {
    EXPECT_EQ(cell(0, 0).toString(), "USERSPACE1");
    EXPECT_EQ(cell(0, 1).toString(), "1,234,567");
    EXPECT_EQ(cell(0, 2).toString(), "5.5");
    EXPECT_EQ(cell(0, 3).toString(), "0.13");
    EXPECT_EQ(cell(0, 4).toString(), "3/4/26 5:06:07 AM");
    EXPECT_EQ(cell(1, 4).toString(), "") << "a NULL date-time shows nothing";
    EXPECT_EQ(cell(0, 5).toString(), "") << "image cells carry no text";
    EXPECT_EQ(cell(0, 5, Qt::UserRole).toString(), "ImageNormal");
    // Count cells are right-aligned and vertically centred.
    EXPECT_EQ(cell(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(cell(0, 0, Qt::CheckStateRole).isValid()) << "no mark column, no marks";
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Used");
    EXPECT_EQ(grid->markAllBox(), nullptr);
}

TEST_F(GridCellsTest, SizesFollowTheWindowsUnit) {
    unit = {" KB", 1024};
    // 5.5 × 1048576 / 1024 = 5632 KB, shown with a group separator and one decimal.
    EXPECT_EQ(cell(0, 2).toString(), "5,632.0");
    unit = {" GB", 1073741824};
    // 5.5 MB is about 0.0054 GB, which rounds to "0.0" at one decimal.
    EXPECT_EQ(cell(0, 2).toString(), "0.0");
}

TEST_F(GridCellsTest, DefaultCopyUsesTheShownTexts) {
    // SkipEmptyParts drops the empty piece after the final line break, leaving the header and two
    // rows.
    const QStringList lines = grid->copyText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The header has no "State": image columns carry no text, so copy leaves them out.
    EXPECT_EQ(lines[0], "Name\tPages\tUsed\tRatio\tSeen");
    EXPECT_EQ(lines[1], "USERSPACE1\t1,234,567\t5.5\t0.13\t3/4/26 5:06:07 AM");
    // Zeros keep each column's decimals, and the null date-time leaves an empty last cell after
    // the tab.
    EXPECT_EQ(lines[2], "TEMP\t0\t0.0\t0.00\t");
}

} // namespace
