#include "platform/cmdwindow/CommandWindow.h"
#include "platform/sample/SampleInstance.h"

#include <gtest/gtest.h>

// The directory listing reads like the CLP's, and the alias filter keeps what the import reads.
TEST(CommandWindow, ListsTheSampleAliasesLikeTheClp) {
    const QString listing = cmdwindow::ListDatabaseDirectory();
    EXPECT_TRUE(listing.contains(QStringLiteral(" System Database Directory\n")));
    EXPECT_TRUE(listing.contains(QStringLiteral(" Number of entries in the directory = 1\n")));
    EXPECT_TRUE(listing.contains(QStringLiteral("Database 1 entry:\n")));
    EXPECT_TRUE(
        listing.contains(QStringLiteral(" Database alias                       = VQSAMPLE\n")));
    EXPECT_TRUE(listing.contains(QStringLiteral(" Comment                              =\n")));

    const QString aliasLines = cmdwindow::FilterLines(listing, QStringLiteral("alias"));
    EXPECT_EQ(aliasLines, QStringLiteral(" Database alias                       = VQSAMPLE\n"));
    // What the import then does with a line: drop the label and "=", trim.
    QString alias = aliasLines;
    alias.remove(QStringLiteral("Database alias"))
        .remove(QLatin1Char('='))
        .remove(QLatin1Char('\n'));
    EXPECT_EQ(alias.trimmed(), sample::SampleInstance::instance().aliases().first());
}
