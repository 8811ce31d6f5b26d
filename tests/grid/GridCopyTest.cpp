/*
 * Checks the tab-delimited text the grid copies: a cell holding a tab, a line break or a double
 * quote is quoted with its quotes doubled, the rows follow the shown order, and CopyWriter writes
 * date-times and counts exactly as FormatDateTime and FormatCount show them across a set of
 * locales. ReadBack parses the copy the way a spreadsheet would, so one test can compare what
 * comes back with cellText cell by cell. gridOf builds a fresh four-column grid from seed rows for
 * each case, with the name field as its only sort field.
 */
#include "shell/Formatting.h"
#include "shell/grid/Grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct NoteRow {
    QString NAME;
    QString REMARKS;
    qint64 CARD{};
    QDateTime CREATED;
};

// Reads tab-delimited text back as a spreadsheet does: a cell that opens with a double
// quote runs to the closing quote, two quotes inside it being one.
std::vector<QStringList> ReadBack(const QString& text) {
    // Starts with one empty line so the first cell has somewhere to go.
    std::vector<QStringList> lines(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one, and the second is skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == '\t') {
            lines.back() << cell;
            cell.clear();
        } else if (c == '\n') {
            lines.back() << cell;
            cell.clear();
            lines.emplace_back();
        } else {
            cell += c;
        }
    }
    // Text that ends with a line break leaves an empty last line, which is dropped: "a\tb\n" reads
    // as one line of two cells. Empty text reads as no lines at all.
    if (!cell.isEmpty() || !lines.back().isEmpty())
        lines.back() << cell;
    else
        lines.pop_back();
    return lines;
}

class GridCopyTest : public ::testing::Test {
protected:
    // Count and date formats in the expected texts are US English, so the default locale is fixed
    // for each test and restored afterwards.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The loader captures seeds by value, so the grid keeps its own rows after gridOf returns.
    std::unique_ptr<Grid<NoteRow>> gridOf(std::vector<NoteRow> seeds) {
        GridSetup<NoteRow> setup;
        setup.names = {"GridNotes", {}, {}, "txtNotesCount"};
        setup.columns = {
            TextColumn<NoteRow>("name", "Name", "name", &NoteRow::NAME),
            TextColumn<NoteRow>("remarks", "Remarks", "remarks", &NoteRow::REMARKS),
            CountColumn<NoteRow>("card", "Rows", "card", &NoteRow::CARD),
            DateTimeColumn<NoteRow>("created", "Created", "created", &NoteRow::CREATED),
        };
        setup.sortFields = {SortByText<NoteRow>("name", &NoteRow::NAME)};
        // The grids live inside each test body and are gone before the fixture, and with it sort,
        // is destroyed.
        setup.sortState = &sort;
        auto grid = std::make_unique<Grid<NoteRow>>(std::move(setup));
        grid->setLoader([seeds](const QString&) {
            RowList<NoteRow> rows;
            for (const NoteRow& seed : seeds)
                rows.push_back(std::make_unique<NoteRow>(seed));
            return rows;
        });
        grid->load(QString());
        return grid;
    }

    SortState sort;
};

// A cell holding a tab, a line break or a double quote goes in double quotes with its
// quotes doubled; every other cell is written as it is.
TEST_F(GridCopyTest, CellsWithSeparatorsOrQuotesAreQuoted) {
    struct Case {
        const char* remarks;
        const char* written;
    };
    // Single quotes and empty cells are written as they are; a CR LF pair is quoted because it
    // holds a line break; a cell that is a single quote becomes four quotes: the opening quote,
    // the doubled one, and the closing quote.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a\tb", "\"a\tb\""},
        {"two\nlines", "\"two\nlines\""},
        {"windows\r\nbreak", "\"windows\r\nbreak\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"it's 'quoted'", "it's 'quoted'"},
        {"all\t\"of\"\nthem", "\"all\t\"\"of\"\"\nthem\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remarks);
        // Name, count and date are the same in every case, so only the Remarks cell changes the
        // expected text.
        auto grid = gridOf({{"T1", QString::fromUtf8(c.remarks), 1234567,
                             QDateTime(QDate(2026, 3, 4), QTime(17, 6, 7))}});
        // Every line of the copy, the last one included, ends with a line break.
        const QString expected = QStringLiteral("Name\tRemarks\tRows\tCreated\nT1\t") +
                                 QString::fromUtf8(c.written) +
                                 QStringLiteral("\t1,234,567\t3/4/26 5:06:07 PM\n");
        EXPECT_EQ(grid->copyText(), expected);
    }
}

// What a spreadsheet reads back is every cell as the grid holds it, in the order shown.
TEST_F(GridCopyTest, ASpreadsheetReadsBackTheCellsAsShown) {
    // The seeds cover a line break, a tab, a quoted name, a negative count, a null date-time, an
    // empty cell, non-ASCII text, and a cell made only of separators and quotes.
    std::vector<NoteRow> seeds = {
        {"ORDERS", "line one\nline two", 5, QDateTime(QDate(2025, 12, 31), QTime(0, 0, 1))},
        {"\"QUOTED\"", "tab\there", -42, {}},
        {"SIMPLE", "", 0, QDateTime(QDate(1999, 1, 2), QTime(12, 0, 0))},
        {"ÄÖÜ 表", "\r\n\"\"\t", 1000, QDateTime(QDate(2026, 7, 8), QTime(23, 59, 59))},
    };
    auto grid = gridOf(seeds);
    // Sorting first makes the shown order differ from the seed order, so a copy in load order
    // would fail.
    grid->sortBy("name"); // the copy follows the order shown
    const std::vector<QStringList> lines = ReadBack(grid->copyText());
    // The header plus one line per seed: a line break inside a quoted cell must not split a
    // record.
    ASSERT_EQ(lines.size(), seeds.size() + 1);
    EXPECT_EQ(lines[0], QStringList({"Name", "Remarks", "Rows", "Created"}));
    for (int row = 0; row < grid->lists().displayCount(); ++row) {
        SCOPED_TRACE(row);
        QStringList shown;
        for (int column = 0; column < 4; ++column)
            shown << grid->cellText(row, column);
        EXPECT_EQ(lines[std::size_t(row) + 1], shown);
    }
    // The name that starts with a double quote comes first once the rows are sorted by name.
    EXPECT_EQ(lines[1][0], "\"QUOTED\"") << "sorted by name: the quote sorts first";

    grid->copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), grid->copyText());
}

// The copy's lines are its records: a quoted line break stays inside its record.
TEST_F(GridCopyTest, LinesAreRecordsWithQuotedBreaksInside) {
    auto grid = gridOf({{"A", "one\n\ntwo", 1, {}}, {"B", "x", 2, {}}});
    // copyLines gives one entry per record, without its line break, so the blank line inside
    // "one\n\ntwo" stays in the first record.
    const QStringList lines = grid->copyLines();
    ASSERT_EQ(lines.size(), 3);
    // The null date-time leaves the line ending in an empty cell after its tab.
    EXPECT_EQ(lines[1], "A\t\"one\n\ntwo\"\t1\t");
    EXPECT_EQ(lines[2], "B\tx\t2\t");
}

// Date-times and counts written into the copy read exactly as the cells show them, in
// every locale, also those whose formats or digits take the slow way.
TEST_F(GridCopyTest, DateTimesAndCountsMatchTheCellFormatsInEveryLocale) {
    // Locales with their own digits, month names and date orders, and the C locale.
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Korean, QLocale::SouthKorea),
        QLocale(QLocale::Chinese, QLocale::China),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Hindi, QLocale::India),
        QLocale(QLocale::Persian, QLocale::Iran),
        QLocale(QLocale::Swedish, QLocale::Sweden),
        QLocale::c(),
    };
    // Midnight, noon, a three-digit year and a null date-time are edge cases for the date format.
    const QDateTime times[] = {
        QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0)),
        QDateTime(QDate(2026, 12, 31), QTime(12, 0, 0)),
        QDateTime(QDate(1999, 9, 9), QTime(23, 59, 59)),
        QDateTime(QDate(2000, 10, 10), QTime(11, 5, 3)),
        QDateTime(QDate(205, 3, 4), QTime(13, 1, 2)),
        QDateTime(),
    };
    // The last count is the smallest qint64, whose negation does not fit in a qint64.
    const qint64 counts[] = {
        0, 7, -7, 999, 1000, -1234, 1234567, 987654321012LL, std::numeric_limits<qint64>::min()};
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // Adds one date per month, day month + 9 and hour month: 1 January 2026 at 01:07:08 up to
        // 21 December at 12:07:08, so every month name and both halves of the day appear.
        std::vector<QDateTime> everyMonth(std::begin(times), std::end(times));
        for (int month = 1; month <= 12; ++month)
            everyMonth.push_back(QDateTime(QDate(2026, month, month + 9), QTime(month, 7, 8)));
        for (const QDateTime& time : everyMonth) {
            CopyWriter written(1, 1);
            written.dateTime(time);
            // take returns what was written, which must equal the cell format with no quoting or
            // extra separator.
            EXPECT_EQ(written.take(), FormatDateTime(time))
                << time.toString(Qt::ISODate).toStdString();
        }
        for (qint64 count : counts) {
            CopyWriter written(1, 1);
            written.count(count);
            EXPECT_EQ(written.take(), FormatCount(count)) << count;
        }
    }
}

} // namespace
