#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The DDL builders and window against the pristine sample instance. DB2LK_GENERATE_DDL
// adds rows under new tokens but changes nothing the texts depend on, so the instance is
// reset once for all cases.
class DdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
    }
    void SetUp() override {
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
        sample::SampleInstance::instance().clearJournal();
        savedPreference = App().preferences.usedb2clpsyntax;
    }
    void TearDown() override {
        connection.close();
        App().preferences.usedb2clpsyntax = savedPreference;
    }

    static QStringList journal() { return sample::SampleInstance::instance().journal(); }

    db::Connection connection;
    bool savedPreference = true;
};

// Lines as one text, each ending with a line break.
inline QString JoinedLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// A golden text kept under tests/ddl/golden. With VQ_WRITE_GOLDEN set to a folder, the
// actual text is written there instead of compared (to review and copy in by hand).
inline void ExpectGolden(const QString& name, const QString& actual) {
    const QString outDir = qEnvironmentVariable("VQ_WRITE_GOLDEN");
    if (!outDir.isEmpty()) {
        QFile out(outDir + QLatin1Char('/') + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
        return;
    }
    QFile file(QStringLiteral(":/golden/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << name.toStdString();
}
