/*
 * Drives the generic-command window through its widgets as a user would and checks the text it
 * writes into its memo. The fixture builds table, index and tablespace rows and hands the window
 * pointers to them through rowsOf. open assigns those rows and calls PrepareWindow with a kind
 * string before any button is pressed. Each test then clicks generate, reduce, copy or save and
 * reads the result through commands, which also checks that the lines kept by memoLines match the
 * text shown. The CLP preference in the global App state picks between db2 '...' lines under #
 * comments and semicolon-terminated SQL under -- comments, so SetUp and TearDown reset that state
 * and the sample instance around every test.
 */
#include "objects/TablespaceWindowLenders.h"
#include "objects/TfmGenericCommands.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "storage/ReduceCommandBuilders.h"
#include "tests/support/DeviceNode.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/ScriptedDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The command window on rows the tests build, as the Tables, Indexes and Tablespaces tabs
// hand them over, with the REDUCE readers on the sample instance.
class GenericCommands : public ::testing::Test {
protected:
    // Fixes the default locale so any locale-dependent text matches the expected strings, then
    // resets the sample instance and App state. The three tablespace lists get the same names in
    // the same order, so every tablespace kind yields the same three names. The names Order Lines
    // and ix"odd exercise identifier quoting.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
        tables = {table("APP", "ORDERS"), table("SALES", "SALES_HISTORY"),
                  table("APP", "Order Lines")};
        indexes = {index("APP", "IX_ORDERS"), index("APP", "ix\"odd")};
        for (const char* name : {"TS_DATA", "TS_INDEX", "TS_USRTMP"}) {
            TTableSpace ts;
            ts.TBSPACE = QLatin1String(name);
            tablespaces.push_back(ts);
            TTableSpaceStatus status;
            status.TBSP_NAME = QLatin1String(name);
            statuses.push_back(status);
            TTableSpaceDiskSkewAnalysis skew;
            skew.TABLESPACE = QLatin1String(name);
            skews.push_back(skew);
        }
    }
    // Clears App state again so a preference set in one test, such as usedb2clpsyntax, cannot
    // carry into the next.
    void TearDown() override {
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    // Starts from the NewTable defaults and sets only the schema and name the commands use.
    static TTable table(const char* schema, const char* name) {
        TTable t = NewTable();
        t.TABSCHEMA = QLatin1String(schema);
        t.TABNAME = QLatin1String(name);
        return t;
    }
    static TIndex index(const char* schema, const char* name) {
        TIndex i = NewIndex();
        i.INDSCHEMA = QLatin1String(schema);
        i.INDNAME = QLatin1String(name);
        return i;
    }
    // Pushes the address of each element, so the returned rows point into the caller's vector.
    // That vector must outlive the window and must not grow while the window holds the rows.
    template <class Row>
    static std::vector<GenericCommandRow> rowsOf(const std::vector<Row>& rows) {
        std::vector<GenericCommandRow> list;
        for (const Row& row : rows)
            list.push_back(&row);
        return list;
    }
    // List is assigned before PrepareWindow because the prepared window already shows the row
    // count and the grid of the listed objects.
    std::unique_ptr<TfmGenericCommands> open(const QString& kind,
                                             std::vector<GenericCommandRow> list) {
        auto window = std::make_unique<TfmGenericCommands>(connection);
        window->List = std::move(list);
        window->PrepareWindow(kind);
        return window;
    }
    // The memo as shown, after the two header lines and the two empty lines; the lines kept
    // for Copy and Save are the ones shown.
    static QStringList commands(const TfmGenericCommands& window) {
        const QString text = window.DDlMemo->toPlainText();
        // Splitting an empty string would give one empty line, so an empty memo maps to an empty
        // list and mid(4) then yields nothing.
        const QStringList shown = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        EXPECT_EQ(shown, window.memoLines());
        return shown.mid(4);
    }

    ScriptedDialogs dialogs;
    db::Connection connection;
    std::vector<TTable> tables;
    std::vector<TIndex> indexes;
    std::vector<TTableSpace> tablespaces;
    std::vector<TTableSpaceStatus> statuses;
    std::vector<TTableSpaceDiskSkewAnalysis> skews;
};

// Each kind is paired with a fixed template index, and every case runs in both syntaxes. Names
// with a space or mixed case come out in double quotes, and an inner double quote is doubled, as
// in "ix""odd".
TEST_F(GenericCommands, EachKindWritesOneCommandPerMarkedObjectInBothForms) {
    struct Case {
        const char* kind;
        std::vector<GenericCommandRow> rows;
        int templateIndex;
        QStringList sql; // the SQL form; the CLP form is db2 "..." of the same statements
    };
    const std::vector<Case> cases = {
        {"Table",
         rowsOf(tables),
         5,
         {"ALTER TABLE APP.ORDERS VOLATILE", "ALTER TABLE SALES.SALES_HISTORY VOLATILE",
          "ALTER TABLE APP.\"Order Lines\" VOLATILE"}},
        {"Index",
         rowsOf(indexes),
         6,
         {"alter index APP.IX_ORDERS CLUSTER ", "alter index APP.\"ix\"\"odd\" CLUSTER "}},
        {"Tablespace",
         rowsOf(tablespaces),
         3,
         {"alter tablespace TS_DATA EXTEND (ALL $your_value M)",
          "alter tablespace TS_INDEX EXTEND (ALL $your_value M)",
          "alter tablespace TS_USRTMP EXTEND (ALL $your_value M)"}},
        {"TablespaceStatus",
         rowsOf(statuses),
         4,
         {"alter tablespace TS_DATA INCREASESIZE $your_value  PERCENT",
          "alter tablespace TS_INDEX INCREASESIZE $your_value  PERCENT",
          "alter tablespace TS_USRTMP INCREASESIZE $your_value  PERCENT"}},
        {"TablespaceSkew",
         rowsOf(skews),
         12,
         {"drop tablespace TS_DATA", "drop tablespace TS_INDEX", "drop tablespace TS_USRTMP"}},
    };
    for (const Case& c : cases) {
        for (const bool clp : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (clp ? " CLP" : " SQL"));
            // The preference is set before the window is opened, so it holds at every point the
            // window may read it.
            App().preferences.usedb2clpsyntax = clp;
            auto window = open(QLatin1String(c.kind), c.rows);
            window->txtCommand2Generate->setCurrentIndex(c.templateIndex);
            window->btnGenerateGenericCommand->click();

            const QStringList memo = window->memoLines();
            // The header takes four lines and each row adds one. For tables that is 4 + 3 = 7.
            // ASSERT stops the case before memo[0..3] could be read out of range.
            ASSERT_EQ(memo.size(), 4 + c.sql.size());
            const QString mark = clp ? QStringLiteral("# ") : QStringLiteral("-- ");
            EXPECT_EQ(memo[0], mark + QStringLiteral(" To execute the generated commands copy "
                                                     "and paste them into a db2 client or "
                                                     "create a script"));
            EXPECT_TRUE(memo[1].startsWith(mark + QStringLiteral(" Generated at: ")));
            EXPECT_EQ(memo[2], QString());
            EXPECT_EQ(memo[3], QString());
            QStringList expected;
            // db2 gets the statement as one single-quoted argument.
            for (const QString& statement : c.sql)
                expected << (clp ? QStringLiteral("db2 '") + statement + QLatin1Char('\'')
                                 : statement + QLatin1Char(';'));
            EXPECT_EQ(commands(*window), expected);
            // The quoted name survives inside the single-quoted db2 argument unchanged.
            if (clp && c.kind == std::string("Table")) {
                EXPECT_EQ(commands(*window)[2],
                          QStringLiteral("db2 'ALTER TABLE APP.\"Order Lines\" VOLATILE'"));
            }
            // After a run, Copy and Save are enabled and the progress bar is hidden again.
            EXPECT_TRUE(window->btnCopy->isEnabled());
            EXPECT_TRUE(window->btnSave->isEnabled());
            EXPECT_TRUE(window->ProgressBar1->isHidden());
        }
    }
}

TEST_F(GenericCommands, CustomTextsReplaceThePlaceholderWhateverItsCase) {
    App().preferences.usedb2clpsyntax = false;
    auto window = open(QStringLiteral("Table"), rowsOf(tables));
    // A lowercase $table is still replaced by the schema-qualified name of each row. Here row 1 is
    // SALES.SALES_HISTORY.
    window->txtCommand2Generate->setEditText(
        QStringLiteral("runstats on table $table and indexes all"));
    window->btnGenerateGenericCommand->click();
    EXPECT_EQ(commands(*window)[1],
              QStringLiteral("runstats on table SALES.SALES_HISTORY and indexes all;"));

    // A table kind replaces the $TABLE of $TABLESPACE; a text without it stays as typed.
    window->txtCommand2Generate->setEditText(QStringLiteral("x $TABLESPACE"));
    window->btnGenerateGenericCommand->click();
    // $TABLE is found inside $TABLESPACE, so "x $TABLESPACE" becomes "x " + "APP.ORDERS" +
    // "SPACE".
    EXPECT_EQ(commands(*window)[0], QStringLiteral("x APP.ORDERSSPACE;"));
    window->txtCommand2Generate->setEditText(QStringLiteral("COMMIT"));
    window->btnGenerateGenericCommand->click();
    // With no placeholder, each of the three rows gets the text unchanged plus the SQL terminator.
    EXPECT_EQ(commands(*window), (QStringList{QStringLiteral("COMMIT;"), QStringLiteral("COMMIT;"),
                                              QStringLiteral("COMMIT;")}));
}

TEST_F(GenericCommands, PreparingShowsTheKindsTemplatesCountAndReducePanel) {
    // A single row gives the singular "Record" in the count label.
    auto one = open(QStringLiteral("Index"), {&indexes[1]});
    EXPECT_EQ(one->findChild<QLabel*>(QStringLiteral("txtTableSpacesFound"))->text(),
              QStringLiteral("1 Record Found"));
    // Index offers 13 templates, and the first one is selected after preparing.
    EXPECT_EQ(one->txtCommand2Generate->count(), 13);
    EXPECT_EQ(one->txtCommand2Generate->currentText(),
              QStringLiteral("alter index $INDEX COMPRESS YES"));
    EXPECT_TRUE(one->txtInformation->text().endsWith(QStringLiteral("key word $INDEX")));
    // The reduce panel is hidden for index rows but shown for TablespaceSkew.
    EXPECT_TRUE(one->rectangleCompressionTablespaceButtonHolder->isHidden());
    EXPECT_FALSE(one->btnCopy->isEnabled());
    // The grid shows the raw name, without the doubling that the commands apply.
    EXPECT_EQ(one->GridObjects->lists().displayCount(), 1u);
    EXPECT_EQ(one->GridObjects->lists().displayed(0)->NAME, QStringLiteral("ix\"odd"));

    auto spaces = open(QStringLiteral("TablespaceSkew"), rowsOf(skews));
    EXPECT_FALSE(spaces->rectangleCompressionTablespaceButtonHolder->isHidden());
    EXPECT_EQ(spaces->findChild<QLabel*>(QStringLiteral("txtTableSpacesFound"))->text(),
              QStringLiteral("3 Records Found"));
    EXPECT_EQ(spaces->txtCommand2Generate->count(), 13);
    EXPECT_TRUE(spaces->btnGetReduceCommand->isEnabled());

    // Closing lets go of the borrowed rows; the caller's rows stay.
    spaces->reject();
    EXPECT_TRUE(spaces->List.empty());
    EXPECT_EQ(skews.size(), 3u);
}

// Pressing reduce reads the sample instance for each tablespace. A tablespace with nothing
// reducible gets a comment line in the chosen syntax instead of a statement.
TEST_F(GenericCommands, ReduceForAutomaticStorageDmsAndNonReducibleTablespaces) {
    for (const bool clp : {false, true}) {
        SCOPED_TRACE(clp ? "CLP" : "SQL");
        App().preferences.usedb2clpsyntax = clp;
        auto window = open(QStringLiteral("Tablespace"), rowsOf(tablespaces));
        window->btnGetReduceCommand->click();
        // TS_DATA: 14,984 pages of 8 KB above the high water mark on partition 3, the least
        // of its partitions. TS_INDEX: only partitions 0 and 1 have free extents above the
        // margin. TS_USRTMP is SMS.
        const QStringList sql = {
            QStringLiteral("ALTER TABLESPACE TS_DATA REDUCE 119872 K"),
            QStringLiteral("ALTER TABLESPACE TS_INDEX REDUCE (ALL 35312) on  DBPARTITIONNUM (0) "
                           "REDUCE (ALL 32312) on  DBPARTITIONNUM (1)")};
        if (clp)
            EXPECT_EQ(commands(*window),
                      (QStringList{QStringLiteral("db2 '") + sql[0] + QLatin1Char('\''),
                                   QStringLiteral("db2 '") + sql[1] + QLatin1Char('\''),
                                   QStringLiteral("# No partition is reducible for tablespace "
                                                  "TS_USRTMP at this point")}));
        else
            EXPECT_EQ(commands(*window),
                      (QStringList{sql[0] + QLatin1Char(';'), sql[1] + QLatin1Char(';'),
                                   QStringLiteral("-- No partition is reducible for tablespace "
                                                  "TS_USRTMP at this point")}));
        EXPECT_TRUE(window->ProgressBar1->isHidden());
    }
}

// The fake answers the two reads for TS_A: auto storage is 1 and the reclaimable size is 8000.0,
// which yields REDUCE 8000 K. TS_B has no scripted result, so its read fails.
TEST_F(GenericCommands, AFailingReduceKeepsTheLinesCollectedBeforeIt) {
    App().preferences.usedb2clpsyntax = false;
    FakeDriverScope fake;
    fake->results[QStringLiteral(
        "SELECT TBSP_USING_AUTO_STORAGE FROM "
        "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = 'TS_A' WITH UR")] = {
        {QStringLiteral("TBSP_USING_AUTO_STORAGE")}, {{1}}};
    // 8,000 K above the high water mark on every member.
    fake->results[ReclaimableSpaceSql(QStringLiteral("TS_A"))] = {
        {QStringLiteral("RECLAIMABLE_KB")}, {{8000.0}}};
    // The connection is closed before its alias and credentials switch to the fake, so the
    // window's reads go to the fake.
    connection.close();
    connection.setAlias(fake->alias);
    connection.setUser(QStringLiteral("u"));
    connection.setPassword(fake->password);
    TTableSpace a, b;
    a.TBSPACE = QStringLiteral("TS_A");
    b.TBSPACE = QStringLiteral("TS_B"); // unknown to the fake: its read fails
    auto window = open(QStringLiteral("Tablespace"), {&a, &b});
    window->btnGetReduceCommand->click();
    // The failure surfaces as exactly one error dialog. The TS_A line written before it stays in
    // the memo.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(commands(*window),
              QStringList{QStringLiteral("ALTER TABLESPACE TS_A REDUCE 8000 K;")});
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    // After the failure, the connection is closed and the fake holds no open session.
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(fake->openSessions, 0);
}

// A close of the window at any moment the writing of the commands lets events through:
// every object's line is written, then the window closes. The window is opened from a page's
// handler in its own modal loop, as the Tables tab and the Tablespaces List View open it.
TEST_F(GenericCommands, ClosingTheWindowWhileItWritesClosesOnceEveryLineIsWritten) {
    // The window gets the page as parent and runs through Dialogs().exec, as a page handler would
    // open it.
    auto tableCommands = [this](QWidget* page) {
        TfmGenericCommands window(connection, page);
        window.List = rowsOf(tables);
        window.PrepareWindow(QStringLiteral("Table"));
        Dialogs().exec(&window);
    };
    // The tablespace case goes through ShowTablespaceCommands with pointers to every row, so that
    // function opens the window itself.
    auto tablespaceCommands = [this](QWidget* page) {
        std::vector<const TTableSpace*> marked;
        for (const TTableSpace& tablespace : tablespaces)
            marked.push_back(&tablespace);
        ShowTablespaceCommands(page, connection, marked);
    };
    struct Case {
        const char* kind;
        size_t rows;
        std::function<void(QWidget* page)> open;
        // A member pointer selects which button of the shown window starts the run.
        QPushButton* TfmGenericCommands::*button;
    };
    const Case cases[] = {
        {"Table", tables.size(), tableCommands, &TfmGenericCommands::btnGenerateGenericCommand},
        {"Tablespace", tablespaces.size(), tablespaceCommands,
         &TfmGenericCommands::btnGetReduceCommand},
    };
    for (const Case& c : cases) {
        const int steps = 1 + int(c.rows); // the header, then each object
        // The close is posted at each step in turn, from the header through the last object. For
        // tables that is steps 1 to 4.
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(std::string(c.kind) + " step " + std::to_string(step));
            dialogs.modalTitles.clear();
            runs::CloseDuringRun close;
            QStringList lines;
            bool visible = true;
            // Runs inside the window's modal loop. closeDuringRun clicks the button and posts the
            // close at the given step. The last lambda reports whether any line beyond the four
            // header lines exists yet.
            modal::ActInNextModalLoop(dialogs, [&](QDialog* shown) {
                auto& window = *static_cast<TfmGenericCommands*>(shown);
                close = runs::closeDuringRun(
                    &window, step, [&] { QTest::mouseClick(window.*c.button, Qt::LeftButton); },
                    [&] { return window.memoLines().size() > 4; });
                // Read after the run returns, so every row's line must already be there even
                // though the close came earlier.
                lines = commands(window);
                visible = window.isVisible();
            });
            QWidget page;
            page.show();
            RunHandler(&page, [&] { c.open(&page); });
            // Exactly one modal window opened, whatever step the close came at.
            EXPECT_EQ(dialogs.modalTitles, QStringList{QStringLiteral("TfmGenericCommands")});
            EXPECT_TRUE(close.posted);
            EXPECT_EQ(close.steps, steps);
            EXPECT_TRUE(close.hidden && close.endedBefore);
            EXPECT_EQ(lines.size(), c.rows);
            EXPECT_FALSE(visible);
            EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        }
    }
}

TEST_F(GenericCommands, CopyAndSaveTakeTheWholeMemo) {
    App().preferences.usedb2clpsyntax = false;
    // With one table and template 6, the memo has 4 + 1 = 5 lines.
    auto window = open(QStringLiteral("Table"), {&tables[0]});
    window->txtCommand2Generate->setCurrentIndex(6);
    window->btnGenerateGenericCommand->click();
    window->btnCopy->click();
    // The clipboard is split the same way, and its first five lines must equal the memo.
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).mid(0, 5),
              window->memoLines());

    QTemporaryDir dir;
    // The dialog adds the suffix itself; the name it confirms is the name written.
    dialogs.fileNames.push_back(dir.filePath(QStringLiteral("commands.txt")));
    window->btnSave->click();
    EXPECT_EQ(dialogs.saveSuffixes, QStringList{QStringLiteral("txt")});
    QFile file(dir.filePath(QStringLiteral("commands.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList saved = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(saved.mid(0, 5), window->memoLines());
    EXPECT_EQ(saved[4], QStringLiteral("TRUNCATE TABLE APP.ORDERS IMMEDIATE;"));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A file that cannot be written (a missing folder, a full device) is reported. The device
    // is a node of the test's own.
    const QString full = dir.filePath(QStringLiteral("full"));
    const std::string noDevice = MakeDeviceNode(full, FullDevice);
    QStringList unwritable = {dir.filePath(QStringLiteral("missing/commands.txt"))};
    if (noDevice.empty())
        unwritable << full;
    for (const QString& name : unwritable) {
        SCOPED_TRACE(name.toStdString());
        dialogs.errors.clear();
        dialogs.fileNames.push_back(name);
        window->btnSave->click();
        // Each failed save gives exactly one error dialog, and its text starts with "Cannot create
        // file".
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("Cannot create file")));
    }
    // Without the device node, the remaining checks on it cannot run, so the test is skipped with
    // the reason given.
    if (!noDevice.empty())
        GTEST_SKIP() << "the full device: " << noDevice;
    // The device was written in place, not replaced by a file.
    EXPECT_TRUE(dialogs.errors[0].endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << dialogs.errors[0].toStdString();
    struct stat node {};
    // lstat confirms the path is still a character device after the failed save.
    ASSERT_EQ(::lstat(QFile::encodeName(full).constData(), &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
}

} // namespace
