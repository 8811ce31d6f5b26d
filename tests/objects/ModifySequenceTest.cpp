#include "objects/SchemaObjectReaders.h"
#include "objects/TfmModifySequence.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/StatementRoad.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sequence modification window on the sample instance: each statement as the journal
// received it, its effect on the next read of the sequence, and what the window shows.
class ModifySequence : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    void TearDown() override {
        window.reset();
        connection.close();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    // The sequence as the catalog holds it now.
    TSequence read(const QString& schema, const QString& name) {
        const RowList<TSequence> rows = GetSequenceList(connection, schema, name, true);
        EXPECT_EQ(rows.size(), 1u) << schema.toStdString() << "." << name.toStdString();
        return rows.empty() ? TSequence{} : *rows.front();
    }
    TfmModifySequence& open(const TSequence& row) {
        shown = row;
        window = std::make_unique<TfmModifySequence>(connection);
        window->MyTableData = &shown;
        window->InitializeData();
        sample::SampleInstance::instance().clearJournal();
        return *window;
    }
    TfmModifySequence& open(const QString& schema, const QString& name) {
        return open(read(schema, name));
    }
    void run(const QString& statement) {
        QString result;
        ExecuteCommand(connection, statement, result);
        ASSERT_EQ(result, statement);
    }
    static QStringList alters() {
        QStringList found;
        for (const QString& s : sample::SampleInstance::instance().journal())
            if (s.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
                found << s;
        return found;
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    db::Connection connection;
    ScriptedDialogs dialogs;
    TSequence shown;
    std::unique_ptr<TfmModifySequence> window;
};

struct AlterCase {
    const char* schema;
    const char* name;
    const char* before; // a statement run first; empty for none
    std::function<void(TfmModifySequence&)> act;
    const char* statement;
    std::function<QString(const TSequence&)> field;
    const char* expected;
};

TEST_F(ModifySequence, EachFormSendsItsTextAndChangesTheNextRead) {
    auto typeAndClick = [this](QLineEdit* TfmModifySequence::*edit,
                               QPushButton* TfmModifySequence::*button, const char* text) {
        return [this, edit, button, text](TfmModifySequence& w) {
            type(w.*edit, QString::fromLatin1(text));
            (w.*button)->click();
        };
    };
    auto tickAndClick = [](QCheckBox* TfmModifySequence::*box,
                           QPushButton* TfmModifySequence::*button) {
        return [box, button](TfmModifySequence& w) {
            (w.*box)->setChecked(true);
            (w.*button)->click();
        };
    };
    auto toggle = [](QCheckBox* TfmModifySequence::*box) {
        return [box](TfmModifySequence& w) {
            QTest::mouseClick(w.*box, Qt::LeftButton, {}, QPoint(5, (w.*box)->height() / 2));
        };
    };
    const auto next = [](const TSequence& q) { return q.NEXTCACHEFIRSTVALUE; };
    const auto increment = [](const TSequence& q) { return QString::number(q.INCREMENT); };
    const auto cache = [](const TSequence& q) { return QString::number(q.CACHE); };
    const auto max = [](const TSequence& q) { return q.MAXVALUE; };
    const auto min = [](const TSequence& q) { return q.MINVALUE; };
    const auto cycle = [](const TSequence& q) { return q.CYCLE; };
    const auto order = [](const TSequence& q) { return q.ORDER; };
    using W = TfmModifySequence;
    const AlterCase cases[] = {
        {"APP", "ORDER_SEQ", "",
         typeAndClick(&W::edtRestartSeqWith, &W::btnRestertSequence, "5000"),
         "alter sequence APP.ORDER_SEQ restart with 5000", next, "5000"},
        {"HR", "EMP_SEQ", "", typeAndClick(&W::edtIncrementBy, &W::btnIncrementBy, " +25 "),
         "alter sequence HR.EMP_SEQ INCREMENT BY 25", increment, "25"},
        {"APP", "ORDER_SEQ", "", typeAndClick(&W::edtNewCacheValue, &W::btnApplyCache, "50"),
         "alter sequence APP.ORDER_SEQ CACHE 50", cache, "50"},
        {"APP", "ORDER_SEQ", "", tickAndClick(&W::chkNoCache, &W::btnApplyCache),
         "alter sequence APP.ORDER_SEQ NO cache", cache, "0"},
        {"HR", "EMP_SEQ", "", typeAndClick(&W::edtNewMaxValue, &W::btnApplyMaxValue, "99999"),
         "alter sequence HR.EMP_SEQ MAXVALUE 99999", max, "99999"},
        {"HR", "EMP_SEQ", "alter sequence HR.EMP_SEQ MAXVALUE 5000",
         tickAndClick(&W::chkNoMAXValue, &W::btnApplyMaxValue),
         "alter sequence HR.EMP_SEQ NO MAXVALUE", max, "2147483647"},
        {"APP", "LINE_SEQ", "", typeAndClick(&W::edtNewMinValue, &W::btnApplyMinValue, "-100"),
         "alter sequence APP.LINE_SEQ MINVALUE -100", min, "-100"},
        {"HR", "EMP_SEQ", "alter sequence HR.EMP_SEQ MINVALUE 5",
         tickAndClick(&W::chkNoMinValue, &W::btnApplyMinValue),
         "alter sequence HR.EMP_SEQ NO MINVALUE", min, "100"},
        {"APP", "ORDER_SEQ", "", toggle(&W::chkCycle), "alter sequence APP.ORDER_SEQ cycle ", cycle,
         "Y"},
        {"APP", "LINE_SEQ", "", toggle(&W::chkCycle), "alter sequence APP.LINE_SEQ no cycle ",
         cycle, "N"},
        {"APP", "ORDER_SEQ", "", toggle(&W::chkOrder), "alter sequence APP.ORDER_SEQ order ", order,
         "Y"},
        {"HR", "EMP_SEQ", "alter sequence HR.EMP_SEQ ORDER", toggle(&W::chkOrder),
         "alter sequence HR.EMP_SEQ no order ", order, "N"},
    };
    const QDateTime created = read(QStringLiteral("APP"), QStringLiteral("ORDER_SEQ")).CREATE_TIME;
    for (const AlterCase& c : cases) {
        SCOPED_TRACE(c.statement);
        if (*c.before)
            run(QString::fromLatin1(c.before));
        dialogs.messages.clear();
        c.act(open(QString::fromLatin1(c.schema), QString::fromLatin1(c.name)));
        EXPECT_EQ(alters(), QStringList{QString::fromLatin1(c.statement)});
        EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(c.statement) +
                                                QStringLiteral("\nSuccessfully executed.")});
        const TSequence after = read(QString::fromLatin1(c.schema), QString::fromLatin1(c.name));
        EXPECT_EQ(c.field(after), QString::fromLatin1(c.expected));
        EXPECT_GT(after.ALTER_TIME, created) << "the alter time moves on";
    }
}

TEST_F(ModifySequence, RefusesValuesThatAreNotNumbersOfTheSequencesType) {
    struct Refused {
        const char* name;
        QLineEdit* TfmModifySequence::*edit;
        QPushButton* TfmModifySequence::*button;
        const char* text;
    };
    using W = TfmModifySequence;
    const Refused cases[] = {
        {"LINE_SEQ", &W::edtRestartSeqWith, &W::btnRestertSequence, "12a"},
        {"LINE_SEQ", &W::edtIncrementBy, &W::btnIncrementBy, "1.5"},
        {"LINE_SEQ", &W::edtNewMaxValue, &W::btnApplyMaxValue, "40000"}, // above SMALLINT
        {"LINE_SEQ", &W::edtNewMinValue, &W::btnApplyMinValue, ""},
        {"ORDER_SEQ", &W::edtNewMaxValue, &W::btnApplyMaxValue, "9223372036854775808"},
        {"ORDER_SEQ", &W::edtNewCacheValue, &W::btnApplyCache, "1"},
        {"ORDER_SEQ", &W::edtRestartSeqWith, &W::btnRestertSequence, "1; drop table x"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        TfmModifySequence& w = open(QStringLiteral("APP"), QString::fromLatin1(c.name));
        dialogs.messages.clear();
        type(w.*c.edit, QString::fromLatin1(c.text));
        (w.*c.button)->click();
        EXPECT_TRUE(alters().isEmpty());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("is not one")))
            << dialogs.messages.front().toStdString();
    }
}

// Each type's own maximum is accepted and sent, and a DECIMAL value keeps its minus sign.
TEST_F(ModifySequence, AcceptsTheTypesMaximumAndKeepsADecimalsSign) {
    using W = TfmModifySequence;
    struct Accepted {
        const char* schema;
        const char* name;
        QLineEdit* W::*edit;
        QPushButton* W::*button;
        const char* text;
        const char* statement;
        QString TSequence::*field;
    };
    const Accepted cases[] = {
        {"APP", "LINE_SEQ", &W::edtNewMaxValue, &W::btnApplyMaxValue, "32767",
         "alter sequence APP.LINE_SEQ MAXVALUE 32767", &TSequence::MAXVALUE},
        {"HR", "EMP_SEQ", &W::edtNewMaxValue, &W::btnApplyMaxValue, "2147483647",
         "alter sequence HR.EMP_SEQ MAXVALUE 2147483647", &TSequence::MAXVALUE},
        {"APP", "ORDER_SEQ", &W::edtNewMaxValue, &W::btnApplyMaxValue, "9223372036854775807",
         "alter sequence APP.ORDER_SEQ MAXVALUE 9223372036854775807", &TSequence::MAXVALUE},
        {"SALES", "INVOICE_SEQ", &W::edtNewMinValue, &W::btnApplyMinValue, "-250",
         "alter sequence SALES.INVOICE_SEQ MINVALUE -250", &TSequence::MINVALUE},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.statement);
        TfmModifySequence& w = open(QString::fromLatin1(c.schema), QString::fromLatin1(c.name));
        dialogs.messages.clear();
        type(w.*c.edit, QString::fromLatin1(c.text));
        (w.*c.button)->click();
        EXPECT_EQ(alters(), QStringList{QString::fromLatin1(c.statement)});
        EXPECT_EQ(read(QString::fromLatin1(c.schema), QString::fromLatin1(c.name)).*c.field,
                  QString::fromLatin1(c.text));
    }
}

TEST_F(ModifySequence, CycleBoxKeepsASuccessAndTurnsBackAfterAFailure) {
    TfmModifySequence& w = open(QStringLiteral("APP"), QStringLiteral("ORDER_SEQ"));
    EXPECT_FALSE(w.chkCycle->isChecked());
    w.chkCycle->click();
    EXPECT_TRUE(w.chkCycle->isChecked()) << "a successful cycle keeps the box ticked";
    // The opposite statement can now be sent from the same window.
    w.chkCycle->click();
    EXPECT_FALSE(w.chkCycle->isChecked());
    EXPECT_EQ(alters(), (QStringList{QStringLiteral("alter sequence APP.ORDER_SEQ cycle "),
                                     QStringLiteral("alter sequence APP.ORDER_SEQ no cycle ")}));
    EXPECT_EQ(read(QStringLiteral("APP"), QStringLiteral("ORDER_SEQ")).CYCLE, QStringLiteral("N"));

    // An identity column's sequence cannot be altered: the box turns back, once.
    TfmModifySequence& identity = open(QStringLiteral("APP"), QStringLiteral("SQL261201090000000"));
    dialogs.messages.clear();
    identity.chkOrder->click();
    EXPECT_FALSE(identity.chkOrder->isChecked());
    EXPECT_EQ(alters().size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString report = dialogs.messages.front();
    EXPECT_TRUE(report.startsWith(
        QStringLiteral("Command:\nalter sequence APP.SQL261201090000000 order \nerros out:\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("SQL20142N"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("SQLSTATE=428FB"))) << report.toStdString();
}

TEST_F(ModifySequence, DatabaseRefusesValuesOutsideTheTypeAndMinimumAboveMaximum) {
    // The window lets a DECIMAL value of up to 31 digits pass; the sequence's precision is
    // the database's to judge.
    TfmModifySequence& w = open(QStringLiteral("SALES"), QStringLiteral("INVOICE_SEQ"));
    type(w.edtNewMaxValue, QStringLiteral("9999999999999999"));
    w.btnApplyMaxValue->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("SQL0846N")));
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("Reason code = \"2\"")));
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("SQLSTATE=42815")));

    dialogs.messages.clear();
    run(QStringLiteral("alter sequence HR.EMP_SEQ MAXVALUE 5000"));
    TfmModifySequence& emp = open(QStringLiteral("HR"), QStringLiteral("EMP_SEQ"));
    type(emp.edtNewMinValue, QStringLiteral("5001"));
    emp.btnApplyMinValue->click(); // above the maximum the sequence has
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("Reason code = \"3\"")))
        << dialogs.messages.front().toStdString();
    const TSequence after = read(QStringLiteral("HR"), QStringLiteral("EMP_SEQ"));
    EXPECT_EQ(after.MINVALUE, QStringLiteral("100"));
    EXPECT_EQ(after.MAXVALUE, QStringLiteral("5000"));
}

TEST_F(ModifySequence, NamesAreKeptAndDelimitedWhereDb2NeedsIt) {
    TSequence row = read(QStringLiteral("APP"), QStringLiteral("ORDER_SEQ"));
    row.SEQSCHEMA = QStringLiteral(" APP");
    row.SEQNAME = QStringLiteral("order \"seq\" ");
    TfmModifySequence& w = open(row);
    w.chkCycle->click();
    EXPECT_EQ(alters(),
              QStringList{QStringLiteral("alter sequence \" APP\".\"order \"\"seq\"\" \" cycle ")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("SQL0204N")));
    EXPECT_FALSE(w.chkCycle->isChecked());
}

TEST_F(ModifySequence, OpensWithTheRowsBoxesWithoutRunningAnything) {
    TSequence row = read(QStringLiteral("APP"), QStringLiteral("LINE_SEQ"));
    row.ORDER = QStringLiteral("Y");
    for (int cache : {0, 1, 20}) {
        row.CACHE = cache;
        TfmModifySequence& w = open(row);
        EXPECT_TRUE(w.chkCycle->isChecked());
        EXPECT_TRUE(w.chkOrder->isChecked());
        EXPECT_EQ(w.chkNoCache->isChecked(), cache < 2) << cache;
    }
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ModifySequence, TypingAValueTakesBackItsNoneBox) {
    TfmModifySequence& w = open(QStringLiteral("APP"), QStringLiteral("ORDER_SEQ"));
    const std::pair<QLineEdit*, QCheckBox*> groups[] = {{w.edtNewCacheValue, w.chkNoCache},
                                                        {w.edtNewMaxValue, w.chkNoMAXValue},
                                                        {w.edtNewMinValue, w.chkNoMinValue}};
    for (const auto& [edit, box] : groups) {
        box->setChecked(true);
        QTest::keyClicks(edit, QStringLiteral("7"));
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    // Ticked again, "No MAX Value" wins over what the edit holds.
    w.chkNoMAXValue->setChecked(true);
    w.btnApplyMaxValue->click();
    EXPECT_EQ(alters(), QStringList{QStringLiteral("alter sequence APP.ORDER_SEQ NO MAXVALUE")});
}

} // namespace
