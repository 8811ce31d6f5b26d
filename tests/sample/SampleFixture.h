#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sample/SampleInstance.h"

#include <gtest/gtest.h>

// Every test starts from the pristine sample database and the default scenario.
class SampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    }

    void connect(const QString& user, const QString& password) {
        connection.close();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(user);
        connection.setPassword(password);
    }

    struct Result {
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
    };

    Result query(const QString& sql) {
        Result r;
        db::Dataset ds = connection.openQuery(sql);
        r.columns = ds.columnNames();
        while (!ds.eof()) {
            std::vector<QVariant> row;
            for (const QString& c : r.columns)
                row.push_back(ds.value(c));
            r.rows.push_back(row);
            ds.next();
        }
        return r;
    }

    // The error text a statement fails with; empty when it runs.
    QString failure(const QString& sql) {
        try {
            query(sql);
        } catch (const db::DbError& e) {
            return e.message();
        }
        return {};
    }

    // The error text a changing statement fails with; empty when it runs.
    QString rejection(const QString& statement) {
        try {
            connection.executeDirect(statement);
        } catch (const db::DbError& e) {
            return e.message();
        }
        return {};
    }

    sample::SampleInstance& instance() { return sample::SampleInstance::instance(); }

    db::Connection connection;
};
