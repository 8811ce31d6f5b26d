#include "objects/TfmModifyObject.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/sample/SampleInstance.h"
#include "tests/support/SampleCopies.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The modification window on objects whose names begin with a blank, beside objects of the
// same names without it: the tablespaces " LEAD" and LEAD (copies of TS_DATA) and the tables
// " LEAD".ITEMS and LEAD.ITEMS (copies of DDL.ITEMS). A trimmed name alters the other one.
class BlankLedModify : public SampleSessionTest {
protected:
    void SetUp() override {
        SampleSessionTest::SetUp();
        for (const char* name : {" LEAD", "LEAD"}) {
            CopySampleTablespace(QStringLiteral("TS_DATA"), QLatin1String(name));
            CopySampleTable(QStringLiteral("DDL"), QStringLiteral("ITEMS"), QLatin1String(name));
        }
        RewriteSampleCatalog();
    }
    std::unique_ptr<TfmModifyObject> tablespace() {
        auto w = std::make_unique<TfmModifyObject>(connection);
        w->ObjectType = QStringLiteral("TableSpace");
        w->ObjectName = QStringLiteral(" LEAD");
        w->tbspaceUsingAutoStorage = true;
        w->tbspacePageSize = 8192;
        w->tbspaceHighWMark = 1000;
        w->InitializeTableSpaceObjectButtons(true, false, true, -1, 10, 32, 0);
        w->show();
        return w;
    }
    std::unique_ptr<TfmModifyObject> table() {
        auto w = std::make_unique<TfmModifyObject>(connection);
        w->ObjectType = QStringLiteral("Table");
        w->ObjectSchema = QStringLiteral(" LEAD");
        w->ObjectName = QStringLiteral("ITEMS");
        w->InitializeTableObjectButtons(false, false, false, QStringLiteral("STATIC"));
        w->show();
        return w;
    }
    static QStringList alters() {
        QStringList found;
        for (const QString& s : sample::SampleInstance::instance().journal())
            if (s.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
                found << s;
        return found;
    }
    // One value per name, " LEAD" first.
    QStringList values(const QString& sql) {
        QStringList out;
        for (const char* name : {" LEAD", "LEAD"}) {
            db::Dataset ds = connection.openQuery(sql.arg(QLatin1String(name)));
            out << (ds.eof() ? QStringLiteral("-") : ds.text(0).trimmed());
            connection.close();
        }
        return out;
    }

    ScriptedDialogs dialogs;
};

// Every tablespace action names " LEAD" delimited, with its blank; LEAD stays as it was.
TEST_F(BlankLedModify, TablespaceActionsAlterTheTablespaceAsStored) {
    using W = TfmModifyObject;
    const QStringList before =
        values("SELECT PREFETCHSIZE FROM SYSCAT.TABLESPACES WHERE TBSPACE = '%1'");
    struct Case {
        QPushButton* W::*button;
        QLineEdit* W::*edit;
        const char* typed;
        const char* statement;
    };
    const Case cases[] = {
        {&W::btnPrefetchSize, &W::EditNewPrefetchSize, "64",
         "alter tablespace \" LEAD\" PREFETCHSIZE 64"},
        {&W::ButtonMaxSize, &W::edtNewmaxSize, "20", "alter tablespace \" LEAD\" MAXSIZE 20 M"},
        {&W::btnIncreaseSize, &W::edtNewINCREASESIZE, "64",
         "alter tablespace \" LEAD\" INCREASESIZE  64 M"},
        {&W::btnLowerHWM, nullptr, nullptr, "alter tablespace \" LEAD\" lower high water mark"},
        {&W::btNRebalance, nullptr, nullptr, "alter tablespace \" LEAD\" REBALANCE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto w = tablespace();
        sample::SampleInstance::instance().clearJournal();
        dialogs.messages.clear();
        if (c.edit) {
            ((*w).*c.edit)->clear();
            QTest::keyClicks((*w).*c.edit, QLatin1String(c.typed));
        }
        QTest::mouseClick((*w).*c.button, Qt::LeftButton);
        EXPECT_EQ(alters(), QStringList{QLatin1String(c.statement)});
        EXPECT_EQ(dialogs.messages.value(0).section('\n', 0, 0), QLatin1String(c.statement));
    }
    auto w = tablespace();
    sample::SampleInstance::instance().clearJournal();
    QTest::mouseClick(w->SwitcAutoResizing, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"alter tablespace \" LEAD\" AUTORESIZE NO"});

    EXPECT_EQ(values("SELECT PREFETCHSIZE FROM SYSCAT.TABLESPACES WHERE TBSPACE = '%1'"),
              QStringList({"64", before[1]}));
    EXPECT_EQ(values("SELECT TBSP_AUTO_RESIZE_ENABLED FROM SYSIBMADM.MON_TBSP_UTILIZATION WHERE "
                     "TBSP_NAME = '%1'"),
              QStringList({"0", "1"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// The table switches alter " LEAD".ITEMS, not LEAD.ITEMS.
TEST_F(BlankLedModify, TableSwitchesAlterTheTableAsStored) {
    auto w = table();
    QTest::mouseClick(w->SwitchVolatile, Qt::LeftButton);
    QTest::mouseClick(w->SwitchAPPEND_MODE, Qt::LeftButton);
    QTest::mouseClick(w->SwithcCompress, Qt::LeftButton);
    EXPECT_EQ(alters(), (QStringList{"ALTER TABLE \" LEAD\".ITEMS VOLATILE ",
                                     "alter table \" LEAD\".ITEMS APPEND ON",
                                     "ALTER TABLE \" LEAD\".ITEMS COMPRESS YES STATIC"}));
    const QString where = QStringLiteral(" FROM SYSCAT.TABLES WHERE TABSCHEMA = '%1' AND "
                                         "TABNAME = 'ITEMS'");
    EXPECT_EQ(values("SELECT VOLATILE" + where), QStringList({"C", ""}));
    EXPECT_EQ(values("SELECT APPEND_MODE" + where), QStringList({"Y", "N"}));
    EXPECT_EQ(values("SELECT ROWCOMPMODE" + where)[0], "S");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

} // namespace
