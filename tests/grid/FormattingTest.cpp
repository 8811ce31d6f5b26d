#include "shell/Formatting.h"
#include "shell/grid/ListRoutines.h"
#include "tests/support/VisualOrder.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class EnglishLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct SizeCase {
    const char* unit;
    int decimals;
    double value;
    const char* shown;
};

using FormatSizeTest = EnglishLocale;

TEST_F(FormatSizeTest, StepsOf1024PerUnit) {
    const double k = 1024;
    const SizeCase cases[] = {
        {"bytes", 0, 0, "0 bytes"},
        {"bytes", 0, 1023, "1,023 bytes"},
        {"bytes", 0, 1024, "1 KB"},
        {"bytes", 0, 1048575, "1,024 KB"}, // rounded, still below 2^20
        {"bytes", 0, 1048576, "1 MB"},
        {"bytes", 1, 1536, "1.5 KB"},
        {"bytes", 2, k * k * k * 3, "3.00 GB"},
        {"bytes", 0, k * k * k * k * 5, "5 TB"},
        {"bytes", 0, k * k * k * k * k * 2, "2,048 TB"}, // no step beyond TB
        {"bytes", 0, -5000, "-5,000 bytes"},             // negatives take the first step
        {"kb", 0, 1023, "1,023 KB"},
        {"kb", 0, 1024, "1 MB"},
        {"kb", 1, 1048576, "1,024.0 MB"}, // 1 GB in KB still shows in MB
        // The steps after KB come one power of 1024 late, the divisors do not.
        {"kb", 0, k * k * k - 1, "1,048,576 MB"},
        {"kb", 0, k * k * k, "1,024 GB"},
        {"kb", 0, k * k * k * k, "1,024 TB"},
        {"kb", 0, k * k * k * k * k - 1, "1,048,576 TB"},
        {"kb", 0, k * k * k * k * k, ""}, // 2^50 KB and more: nothing
        {"kb", 0, -1, "-1 KB"},
        {"KB", 0, 10, ""}, // unit texts compare exactly
        {"Bytes", 0, 10, ""},
        {"", 0, 10, ""},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(FormatSize(c.unit, c.decimals, c.value), QString::fromUtf8(c.shown))
            << c.unit << " " << c.value;
}

using RecordCountTest = EnglishLocale;

TEST_F(RecordCountTest, TextsByCount) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "No Record Found"},
        {1, "1 Record Found"},
        {2, "2 Records Found"},
        {999, "999 Records Found"},
        {1000, "1,000 Records Found"},
        {1234, "1,234 Records Found"},
        {1000000, "1,000,000 Records Found"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(RecordCountText(count), QString::fromLatin1(text));
}

TEST_F(RecordCountTest, FollowsTheLocaleSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(RecordCountText(1234), "1.234 Records Found");
    EXPECT_EQ(FormatSize("bytes", 1, 1536), "1,5 KB");
}

// Every locale writes its numbers and date-times with the digits 0 to 9 and its own
// separators and signs: one kind of digit in every grid and label, as in the statements.
TEST_F(RecordCountTest, DigitsAreZeroToNineInEveryLocale) {
    struct Case {
        QLocale locale;
        const char* count;   // FormatCount(1234567)
        const char* number;  // FormatNumber(1234.5, 1)
        const char* records; // RecordCountText(1234)
    };
    const Case cases[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt), "1\u066C234\u066C567", "1\u066C234\u066B5",
         "1\u066C234 Records Found"},
        {QLocale(QLocale::Persian, QLocale::Iran), "1\u066C234\u066C567", "1\u066C234\u066B5",
         "1\u066C234 Records Found"},
        {QLocale(QLocale::Bengali, QLocale::Bangladesh), "12,34,567", "1,234.5",
         "1,234 Records Found"},
        {QLocale(QLocale::German, QLocale::Germany), "1.234.567", "1.234,5", "1.234 Records Found"},
    };
    const QDateTime moment(QDate(2026, 12, 1), QTime(14, 5, 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        EXPECT_EQ(FormatCount(qint64(1234567)), QString::fromUtf8(c.count));
        EXPECT_EQ(FormatCount(1234567.0), QString::fromUtf8(c.count));
        EXPECT_EQ(FormatNumber(1234.5, 1), QString::fromUtf8(c.number));
        EXPECT_EQ(RecordCountText(1234), QString::fromUtf8(c.records));
        // The locale's own sign stays; only its digits change.
        EXPECT_EQ(FormatCount(qint64(-7)), AsciiDigits(c.locale.toString(-7)));
        const QString texts[] = {FormatGeneral(0.25),      FormatShortest(1e9),
                                 FormatScientific(3e7, 2), FormatSize("bytes", 1, 1536),
                                 FormatDateTime(moment),   FormatDate(moment.date())};
        for (const QString& text : texts) {
            EXPECT_FALSE(text.isEmpty());
            for (const QChar ch : text)
                EXPECT_FALSE(ch.unicode() >= 0x80 && ch.isDigit()) << text.toStdString();
        }
        EXPECT_TRUE(FormatDateTime(moment).contains(QStringLiteral("2026")) ||
                    FormatDateTime(moment).contains(QStringLiteral("26")));
    }
    // A digit outside the basic plane (Chakma) is one character after the change.
    EXPECT_EQ(AsciiDigits(QString::fromUcs4(U"x\U00011137y")), QStringLiteral("x1y"));
}

using NumberFormatTest = EnglishLocale;

TEST_F(NumberFormatTest, GeneralFormHasNoExponentForOrdinarySizes) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1000000000, "1000000000"},
        {123456789012.0, "123456789012"},
        {0.5, "0.5"},
        {-42, "-42"},
        {1.25, "1.25"},
        {1e15, "1E+15"}, // from 16 digits on the exponent is shorter
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatGeneral(value), QString::fromLatin1(text)) << value;
}

TEST_F(NumberFormatTest, CountsAndUnits) {
    EXPECT_EQ(FormatCount(qint64(1234567)), "1,234,567");
    EXPECT_EQ(FormatCount(1234.6), "1,235");
    EXPECT_EQ(FormatInUnit(3 * 1048576.0, data_Unit{" MB", 1048576}, 1), "3.0");
    EXPECT_EQ(FormatInUnit(1536, data_Unit{" KB", 1024}, 0), "2");
}

TEST_F(NumberFormatTest, DateTimeIsShortDateAndLongTimeWithoutZone) {
    const QDateTime at(QDate(2026, 12, 5), QTime(14, 3, 9));
    const QString text = FormatDateTime(at);
    EXPECT_EQ(text, "12/5/26 2:03:09 PM") << text.toStdString();
    EXPECT_FALSE(text.contains("UTC"));
    EXPECT_EQ(FormatDateTime(QDateTime()), QString());
}

// Every locale Qt has: the time-zone field goes with whatever framed it, so no empty
// bracket, doubled blank or stray separator is left at either end.
TEST(DateTimeFormatTest, NoLocaleKeepsTheFrameOfTheRemovedZone) {
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QRegularExpression emptyBrackets(
        QStringLiteral("[(\\[\uFF08\u3010]\\s*[)\\]\uFF09\u3011]"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression loose(QStringLiteral("^[\\s,;\\-]|[\\s,;\\-]$|\\s\\s"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        // Within the isolate a right-to-left date-time may stand in.
        QString text = FormatDateTime(at);
        for (const char16_t isolate : {u'\u2066', u'\u2067', u'\u2069'})
            text.remove(QChar(isolate));
        SCOPED_TRACE((locale.name() + QLatin1Char(' ') + text).toStdString());
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(emptyBrackets));
        EXPECT_FALSE(text.contains(loose));
        EXPECT_FALSE(text.contains(QLatin1String("UTC")) || text.contains(QLatin1String("GMT")));
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(FormatDateTime(at),
              QLocale().toString(at.date(), QLocale::ShortFormat) + QStringLiteral(" 14:07:09"));
    QLocale::setDefault(QLocale::c());
}

// A date-time or date whose locale writes right-to-left marks or words around plain digits
// reads in one direction in a left-to-right and in a right-to-left widget alike: the date
// whole, then the time, then the morning or evening word; other locales' texts are left as
// they are.
TEST(DateTimeFormatTest, ReadsInOneDirectionWhateverTheWidgetsDirection) {
    struct Case {
        QLocale locale;
        const char* dateTime; // as laid out from left to right, marks left out
        const char* date;
    };
    const Case cases[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt), "\u0635 10:05:00 2026/3/21", "2026/3/21"},
        {QLocale(QLocale::Arabic, QLocale::Morocco), "10:05:00 2026/3/21", "2026/3/21"},
        {QLocale(QLocale::CentralKurdish, QLocale::Iraq), nullptr, nullptr},
        {QLocale(QLocale::Pashto, QLocale::Pakistan), nullptr, nullptr},
    };
    const QDateTime at(QDate(2026, 3, 21), QTime(10, 5, 0));
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        SCOPED_TRACE((c.locale.name() + QLatin1Char(' ') + FormatDateTime(at)).toStdString());
        EXPECT_TRUE(HoldsRightToLeft(FormatDateTime(at)));
        for (const QString& text : {FormatDateTime(at), FormatDate(at.date())})
            EXPECT_EQ(VisualOrder(text, Qt::LeftToRight), VisualOrder(text, Qt::RightToLeft));
        if (c.dateTime) {
            EXPECT_EQ(VisualOrder(FormatDateTime(at), Qt::LeftToRight),
                      QString::fromUtf8(c.dateTime));
        }
        if (c.date) {
            EXPECT_EQ(VisualOrder(FormatDate(at.date()), Qt::LeftToRight),
                      QString::fromUtf8(c.date));
        }
    }
    for (const QLocale& plain : {QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Persian, QLocale::Iran)}) {
        QLocale::setDefault(plain);
        EXPECT_EQ(FormatDateTime(at), AsciiDigits(plain.toString(at, DateTimeFormatFor(plain))))
            << plain.name().toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

struct SplitCase {
    const char* typed;
    const char* schema;
    const char* name;
};

TEST(SplitQualifiedNameTest, SchemaAndName) {
    const SplitCase cases[] = {
        {"\"SYSCAT\".\"TABLES\"", "SYSCAT", "TABLES"},
        {"sys.tab", "sys", "tab"}, // case left as typed
        {".T", "", "T"},
        {"A.B.C", "A", "B.C"}, // later full stops stay in the name
        {"  TABLES \t", "", "TABLES"},
        {"\"My Table\"", "", "My Table"},
        {" SYS . TAB ", "SYS", "TAB"},
        {"SYS.", "SYS", ""},
        {"", "", ""},
        {"\x01TAB\x02", "", "TAB"}, // control characters go with the blanks
    };
    for (const SplitCase& c : cases) {
        QString schema, name;
        SplitQualifiedName(QString::fromLatin1(c.typed), schema, name);
        EXPECT_EQ(schema, QString::fromLatin1(c.schema)) << c.typed;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.typed;
    }
}

// DB2's rule for typed names: a part between double quotes is a whole name as written,
// any other part text to search for, quotes and all.
TEST(SplitTypedNameTest, DelimitedPartsKeepWhatTheyName) {
    struct Case {
        const char* typed;
        const char* schema;
        bool schemaDelimited;
        const char* name;
        bool nameDelimited;
    };
    const Case cases[] = {
        {R"(SALES."o'reilly ""stock""")", "SALES", false, R"(o'reilly "stock")", true},
        {R"( "SYSCAT" . "TABLES" )", "SYSCAT", true, "TABLES", true},
        {R"("my.schema"."a.b")", "my.schema", true, "a.b", true}, // full stops in names
        {R"(o'reilly "stock")", "", false, R"(o'reilly "stock")", false},
        {R"("o'reilly ""st)", "", false, R"(o'reilly "st)", false}, // not closed yet
        {R"("ab"cd)", "", false, R"("ab"cd)", false},
        {R"("")", "", false, "", true},
        {"sys.tab", "sys", false, "tab", false},
        {"A.B.C", "A", false, "B.C", false},
        {"", "", false, "", false},
    };
    for (const Case& c : cases) {
        const TypedQualifiedName typed = SplitTypedName(QString::fromUtf8(c.typed));
        EXPECT_EQ(typed.schema.text.toStdString(), c.schema) << c.typed;
        EXPECT_EQ(typed.schema.delimited, c.schemaDelimited) << c.typed;
        EXPECT_EQ(typed.name.text.toStdString(), c.name) << c.typed;
        EXPECT_EQ(typed.name.delimited, c.nameDelimited) << c.typed;
    }
}

} // namespace
