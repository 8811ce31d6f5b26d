#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"

#include <QString>
#include <gtest/gtest.h>

// The workload readers against the pristine sample instance; they only read, so the
// instance is reset once for all of them.
class WlmReaderTest : public ::testing::Test {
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
    }
    void TearDown() override { connection.close(); }

    QString lastStatement() const { return sample::SampleInstance::instance().journal().last(); }

    db::Connection connection;
};
