/*
 * UI tests that drive the Schemas, Sequences, Modules, Procedures, Functions and Packages pages
 * against the sample instance through clicks and typing, then check what the grids, windows and
 * messages show. The fixture resets the sample instance and the application state, then wires one
 * connection and the resource objects into a host that every page is built from. The tests queue
 * scripts on the fixture's dialogs member; each expectation shows these running on the modal
 * windows in the order the windows open, including a window opened from inside another's script.
 * The tests also check the journal of statements the sample instance received.
 */
#include "objects/FunctionsPage.h"
#include "objects/ModulesPage.h"
#include "objects/PackagesPage.h"
#include "objects/ProceduresPage.h"
#include "objects/SchemasPage.h"
#include "objects/SequencesPage.h"
#include "objects/TfmModifySequence.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/grid/GridSort.h"
#include "tests/support/CellFit.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The Schemas, Sequences and Modules pages on the sample instance, driven by clicks and
// typing as the administrator drives them.
class SchemaObjectPages : public ::testing::Test {
protected:
    // Fixes the locale to US English so formatted numbers and date-times compare to fixed texts;
    // for example, the START check below depends on this grouping.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        // Resetting the shared sample instance means a test starts from the sample's starting
        // catalog, not from one an earlier test changed, such as the CACHE 50 alter below.
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
        // The host holds raw pointers to fixture members. Pages are created in each test body and
        // destroyed when it ends, before these members go.
        host.connection = &connection;
        host.resources2 = &resources2;
    }
    // Closes the connection and clears the application state so nothing carries into the next
    // test.
    void TearDown() override {
        connection.close();
        App() = AppState{};
    }
    // Builds a page with no parent. The 1500x600 size gives the grid room, so the cells and header
    // sections the helpers click lie inside the viewport.
    template <class Page> std::unique_ptr<Page> make() {
        auto page = std::make_unique<Page>(host, nullptr);
        page->resize(1500, 600);
        return page;
    }
    // Returns the field of every displayed row, in display order and trimmed, so padded catalog
    // values compare to plain names. Before any read there is no display list and the result is
    // empty.
    template <class Row> static QStringList shown(Grid<Row>* grid, QString Row::*field) {
        QStringList values;
        if (const DisplayList<Row>* rows = grid->lists().display())
            for (const Row* row : *rows)
                values << (row->*field).trimmed();
        return values;
    }
    // Gives the displayed index of the first row whose trimmed field equals value, or -1 when no
    // row shows it.
    template <class Row> static int rowOf(Grid<Row>* grid, QString Row::*field, const char* value) {
        return int(shown(grid, field).indexOf(QLatin1String(value)));
    }
    // Clicks column 2 to select a row. Column 0 holds the mark check box, which clickMarkCell
    // targets, so this click selects without marking.
    static void clickRow(GridView* grid, int row) {
        QTableView* view = grid->table();
        const QPoint at = view->visualRect(view->model()->index(row, 2)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Asks the view's style where it draws the check indicator in the column-0 cell, so the click
    // lands on the box itself and toggles the row's mark.
    static void clickMarkCell(GridView* grid, int row) {
        QTableView* view = grid->table();
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(view->model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }
    // Clicks the middle of a header section; sectionViewportPosition allows for horizontal
    // scrolling. A second click on the same section reverses the order, as the limits test relies
    // on.
    static void clickHeader(GridView* grid, int column) {
        QHeaderView* header = grid->table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // On a missing edit, records a failure naming it and returns an empty text, so one absent
    // field does not crash the rest of the script.
    static QString field(QDialog* window, const char* name) {
        auto* edit = window->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_TRUE(edit) << name;
        return edit ? edit->text() : QString();
    }
    // Reads the "imageName" dynamic property that the page sets on an image label, for example
    // "ImageSystemObjectBold".
    static QString image(QDialog* window, const char* name) {
        auto* label = window->findChild<QLabel*>(QLatin1String(name));
        EXPECT_TRUE(label) << name;
        return label ? label->property("imageName").toString() : QString();
    }
    // A fixed-size window whose fields all get the room they ask for.
    static bool fitsWhole(QDialog* window) {
        // The layout's size hint is what the fields ask for. A window at least that large in both
        // directions cuts none of them.
        const QSize needed = window->layout()->sizeHint();
        return needed.width() <= window->width() && needed.height() <= window->height();
    }
    // Gives the most recent statement the sample instance recorded.
    static QString lastStatement() { return sample::SampleInstance::instance().journal().last(); }

    TfmResources resources;
    TfmResource2 resources2;
    // Holds the queued scripts and what the pages showed through dialogs. As a fixture member,
    // each test gets a fresh one.
    ScriptedDialogs dialogs;
    db::Connection connection;
    ObjectPageHost host;
};

// Before any read, the buttons that act on a schema are disabled. After the read, typing filters
// the grid as it goes, and Enter reads again with a trimmed, upper-cased LIKE pattern.
TEST_F(SchemaObjectPages, SchemasFilterAsTypedAndTrimTheSearchAsTheReadDoes) {
    auto page = make<SchemasPage>();
    EXPECT_FALSE(page->btnSchemaPropertiesMain->isEnabled());
    EXPECT_FALSE(page->GridSchemas->markAllBox()->isEnabled());
    page->btnGetSchemas->click();
    // Typing narrows the grid without Enter. Lower-case "sys" still matches upper-case names, and
    // it matches anywhere in the name, as the all_of check shows.
    QTest::keyClicks(page->ClearingEditSchemaName, QStringLiteral("sys"));
    const QStringList sys = shown(page->GridSchemas, &Tschema::SCHEMANAME);
    EXPECT_TRUE(sys.contains(QStringLiteral("SYSCAT")));
    EXPECT_TRUE(sys.contains(QStringLiteral("SYSIBM")));
    EXPECT_FALSE(sys.contains(QStringLiteral("APP")));
    EXPECT_TRUE(std::all_of(sys.begin(), sys.end(),
                            [](const QString& s) { return s.contains(QLatin1String("SYS")); }));

    // A trailing blank: the read trims it, and so does the display filter.
    page->ClearingEditSchemaName->clear();
    // "syscat " with its trailing blank shows the same single row as "syscat" would; the pattern
    // checked next carries no blank.
    QTest::keyClicks(page->ClearingEditSchemaName, QStringLiteral("syscat "));
    QTest::keyClick(page->ClearingEditSchemaName, Qt::Key_Return);
    EXPECT_TRUE(lastStatement().contains(QStringLiteral("LIKE '%SYSCAT%' ESCAPE '!'")))
        << lastStatement().toStdString();
    EXPECT_EQ(shown(page->GridSchemas, &Tschema::SCHEMANAME), QStringList{"SYSCAT"});
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("txtShownCountOfSchemasFound"))->text(),
              QStringLiteral("1 Record Found"));
    // With one row left, the count label reads "1 Record Found" and the buttons that act on a
    // selected schema are enabled.
    EXPECT_TRUE(page->btnSchemaPropertiesMain->isEnabled());
    EXPECT_TRUE(page->btnSchemaObjects->isEnabled());
}

// A schema stored in lower case: the read on Enter finds what typing shows.
TEST_F(SchemaObjectPages, EnterFindsTheSchemasTypingShowsLowerCaseIncluded) {
    auto page = make<SchemasPage>();
    page->btnGetSchemas->click();
    // For each text, the rows typing shows before Enter must equal the rows the read on Enter
    // returns, so the read and the display filter agree.
    for (const char* text : {"dev", "DE", "sys"}) {
        page->ClearingEditSchemaName->clear();
        page->btnGetSchemas->click(); // every schema loaded, then narrowed by typing
        QTest::keyClicks(page->ClearingEditSchemaName, QLatin1String(text));
        const QStringList typed = shown(page->GridSchemas, &Tschema::SCHEMANAME);
        EXPECT_FALSE(typed.isEmpty()) << text;
        QTest::keyClick(page->ClearingEditSchemaName, Qt::Key_Return);
        EXPECT_EQ(shown(page->GridSchemas, &Tschema::SCHEMANAME), typed) << text;
    }
    // A schema stored as lower-case "dev" is still in the grid after the read, so the read does
    // not drop names that are not upper case.
    page->ClearingEditSchemaName->clear();
    QTest::keyClicks(page->ClearingEditSchemaName, QStringLiteral("dev"));
    QTest::keyClick(page->ClearingEditSchemaName, Qt::Key_Return);
    EXPECT_TRUE(shown(page->GridSchemas, &Tschema::SCHEMANAME).contains(QStringLiteral("dev")));
}

// The properties window opens for a selected schema. A schema missing from the catalog gives one
// message and no window.
TEST_F(SchemaObjectPages, SchemaMoreReadsTheSchemaAgainAndSaysWhenItIsGone) {
    auto page = make<SchemasPage>();
    page->btnGetSchemas->click();
    Grid<Tschema>* grid = page->GridSchemas;
    clickRow(grid, rowOf(grid, &Tschema::SCHEMANAME, "SYSIBM"));
    QStringList seen;
    // Records the window's name, title, title label, owner and owner image, checks its fixed
    // 800x295 size, then closes it.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        seen << w->objectName() << w->windowTitle()
             << w->findChild<QLabel*>(QStringLiteral("txtSchemaTitle"))->text()
             << field(w, "edtSchemaOwner") << image(w, "imgSchemaOwnerType");
        EXPECT_EQ(w->size(), QSize(800, 295));
        EXPECT_TRUE(fitsWhole(w));
        return int(QDialog::Rejected);
    });
    page->btnSchemaPropertiesMain->click();
    EXPECT_EQ(seen, (QStringList{"TfmSchemaProperties", "Table Space Properties", "Schema: SYSIBM",
                                 "SYSIBM", "ImageSystemObjectBold"}));

    // The schema left the catalog after the grid was read: a message, no window.
    const int gone = rowOf(grid, &Tschema::SCHEMANAME, "APP");
    // Only the in-memory row is renamed; the catalog still holds APP. The properties button looks
    // the schema up again by the row's name, finds nothing, and must show the message.
    grid->lists().displayed(gone)->SCHEMANAME = QStringLiteral("GONE_SCHEMA");
    clickRow(grid, gone);
    page->btnSchemaPropertiesMain->click();
    // Still one title: the second click opened no window.
    EXPECT_EQ(dialogs.modalTitles.size(), 1);
    EXPECT_EQ(dialogs.messages,
              QStringList{"The schema GONE_SCHEMA no longer exists in the database."});
}

TEST_F(SchemaObjectPages, SchemaObjectsListsWhatTheSchemaHolds) {
    auto page = make<SchemasPage>();
    page->btnGetSchemas->click();
    clickRow(page->GridSchemas, rowOf(page->GridSchemas, &Tschema::SCHEMANAME, "HR"));
    int rows = -1;
    QStringList schemas;
    // Counts the dependent-object rows, copies them, and keeps the first tab-separated field of
    // each copied line.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        rows = w->findChild<QTableView*>()->model()->rowCount();
        w->findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
        // A title line, the header, then one line per object starting with its schema.
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        // Skips the title and header lines; blank lines, such as one after a final newline, are
        // ignored.
        for (const QString& line : lines.mid(2))
            if (!line.isEmpty())
                schemas << line.section('\t', 0, 0).trimmed();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(page->btnSchemaObjects->text(), QStringLiteral("Schema Objets"));
    page->btnSchemaObjects->click();
    EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmDependentObjectGeneral"});
    EXPECT_GT(rows, 0);
    // Every object listed is one of the selected schema's.
    EXPECT_EQ(schemas.size(), rows);
    // Every copied line starts with HR, so the window lists only the selected schema's objects.
    EXPECT_EQ(schemas.count(QStringLiteral("HR")), rows) << schemas.join(',').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(SchemaObjectPages, CopyButtonsOnlySayCopyingIsNotAvailable) {
    // A known clipboard text shows that none of the three copy buttons writes to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    auto schemas = make<SchemasPage>();
    auto sequences = make<SequencesPage>();
    auto modules = make<ModulesPage>();
    schemas->btnGetSchemas->click();
    sequences->btnGetSequences->click();
    modules->btnGetModules->click();
    schemas->btnSchemaCopyResult->click();
    sequences->btnSequenceCopyResult->click();
    modules->btnCopyModuleResult->click();
    // One message per click, in click order: schemas, sequences, modules.
    EXPECT_EQ(dialogs.messages,
              (QStringList{"Copy to the clipboard is not Implemented for Schemas",
                           "Copy to the clipboard is not Implemented for Sequences",
                           "This feature is not implemented for Modules"}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST_F(SchemaObjectPages, SequencesSearchBySchemaAndNameAndSortByAHeader) {
    auto page = make<SequencesPage>();
    Grid<TSequence>* grid = page->GridSequences;
    page->btnGetSequences->click();
    // "app.seq" is taken as schema APP and a name containing SEQ, giving two sequences. They are
    // sorted because display order is not under test here.
    QTest::keyClicks(page->ClearingEditSequenceName, QStringLiteral("app.seq"));
    QStringList names = shown(grid, &TSequence::SEQNAME);
    names.sort();
    EXPECT_EQ(names, (QStringList{"LINE_SEQ", "ORDER_SEQ"}));
    page->ClearingEditSequenceName->clear();
    // "hr" without a dot still finds the one HR sequence.
    QTest::keyClicks(page->ClearingEditSequenceName, QStringLiteral("hr"));
    EXPECT_EQ(shown(grid, &TSequence::SEQNAME), QStringList{"EMP_SEQ"});
    page->ClearingEditSequenceName->clear();

    // One click on the Data Type header sorts ascending; after the filter is cleared, all five
    // sequences show.
    clickHeader(grid, 4); // "Data Type"
    const QStringList types = shown(grid, &TSequence::DATATYPEIDDESC);
    QStringList sorted = types;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(types, sorted);
    EXPECT_EQ(types.size(), 5);
    // START shows as a whole number with the US grouping set in SetUp, for example 1000 as
    // "1,000".
    EXPECT_EQ(grid->cellText(0, 9), QLocale().toString(grid->lists().displayed(0)->START, 'f', 0));
}

// Max Value and Min Value hold DECIMAL(31,0) numbers as texts: they sort by value.
TEST_F(SchemaObjectPages, SequenceLimitsSortByTheirNumberBothWays) {
    auto page = make<SequencesPage>();
    Grid<TSequence>* grid = page->GridSequences;
    page->btnGetSequences->click();
    // Finds a column by its header text and gives -1 when none matches, which the ASSERT below
    // turns into a failure.
    const auto column = [grid](const char* header) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() ==
                QLatin1String(header))
                return c;
        return -1;
    };
    for (auto [header, field] : {std::pair{"Max Value", &TSequence::MAXVALUE},
                                 std::pair{"Min Value", &TSequence::MINVALUE}}) {
        const int at = column(header);
        ASSERT_GE(at, 0) << header;
        // The first header click sorts ascending and the second descending. Sorting as text would
        // put "1000" before "999"; parsing each value catches that.
        for (bool ascending : {true, false}) {
            clickHeader(grid, at);
            std::vector<qint64> values;
            for (const QString& text : shown(grid, field)) {
                bool ok = false;
                // qint64 holds the largest sample limit, 9223372036854775807, exactly, so each
                // value parses.
                values.push_back(text.toLongLong(&ok));
                EXPECT_TRUE(ok) << text.toStdString();
            }
            ASSERT_EQ(values.size(), 5u);
            if (ascending)
                EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << header;
            else
                EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << header;
        }
    }
    EXPECT_TRUE(shown(grid, &TSequence::MAXVALUE).contains("9223372036854775807"));
    EXPECT_TRUE(shown(grid, &TSequence::MAXVALUE).contains("32767"));
}

// The identity sequence's name is used only as the sample's fixed key.
TEST_F(SchemaObjectPages, IdentitySequencesTakeNoAuthorizationUnlessSomeSequenceIsMarked) {
    auto page = make<SequencesPage>();
    Grid<TSequence>* grid = page->GridSequences;
    page->btnGetSequences->click();
    const int identity = rowOf(grid, &TSequence::SEQNAME, "SQL261201090000000");
    const int other = rowOf(grid, &TSequence::SEQNAME, "EMP_SEQ");
    clickRow(grid, identity);
    // Selecting the identity sequence alone disables authorizations, while DDL and properties stay
    // enabled.
    EXPECT_FALSE(page->btnSequenceAuthorizations->isEnabled());
    EXPECT_TRUE(page->btnGetSequenceDDL->isEnabled());
    EXPECT_TRUE(page->btnSequencePropertiesMain->isEnabled());
    // Marks EMP_SEQ, then selects it and returns to the identity row. The button state is worked
    // out again on selection, now with a mark present, and authorizations becomes enabled.
    clickMarkCell(grid, other);
    clickRow(grid, other);
    clickRow(grid, identity);
    EXPECT_TRUE(grid->anyMarked());
    EXPECT_TRUE(page->btnSequenceAuthorizations->isEnabled());
}

TEST_F(SchemaObjectPages, SequenceDdlButtonShowsTheSelectedSequencesDdl) {
    auto page = make<SequencesPage>();
    page->btnGetSequences->click();
    clickRow(page->GridSequences, rowOf(page->GridSequences, &TSequence::SEQNAME, "EMP_SEQ"));
    QString text;
    dialogs.modalScripts.push_back([&](QDialog* w) {
        // Gathers the text of every plain-text editor in the DDL window, wherever the page placed
        // it.
        for (const QWidget* child : w->findChildren<QWidget*>())
            if (const auto* memo = qobject_cast<const QPlainTextEdit*>(child))
                text += memo->toPlainText();
        return int(QDialog::Rejected);
    });
    page->btnGetSequenceDDL->click();
    EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmDDL"});
    EXPECT_TRUE(text.contains(QStringLiteral("EMP_SEQ"))) << text.toStdString();
}

TEST_F(SchemaObjectPages, SequencePropertiesShowTheRowAndOpenTheModification) {
    auto page = make<SequencesPage>();
    page->btnGetSequences->click();
    clickRow(page->GridSequences, rowOf(page->GridSequences, &TSequence::SEQNAME, "LINE_SEQ"));
    QStringList seen;
    bool cycleTicked = false;
    // The first script checks the properties window, then clicks Modify, which opens the modify
    // window. The second script runs on that window while the first is still open.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        EXPECT_EQ(w->size(), QSize(915, 510));
        EXPECT_TRUE(fitsWhole(w));
        seen << w->windowTitle()
             << w->findChild<QLabel*>(QStringLiteral("txtSequenceTitle"))->text()
             << field(w, "edtSequenceCycle") << field(w, "edtSequenceOrder")
             << field(w, "edtSequenceDataType") << field(w, "edtSequenceMaxValue")
             << image(w, "imgSequenceOwnerType");
        w->findChild<QPushButton*>(QStringLiteral("btnUnlockModify"))->click();
        return int(QDialog::Rejected);
    });
    dialogs.modalScripts.push_back([&](QDialog* w) {
        auto* modify = qobject_cast<TfmModifySequence*>(w);
        // LINE_SEQ cycles in the sample, so the modify window opens with Cycle ticked.
        cycleTicked = modify && modify->chkCycle->isChecked();
        return int(QDialog::Rejected);
    });
    page->btnSequencePropertiesMain->click();
    EXPECT_EQ(seen, (QStringList{"Sequence Properies", "Sequence: APP.LINE_SEQ", "SEQ. CAN CYCLE",
                                 "NO ORDER GENERATION REQUIERED", "(16) SMALLINT", "32767",
                                 "ImageUserObjectBold"}));
    EXPECT_EQ(dialogs.modalTitles, (QStringList{"TfmSequenceProperties", "TfmModifySequence"}));
    EXPECT_TRUE(cycleTicked);
}

// After "Modify" the properties show the catalog's new values and the next "Modify" starts
// from them: cycling switched off there is shown off and not ticked again.
TEST_F(SchemaObjectPages, SequencePropertiesReReadTheSequenceAfterModify) {
    auto page = make<SequencesPage>();
    page->btnGetSequences->click();
    clickRow(page->GridSequences, rowOf(page->GridSequences, &TSequence::SEQNAME, "LINE_SEQ"));
    QStringList cycleShown;
    bool reopenedTicked = true;
    // Reads the cycle field before the first Modify, after it, and after a second Modify that
    // changes nothing.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        auto* modify = w->findChild<QPushButton*>(QStringLiteral("btnUnlockModify"));
        cycleShown << field(w, "edtSequenceCycle");
        modify->click();
        cycleShown << field(w, "edtSequenceCycle");
        modify->click();
        cycleShown << field(w, "edtSequenceCycle");
        return int(QDialog::Rejected);
    });
    dialogs.modalScripts.push_back([&](QDialog* w) {
        auto* modify = qobject_cast<TfmModifySequence*>(w);
        // Unticking Cycle alone sends the change, since this window is then rejected; it is the
        // single ALTER the journal must hold.
        QTest::mouseClick(modify->chkCycle, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    dialogs.modalScripts.push_back([&](QDialog* w) {
        // The second Modify opens from the catalog's new values, so Cycle is no longer ticked.
        reopenedTicked = qobject_cast<TfmModifySequence*>(w)->chkCycle->isChecked();
        return int(QDialog::Rejected);
    });
    page->btnSequencePropertiesMain->click();
    EXPECT_EQ(cycleShown,
              (QStringList{"SEQ. CAN CYCLE", "SEQ. CANNOT CYCLE", "SEQ. CANNOT CYCLE"}));
    EXPECT_FALSE(reopenedTicked);
    QStringList alters;
    for (const QString& statement : sample::SampleInstance::instance().journal())
        if (statement.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
            alters << statement;
    EXPECT_EQ(alters.size(), 1) << alters.join(u'\n').toStdString();
}

// A change made through "More" and "Modify" shows in the grid once the window closes, on
// the same sequence, still selected; a window closed without a change reads nothing.
TEST_F(SchemaObjectPages, SequencesGridReadsAChangedSequenceAgain) {
    auto page = make<SequencesPage>();
    page->btnGetSequences->click();
    // Sorted by name, LINE_SEQ is not the first row, so keeping the selection after the reread
    // means finding the same sequence again, not just keeping row 0.
    clickHeader(page->GridSequences, 3); // by name: EMP_SEQ, INVOICE_SEQ, LINE_SEQ, ...
    const int line = rowOf(page->GridSequences, &TSequence::SEQNAME, "LINE_SEQ");
    ASSERT_GT(line, 0);
    clickRow(page->GridSequences, line);
    // Column 12 shows the sequence's cache, 20 in the sample.
    const int cacheColumn = 12;
    ASSERT_EQ(page->GridSequences->cellText(line, cacheColumn), QStringLiteral("20"));
    dialogs.modalScripts.push_back([](QDialog* w) {
        w->findChild<QPushButton*>(QStringLiteral("btnUnlockModify"))->click();
        return int(QDialog::Rejected);
    });
    dialogs.modalScripts.push_back([](QDialog* w) {
        auto* modify = qobject_cast<TfmModifySequence*>(w);
        modify->edtNewCacheValue->setText(QStringLiteral("50"));
        QTest::mouseClick(modify->btnApplyCache, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    page->btnSequencePropertiesMain->click();
    // The exact statement shows that the cache change reached the sample instance.
    ASSERT_TRUE(sample::SampleInstance::instance().journal().contains(
        QStringLiteral("alter sequence APP.LINE_SEQ CACHE 50")));
    const Grid<TSequence>* grid = page->GridSequences;
    // After the windows close, the grid has read again: LINE_SEQ is still selected and shows cache
    // 50.
    const TSequence* selected = grid->selectedDisplayRow();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->SEQNAME, QStringLiteral("LINE_SEQ"));
    EXPECT_EQ(grid->cellText(grid->selectedRow(), cacheColumn), QStringLiteral("50"));

    // A window closed with no change must leave the journal the same length, so neither the window
    // nor the grid sent a statement.
    const qsizetype reads = sample::SampleInstance::instance().journal().size();
    dialogs.modalScripts.push_back([](QDialog*) { return int(QDialog::Rejected); });
    page->btnSequencePropertiesMain->click();
    EXPECT_EQ(sample::SampleInstance::instance().journal().size(), reads);
}

TEST_F(SchemaObjectPages, ModulesShowAnEmptyOwnerImageForOtherCodesAndAReadOnlyWindow) {
    auto page = make<ModulesPage>();
    Grid<TModule>* grid = page->GridModules;
    page->btnGetModules->click();
    // "sales." with nothing after the dot shows every module of schema SALES; here that is one.
    QTest::keyClicks(page->ClearingEditModuleName, QStringLiteral("sales."));
    ASSERT_EQ(shown(grid, &TModule::MODULENAME), QStringList{"ORDER_UTIL"});
    page->ClearingEditModuleName->clear();
    const int row = rowOf(grid, &TModule::MODULENAME, "PAYROLL_PKG");
    EXPECT_EQ(grid->cellText(row, 6), QStringLiteral("ImageUserObject"));
    // cellText reads the row's current field, so an owner code the grid has no image for gives an
    // empty cell.
    grid->lists().displayed(row)->OWNERTYPE = QStringLiteral("R");
    EXPECT_EQ(grid->cellText(row, 6), QString());

    clickRow(grid, row);
    EXPECT_TRUE(page->btnModuleAutorization->isEnabled());
    QStringList seen;
    // The module window has a fixed 915x298 size and a disabled Modify button, making it
    // read-only. It shows the module's title, decoded type and owner image.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        EXPECT_EQ(w->size(), QSize(915, 298));
        EXPECT_TRUE(fitsWhole(w));
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnUnlockModify"))->isEnabled());
        seen << w->findChild<QLabel*>(QStringLiteral("txtModuleTitle"))->text()
             << field(w, "edtModuleType") << image(w, "imgModuleOwnerType");
        return int(QDialog::Rejected);
    });
    page->btnModulePropertiesMain->click();
    EXPECT_EQ(seen,
              (QStringList{"Module: APP.PAYROLL_PKG", "(P) PL/SQL", "ImageSystemObjectBold"}));
}

} // namespace

namespace {

// Every date-time of the object tabs shows whole at the tabs' opening widths, whatever its
// month and hour ("12/10/26 12:00:00 AM" is wider than "1/12/26 9:15:00 AM"), and so does
// the dialect "DB2 SQL PL" of a module.
TEST_F(SchemaObjectPages, DateTimesAndDialectsShowWholeOnEveryTab) {
    // The sort state lives on the stack. Each page passed to check is a temporary that is
    // destroyed once that check's statement ends, so every page goes before the sort state.
    SortState sort;
    host.sortState = &sort;
    auto check = [](const auto& page, const char* refresh, const QStringList& dateTimes) {
        QWidget* widget = page.get();
        widget->findChild<QPushButton*>(QLatin1String(refresh))->click();
        // Showing the page gives the columns their real opening widths before elision is measured.
        widget->show();
        QTableView* view = widget->findChild<QTableView*>();
        // An ASSERT inside the lambda returns only from the lambda, so the remaining pages are
        // still checked.
        ASSERT_GT(view->model()->rowCount(), 0) << refresh;
        // Lists the cells of the named columns that ElidedCells reports as elided; an empty list
        // means each shows whole.
        const QStringList elided = ElidedCells(view, dateTimes);
        EXPECT_TRUE(elided.isEmpty()) << refresh << ": " << elided.join(" | ").toStdString();
    };
    check(make<SchemasPage>(), "btnGetSchemas", {"Create Time"});
    check(make<ProceduresPage>(), "ButtonGetProcedures", {"Created Time"});
    check(make<FunctionsPage>(), "btnGetFunctions", {"Created Time"});
    check(make<PackagesPage>(), "btnGetpackages", {"Pck. Create Time", "Pck Last Used"});
    check(make<ModulesPage>(), "btnGetModules", {"Create Time", "Dialect"});
}

// The texts the readers decode codes into show whole on the tabs filled from the sample
// ("MODIFY DATA", "User-defined, external"), each column as wide as its widest text.
TEST_F(SchemaObjectPages, DecodedTextsShowWholeOnEveryTab) {
    SortState sort;
    host.sortState = &sort;
    auto check = [](const auto& page, const char* refresh, const QStringList& columns,
                    const QStringList& held) {
        QWidget* widget = page.get();
        widget->findChild<QPushButton*>(QLatin1String(refresh))->click();
        widget->show();
        QTableView* view = widget->findChild<QTableView*>();
        // Collects every cell's display text so that each expected decoded text can be found in
        // whichever column holds it.
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column)
                texts << view->model()->index(row, column).data().toString();
        for (const QString& text : held)
            EXPECT_TRUE(texts.contains(text)) << refresh << ": no " << text.toStdString();
        // Then checks that the named columns are wide enough for their widest text.
        const QStringList elided = ElidedCells(view, columns);
        EXPECT_TRUE(elided.isEmpty()) << refresh << ": " << elided.join(" | ").toStdString();
    };
    check(make<ProceduresPage>(), "ButtonGetProcedures", {"Contain SQL", "Program Type"},
          {"MODIFY DATA", "READ DATA"});
    check(make<FunctionsPage>(), "btnGetFunctions", {"Contain SQL", "Origin", "Type"},
          {"User-defined, external"});
    check(make<SequencesPage>(), "btnGetSequences", {"Seq. Type"}, {"IDENTITY SEQUENCE"});
    check(make<ModulesPage>(), "btnGetModules", {"Module Type"}, {"PL/SQL"});
}

} // namespace
