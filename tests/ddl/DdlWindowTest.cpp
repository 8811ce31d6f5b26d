#include "DdlFixture.h"
#include "objects/DdlBuilders.h"
#include "objects/DdlLaunchers.h"
#include "objects/TfmDDL.h"
#include "shell/Resource2.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LookalikeNames.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/tables/TablesTabFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

TEST_F(DdlTest, TypesWithoutDdlAppendNothingAndCountZeroLines) {
    TfmDDL window(connection);
    EXPECT_EQ(window.windowTitle(), " Object DDL");
    EXPECT_EQ(window.textTablespacename->text(), "Table DDL");
    EXPECT_FALSE(window.btnCopy->isEnabled());
    EXPECT_FALSE(window.btnSave->isEnabled());
    for (const char* type : {"NICK NAME", "DETACHED", "TYPED", "HT", "", "ATTACHED TABLE"})
        window.DisplayDDL(type, "APP", "ORDERS", "ShowAll", false);
    EXPECT_TRUE(window.DDlMemo->toPlainText().isEmpty());
    EXPECT_EQ(window.Text5->text(), "0 lines written");
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(DdlTest, LineCountCountsEveryLineOfEveryObject) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    App().preferences.usedb2clpsyntax = false;
    TfmDDL window(connection);
    window.DisplayDDL("PACKAGE", "APP", "P_BATCH", "ShowAll", false);
    EXPECT_EQ(window.Text5->text(), "4 lines written");
    EXPECT_TRUE(window.btnCopy->isEnabled());
    EXPECT_TRUE(window.btnSave->isEnabled());
    // The routine text, an empty line, three grants, an empty line.
    window.DisplayRoutineDDl("PROCEDURE", "SQL70002", "APP", "ORDER_TOTAL");
    EXPECT_EQ(window.Text5->text(), "10 lines written");
    // Sequences add their line and leave the count alone.
    window.DisplaySequenceDDl("SEQUENCE", "APP", "LINE_SEQ");
    EXPECT_EQ(window.memoLineCount(), 11);
    EXPECT_EQ(window.DDlMemo->toPlainText().count('\n'), 11);
    EXPECT_EQ(window.Text5->text(), "10 lines written");
    EXPECT_EQ(window.DDlMemo->textCursor().position(), 0); // scrolled to the first line
    // An edited last line without its line break still counts.
    window.DDlMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.DDlMemo, "-- checked");
    EXPECT_EQ(window.memoLineCount(), 12);
}

TEST_F(DdlTest, CopyAndSaveTakeTheWholeText) {
    TfmDDL window(connection);
    window.DisplayDDL("ALIAS", "DDL", "A_ITEMS", "ShowAll", true);
    const QString text = window.DDlMemo->toPlainText();

    QTest::mouseClick(window.btnCopy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // The dialog adds the suffix before it confirms the name; the name it returns is written.
    dialogs.fileNames.push_back(dir.filePath("aliases.txt"));
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.saveSuffixes, QStringList{"txt"});
    QFile saved(dir.filePath("aliases.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), text);
    EXPECT_EQ(text.count('\n'), 4);

    dialogs.fileNames.push_back(dir.filePath("missing/folder/x.doc"));
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot create file"))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(window.DDlMemo->toPlainText(), text);
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

std::string FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A save that fails keeps the file it would replace byte for byte, says why in the
// system's words and leaves no fragment or temporary file behind.
TEST_F(DdlTest, AFailedSaveKeepsTheOldFileAndNamesTheCause) {
    TfmDDL window(connection);
    window.DisplayDDL("ALIAS", "DDL", "A_ITEMS", "ShowAll", true);
    const QByteArray text = window.DDlMemo->toPlainText().toUtf8();
    ASSERT_GT(text.size(), 40);

    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.txt");
    const QByteArray old = "-- the script saved yesterday\nCREATE ALIAS A.B FOR A.C;\n";
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QString aFile = dir.filePath("plain");
    {
        QFile file(aFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    struct Case {
        QString fileName;
        rlim_t sizeLimit; // 0: none
        int cause;
    };
    const Case cases[] = {
        {kept, rlim_t(text.size() / 2), EFBIG},            // fails part way
        {dir.filePath("missing/folder/x.txt"), 0, ENOENT}, // no such folder
        {aFile + "/x.txt", 0, ENOTDIR},                    // the folder is a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(c.fileName);
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit != 0)
                limit.emplace(c.sizeLimit);
            QTest::mouseClick(window.btnSave, Qt::LeftButton);
        }
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(dialogs.errors[0].toStdString(),
                  QStringLiteral("Cannot create file \"%1\". %2")
                      .arg(QDir::toNativeSeparators(c.fileName), SystemReason(c.cause))
                      .toStdString());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(FileBytes(kept), old.toStdString());
    }

    // Without the limit the same file is replaced whole.
    ScriptedDialogs dialogs;
    dialogs.fileNames.push_back(kept);
    QTest::mouseClick(window.btnSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(FileBytes(kept), text.toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The launchers against rows a tab would register.
class DdlLauncherTest : public DdlTest {
protected:
    void SetUp() override {
        DdlTest::SetUp();
        host.owner = nullptr;
        host.connection = &connection;
        host.cplFormat = [] { return false; };
        host.showProgress = [this](const QString& text, int maximum) {
            progress << QStringLiteral("show %1 %2").arg(text).arg(maximum);
        };
        host.stepProgress = [this](int value) { progress << QStringLiteral("step %1").arg(value); };
        host.hideProgress = [this] { progress << QStringLiteral("hide"); };
        // Each modal window shown leaves its title and text here.
        captureWindow = [this](QDialog* dialog) {
            auto* window = static_cast<TfmDDL*>(dialog);
            shownTitles << window->textTablespacename->text();
            shownTexts << window->DDlMemo->toPlainText();
            shownCounts << window->Text5->text();
            return int(QDialog::Accepted);
        };
    }

    static std::unique_ptr<TTable> table(const char* schema, const char* name, const char* type,
                                         bool marked) {
        auto row = std::make_unique<TTable>();
        row->TABSCHEMA = QString::fromLatin1(schema); // as stored: launchers never trim
        row->TABNAME = QString::fromLatin1(name);
        row->T_TYPE = QString::fromLatin1(type);
        row->CHECKED = marked;
        return row;
    }

    DdlHost host;
    QStringList progress, shownTitles, shownTexts, shownCounts;
    std::function<int(QDialog*)> captureWindow;
};

TEST_F(DdlLauncherTest, MarkedTablesGiveOneWindowInListOrderWithProgress) {
    RowList<TTable> tables;
    tables.push_back(table("DDL", "ITEMS", "TABLE", false));
    tables.push_back(table("DDL", "A_ITEMS", "alias", true));
    tables.push_back(table("SALES", "ORDERS", "NICK NAME", true));
    tables.push_back(table("DDL", "V_ITEMS", "view", true));
    LauncherRegistry registry;
    RegisterTableDdlLaunchers(registry, host,
                              {[&] { return tables[3].get(); }, [&] { return &tables; }});
    ScriptedDialogs dialogs;
    dialogs.modalScripts.push_back(captureWindow);
    registry.Run("ShowMultipleDDl", "ShowAll");

    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTitles[0], "Multiple Selection");
    const QString text = shownTexts[0];
    EXPECT_TRUE(text.startsWith("-----------------------------------------------Start of DDL for "
                                "Alias \"DDL\".\"A_ITEMS\"\n"));
    EXPECT_GT(text.indexOf("Start of DDL for View \"DDL\".\"V_ITEMS\""),
              text.indexOf("End of DDL for Alias \"DDL\".\"A_ITEMS\""));
    EXPECT_FALSE(text.contains("DROP TABLE")); // the unmarked table is not there
    EXPECT_EQ(progress, QStringList({"show Building Object DDL. Please wait... 3", "step 1",
                                     "step 2", "step 3", "hide"}));

    // The selected row alone, titled with its names.
    dialogs.modalScripts.push_back(captureWindow);
    registry.Run("ShowOneObjectDLL", "ShowAll");
    ASSERT_EQ(shownTitles.size(), 2);
    EXPECT_EQ(shownTitles[1], "Table: DDL.V_ITEMS");
    EXPECT_TRUE(shownTexts[1].startsWith("-----------------------------------------------Start of "
                                         "DDL for View \"DDL\".\"V_ITEMS\""));
}

TEST_F(DdlLauncherTest, RoutineAndSequenceLaunchersUseThePreference) {
    App().preferences.usedb2clpsyntax = true;
    RowList<TFunction> functions;
    for (const char* specific : {"SQL70002", "ORDER_TOTAL_CUST"}) {
        auto f = std::make_unique<TFunction>();
        f->FUNCSCHEMA = "APP";
        f->FUNCNAME = "ORDER_TOTAL";
        f->SPECIFICNAME = QString::fromLatin1(specific);
        f->CHECKED = true;
        functions.push_back(std::move(f));
    }
    QLabel status;
    LauncherRegistry registry;
    RegisterFunctionDdlLaunchers(
        registry, host, {[&] { return functions[1].get(); }, [&] { return &functions; }}, &status);
    ScriptedDialogs dialogs;
    dialogs.modalScripts.push_back(captureWindow);
    registry.Run("DisplayFunctionOneDLL");
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].startsWith("db2 'CREATE FUNCTION APP.ORDER_TOTAL (P_CUST"));
    EXPECT_TRUE(shownTexts[0].contains("db2 'GRANT EXECUTE ON SPECIFIC FUNCTION "
                                       "\"APP\".\"ORDER_TOTAL_CUST\" TO  USER \"APPUSER\"'"));
    EXPECT_EQ(shownTitles[0], "Table DDL");
    EXPECT_TRUE(status.text().isEmpty());

    dialogs.modalScripts.push_back(captureWindow);
    registry.Run("DisplayfunctionMultipleDDl");
    ASSERT_EQ(shownTexts.size(), 2);
    EXPECT_LT(shownTexts[1].indexOf("SQL70002"), shownTexts[1].indexOf("ORDER_TOTAL_CUST"));

    RowList<TSequence> sequences;
    for (const char* name : {"ORDER_SEQ", "LINE_SEQ"}) {
        auto s = std::make_unique<TSequence>();
        s->SEQSCHEMA = "APP";
        s->SEQNAME = QString::fromLatin1(name);
        s->CHECK = QLatin1String(name) == QLatin1String("LINE_SEQ");
        sequences.push_back(std::move(s));
    }
    RegisterSequenceDdlLaunchers(registry, host,
                                 {[&] { return sequences[0].get(); }, [&] { return &sequences; }});
    dialogs.modalScripts.push_back(captureWindow);
    registry.Run("DisplayMultipleSequenceDll");
    ASSERT_EQ(shownTexts.size(), 3);
    EXPECT_EQ(shownTexts[2], "db2 'CREATE OR REPLACE SEQUENCE \"APP\".\"LINE_SEQ\" AS SMALLINT "
                             "START WITH 1 INCREMENT BY 1 MINVALUE 1 MAXVALUE 32767 NO ORDER  "
                             "CACHE 20 CYCLE '\n");
    EXPECT_TRUE(shownCounts[2].isEmpty());
    EXPECT_EQ(progress.last(), "hide");
}

// A table whose name ends with a line feed, in both forms: every line of the window's
// comments stays a comment, and the commented DROP, its marks taken away, drops exactly that
// table (a mark for the line feed would name another).
TEST_F(DdlLauncherTest, TheCommentedDropOfANameWithALineFeedNamesThatTable) {
    host.cplFormat = [] { return App().preferences.usedb2clpsyntax; };
    RowList<TTable> tables;
    tables.push_back(table("DDL", "ITEMS", "TABLE", false));
    tables.push_back(table("DDL", "TRAILLF\n", "TABLE", false));
    LauncherRegistry registry;
    RegisterTableDdlLaunchers(registry, host,
                              {[&] { return tables[1].get(); }, [&] { return &tables; }});
    const QString drop = QStringLiteral("DROP TABLE \"DDL\".\"TRAILLF\n\"");
    for (const bool clp : {true, false}) {
        SCOPED_TRACE(clp ? "command-line form" : "SQL form");
        App().preferences.usedb2clpsyntax = clp;
        ScriptedDialogs dialogs;
        dialogs.modalScripts.push_back(captureWindow);
        registry.Run("ShowOneObjectDLL", "ShowAll");
        ASSERT_FALSE(shownTexts.isEmpty());
        const QStringList lines = shownTexts.last().split(QLatin1Char('\n'));
        const QString mark = clp ? QStringLiteral("#") : QStringLiteral("--");
        EXPECT_EQ(
            lines.mid(0, 2),
            QStringList({mark + QStringLiteral("-----------------------------------------"
                                               "----Start of DDL for TABLE \"DDL\".\"TRAILLF"),
                         mark + QStringLiteral("\"")}));

        // As shown, the script runs nothing.
        if (clp) {
            const ShellRun run = RunThroughShell(lines);
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.db2Calls.isEmpty());
        } else {
            EXPECT_EQ(SplitSqlScript(lines).statements, QStringList());
        }

        // The DROP's two lines, their marks taken away.
        const qsizetype at = lines.indexOf(
            mark + (clp ? QStringLiteral(" db2 'DROP TABLE ") : QStringLiteral(" DROP TABLE ")) +
            QStringLiteral("\"DDL\".\"TRAILLF"));
        ASSERT_GE(at, 0) << shownTexts.last().toStdString();
        QStringList unmarked;
        for (const QString& line : lines.mid(at, 2)) {
            EXPECT_TRUE(line.startsWith(mark)) << line.toStdString();
            unmarked << line.mid(mark.size());
        }
        if (clp)
            EXPECT_EQ(RunThroughShell(unmarked).db2Calls, QList<QStringList>({{drop}}));
        else
            EXPECT_EQ(SplitSqlScript(unmarked).statements.value(0).trimmed(), drop);
    }
}

// Marked tables whose names differ from APP."order notes" only by characters the memo shows
// otherwise (a no-break space as a blank; CR, CR LF, U+2028, U+2029 as a line feed), each
// granted to its own reader: Save writes and Copy copies the lines exactly as built, so each
// table's DDL and GRANT name that table and no other. Once the administrator edits the
// memo, what it holds is saved, the no-break space still kept.
TEST_F(DdlLauncherTest, SaveAndCopyWriteTheLinesAsBuilt) {
    AddLookalikeTables();
    const QStringList names = LookalikeNames();
    RowList<TTable> tables;
    tables.push_back(table("APP", "ORDERS", "TABLE", false));
    for (const QString& name : names) {
        tables.push_back(table("APP", "", "TABLE", true));
        tables.back()->TABNAME = name;
    }
    LauncherRegistry registry;
    RegisterTableDdlLaunchers(registry, host,
                              {[&] { return tables[2].get(); }, [&] { return &tables; }});
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QByteArray saved, edited;
    QString copied;
    dialogs.modalScripts.push_back([&](QDialog* dialog) {
        auto* window = static_cast<TfmDDL*>(dialog);
        window->show();
        QTest::mouseClick(window->btnCopy, Qt::LeftButton);
        copied = QApplication::clipboard()->text();
        dialogs.fileNames.push_back(dir.filePath("tables.txt"));
        QTest::mouseClick(window->btnSave, Qt::LeftButton);
        saved = QByteArray::fromStdString(FileBytes(dir.filePath("tables.txt")));

        window->DDlMemo->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->DDlMemo, "-- checked");
        dialogs.fileNames.push_back(dir.filePath("edited.txt"));
        QTest::mouseClick(window->btnSave, Qt::LeftButton);
        edited = QByteArray::fromStdString(FileBytes(dir.filePath("edited.txt")));
        window->hide();
        return int(QDialog::Accepted);
    });
    registry.Run("ShowMultipleDDl", "ShowAll");
    ASSERT_TRUE(dialogs.modalScripts.empty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    EXPECT_EQ(copied.toUtf8().toStdString(), saved.toStdString());
    const QString text = QString::fromUtf8(saved);
    const QStringList statements = SplitSqlScript(text.split(QLatin1Char('\n'))).statements;
    for (int k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        const QString onTable = QStringLiteral("\"APP\".\"") + names[k] + QLatin1Char('"');
        EXPECT_TRUE(text.contains(JoinedLines(GetTableDDL(connection, "APP", names[k], false))));
        const QStringList grants = statements.filter(QLatin1Char('"') + LookalikeReader(k) + '"');
        ASSERT_EQ(grants.size(), 1) << text.toStdString();
        EXPECT_TRUE(grants[0].startsWith(QStringLiteral("GRANT SELECT ON TABLE ") + onTable +
                                         QStringLiteral(" TO ")))
            << grants[0].toStdString();
        EXPECT_EQ(statements.filter(QStringLiteral("CREATE TABLE ") + onTable + "  (").size(), 1);
    }

    // The memo edited: its text with the edit, the no-break space as it was.
    const QString editedText = QString::fromUtf8(edited);
    EXPECT_TRUE(editedText.endsWith(QStringLiteral("-- checked\n")));
    EXPECT_TRUE(editedText.contains(QStringLiteral("\"APP\".\"order\u00a0notes\"")));
    sample::SampleInstance::instance().reset();
}

// The DDL window as the Tables tab opens it for the selected table.
class DdlWindowFromTablesTab : public TablesTab {
protected:
    // Selects APP.<name>, presses " DDL" and runs act on the window shown.
    void openDdl(const QString& name, const std::function<void(TfmDDL&)>& act) {
        const int row = rowOf(QStringLiteral("APP"), name);
        ASSERT_GT(row, 0);
        clickRow(row);
        ASSERT_EQ(page->grid()->selectedDisplayRow()->TABNAME, name);
        dialogs.modalScripts.push_back([&](QDialog* dialog) {
            auto* window = qobject_cast<TfmDDL*>(dialog);
            EXPECT_TRUE(window);
            if (window) {
                window->show();
                act(*window);
                window->hide();
            }
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(control<QPushButton>("btnMultipleDDL"), Qt::LeftButton);
        EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmDDL"});
        EXPECT_TRUE(dialogs.modalScripts.empty());
    }
};

// Types text key by key as a keyboard sends it; Return starts a new line of the memo.
void typeIntoMemo(QPlainTextEdit* memo, const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(memo, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(memo, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Once the administrator edits the memo, Copy and Save take what it holds: a line typed
// above, lines typed below (one naming the table with its no-break space), each its own line,
// and the DDL of APP."order<no-break space>notes" with that space kept.
TEST_F(DdlWindowFromTablesTab, AnEditedMemoIsCopiedAndSavedLineByLineAsItHoldsIt) {
    const QString name = QStringLiteral("order\u00a0notes");
    AddLookalikeTables();
    load();
    const bool clp = App().preferences.usedb2clpsyntax;
    const QString ddl = JoinedLines(GetTableDDL(connection, "APP", name, clp));
    ASSERT_TRUE(ddl.contains(QStringLiteral("\"APP\".\"order\u00a0notes\"")));
    QTemporaryDir dir;
    QString built, copied;
    std::string saved;
    openDdl(name, [&](TfmDDL& window) {
        QTest::mouseClick(window.btnCopy, Qt::LeftButton);
        built = QApplication::clipboard()->text();

        QTest::keyClick(window.DDlMemo, Qt::Key_Home, Qt::ControlModifier);
        typeIntoMemo(window.DDlMemo, QStringLiteral("-- reviewed\n"));
        QTest::keyClick(window.DDlMemo, Qt::Key_End, Qt::ControlModifier);
        typeIntoMemo(
            window.DDlMemo,
            QStringLiteral("-- checked order\u00a0notes\n-- for APP.\"order\u00a0notes\""));
        QTest::mouseClick(window.btnCopy, Qt::LeftButton);
        copied = QApplication::clipboard()->text();
        dialogs.fileNames.push_back(dir.filePath("edited.txt"));
        QTest::mouseClick(window.btnSave, Qt::LeftButton);
        saved = FileBytes(dir.filePath("edited.txt"));
    });
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    ASSERT_TRUE(built.contains(ddl)) << built.toStdString();
    ASSERT_TRUE(built.endsWith(QLatin1Char('\n')));

    const QString edited = QStringLiteral("-- reviewed\n") + built +
                           QStringLiteral("-- checked order\u00a0notes\n"
                                          "-- for APP.\"order\u00a0notes\"");
    EXPECT_EQ(copied.toStdString(), edited.toStdString());
    EXPECT_EQ(saved, (edited + QLatin1Char('\n')).toUtf8().toStdString());
}

// A failing read stops the launcher: the error box shows it, no window is shown, the
// progress panel is hidden and the status text emptied.
TEST_F(DdlLauncherTest, FailureShowsTheErrorAndRestoresThePanelAndStatus) {
    FakeDriverScope fake;
    db::Connection failing;
    failing.setAlias("FAKEDB");
    failing.setPassword("secret");
    host.connection = &failing;
    RowList<TTable> tables;
    tables.push_back(table("DDL", "V_ITEMS", "VIEW", true));
    RowList<TProcedure> procedures;
    procedures.push_back(std::make_unique<TProcedure>());
    procedures[0]->CHECKED = true;
    QLabel status;
    LauncherRegistry registry;
    RegisterTableDdlLaunchers(registry, host,
                              {[&] { return tables[0].get(); }, [&] { return &tables; }});
    RegisterProcedureDdlLaunchers(
        registry, host, {[&] { return procedures[0].get(); }, [&] { return &procedures; }},
        &status);
    ScriptedDialogs dialogs;
    registry.Run("ShowMultipleDDl", "ShowAll");
    registry.Run("DisplayProcedureMultipleDDl");
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    EXPECT_EQ(progress.last(), "hide");
    EXPECT_TRUE(status.text().isEmpty());
    EXPECT_EQ(fake->openSessions, 0);
}

} // namespace

namespace {

// The main window lends its connection, preference and progress panel to the launchers.
TEST(DdlMainWindowHost, ProgressPanelShowsStepsAndHides) {
    TMainClientForm form;
    const DdlHost host = form.DdlLaunchHost();
    EXPECT_EQ(host.connection, &form.SQLConnection1);
    host.showProgress("Building Object DDL. Please wait...", 7);
    EXPECT_FALSE(form.FloatingRect->isHidden());
    EXPECT_EQ(form.prbFreeMem->maximum(), 7);
    EXPECT_EQ(form.txtTextProgressInfo->text(), "Building Object DDL. Please wait...");
    host.stepProgress(3);
    EXPECT_EQ(form.prbFreeMem->value(), 3);
    host.hideProgress();
    EXPECT_TRUE(form.FloatingRect->isHidden());
    App().preferences.usedb2clpsyntax = false;
    EXPECT_FALSE(host.cplFormat());
    App().preferences.usedb2clpsyntax = true;
    EXPECT_TRUE(host.cplFormat());
}

} // namespace
