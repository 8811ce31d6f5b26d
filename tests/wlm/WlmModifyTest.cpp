/*
 * Drives the workload modification window and the work class properties window against the sample
 * instance, checking the exact ALTER statement each control sends, the message shown, and the
 * catalog as read again afterwards. Each open helper builds its window from a fresh catalog read,
 * initializes it, then clears the journal and recorded messages, so alters() and dialogs hold only
 * what the test's own clicks cause. Tests that change one workload or class in a loop open each
 * window on what the earlier steps left. WlmNumber and WlmWholeNumber, which read typed numbers,
 * are tested on their own across locales.
 */
#include "WlmWindowFixture.h"
#include "shell/Formatting.h"
#include "wlm/TfmWLMModify.h"
#include "wlm/TfmWorkClassProperties.h"
#include "wlm/WlmStatements.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>

namespace {

// Adds the open helper, a click at a fixed spot and a member that keeps the opened workload row
// alive.
class WlmModifyTest : public WlmWindowTest {
protected:
    // The modification window for the workload as the catalog holds it now.
    std::unique_ptr<TfmWLMModify> open(const QString& name) {
        // The window is given a raw pointer to this row, so the row is held as a member; opening
        // again replaces it.
        row = workload(name);
        auto w = std::make_unique<TfmWLMModify>(connection);
        w->MyWorkLoadData = row.get();
        w->InitializeData();
        // Cleared after InitializeData so reads made while the window fills itself are not counted
        // by alters() or the message checks.
        sample::SampleInstance::instance().clearJournal();
        dialogs.messages.clear();
        return w;
    }
    // Static and returning void so ASSERT_TRUE can stop the test on a missing button.
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        // Clicks 6 pixels in from the left at mid-height, near the left edge of the button rather
        // than in the middle of its caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    std::unique_ptr<TWorkLoad> row;
};

TEST_F(WlmModifyTest, OpensWithTheCatalogCodesCheckedAndRunsNothing) {
    // The window checks the buttons matching the catalog letters; a 5 ms lock wait is shown as
    // 5000 microseconds.
    auto w = open(QStringLiteral("WL_BATCH")); // W, C; lock wait W at 5 ms
    EXPECT_TRUE(w->radio("RadioButtonCollectActDataWithoutDetail")->isChecked());
    EXPECT_TRUE(w->radio("radiobuttonCollectOnTheCoordinatorNode")->isChecked());
    EXPECT_TRUE(w->radio("RadioButtonwaitDataNoHistory")->isChecked());
    EXPECT_TRUE(w->radio("RadioButtonUOFCollectionBasic")->isChecked());
    EXPECT_TRUE(w->SwtEnabled->isChecked());
    EXPECT_EQ(w->EditWaitValue->text(), QStringLiteral("5000"));
    // The history button is enabled because 5000 is a whole number of at least 1000.
    EXPECT_TRUE(w->radio("RadioButtonWaitDatawitHistory")->isEnabled());

    auto etl = open(QStringLiteral("WL_ETL")); // disabled, lock wait 0
    EXPECT_FALSE(etl->SwtEnabled->isChecked());
    EXPECT_FALSE(etl->SwitcAllowDBAccess->isChecked());
    EXPECT_EQ(etl->EditWaitValue->text(), QStringLiteral("0"));
    // A lock wait of 0 is below 1000, so the history buttons are disabled, while the NONE choice
    // stays available.
    EXPECT_FALSE(etl->radio("RadioButtonWaitDatawitHistory")->isEnabled());
    EXPECT_TRUE(etl->radio("RadioButtonWaitDataNONE")->isEnabled());
    // Filling the window from the catalog sends no statement and shows no message.
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// "&" in a caption is shown as written, not taken as a mnemonic.
TEST_F(WlmModifyTest, AmpersandsInCaptionsAreShownLiterally) {
    auto w = open(QStringLiteral("WL_BATCH"));
    int withAmpersand = 0;
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty())
            << button->objectName().toStdString();
        // Counting captions that contain "&" keeps the check from passing on a window with none.
        withAmpersand += button->text().contains(QLatin1Char('&'));
    }
    EXPECT_GT(withAmpersand, 0);
    for (QGroupBox* box : w->findChildren<QGroupBox*>())
        EXPECT_TRUE(QKeySequence::mnemonic(box->title()).isEmpty());
}

// Every button's statement, exactly, and what the next read of the workload shows; each
// window opens on what the cases before left in the catalog.
TEST_F(WlmModifyTest, EachFormRunsItsStatementAndTheNextReadShowsIt) {
    // One button and what it must do; column is a pointer to the TWorkLoad member the catalog
    // letter is read back from, so one loop checks any column.
    struct Case {
        const char* button;
        QString clause;
        QString TWorkLoad::*column;
        QString code;
        const char* workload = "WL_BATCH";
    };
    // WL_REPORTING (E, D on all partitions, V, V, V at 30 ms, E, P) for the buttons WL_BATCH
    // opens with checked.
    const char* const reporting = "WL_REPORTING";
    // The first eight cases use WL_REPORTING, whose codes differ from those WL_BATCH opens with,
    // so each click there is a change. The lock wait clauses carry the catalog's milliseconds
    // times 1000: 30 ms gives 30000 and 5 ms gives 5000 microseconds.
    const Case cases[] = {
        {"RadioButtonAgregateDataBasicCollection", " COLLECT AGGREGATE ACTIVITY DATA BASE ",
         &TWorkLoad::COLLECTAGGACTDATA, "B", reporting},
        {"RadioButtonUOFCollectionBasic", " COLLECT UNIT OF WORK  DATA BASE ",
         &TWorkLoad::COLLECTUOWDATA, "B", reporting},
        {"RadioButtonMetricBasicCollection", " COLLECT ACTIVITY METRICS BASE ",
         &TWorkLoad::COLLECTACTMETRICS, "B", reporting},
        {"RadioButtonLockTimeoutWithHistoryOnly", " COLLECT LOCK TIMEOUT DATA WITH HISTORY",
         &TWorkLoad::COLLECTLOCKTIMEOUT, "H", reporting},
        {"RadioButtonDeadLockCollectionHistoryOnly", " COLLECT DEADLOCK DATA WITH HISTORY",
         &TWorkLoad::COLLECTDEADLOCK, "H", reporting},
        {"RadioButtonwaitDataNoHistory",
         " COLLECT LOCK WAIT DATA FOR LOCKS WAITING MORE THAN 30000 MICROSECONDS  WITHOUT HISTORY",
         &TWorkLoad::COLLECTLOCKWAIT, "W", reporting},
        {"RadioButtonCollectActDataWithoutDetail",
         " COLLECT ACTIVITY DATA ON ALL DATABASE PARTITIONS  WITHOUT DETAILS",
         &TWorkLoad::COLLECTACTDATA, "W", reporting},
        {"radiobuttonCollectOnTheCoordinatorNode",
         " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION  WITHOUT DETAILS",
         &TWorkLoad::COLLECTACTPARTITION, "C", reporting},
        {"RadioButtonAgregateDataExtendedCollection", " COLLECT AGGREGATE ACTIVITY DATA EXTENDED  ",
         &TWorkLoad::COLLECTAGGACTDATA, "E"},
        {"RadioButtonAgregateDataNoCollection", " COLLECT AGGREGATE ACTIVITY DATA NONE ",
         &TWorkLoad::COLLECTAGGACTDATA, "N"},
        {"RadioButtonUOFCollectionPackageList",
         " COLLECT UNIT OF WORK  DATA BASE INCLUDE PACKAGE LIST ", &TWorkLoad::COLLECTUOWDATA, "P"},
        {"RadioButtonUOFCollectionNONE", " COLLECT UNIT OF WORK  DATA NONE ",
         &TWorkLoad::COLLECTUOWDATA, "N"},
        {"RadioButtonMetricExtendedCollection", " COLLECT ACTIVITY METRICS EXTENDED  ",
         &TWorkLoad::COLLECTACTMETRICS, "E"},
        {"RadioButtonMetricNoCollection", " COLLECT ACTIVITY METRICS NONE ",
         &TWorkLoad::COLLECTACTMETRICS, "N"},
        {"RadioButtonLockTimeoutNone", " COLLECT LOCK TIMEOUT DATA  NONE ",
         &TWorkLoad::COLLECTLOCKTIMEOUT, "N"},
        {"RadioButtonLockTimeoutWithHistoryAndValue",
         " COLLECT LOCK TIMEOUT DATA WITH HISTORY AND VALUES ", &TWorkLoad::COLLECTLOCKTIMEOUT,
         "V"},
        {"RadioButtonLockTimeoutWithNoHistoryandValue",
         " COLLECT LOCK TIMEOUT DATA WITHOUT HISTORY  ", &TWorkLoad::COLLECTLOCKTIMEOUT, "W"},
        {"RadioButtonDeadLockCollectionHistoryAndValues",
         " COLLECT DEADLOCK DATA WITH HISTORY AND VALUES ", &TWorkLoad::COLLECTDEADLOCK, "V"},
        {"RadioButtonDeadLockCollectionNoHistroyAndValue",
         " COLLECT DEADLOCK DATA WITHOUT HISTORY  ", &TWorkLoad::COLLECTDEADLOCK, "W"},
        {"RadioButtonWaitDataNONE", " COLLECT LOCK WAIT DATA NONE", &TWorkLoad::COLLECTLOCKWAIT,
         "N"},
        {"RadioButtonWaitDatawitHistory",
         " COLLECT LOCK WAIT DATA FOR LOCKS WAITING MORE THAN 5000 MICROSECONDS WITH HISTORY",
         &TWorkLoad::COLLECTLOCKWAIT, "H"},
        {"RadioButtonwaitDatahistoryandValue",
         " COLLECT LOCK WAIT DATA FOR LOCKS WAITING MORE THAN 5000 MICROSECONDS WITH HISTORY AND "
         "VALUES",
         &TWorkLoad::COLLECTLOCKWAIT, "V"},
        {"RadioButtonClooectActivityDataWithDetailValue",
         " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION  WITH DETAILS AND VALUES ",
         &TWorkLoad::COLLECTACTDATA, "V"},
        {"RadioButtonCollecDatawitDetailSectionValues",
         " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION  WITH DETAILS, SECTION AND "
         "VALUES",
         &TWorkLoad::COLLECTACTDATA, "X"},
        {"RadioButtonCollectDataDetailSectio",
         " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION  WITH DETAILS, SECTION ",
         &TWorkLoad::COLLECTACTDATA, "S"},
        {"RadioButtonCollectActDataWithDetail",
         " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION  WITH DETAILS",
         &TWorkLoad::COLLECTACTDATA, "D"},
        {"radiobuttonCollectOnTheAllNode",
         " COLLECT ACTIVITY DATA ON ALL DATABASE PARTITIONS  WITH DETAILS",
         &TWorkLoad::COLLECTACTPARTITION, "D"},
        {"RadioButtonCollectActDataNone", " COLLECT ACTIVITY DATA NONE", &TWorkLoad::COLLECTACTDATA,
         "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString name = QString::fromLatin1(c.workload);
        // Opened anew each case, so the window starts from the catalog as the previous case left
        // it.
        auto w = open(name);
        click(w->radio(QString::fromLatin1(c.button)));
        // The workload name is always sent delimited, followed by the clause exactly as the button
        // builds it.
        const QString statement = "alter workload \"" + name + "\"" + c.clause;
        EXPECT_EQ(alters(), QStringList{statement});
        ASSERT_EQ(dialogs.messages.size(), 1);
        // A success shows the statement and "Successfully executed." on the next line.
        EXPECT_EQ(dialogs.messages[0], statement + "\nSuccessfully executed.");
        // Reads the case's column from a fresh catalog read through the member pointer.
        EXPECT_EQ(workload(name).get()->*c.column, c.code);
        // After success the clicked button stays checked.
        EXPECT_TRUE(w->radio(QString::fromLatin1(c.button))->isChecked());
    }
}

// Each switch and the history button send their own statement, in click order.
TEST_F(WlmModifyTest, SwitchesAndTheTypedThresholdReachTheCatalog) {
    auto w = open(QStringLiteral("WL_BATCH"));
    click(w->SwtEnabled);
    click(w->SwitcAllowDBAccess);
    w->EditWaitValue->clear();
    // The typed 2000 is sent as 2000 microseconds and stored as 2 milliseconds, as the check below
    // shows.
    QTest::keyClicks(w->EditWaitValue, QStringLiteral("2000"));
    click(w->radio("RadioButtonWaitDatawitHistory"));
    EXPECT_EQ(alters(), (QStringList{"alter workload \"WL_BATCH\" DISABLE",
                                     "alter workload \"WL_BATCH\" DISALLOW DB ACCESS",
                                     "alter workload \"WL_BATCH\" COLLECT LOCK WAIT DATA FOR "
                                     "LOCKS WAITING MORE THAN 2000 MICROSECONDS WITH HISTORY"}));
    const auto after = workload(QStringLiteral("WL_BATCH"));
    EXPECT_EQ(after->ENABLED, QStringLiteral("N"));
    EXPECT_EQ(after->ALLOWACCESS, QStringLiteral("N"));
    EXPECT_EQ(after->COLLECTLOCKWAIT, QStringLiteral("H"));
    EXPECT_EQ(after->LOCKWAITVALUE, 2);
    // row still holds the workload as read when the window opened, so a later ALTER_TIME shows the
    // catalog was changed.
    EXPECT_GT(after->ALTER_TIME, row->ALTER_TIME);
}

// The database refuses: the report names the statement and the error, and the moved
// control shows the state the database still has; later changes still run.
TEST_F(WlmModifyTest, ARefusedChangeTurnsTheControlBack) {
    // The system default user workload cannot be disabled; the database refuses with SQL0607N.
    auto system = open(QStringLiteral("SYSDEFAULTUSERWORKLOAD"));
    click(system->SwtEnabled);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Command:\nalter workload \"SYSDEFAULTUSERWORKLOAD\" DISABLE\nerros out:\nSQL0607N"));
    // The switch is turned back to checked to match the workload that stays enabled.
    EXPECT_TRUE(system->SwtEnabled->isChecked());
    EXPECT_EQ(workload(QStringLiteral("SYSDEFAULTUSERWORKLOAD"))->ENABLED, QStringLiteral("Y"));

    auto w = open(QStringLiteral("WL_REPORTING"));
    // The login changes after the window is open, and its next statement is refused under the new
    // user.
    login(QStringLiteral("monitor")); // neither WLMADM nor DBADM nor SQLADM
    click(w->radio("RadioButtonDeadLockCollectionHistoryOnly"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("SQL0551N")));
    // The refusal re-checks the button for the catalog's V, and the clicked one is unchecked.
    EXPECT_TRUE(w->radio("RadioButtonDeadLockCollectionHistoryAndValues")->isChecked());
    EXPECT_FALSE(w->radio("RadioButtonDeadLockCollectionHistoryOnly")->isChecked());

    login(QStringLiteral("db2inst1"));
    click(w->radio("RadioButtonDeadLockCollectionHistoryOnly"));
    // Two statements: the refused attempt stays in the journal alongside the accepted one.
    EXPECT_EQ(alters().size(), 2);
    EXPECT_EQ(workload(QStringLiteral("WL_REPORTING"))->COLLECTDEADLOCK, QStringLiteral("H"));
}

// The switches' other halves, on a workload that is disabled and refuses access.
TEST_F(WlmModifyTest, SwitchesOnSendEnableAndAllow) {
    // WL_ETL is disabled and refuses access, so the same two clicks send ENABLE and ALLOW DB
    // ACCESS.
    auto w = open(QStringLiteral("WL_ETL"));
    click(w->SwtEnabled);
    click(w->SwitcAllowDBAccess);
    EXPECT_EQ(alters(), (QStringList{"alter workload \"WL_ETL\" ENABLE",
                                     "alter workload \"WL_ETL\" ALLOW DB ACCESS"}));
    EXPECT_EQ(workload(QStringLiteral("WL_ETL"))->ENABLED, QStringLiteral("Y"));
    EXPECT_EQ(workload(QStringLiteral("WL_ETL"))->ALLOWACCESS, QStringLiteral("Y"));
}

// A refusal after an accepted change puts back the accepted button, not the one the
// window opened with.
TEST_F(WlmModifyTest, ARefusalRestoresTheLastAcceptedButton) {
    // After the first click is accepted, the last accepted state is H, not the V the window opened
    // with.
    auto w = open(QStringLiteral("WL_REPORTING")); // deadlock V
    click(w->radio("RadioButtonDeadLockCollectionHistoryOnly"));
    ASSERT_EQ(alters().size(), 1);
    login(QStringLiteral("monitor"));
    click(w->radio("RadioButtonDeadLockCollectionNoHistroyAndValue"));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("SQL0551N")));
    EXPECT_TRUE(w->radio("RadioButtonDeadLockCollectionHistoryOnly")->isChecked());
    EXPECT_FALSE(w->radio("RadioButtonDeadLockCollectionNoHistroyAndValue")->isChecked());
    EXPECT_FALSE(w->radio("RadioButtonDeadLockCollectionHistoryAndValues")->isChecked());
}

TEST_F(WlmModifyTest, ANameWithLowerCaseLettersAndQuotesIsAlteredByItsDelimitedName) {
    // Adds workloads with lower-case letters and with embedded double quotes.
    addWorkload(20, QStringLiteral("wl_adhoc"));
    addWorkload(21, QStringLiteral("my \"q\" wl"));
    QStringList sent;
    for (const QString& name : {QStringLiteral("wl_adhoc"), QStringLiteral("my \"q\" wl")}) {
        auto w = open(name);
        click(w->SwtEnabled);
        sent << alters();
        EXPECT_EQ(workload(name)->ENABLED, QStringLiteral("N"));
    }
    // A quote inside the name is doubled within the delimiters: my "q" wl becomes "my ""q"" wl".
    EXPECT_EQ(sent, (QStringList{"alter workload \"wl_adhoc\" DISABLE",
                                 "alter workload \"my \"\"q\"\" wl\" DISABLE"}));
    // Only the named workloads changed; WL_BATCH is still enabled.
    EXPECT_EQ(workload(QStringLiteral("WL_BATCH"))->ENABLED, QStringLiteral("Y"));
}

// Typing a lock wait value sends nothing; it only enables or disables the three history buttons.
TEST_F(WlmModifyTest, ALockWaitValueThatIsNoWholeNumberEnablesNoHistoryButton) {
    auto w = open(QStringLiteral("WL_BATCH"));
    const char* history[] = {"RadioButtonWaitDatawitHistory", "RadioButtonwaitDataNoHistory",
                             "RadioButtonwaitDatahistoryandValue"};
    // Only whole numbers of at least 1000 enable them: 999 does not, 1000 does, and 5e3 does not
    // although it equals 5000.
    const std::pair<const char*, bool> typed[] = {
        {"12a", false}, {"999", false}, {"1000", true}, {"5e3", false}, {"", false}};
    for (const auto& [text, enabled] : typed) {
        w->EditWaitValue->clear();
        QTest::keyClicks(w->EditWaitValue, QString::fromLatin1(text));
        for (const char* name : history)
            EXPECT_EQ(w->radio(QString::fromLatin1(name))->isEnabled(), enabled) << text;
    }
    // Typing alone runs no statement and shows no error.
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(WlmTypedValues, NumbersParseWithoutGroupSeparatorsOrInfinity) {
    // The default locale is set first because WlmNumber's reading can depend on it, as the next
    // test checks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Spaces around the number, a sign and an exponent are read; a group separator, inf, letters,
    // trailing text or an empty string give no value.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"100", 100.0}, {" 1.5 ", 1.5}, {"2e3", 2000.0}, {"-1", -1.0},   {"abc", {}},
        {"1,000", {}},  {"inf", {}},    {"", {}},        {"3; drop", {}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WlmNumber(QString::fromLatin1(text)), expected) << text;
    EXPECT_EQ(WlmWholeNumber(QStringLiteral("12a")), std::nullopt);
    // WlmWholeNumber trims spaces like WlmNumber but gives nothing for trailing letters.
    EXPECT_EQ(WlmWholeNumber(QStringLiteral(" 5000 ")), 5000);
}

// A value as the work class window shows it (its digits 0 to 9, the locale's signs) is read
// back as that value in every locale.
TEST(WlmTypedValues, ShownValuesReadBackInEveryLocale) {
    // Locales with their own digits and with a decimal comma, so both the digits and the signs
    // vary.
    const QLocale locales[] = {QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Persian, QLocale::Iran),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        for (double value : {-1.0, 0.0, 1.5, 100000.0, -2.25})
            EXPECT_EQ(WlmNumber(FormatGeneral(value)), value) << FormatGeneral(value).toStdString();
        EXPECT_EQ(WlmNumber(locale.toString(-1.5)), -1.5); // typed in the locale's own digits
    }
    // Restores the English default so later tests parse as the earlier test expects.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Opens the work class properties window with its modify controls unlocked and the journal
// cleared, and reads every class's evaluation order by name.
class WorkClassWindowTest : public WlmWindowTest {
protected:
    // The window for a work class re-read by id and exact name, or a row given whole.
    std::unique_ptr<TfmWorkClassProperties> open(RowList<TWorkClass> rows) {
        auto w = std::make_unique<TfmWorkClassProperties>(connection);
        w->MyWorkClassData = std::move(rows);
        w->InitializeData();
        // Unlocking happens before the journal is cleared, so what it runs is not counted by
        // alters().
        QTest::mouseClick(w->btnUnlockModify, Qt::LeftButton);
        sample::SampleInstance::instance().clearJournal();
        return w;
    }
    std::unique_ptr<TfmWorkClassProperties> open(int id, const QString& name) {
        // Reads the one class by id and exact name at release 10.1 and opens the window on the
        // result.
        return open(GetWorkClassList(connection, id, name, true, 10.1));
    }
    std::map<QString, int> order() {
        std::map<QString, int> byName;
        // Id 0, no name and false read every class, so the map covers all seven.
        for (const auto& c : GetWorkClassList(connection, 0, QString(), false, 10.1))
            byName[c->WORKCLASSNAME] = c->EVALUATIONORDER;
        return byName;
    }
};

// At release 10.1 the window shows the class's attributes; a class whose work type has
// nothing to change offers no work-type Apply.
TEST_F(WorkClassWindowTest, AtRelease10TheWindowShowsTheAttributes) {
    // WC_DDL has no range, so the range group, the routine schema and the work-type Apply are all
    // disabled.
    auto w = open(5, QStringLiteral("WC_DDL"));
    EXPECT_EQ(w->txtTitle->text(), QStringLiteral("Work Class: WC_DDL"));
    EXPECT_EQ(w->field("edtWorkClassWorkType")->text(), QStringLiteral("DDL"));
    EXPECT_EQ(w->field("edtWorkClassRangeUnits")->text(), QStringLiteral("N/A"));
    EXPECT_EQ(w->field("edtWorkClassFromValue")->text(), QStringLiteral("0"));
    EXPECT_EQ(w->field("edtWorkClassSetName")->text(), QStringLiteral("WCS_SITE"));
    EXPECT_FALSE(w->GroupBoxForFromToClause->isEnabled());
    EXPECT_FALSE(w->edtRoutineSchema->isEnabled());
    EXPECT_FALSE(w->btnApplyWorkTypeChange->isEnabled());
    EXPECT_TRUE(w->PanelModify->isVisibleTo(w.get()));
    EXPECT_EQ(w->height(), 508);

    // A READ class with a timeron range shows its units and enables the range group and Apply; the
    // upper bound is shown with a group separator.
    auto read = open(1, QStringLiteral("WC_READ_SHORT"));
    EXPECT_EQ(read->field("edtWorkClassWorkType")->text(), QStringLiteral("READ"));
    EXPECT_EQ(read->field("edtWorkClassRangeUnits")->text(), QStringLiteral("(T) Timerons"));
    EXPECT_EQ(read->field("edtWorkClassToValue")->text(), QStringLiteral("10,000"));
    EXPECT_TRUE(read->GroupBoxForFromToClause->isEnabled());
    EXPECT_TRUE(read->RadioButtonTimerons->isChecked());
    EXPECT_TRUE(read->btnApplyWorkTypeChange->isEnabled());

    // A CALL class shows its routine schema and lets it be changed.
    auto call = open(3, QStringLiteral("WC_CALL_APP"));
    EXPECT_EQ(call->edtRoutineSchema->text(), QStringLiteral("APP"));
    EXPECT_TRUE(call->edtRoutineSchema->isEnabled());
    EXPECT_TRUE(call->btnApplyWorkTypeChange->isEnabled());

    // A range type with no range yet keeps Apply disabled until a range choice is clicked.
    auto write = open(2, QStringLiteral("WC_WRITE")); // a range type without a range yet
    EXPECT_TRUE(write->GroupBoxForFromToClause->isEnabled());
    EXPECT_FALSE(write->btnApplyWorkTypeChange->isEnabled());
    QTest::mouseClick(write->RadioButtonAllUnitaUnbouded, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(write->btnApplyWorkTypeChange->isEnabled());
    // Clicking the unbounded choice only enables Apply; no statement is sent.
    EXPECT_TRUE(alters().isEmpty());
}

// The work-type Apply sends the range or schema typed, and the catalog keeps it.
TEST_F(WorkClassWindowTest, WorkTypeApplyChangesTheAttributes) {
    // The READ change is applied, but opening the next window clears the journal, so only the CALL
    // statement appears below; the catalog still shows the READ change.
    auto read = open(1, QStringLiteral("WC_READ_SHORT"));
    read->EditToValue->clear();
    QTest::keyClicks(read->EditToValue, QStringLiteral("5000"));
    QTest::mouseClick(read->btnApplyWorkTypeChange, Qt::LeftButton);
    auto call = open(3, QStringLiteral("WC_CALL_APP"));
    call->edtRoutineSchema->clear();
    // The typed schema hr is sent folded to HR.
    QTest::keyClicks(call->edtRoutineSchema, QStringLiteral("hr"));
    QTest::mouseClick(call->btnApplyWorkTypeChange, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_CALL_APP\"  ROUTINES IN SCHEMA \"HR\""});
    EXPECT_TRUE(dialogs.messages.filter("erros out").isEmpty())
        << dialogs.messages.join('|').toStdString();
    const auto classes = GetWorkClassList(connection, 0, QString(), false, 10.1);
    // In the unfiltered list index 0 is WC_READ_SHORT and index 2 is WC_CALL_APP.
    EXPECT_EQ(classes[0]->TOVALUE, 5000);
    EXPECT_EQ(classes[0]->RANGEUNITS, QStringLiteral("T"));
    EXPECT_EQ(classes[2]->ROUTINESCHEMA, QStringLiteral("HR"));
}

TEST_F(WorkClassWindowTest, PositionAtMovesTheClassAndTheNextReadShowsTheNewOrder) {
    auto w = open(5, QStringLiteral("WC_DDL"));
    QTest::keyClicks(w->EdtPositionBefore, QStringLiteral("WC_WRITE"));
    w->EdtPositionAtNo->clear();
    QTest::keyClicks(w->EdtPositionAtNo, QStringLiteral("3"));
    // Typing a number in Position At empties Position Before, so only one position choice is sent.
    EXPECT_TRUE(w->EdtPositionBefore->text().isEmpty());
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_DDL\" POSITION  at 3"});
    // Moving WC_DDL from 5 to 3 shifts the classes at 3 and 4 down one, to 4 and 5.
    const auto now = order();
    EXPECT_EQ(now.at("WC_DDL"), 3);
    EXPECT_EQ(now.at("WC_CALL_APP"), 4);
    EXPECT_EQ(now.at("WC_DML_BIG"), 5);

    sample::SampleInstance::instance().clearJournal();
    QTest::keyClicks(w->EdtPositionBefore, QStringLiteral("WC_WRITE"));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    // Ticking LAST after a Before apply sends a separate POSITION LAST statement, and WC_DDL ends
    // seventh.
    w->CheckBoxPositionLast->setChecked(true);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(alters(), (QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                     "\"WC_DDL\" POSITION  BEFORE \"WC_WRITE\"",
                                     "ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                     "\"WC_DDL\" POSITION  LAST "}));
    EXPECT_EQ(order().at("WC_DDL"), 7);
}

// After each position Apply the window shows the class's evaluation order read again from
// the catalog, in its field and in "Position At:", and the next Apply starts from it.
TEST_F(WorkClassWindowTest, EachPositionApplyShowsTheNewEvaluationOrder) {
    auto w = open(5, QStringLiteral("WC_DDL"));
    struct Case {
        // A pointer to the window's edit for this choice, read through the window object.
        QLineEdit* TfmWorkClassProperties::*edit; // nullptr: the LAST box is ticked
        const char* typed;
    };
    const Case cases[] = {
        {&TfmWorkClassProperties::EdtPositionAtNo, "3"},
        {nullptr, "LAST"},
        {&TfmWorkClassProperties::EdtPositionBefore, "WC_READ_SHORT"},
        {&TfmWorkClassProperties::EdiPositionAfter, "WC_WRITE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.edit) {
            QLineEdit* edit = (*w).*c.edit;
            // Ctrl+A selects the field's text so the typed name replaces whatever the previous
            // apply left.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QLatin1String(c.typed));
        } else {
            QTest::mouseClick(w->CheckBoxPositionLast, Qt::LeftButton, {}, QPoint(6, 6));
            ASSERT_TRUE(w->CheckBoxPositionLast->isChecked());
        }
        const int before = order().at("WC_DDL");
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        const QString now = QString::number(order().at("WC_DDL"));
        // Every case must move WC_DDL; otherwise the field checks could pass on an unchanged
        // order.
        ASSERT_NE(now, QString::number(before)) << alters().join('\n').toStdString();
        EXPECT_EQ(w->field("edtWorkClassEvaluationOrder")->text(), now);
        EXPECT_EQ(w->EdtPositionAtNo->text(), now);
        // The LAST box is unticked after each apply, so the next case does not send LAST again.
        EXPECT_FALSE(w->CheckBoxPositionLast->isChecked());
    }
    EXPECT_EQ(alters().size(), 4);
}

// A typed work class name follows DB2's rule: folded to upper case unless the user
// delimited it, then kept as written.
TEST_F(WorkClassWindowTest, TypedWorkClassNamesFoldUnlessDelimited) {
    auto w = open(5, QStringLiteral("WC_DDL"));
    // The spaces are trimmed and the name is folded: wc_write is sent as "WC_WRITE".
    QTest::keyClicks(w->EdiPositionAfter, QStringLiteral(" wc_write "));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_DDL\" POSITION  after \"WC_WRITE\""});
    // After WC_WRITE puts WC_DDL at 3.
    EXPECT_EQ(order().at("WC_DDL"), 3);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("Successfully executed.")));

    sample::SampleInstance::instance().clearJournal();
    w->EdiPositionAfter->clear();
    // A name typed in quotes is kept in lower case; no class has that name, so the database
    // refuses and an error message follows.
    QTest::keyClicks(w->EdtPositionBefore, QStringLiteral("\"wc_write\""));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_DDL\" POSITION  BEFORE \"wc_write\""});
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("erros out:")));
}

// "Position At:" takes 1 and up: 0 is refused without a statement.
TEST_F(WorkClassWindowTest, PositionAtZeroIsRefused) {
    // Zero is refused before any statement is built, and WC_DDL keeps order 5.
    auto w = open(5, QStringLiteral("WC_DDL"));
    w->EdtPositionAtNo->clear();
    QTest::keyClicks(w->EdtPositionAtNo, QStringLiteral("0"));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_TRUE(alters().isEmpty());
    EXPECT_EQ(dialogs.messages,
              QStringList{"Position At: takes a whole number from 1 on; \"0\" is not one."});
    EXPECT_EQ(order().at("WC_DDL"), 5);
}

// The Cardinality radio sends a cardinality range; the catalog keeps it.
TEST_F(WorkClassWindowTest, CardinalityRadioSendsACardinalityRange) {
    // WC_DML_BIG opens with the Cardinality choice checked and an unbounded range from 100000.
    auto w = open(4, QStringLiteral("WC_DML_BIG"));
    ASSERT_TRUE(w->RadioButtonCardinalaty->isChecked());
    // Unticking unbounded makes the typed upper bound part of the range sent.
    w->CheckBoxUnbounded->setChecked(false);
    w->EditToValue->clear();
    QTest::keyClicks(w->EditToValue, QStringLiteral("500000"));
    QTest::mouseClick(w->btnApplyWorkTypeChange, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_DML_BIG\"  FOR CARDINALITY  FROM 100000 TO 500000"});
    const auto classes = GetWorkClassList(connection, 4, QStringLiteral("WC_DML_BIG"), true, 10.1);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0]->RANGEUNITS, QStringLiteral("C"));
    EXPECT_EQ(classes[0]->TOVALUE, 500000);
}

// Typed values are parsed first: text that is no number runs nothing and says why.
TEST_F(WorkClassWindowTest, ATypedValueThatIsNoNumberIsRefusedWithoutAStatement) {
    // The row is read, then changed and given whole to the window, so the window shows the changed
    // values, not a fresh read.
    RowList<TWorkClass> rows = GetWorkClassList(connection, 1, "WC_READ_SHORT", true, 10.1);
    ASSERT_EQ(rows.size(), 1u);
    rows.front()->WORKTYPE = 2; // READ, as a release before 10 reports it
    rows.front()->RANGEUNITS = QStringLiteral("T");
    rows.front()->TOVALUE = 10000;
    auto w = open(std::move(rows));
    ASSERT_TRUE(w->GroupBoxForFromToClause->isEnabled());
    w->EditFromValue->clear();
    QTest::keyClicks(w->EditFromValue, QStringLiteral("abc"));
    // A From value that is no number is refused with a message, and no statement is sent.
    QTest::mouseClick(w->btnApplyWorkTypeChange, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{"From: takes a number; \"abc\" is not one."});
    w->EdtPositionAtNo->clear();
    // "3; drop" is no number either, so Position At is refused the same way: two messages and
    // still no statement.
    QTest::keyClicks(w->EdtPositionAtNo, QStringLiteral("3; drop"));
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(alters().isEmpty());

    w->EditFromValue->clear();
    QTest::keyClicks(w->EditFromValue, QStringLiteral("100"));
    w->EditToValue->clear();
    QTest::keyClicks(w->EditToValue, QStringLiteral("2000"));
    // With both values numbers, the range is sent as FOR TIMERONCOST from the timeron units.
    QTest::mouseClick(w->btnApplyWorkTypeChange, Qt::LeftButton);
    EXPECT_EQ(alters(), QStringList{"ALTER WORK CLASS SET \"WCS_SITE\" ALTER WORK CLASS  "
                                    "\"WC_READ_SHORT\"  FOR TIMERONCOST  FROM 100 TO 2000"});
    EXPECT_TRUE(dialogs.messages.last().endsWith(QStringLiteral("\nSuccessfully executed.")));
}

} // namespace
