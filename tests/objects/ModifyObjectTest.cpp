#include "objects/TfmModifyObject.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "storage/ReduceCommandBuilders.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The modification window on the sample instance: every action's statement in the journal,
// its effect in the catalog, and what the window shows after a success or a failure.
class ModifyObject : public SampleSessionTest {
protected:
    std::unique_ptr<TfmModifyObject> tablespace(const QString& name, bool autoStorage) {
        auto w = std::make_unique<TfmModifyObject>(connection);
        w->ObjectType = QStringLiteral("TableSpace");
        w->ObjectName = name;
        w->tbspaceUsingAutoStorage = autoStorage;
        w->tbspacePageSize = 8192;
        w->tbspaceHighWMark = 1000;
        w->InitializeTableSpaceObjectButtons(autoStorage, false, autoStorage, -1, 10, 32, 0);
        sample::SampleInstance::instance().clearJournal();
        return w;
    }
    std::unique_ptr<TfmModifyObject> table(const QString& schema, const QString& name,
                                           const QString& compressType = {}) {
        auto w = std::make_unique<TfmModifyObject>(connection);
        w->ObjectType = QStringLiteral("Table");
        w->ObjectSchema = schema;
        w->ObjectName = name;
        w->InitializeTableObjectButtons(!compressType.isEmpty(), false, false, compressType);
        sample::SampleInstance::instance().clearJournal();
        return w;
    }
    // The changing statements the instance received.
    static QStringList alters() {
        QStringList found;
        for (const QString& s : sample::SampleInstance::instance().journal())
            if (s.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
                found << s;
        return found;
    }
    QVariant value(const QString& sql) {
        db::Dataset ds = connection.openQuery(sql);
        const QVariant v = ds.eof() ? QVariant() : ds.value(ds.columnNames().first());
        connection.close();
        return v;
    }
    static void type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    ScriptedDialogs dialogs;
};

TEST_F(ModifyObject, PreparingSetsTheControlsWithoutRunningAnything) {
    auto w = tablespace(QStringLiteral("TS_DATA"), true);
    EXPECT_EQ(w->txtObjecteName->text(), QStringLiteral("TableSpace: TS_DATA"));
    EXPECT_FALSE(w->PanelTablespace->isHidden());
    EXPECT_TRUE(w->RectangleTables->isHidden());
    EXPECT_TRUE(w->SwitcAutoResizing->isChecked());
    EXPECT_TRUE(w->SwitchFSCaching->isChecked()); // FileSystemCaching false: switch on
    EXPECT_EQ(w->edtNewmaxSize->text(), QStringLiteral("-1"));
    EXPECT_EQ(w->EditNewPrefetchSize->text(), QStringLiteral("32"));
    EXPECT_FALSE(w->btnExtendAll->isEnabled());
    EXPECT_FALSE(w->EditbtnExtendAll->isEnabled());
    EXPECT_TRUE(w->grReclaimNewSize->isHidden());

    auto t = table(QStringLiteral("APP"), QStringLiteral("ORDERS"), QStringLiteral("STATIC"));
    EXPECT_EQ(t->txtObjecteName->text(), QStringLiteral("Table: APP.ORDERS"));
    EXPECT_TRUE(t->SwithcCompress->isChecked());
    EXPECT_TRUE(t->rdbClssicCompress->isChecked());
    EXPECT_TRUE(t->rdbAdaptiveCompress->isEnabled());
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_FALSE(w->hasChanged || t->hasChanged);
}

TEST_F(ModifyObject, TablespaceSwitchesRunTheirStatementAndCountAsChanges) {
    auto w = tablespace(QStringLiteral("TS_DATA"), true);
    w->SwitcAutoResizing->click();
    w->SwitchFSCaching->click();
    w->SwitchFSCaching->click();
    EXPECT_EQ(alters(),
              (QStringList{QStringLiteral("alter tablespace TS_DATA AUTORESIZE NO"),
                           QStringLiteral("alter tablespace TS_DATA NO file system caching"),
                           QStringLiteral("alter tablespace TS_DATA file system caching")}));
    EXPECT_TRUE(w->hasChanged);
    // Every statement run is reported, whichever way the switch went.
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("alter tablespace TS_DATA AUTORESIZE NO\n"
                                          "Successfully executed."),
                           QStringLiteral("alter tablespace TS_DATA NO file system caching\n"
                                          "Successfully executed."),
                           QStringLiteral("alter tablespace TS_DATA file system caching\n"
                                          "Successfully executed.")}));
    EXPECT_EQ(value(QStringLiteral("SELECT TBSP_AUTO_RESIZE_ENABLED FROM "
                                   "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = 'TS_DATA'"))
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT FS_CACHING FROM TABLE(MON_GET_TABLESPACE('TS_DATA', "
                                   "-2)) AS T"))
                  .toInt(),
              0);
}

TEST_F(ModifyObject, EachSwitchRunsItsStatementBothWays) {
    using W = TfmModifyObject;
    const struct {
        QCheckBox* W::*aSwitch;
        bool isTable;
        const char* on;
        const char* off;
    } cases[] = {
        {&W::SwitcAutoResizing, false, "alter tablespace TS_INDEX AUTORESIZE YES",
         "alter tablespace TS_INDEX AUTORESIZE NO"},
        {&W::SwitchFSCaching, false, "alter tablespace TS_INDEX file system caching",
         "alter tablespace TS_INDEX NO file system caching"},
        {&W::SwitchAPPEND_MODE, true, "alter table APP.ORDERS APPEND ON",
         "alter table APP.ORDERS APPEND OFF"},
        {&W::SwitchVolatile, true, "ALTER TABLE APP.ORDERS VOLATILE ",
         "ALTER TABLE APP.ORDERS NOT VOLATILE "},
        {&W::SwithcCompress, true, "ALTER TABLE APP.ORDERS COMPRESS YES ADAPTIVE",
         "ALTER TABLE APP.ORDERS COMPRESS NO "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        auto w = c.isTable ? table(QStringLiteral("APP"), QStringLiteral("ORDERS"))
                           : tablespace(QStringLiteral("TS_INDEX"), false);
        QCheckBox* aSwitch = (*w).*c.aSwitch;
        if (aSwitch->isChecked()) { // the caching switch starts on
            aSwitch->click();
            aSwitch->click();
            EXPECT_EQ(alters(), (QStringList{QLatin1String(c.off), QLatin1String(c.on)}));
        } else {
            aSwitch->click();
            aSwitch->click();
            EXPECT_EQ(alters(), (QStringList{QLatin1String(c.on), QLatin1String(c.off)}));
        }
        EXPECT_TRUE(w->hasChanged);
        EXPECT_TRUE(dialogs.errors.isEmpty());
    }
}

TEST_F(ModifyObject, AFailedSwitchStatementTurnsTheSwitchBackWithoutRunningAgain) {
    // DB2 refuses AUTORESIZE on a system managed tablespace.
    auto w = tablespace(QStringLiteral("TS_USRTMP"), false);
    w->SwitcAutoResizing->click();
    EXPECT_FALSE(w->SwitcAutoResizing->isChecked());
    EXPECT_EQ(alters(), QStringList{QStringLiteral("alter tablespace TS_USRTMP AUTORESIZE YES")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral(
        "Command:\nalter tablespace TS_USRTMP AUTORESIZE YES\nerros out:\nSQL0109N")));
    EXPECT_FALSE(w->hasChanged);

    // A view cannot take APPEND ON; the switch returns to off and APPEND OFF never runs.
    auto t = table(QStringLiteral("APP"), QStringLiteral("V_OPEN_ORDERS"));
    t->SwitchAPPEND_MODE->click();
    EXPECT_FALSE(t->SwitchAPPEND_MODE->isChecked());
    EXPECT_EQ(alters(), QStringList{QStringLiteral("alter table APP.V_OPEN_ORDERS APPEND ON")});
    EXPECT_FALSE(t->hasChanged);
}

// The message names the table as the statement did: upper-cased, it would name another table.
TEST_F(ModifyObject, MessagesShowTheStatementAsSent) {
    auto t = table(QStringLiteral("APP"), QStringLiteral("order notes"), QStringLiteral("STATIC"));
    t->rdbAdaptiveCompress->click();
    const QString sent = QStringLiteral("ALTER TABLE APP.\"order notes\" COMPRESS YES ADAPTIVE");
    EXPECT_EQ(alters(), QStringList{sent});
    EXPECT_EQ(dialogs.messages, QStringList{sent + QStringLiteral("\nSuccessfully executed.")});
}

TEST_F(ModifyObject, TableSwitchesChangeTheCatalog) {
    auto t = table(QStringLiteral("APP"), QStringLiteral("ORDERS"), QStringLiteral("STATIC"));
    t->SwitchVolatile->click();
    t->SwitchAPPEND_MODE->click();
    t->rdbAdaptiveCompress->click(); // compression is on: one statement for the new type
    EXPECT_EQ(alters(),
              (QStringList{QStringLiteral("ALTER TABLE APP.ORDERS VOLATILE "),
                           QStringLiteral("alter table APP.ORDERS APPEND ON"),
                           QStringLiteral("ALTER TABLE APP.ORDERS COMPRESS YES ADAPTIVE")}));
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("ALTER TABLE APP.ORDERS VOLATILE \n"
                                          "Successfully executed."),
                           QStringLiteral("alter table APP.ORDERS APPEND ON\n"
                                          "Successfully executed."),
                           QStringLiteral("ALTER TABLE APP.ORDERS COMPRESS YES ADAPTIVE\n"
                                          "Successfully executed.")}));
    EXPECT_TRUE(t->hasChanged);
    const QString where = QStringLiteral(" FROM SYSCAT.TABLES WHERE TABSCHEMA = 'APP' AND TABNAME "
                                         "= 'ORDERS'");
    EXPECT_EQ(value(QStringLiteral("SELECT VOLATILE") + where).toString(), QStringLiteral("C"));
    EXPECT_EQ(value(QStringLiteral("SELECT APPEND_MODE") + where).toString(), QStringLiteral("Y"));
    EXPECT_EQ(value(QStringLiteral("SELECT ROWCOMPMODE") + where).toString(), QStringLiteral("A"));

    t->SwithcCompress->click();
    EXPECT_EQ(alters().last(), QStringLiteral("ALTER TABLE APP.ORDERS COMPRESS NO "));
    // Row compression goes; the value compression APP.ORDERS also has stays, as in DB2.
    EXPECT_EQ(value(QStringLiteral("SELECT COMPRESSION") + where).toString(), QStringLiteral("V"));
    EXPECT_EQ(value(QStringLiteral("SELECT ROWCOMPMODE") + where).toString(), QStringLiteral(" "));
    // With compression off, choosing a type runs nothing.
    const auto count = alters().size();
    t->rdbClssicCompress->click();
    EXPECT_EQ(alters().size(), count);
}

TEST_F(ModifyObject, NamesAreDelimitedWhereDb2NeedsIt) {
    auto t = table(QStringLiteral("APP"), QStringLiteral("Orders"));
    t->SwitchVolatile->click();
    EXPECT_EQ(alters(), QStringList{QStringLiteral("ALTER TABLE APP.\"Orders\" VOLATILE ")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("SQL0204N  \"APP.Orders\"")));
    EXPECT_FALSE(t->SwitchVolatile->isChecked());

    // A schema holding a dot stays one name: the two are never joined and split again.
    auto dotted = table(QStringLiteral("A.B"), QStringLiteral("T"));
    EXPECT_EQ(dotted->txtObjecteName->text(), QStringLiteral("Table: A.B.T"));
    sample::SampleInstance::instance().clearJournal();
    dotted->SwitchVolatile->click();
    EXPECT_EQ(alters(), QStringList{QStringLiteral("ALTER TABLE \"A.B\".T VOLATILE ")});

    auto w = tablespace(QStringLiteral("ts data"), false);
    w->btnLowerHWM->click();
    EXPECT_EQ(alters(),
              QStringList{QStringLiteral("alter tablespace \"ts data\" lower high water mark")});
}

TEST_F(ModifyObject, SizeButtonsRunTheirStatements) {
    struct Case {
        QPushButton* TfmModifyObject::*button;
        QLineEdit* TfmModifyObject::*edit;
        QComboBox* TfmModifyObject::*unit;
        const char* typed;
        const char* unitText;
        const char* statement;
        const char* success;
    };
    using W = TfmModifyObject;
    const Case cases[] = {
        {&W::ButtonMaxSize, &W::edtNewmaxSize, &W::PopMaxSize, "-1", "M",
         "alter tablespace TS_DATA MAXSIZE NONE",
         "alter tablespace TS_DATA MAXSIZE NONE\nSuccessfully executed."},
        {&W::ButtonMaxSize, &W::edtNewmaxSize, &W::PopMaxSize, "20", "G",
         "alter tablespace TS_DATA MAXSIZE 20 G",
         "alter tablespace TS_DATA MAXSIZE 20 G\nSuccessfully executed."},
        {&W::btnIncreaseSize, &W::edtNewINCREASESIZE, &W::PopIncreaseSize, "15", "%",
         "alter tablespace TS_DATA INCREASESIZE  15  PERCENT",
         "alter tablespace TS_DATA INCREASESIZE  15  PERCENT\nSuccessfully executed."},
        {&W::btnIncreaseSize, &W::edtNewINCREASESIZE, &W::PopIncreaseSize, "64", "M",
         "alter tablespace TS_DATA INCREASESIZE  64 M",
         "alter tablespace TS_DATA INCREASESIZE  64 M\nSuccessfully executed."},
        // DB2 sizes the prefetch itself.
        {&W::btnPrefetchSize, &W::EditNewPrefetchSize, nullptr, " automatic", nullptr,
         "alter tablespace TS_DATA PREFETCHSIZE AUTOMATIC",
         "alter tablespace TS_DATA PREFETCHSIZE AUTOMATIC\nSuccessfully executed."},
        {&W::btnPrefetchSize, &W::EditNewPrefetchSize, nullptr, "64", nullptr,
         "alter tablespace TS_DATA PREFETCHSIZE 64",
         "alter tablespace TS_DATA PREFETCHSIZE 64\nSuccessfully executed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto w = tablespace(QStringLiteral("TS_DATA"), true);
        dialogs.messages.clear();
        type((*w).*c.edit, QLatin1String(c.typed));
        if (c.unit)
            ((*w).*c.unit)->setCurrentText(QLatin1String(c.unitText));
        ((*w).*c.button)->click();
        EXPECT_EQ(alters(), QStringList{QLatin1String(c.statement)});
        EXPECT_EQ(dialogs.messages, QStringList{QLatin1String(c.success)});
        EXPECT_TRUE(w->hasChanged);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT PREFETCHSIZE FROM SYSCAT.TABLESPACES WHERE TBSPACE = "
                                   "'TS_DATA'"))
                  .toInt(),
              64);
    EXPECT_EQ(value(QStringLiteral("SELECT TBSP_INCREASE_SIZE FROM SYSIBMADM.SNAPTBSP_PART WHERE "
                                   "TBSP_NAME = 'TS_DATA'"))
                  .toLongLong(),
              64LL * 1024 * 1024);
}

TEST_F(ModifyObject, TypedValuesOfTheWrongKindAreRefusedWithoutAStatement) {
    struct Case {
        QPushButton* TfmModifyObject::*button;
        QLineEdit* TfmModifyObject::*edit;
        const char* typed;
    };
    using W = TfmModifyObject;
    const Case cases[] = {
        {&W::ButtonMaxSize, &W::edtNewmaxSize, "abc"},
        {&W::ButtonMaxSize, &W::edtNewmaxSize, "1.5"},
        {&W::ButtonMaxSize, &W::edtNewmaxSize, ""},
        {&W::btnIncreaseSize, &W::edtNewINCREASESIZE, "-5"},
        {&W::btnIncreaseSize, &W::edtNewINCREASESIZE, "10; DROP TABLE APP.ORDERS"},
        {&W::btnPrefetchSize, &W::EditNewPrefetchSize, "AUTOMATIC 4"},
        {&W::btnExtendAll, &W::EditbtnExtendAll, "1e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto w = tablespace(QStringLiteral("TS_INDEX"), false);
        dialogs.messages.clear();
        type((*w).*c.edit, QLatin1String(c.typed));
        ((*w).*c.button)->click();
        EXPECT_TRUE(alters().isEmpty());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("takes a whole number")));
        EXPECT_TRUE(dialogs.errors.isEmpty());
        EXPECT_FALSE(w->hasChanged);
    }
}

TEST_F(ModifyObject, ExtendLowerAndRebalanceFollowTheTablespaceKind) {
    auto automatic = tablespace(QStringLiteral("TS_DATA"), true);
    automatic->btnExtendAll->setEnabled(true); // disabled on the form; the check still holds
    automatic->btnExtendAll->click();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral(
                  "This operation is not allowed in Tablespaces using AUTOSTORAGE")});
    automatic->btNRebalance->click();
    EXPECT_EQ(alters(), QStringList{QStringLiteral("alter tablespace TS_DATA REBALANCE ")});
    EXPECT_FALSE(automatic->btNRebalance->isEnabled());

    auto dms = tablespace(QStringLiteral("TS_INDEX"), false);
    dialogs.messages.clear();
    type(dms->EditbtnExtendAll, QStringLiteral("16"));
    dms->btnExtendAll->click();
    dms->btnLowerHWM->click();
    EXPECT_EQ(alters(),
              (QStringList{QStringLiteral("alter tablespace TS_INDEX EXTEND (ALL 16 M)"),
                           QStringLiteral("alter tablespace TS_INDEX lower high water mark")}));
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("alter tablespace TS_INDEX EXTEND (ALL 16 M)\n"
                                          "Successfully executed"),
                           QStringLiteral("alter tablespace TS_INDEX lower high water mark\n"
                                          "Successfully executed")}));
    EXPECT_FALSE(dms->btnLowerHWM->isEnabled());
    // 16 MB of 8 KB pages more on every partition; the top is down to the used pages.
    EXPECT_EQ(value(QStringLiteral("SELECT TBSP_TOTAL_PAGES FROM SYSIBMADM.SNAPTBSP_PART WHERE "
                                   "TBSP_NAME = 'TS_INDEX' AND DBPARTITIONNUM = 0"))
                  .toLongLong(),
              65536 + 2048);
    EXPECT_EQ(value(QStringLiteral("SELECT TBSP_PAGE_TOP FROM SYSIBMADM.SNAPTBSP_PART WHERE "
                                   "TBSP_NAME = 'TS_INDEX' AND DBPARTITIONNUM = 0"))
                  .toLongLong(),
              30000);
}

TEST_F(ModifyObject, AFirstFailingReduceOffersALargerMarginForTheNextTry) {
    auto w = tablespace(QStringLiteral("TS_INDEX"), false);
    w->btnGetReductionCommand->click();
    // The containers keep three extents above the top; a margin of two is not enough.
    const QString first = QStringLiteral("ALTER TABLESPACE TS_INDEX REDUCE (ALL 35312) on  "
                                         "DBPARTITIONNUM (0) REDUCE (ALL 32312) on  "
                                         "DBPARTITIONNUM (1)");
    EXPECT_EQ(alters(), QStringList{first});
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Command:\n") + first +
                                               QStringLiteral("\nerros out:\nSQL20170N")));
    EXPECT_EQ(dialogs.messages[1],
              QStringLiteral("Tablespace TS_INDEX did not allow to reclaim the maximum amount of "
                             "free space. \nBy decreasing the free space to reduce, you can try "
                             "the command again until it succeeds"));
    EXPECT_FALSE(w->grReclaimNewSize->isHidden());
    EXPECT_FALSE(w->hasChanged);

    dialogs.messages.clear();
    w->btnGetReductionCommand->click(); // margin 2 + 2 extents
    const QString second = QStringLiteral("ALTER TABLESPACE TS_INDEX REDUCE (ALL 35248) on  "
                                          "DBPARTITIONNUM (0) REDUCE (ALL 32248) on  "
                                          "DBPARTITIONNUM (1)");
    EXPECT_EQ(alters().last(), second);
    EXPECT_EQ(dialogs.messages, QStringList{second + QStringLiteral("\nSuccessfully executed")});
    EXPECT_TRUE(w->hasChanged);
    EXPECT_EQ(value(QStringLiteral("SELECT TBSP_TOTAL_PAGES FROM SYSIBMADM.SNAPTBSP_PART WHERE "
                                   "TBSP_NAME = 'TS_INDEX' AND DBPARTITIONNUM = 1"))
                  .toLongLong(),
              65536 - 32248);

    // A reduce-by value that is no number runs nothing.
    type(w->edtReduceBy, QStringLiteral("two"));
    dialogs.messages.clear();
    const auto count = alters().size();
    w->btnGetReductionCommand->click();
    EXPECT_EQ(alters().size(), count);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("takes a number")));
}

TEST_F(ModifyObject, ReduceOnNothingReducibleOnlySaysSoAndAutomaticStorageReducesInK) {
    auto sms = tablespace(QStringLiteral("TS_USRTMP"), false);
    sms->btnGetReductionCommand->click();
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("-- No partition is reducible for tablespace TS_USRTMP at "
                                         "this point")});

    // Automatic storage: what every partition can give back above its high water mark
    // (14,984 pages of 8 KB on partition 3), the amount the command window gives, not the
    // high water mark the window was handed.
    dialogs.messages.clear();
    auto automatic = tablespace(QStringLiteral("TS_DATA"), true);
    automatic->btnGetReductionCommand->click();
    EXPECT_EQ(alters(), QStringList{QStringLiteral("ALTER TABLESPACE TS_DATA REDUCE 119872 K")});
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("ALTER TABLESPACE TS_DATA REDUCE 119872 K\n"
                                         "Successfully executed")});
    EXPECT_TRUE(automatic->hasChanged);
    // Partition 3 has given back all it could: nothing is left to reduce, here and in the
    // command window alike, and no REDUCE is run.
    QString command;
    BuildReduceAutoStorageCommand(connection, QStringLiteral("TS_DATA"), false, command);
    EXPECT_EQ(command,
              QStringLiteral("-- No space is reducible for tablespace TS_DATA at this point"));
    dialogs.messages.clear();
    sample::SampleInstance::instance().clearJournal();
    auto full = tablespace(QStringLiteral("TS_DATA"), true);
    full->btnGetReductionCommand->click();
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("-- No space is reducible for tablespace TS_DATA at "
                                         "this point")});
    EXPECT_FALSE(full->hasChanged);
}

// A refused change of the compression type puts the type radio back where it was.
TEST_F(ModifyObject, ARefusedCompressionTypeTurnsTheRadioBack) {
    auto v =
        table(QStringLiteral("APP"), QStringLiteral("V_OPEN_ORDERS"), QStringLiteral("STATIC"));
    ASSERT_TRUE(v->rdbClssicCompress->isChecked());
    v->rdbAdaptiveCompress->click();
    EXPECT_EQ(alters(),
              QStringList{QStringLiteral("ALTER TABLE APP.V_OPEN_ORDERS COMPRESS YES ADAPTIVE")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("erros out:")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(v->rdbClssicCompress->isChecked());
    EXPECT_FALSE(v->rdbAdaptiveCompress->isChecked());
    EXPECT_FALSE(v->hasChanged);
}

} // namespace
