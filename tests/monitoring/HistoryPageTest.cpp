#include "SnapshotsWindowFixture.h"

#include "monitoring/HistoryPage.h"
#include "monitoring/HistoryReaders.h"
#include "monitoring/SnapshotsFrame.h"
#include "monitoring/TfmHistoryRecordProperties.h"
#include "platform/sample/State.h"
#include "tests/support/ShownDigits.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

const QString kHistoryList = QStringLiteral("FROM  SYSIBMADM.DB_HISTORY     WHERE");

// The History sub-tab of the connected main window.
class HistoryPageTest : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        visit("TabItemHistory");
        page = form->snapshotsFrame->historyPage();
    }
    // The whole sample history: three weeks up to the sample's snapshot day.
    void refreshWholeHistory() {
        child<QLineEdit>("edtHistoryFrom")->setText("20261101000000");
        child<QLineEdit>("edtHistoryto")->setText("20261213000000");
        child<QPushButton>("btnHistoryList")->click();
    }
    const DisplayList<THistory_File>& shown() const { return ShownRows(page->grid()); }
    int loadedCount() const { return int(page->grid()->lists().loaded()->size()); }
    int countWhere(const std::function<bool(const THistory_File&)>& test) const {
        const auto& loaded = *page->grid()->lists().loaded();
        return int(std::count_if(loaded.begin(), loaded.end(),
                                 [&](const auto& row) { return test(*row); }));
    }
    bool allShown(const std::function<bool(const THistory_File&)>& test) const {
        return std::all_of(shown().begin(), shown().end(),
                           [&](const THistory_File* row) { return test(*row); });
    }
    // Picks an entry of a combo by keyboard, as the administrator does.
    static void pick(QComboBox* combo, const QString& text) {
        combo->setFocus();
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    int rowOf(int partition, const QString& start) const {
        for (int i = 0; i < int(shown().size()); ++i)
            if (shown()[i]->DBPARTITIONNUM == partition && shown()[i]->START_TIME == start)
                return i;
        return -1;
    }
    // Opens More on the shown row and returns the window's field texts by objectName.
    std::map<QString, QString> openEntry(int row) {
        std::map<QString, QString> fields;
        page->grid()->selectRow(row);
        dialogs.modalScripts.push_back([&fields](QDialog* window) {
            for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                fields[edit->objectName()] = edit->text();
            fields["memoCmdText"] =
                window->findChild<QPlainTextEdit*>("memoCmdText")->toPlainText();
            fields["title"] = window->findChild<QLabel*>("txtHistoryTitle")->text();
            fields["caption"] = window->windowTitle();
            return int(QDialog::Rejected);
        });
        child<QPushButton>("btnHistoryProperties")->click();
        return fields;
    }

    HistoryPage* page = nullptr;
};

// The forms of the decodings, written here as DB2 receives them; the code tables are data.
QString WhenPieces(std::span<const HistoryCode> table) {
    QString text;
    for (const HistoryCode& c : table)
        text += QStringLiteral("WHEN '") + c.code + "' THEN '" + c.text + "' ";
    return text;
}

QString HistoryDecodings(const char* objectEnd) {
    QString types;
    for (const HistoryOperationType& t : HistoryOperationTypes())
        types += QStringLiteral(" WHEN OPERATIONTYPE = '") + t.type + "' AND OPERATION ='" +
                 t.operation + "' THEN '" + t.text + "' ";
    return "CASE OPERATION " + WhenPieces(HistoryOperations()) + "END OPERATION_DESC, " + "CASE " +
           types + "END  OPERATIONTYPE_DESC, " + "CASE OBJECTTYPE " +
           "WHEN 'D' THEN 'FULL DATABASE' WHEN 'I' THEN 'INDEX' WHEN 'P' THEN 'TABLESPACE' "
           "WHEN 'R' THEN 'RANGE PART TABLE' WHEN 'T' THEN 'TABLE' " +
           objectEnd;
}

// The list and entry statements whole, every blank included.
TEST(HistoryStatements, ListAndEntryAsSentEveryBlankIncluded) {
    const QDateTime from(QDate(2026, 11, 24), QTime(8, 0));
    const QDateTime to(QDate(2026, 12, 1), QTime(8, 0, 5));
    EXPECT_EQ(HistoryListSql(from, to).toStdString(),
              ("select  DBPARTITIONNUM,EID,START_TIME,END_TIME,FIRSTLOG,LASTLOG,TABSCHEMA,TABNAME,"
               "COMMENT,OPERATION,OPERATIONTYPE,OBJECTTYPE, " +
               HistoryDecodings("END OBJECTTYPE_DESC") +
               " FROM  SYSIBMADM.DB_HISTORY     WHERE    START_TIME  >= '20261124080000' and   "
               "START_TIME   < '20261201080005' with UR")
                  .toStdString());
    EXPECT_EQ(HistoryEntrySql(2, 12345).toStdString(),
              ("select  DBPARTITIONNUM,EID,START_TIME,SEQNUM,END_TIME,NUM_LOG_ELEMS,FIRSTLOG,"
               "LASTLOG,BACKUP_ID,TABSCHEMA,TABNAME,COMMENT,CMD_TEXT,NUM_TBSPS,TBSPNAMES,"
               "OPERATION,OPERATIONTYPE,OBJECTTYPE," +
               HistoryDecodings("END OBJECTTYPE_DESC, ") + "LOCATION,DEVICETYPE,CASE DEVICETYPE " +
               WhenPieces(HistoryDeviceTypes()) + "END DEVICETYPE_DESC,  " +
               "ENTRY_STATUS,CASE ENTRY_STATUS " + WhenPieces(HistoryEntryStatuses()) +
               "END ENTRY_STATUS_DESC, " +
               "SQLCAID,SQLCABC,SQLCODE,SQLERRML,SQLERRMC,SQLERRP,SQLERRD1,SQLERRD2,SQLERRD3,"
               "SQLERRD4,SQLERRD5,SQLERRD6,SQLWARN,SQLSTATE FROM  SYSIBMADM.DB_HISTORY WHERE  "
               "EID = 12345 and DBPARTITIONNUM = 2 with UR")
                  .toStdString());
    EXPECT_EQ(HistoryDeviceTypes().front().code, std::string("A"));
    EXPECT_EQ(HistoryEntryStatuses().back().text, std::string("COMMITED OR ACTIVE"));
}

TEST_F(HistoryPageTest, DefaultRangeIsTheLastSevenDaysSentAsQuotedLiterals) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString from = child<QLineEdit>("edtHistoryFrom")->text();
    const QString to = child<QLineEdit>("edtHistoryto")->text();
    ASSERT_TRUE(ParseHistoryStamp(from) && ParseHistoryStamp(to));
    EXPECT_LE(qAbs(ParseHistoryStamp(to)->secsTo(now)), 120);
    EXPECT_EQ(ParseHistoryStamp(from)->secsTo(*ParseHistoryStamp(to)), 7 * 24 * 3600);
    EXPECT_EQ(child<QDateEdit>("CalendarHistoryFrom")->date(), now.date().addDays(-7));
    EXPECT_EQ(child<QDateEdit>("CalendarHistoryTo")->date(), now.date());
    EXPECT_FALSE(child<QPushButton>("btnHistoryProperties")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnHistoryCopy")->isEnabled());

    child<QPushButton>("btnHistoryList")->click();
    const QStringList sent = journalWith(kHistoryList);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].endsWith(QStringLiteral("START_TIME  >= '") + from +
                                 QStringLiteral("' and   START_TIME   < '") + to +
                                 QStringLiteral("' with UR")))
        << sent[0].toStdString();
    EXPECT_EQ(child<QLabel>("edHistoryFound")->text(), RecordCountText(loadedCount()));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(HistoryPageTest, TypedRangeThatIsNotADateIsRefusedWithoutAStatement) {
    refreshWholeHistory();
    const int before = int(shown().size());
    for (const char* typed :
         {"20261301000000", "20260230120000", "2026120100000", "202612010000001",
          "2026-12-01 00:00", "1 or 1=1", "20261201 00000", ""}) {
        SCOPED_TRACE(typed);
        sample::SampleInstance::instance().clearJournal();
        dialogs.messages.clear();
        child<QLineEdit>("edtHistoryFrom")->setText(QString::fromLatin1(typed));
        child<QPushButton>("btnHistoryList")->click();
        EXPECT_TRUE(journalWith("DB_HISTORY").isEmpty());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith("The From date is not a valid date"));
        EXPECT_EQ(int(shown().size()), before); // nothing was read, nothing released
    }
    child<QLineEdit>("edtHistoryFrom")->setText(" 20261201000000 "); // blanks are trimmed
    child<QLineEdit>("edtHistoryto")->setText("20261232000000");
    child<QPushButton>("btnHistoryList")->click();
    EXPECT_TRUE(journalWith("DB_HISTORY").isEmpty());
    EXPECT_TRUE(dialogs.messages.last().startsWith("The To date is not a valid date"));
}

// Each calendar fills its own edit, and only that one, without reading.
TEST_F(HistoryPageTest, CalendarPickSetsTheEditWithoutReading) {
    const struct {
        const char* calendar;
        const char* edit;
        const char* other;
        QDate date;
    } cases[] = {{"CalendarHistoryFrom", "edtHistoryFrom", "edtHistoryto", QDate(2026, 11, 25)},
                 {"CalendarHistoryTo", "edtHistoryto", "edtHistoryFrom", QDate(2026, 11, 28)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calendar);
        const QString other = child<QLineEdit>(c.other)->text();
        child<QDateEdit>(c.calendar)->setDate(c.date);
        const QString text = child<QLineEdit>(c.edit)->text();
        EXPECT_TRUE(text.startsWith(c.date.toString("yyyyMMdd"))) << text.toStdString();
        EXPECT_EQ(text.size(), 14);
        EXPECT_EQ(child<QLineEdit>(c.other)->text(), other);
    }
    EXPECT_TRUE(journalWith("DB_HISTORY").isEmpty());
}

// After a load, picking a partition in the shared combo narrows the rows to it; picking
// "<Global>" shows them all again.
TEST_F(HistoryPageTest, PartitionComboNarrowsTheLoadedRows) {
    refreshWholeHistory();
    ASSERT_EQ(int(shown().size()), loadedCount());
    pick(form->CbDbPartition, "2");
    const auto on2 = [](const THistory_File& r) { return r.DBPARTITIONNUM == 2; };
    EXPECT_GT(countWhere(on2), 0);
    EXPECT_EQ(int(shown().size()), countWhere(on2));
    EXPECT_TRUE(allShown(on2));
    EXPECT_EQ(child<QLabel>("edHistoryFound")->text(), RecordCountText(countWhere(on2)));
    pick(form->CbDbPartition, "<Global>");
    EXPECT_EQ(int(shown().size()), loadedCount());
}

// Coming back to the sub-tab resets its filters and shows the loaded rows again.
TEST_F(HistoryPageTest, AVisitResetsTheGridWithTheFilters) {
    refreshWholeHistory();
    pick(form->snapshotsFrame->CmbHistoryOperation, "Backup");
    ASSERT_LT(int(shown().size()), loadedCount());
    visit("TabItemApplicationRunning");
    visit("TabItemHistory");
    EXPECT_EQ(form->snapshotsFrame->CmbHistoryOperation->currentText(), "<All operations>");
    EXPECT_EQ(int(shown().size()), loadedCount());
    EXPECT_EQ(page->grid()->table()->model()->rowCount(), loadedCount());
}

TEST_F(HistoryPageTest, WholeHistoryCoversThreeWeeksAndEveryPartition) {
    refreshWholeHistory();
    EXPECT_GE(loadedCount(), 40);
    for (int p = 0; p < 4; ++p)
        EXPECT_GT(countWhere([p](const THistory_File& r) { return r.DBPARTITIONNUM == p; }), 0);
    EXPECT_EQ(int(shown().size()), loadedCount());
    EXPECT_EQ(child<QLabel>("edHistoryFound")->text(),
              QString::number(loadedCount()) + " Records Found");
    EXPECT_TRUE(child<QPushButton>("btnHistoryProperties")->isEnabled());
}

TEST_F(HistoryPageTest, EachFilterAndTheirCombination) {
    refreshWholeHistory();
    struct Case {
        const char* object;
        const char* operation;
        const char* name;
        std::function<bool(const THistory_File&)> expected;
    };
    const auto op = [](const char* desc) {
        return [desc](const THistory_File& r) { return r.OPERATION_DESC == desc; };
    };
    const std::vector<Case> cases = {
        {"<All Objects>", "Load", "",
         [](const THistory_File& r) {
             return r.OPERATION_DESC == "LOAD" || r.OPERATION_DESC == "LOAD COPY" ||
                    r.OPERATION_DESC == "UNLOAD";
         }},
        {"<All Objects>", "Quiesce", "", op("QUESCE")},
        {"<All Objects>", "Archive Logs", "", op("ARCHIVE LOGS ")},
        {"Range Partition", "<All operations>", "",
         [](const THistory_File& r) { return r.OBJECTTYPE_DESC == "RANGE PART TABLE"; }},
        {"Tablespace", "<All operations>", "",
         [](const THistory_File& r) { return r.OBJECTTYPE_DESC == "TABLESPACE"; }},
        {"<All Objects>", "<All operations>", "order_lines",
         [](const THistory_File& r) { return r.TABNAME == "ORDER_LINES"; }},
        {"<All Objects>", "<All operations>", "sales",
         [](const THistory_File& r) { return r.TABSCHEMA == "SALES"; }},
        {"<All Objects>", "<All operations>", "offline",
         [](const THistory_File& r) { return r.COMMENT.contains("OFFLINE"); }},
        {"Table", "Reorg Table", "orders",
         [](const THistory_File& r) {
             return r.OBJECTTYPE_DESC == "TABLE" && r.OPERATION_DESC == "REORG TABLE" &&
                    r.TABNAME.contains("ORDERS");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " / " + c.operation + " / " + c.name);
        pick(form->snapshotsFrame->CmbHistoryObject, QString::fromLatin1(c.object));
        pick(form->snapshotsFrame->CmbHistoryOperation, QString::fromLatin1(c.operation));
        QTest::keyClicks(child<QLineEdit>("ClearingObjectName"), QString::fromLatin1(c.name));
        const int expected = countWhere(c.expected);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(int(shown().size()), expected);
        EXPECT_TRUE(allShown(c.expected));
        child<QLineEdit>("ClearingObjectName")->clear();
    }
    // "Load" lists loads, load copies and unloads together.
    pick(form->snapshotsFrame->CmbHistoryObject, "<All Objects>");
    pick(form->snapshotsFrame->CmbHistoryOperation, "Load");
    QStringList operations;
    for (const THistory_File* row : shown())
        if (!operations.contains(row->OPERATION_DESC))
            operations << row->OPERATION_DESC;
    operations.sort();
    EXPECT_EQ(operations, QStringList({"LOAD", "LOAD COPY", "UNLOAD"}));
}

TEST_F(HistoryPageTest, ChangingTheObjectDropsATypedName) {
    refreshWholeHistory();
    QTest::keyClicks(child<QLineEdit>("ClearingObjectName"), "EMPLOYEE");
    EXPECT_EQ(int(shown().size()), 2);
    pick(form->snapshotsFrame->CmbHistoryObject, "Table");
    EXPECT_EQ(child<QLineEdit>("ClearingObjectName")->text(), "");
    EXPECT_EQ(child<QLineEdit>("ClearingObjectName")->placeholderText(), "object name like");
    EXPECT_EQ(int(shown().size()),
              countWhere([](const THistory_File& r) { return r.OBJECTTYPE_DESC == "TABLE"; }));
}

TEST_F(HistoryPageTest, PartitionNarrowsOnlyThroughACombo) {
    QTest::keyClicks(form->CbDbPartition, "1");
    ASSERT_EQ(form->CbDbPartition->currentText(), "1");
    refreshWholeHistory();
    EXPECT_EQ(int(shown().size()), loadedCount()); // Refresh lists every partition
    pick(form->snapshotsFrame->CmbHistoryOperation, "Backup");
    const auto backupOn1 = [](const THistory_File& r) {
        return r.DBPARTITIONNUM == 1 && r.OPERATION_DESC == "BACKUP";
    };
    EXPECT_EQ(int(shown().size()), countWhere(backupOn1));
    EXPECT_TRUE(allShown(backupOn1));
    // Typing a name re-filters without the partition.
    QTest::keyClicks(child<QLineEdit>("ClearingObjectName"), "vqsample");
    EXPECT_TRUE(std::any_of(shown().begin(), shown().end(),
                            [](const THistory_File* r) { return r->DBPARTITIONNUM != 1; }));
}

TEST_F(HistoryPageTest, HeaderClicksSortAndReverse) {
    refreshWholeHistory();
    QTableView* table = page->grid()->table();
    clickHeader(table, 6); // "Table Schema"
    EXPECT_EQ(table->model()->headerData(6, Qt::Horizontal).toString(), "Table Schema");
    EXPECT_TRUE(std::is_sorted(shown().begin(), shown().end(),
                               [](auto a, auto b) { return a->TABSCHEMA < b->TABSCHEMA; }));
    clickHeader(table, 6);
    EXPECT_TRUE(std::is_sorted(shown().begin(), shown().end(),
                               [](auto a, auto b) { return a->TABSCHEMA > b->TABSCHEMA; }));
    clickHeader(table, 4); // "last Log"
    EXPECT_TRUE(std::is_sorted(shown().begin(), shown().end(),
                               [](auto a, auto b) { return a->LASTLOG < b->LASTLOG; }) ||
                std::is_sorted(shown().begin(), shown().end(),
                               [](auto a, auto b) { return a->LASTLOG > b->LASTLOG; }));
}

TEST_F(HistoryPageTest, EntryWindowDecodesEveryCodeAndTheDuration) {
    refreshWholeHistory();
    const int backup = rowOf(0, "20261205231000");
    ASSERT_GT(backup, 0);
    auto f = openEntry(backup);
    EXPECT_EQ(f["caption"], "Contraint Properies");
    EXPECT_TRUE(f["title"].startsWith("History Detail for Entry ID: ")) << f["title"].toStdString();
    EXPECT_TRUE(f["title"].endsWith(", db partition: 0"));
    EXPECT_EQ(f["edtDuration"], "02H:05M"); // 23:10 to 01:15 the next day
    EXPECT_EQ(f["edtOperation"], "BACKUP");
    EXPECT_EQ(f["edtOperationType"], "OFFLINE");
    EXPECT_EQ(f["edtObjectType"], "FULL DATABASE");
    EXPECT_EQ(f["edtDeviceType"], "DISK");
    EXPECT_EQ(f["edtEntryStatus"], "ACTIVE");
    EXPECT_EQ(f["edtNumTablespaces"], "4");
    EXPECT_EQ(f["edtStartTime"], FormatDateTime(QDateTime(QDate(2026, 12, 5), QTime(23, 10))));
    EXPECT_EQ(f["memoCmdText"], "BACKUP DATABASE VQSAMPLE ON DBPARTITIONNUM (0) TO /db2/backup");
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmHistoryRecordProperties"}));

    f = openEntry(rowOf(0, "20261202010000")); // Wednesday's backup to the storage manager
    EXPECT_EQ(f["edtOperationType"], "INC ONLINE");
    EXPECT_EQ(f["edtDeviceType"], "TSM");

    f = openEntry(rowOf(1, "20261207220000")); // the failed backup
    EXPECT_EQ(f["edtOperationType"], "ONLINE");
    EXPECT_EQ(f["edtEntryStatus"], "DELETED");
    EXPECT_EQ(f["edtDuration"], "00H:00M");

    f = openEntry(rowOf(0, "20261212093000")); // still running: no end, no duration
    EXPECT_EQ(f["edtEndTime"], "");
    EXPECT_EQ(f["edtDuration"], "");
    EXPECT_EQ(f["edtEntryStatus"], "NOT YET COMMITED");
    EXPECT_EQ(f["edtOperationType"], "ONLINE");

    f = openEntry(rowOf(3, "20261204080000")); // quiesce share of a table
    EXPECT_EQ(f["edtOperation"], "QUESCE");
    EXPECT_EQ(f["edtOperationType"], "QUIESCE SHARE");
    EXPECT_EQ(f["edtTableSchema"], "HR");
}

TEST_F(HistoryPageTest, DurationTextAndStamps) {
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    EXPECT_EQ(TfmHistoryRecordProperties::DurationText(start, start.addSecs(125 * 60 + 59)),
              "02H:05M");
    EXPECT_EQ(TfmHistoryRecordProperties::DurationText(start, start.addSecs((100 * 60 + 5) * 60)),
              "100H:05M");
    EXPECT_EQ(HistoryStamp(start), "20261201080000");
    EXPECT_FALSE(ParseHistoryStamp("20261201086000"));
    EXPECT_FALSE(ParseHistoryStamp("２0261201080000")); // a digit of another script
}

// The entry id goes into the statement in ASCII digits whatever the user's locale.
TEST_F(HistoryPageTest, EntryWindowOpensInALocaleWithOtherDigits) {
    refreshWholeHistory();
    const int backup = rowOf(0, "20261205231000");
    ASSERT_GT(backup, 0);
    const double eid = shown()[size_t(backup)]->EID;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    auto f = openEntry(backup);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f["edtOperation"], "BACKUP");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(journalWith(QStringLiteral("WHERE  EID = ")).size(), 1);
    EXPECT_TRUE(journalWith(QStringLiteral("WHERE  EID = "))
                    .value(0)
                    .contains(QStringLiteral("WHERE  EID = %1 ").arg(qint64(eid))));
}

// Under Arabic and Persian the entry's header, its fields and the grid write the entry id,
// the partition and the times alike, in the digits 0 to 9.
TEST_F(HistoryPageTest, EntryHeaderAndGridShowOneKindOfDigitUnderArabicAndPersian) {
    for (const QLocale& locale :
         {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        refreshWholeHistory();
        const int backup = rowOf(0, "20261205231000");
        ASSERT_GT(backup, 0);
        const qint64 eid = qint64(shown()[size_t(backup)]->EID);
        const QStringList inGrid = TextsWithOtherDigits(page);
        EXPECT_TRUE(inGrid.isEmpty()) << inGrid.join(" | ").toStdString();
        QStringList inWindow;
        QString title;
        page->grid()->selectRow(backup);
        dialogs.modalScripts.push_back([&](QDialog* window) {
            inWindow = TextsWithOtherDigits(window);
            title = window->findChild<QLabel*>("txtHistoryTitle")->text();
            return int(QDialog::Rejected);
        });
        child<QPushButton>("btnHistoryProperties")->click();
        EXPECT_EQ(title.toStdString(),
                  QStringLiteral("History Detail for Entry ID: %1, db partition: 0")
                      .arg(eid)
                      .toStdString());
        EXPECT_TRUE(inWindow.isEmpty()) << inWindow.join(" | ").toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(HistoryPageTest, MoreOnAVanishedEntrySaysSoAndOpensNothing) {
    refreshWholeHistory();
    const int row = rowOf(2, "20261129113000");
    ASSERT_GE(row, 0);
    auto& history = sample::SampleInstance::instance().state().database.history;
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [](const auto& h) {
                                     return h.partition == 2 && h.start == "20261129113000";
                                 }),
                  history.end());
    sample::SampleInstance::instance().state().rebuild();
    page->grid()->selectRow(row);
    child<QPushButton>("btnHistoryProperties")->click();
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("no longer exists"))
        << dialogs.messages[0].toStdString();
}

TEST_F(HistoryPageTest, FailedReloadLeavesAnEmptyGrid) {
    refreshWholeHistory();
    ASSERT_GT(int(shown().size()), 0);
    failNextConnection();
    child<QPushButton>("btnHistoryList")->click();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL30082N")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(page->grid()->table()->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>("edHistoryFound")->text(), "No Record Found");
    EXPECT_FALSE(child<QPushButton>("btnHistoryProperties")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
