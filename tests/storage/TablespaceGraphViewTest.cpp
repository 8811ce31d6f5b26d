#include "storage/TableSpaceGraphView.h"
#include "StorageSampleFixture.h"
#include "platform/sample/SampleInstance.h"
#include "shell/Resources.h"
#include "storage/TfmTableSpaceContainers.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "storage/TfmTableSpaceTables.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The Graph View on the sample instance (four partitions).
class TablespaceGraphView : public StorageSampleTest {
protected:
    void SetUp() override {
        StorageSampleTest::SetUp();
        host.connection = &connection;
        host.showTablespaceGrantees = [this](QWidget*, db::Connection&, const QString& name) {
            granteesOf << name;
        };
        view = std::make_unique<TableSpaceGraphView>(host, nullptr);
        view->resize(1200, 800);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override {
        view.reset();
        StorageSampleTest::TearDown();
    }
    // Loads with the text, answering Yes when an empty text asks.
    void load(const char* text, bool perPartition = false) {
        if (perPartition)
            QTest::mouseClick(view->rbtnAllNodeTbsp, Qt::LeftButton);
        view->editTableSpacename->setText(QString::fromLatin1(text));
        if (!*text)
            dialogs.answers.push_back(true);
        QTest::mouseClick(view->btnFindTablespaces, Qt::LeftButton);
    }
    QStringList names() const {
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << view->model()->item(row).name + QLatin1Char('@') +
                         view->model()->item(row).node;
        return shown;
    }
    int rowOf(const QString& nameAtNode) const { return int(names().indexOf(nameAtNode)); }
    // A real click on an item's button (scrolled into view first).
    void clickItemButton(int row, GraphButton button) {
        view->list()->scrollTo(view->model()->index(row));
        QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {},
                          view->itemButtonRect(row, button).center());
    }
    void selectItem(int row) {
        view->list()->scrollTo(view->model()->index(row));
        QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {},
                          view->list()->visualRect(view->model()->index(row)).topLeft() +
                              QPoint(20, 12));
    }
    QString countText() const { return view->infoText_Processed_Tablespace->text(); }
    // The view's own controls that a read or a fill disables, and the items' viewport.
    std::vector<QWidget*> ownControls() const {
        std::vector<QWidget*> controls;
        for (const char* name :
             {"rbtnAllNodeTbsp", "rbtnSummaryTbsp", "rbtnUseequalSign", "rbtnUseeLikeOption",
              "ComboTableSpaceList", "editTableSpacename", "btnFindTablespaces"})
            controls.push_back(gui::control<QWidget>(view.get(), name));
        controls.push_back(view->list()->viewport());
        return controls;
    }
    // The names of those enabled (or all), to be read in a failure.
    std::string enabledOnes(bool all = false) const {
        QStringList enabled;
        for (QWidget* control : ownControls())
            if (all || control->isEnabled())
                enabled << control->objectName();
        return enabled.join(u' ').toStdString();
    }
    // How many items are enabled, as the list draws them.
    int enabledItems() const {
        int enabled = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            enabled += bool(view->model()->index(row).flags() & Qt::ItemIsEnabled);
        return enabled;
    }
    // The darkest grey drawn in the item at row: a greyed item has no dark ink.
    int darkestInk(int row) const {
        const QImage drawn = view->list()
                                 ->viewport()
                                 ->grab(view->list()->visualRect(view->model()->index(row)))
                                 .toImage();
        int darkest = 255;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        return darkest;
    }
    static int readsOfGraphData() {
        int reads = 0;
        for (const QString& s : sample::SampleInstance::instance().journal())
            reads += s.startsWith(QStringLiteral("SELECT t.TBSP_NAME TABLESPACE_NAME"));
        return reads;
    }

    TfmResources resources;
    ScriptedDialogs dialogs;
    TablespacePageHost host;
    std::unique_ptr<TableSpaceGraphView> view;
    QStringList granteesOf; // the tablespaces whose "Users" window was asked for
};

TEST_F(TablespaceGraphView, AnItemsButtonsActOnTheirOwnItem) {
    load("", true);
    ASSERT_EQ(dialogs.questions.size(), 1);
    const int pair2 = rowOf(QStringLiteral("TS_PAIR@2"));
    const int data0 = rowOf(QStringLiteral("TS_DATA@0"));
    ASSERT_GE(pair2, 0);
    ASSERT_GE(data0, 0);
    selectItem(data0);
    ASSERT_EQ(view->list()->currentIndex().row(), data0);

    QStringList seen;
    RunInsideNextWindow(dialogs, [&seen](QDialog* window) {
        auto* status = static_cast<TfmTableSpaceStatusWindow*>(window);
        seen << status->TablesPaceName << QString::number(status->dbPartitionNum);
    });
    clickItemButton(pair2, GraphButton::Status);
    EXPECT_EQ(view->list()->currentIndex().row(), pair2); // the clicked item becomes current
    selectItem(data0);
    RunInsideNextWindow(dialogs, [&seen](QDialog* window) {
        seen << static_cast<TfmTableSpaceContainers*>(window)->textTablespacename->text();
    });
    clickItemButton(pair2, GraphButton::Containers);
    selectItem(data0);
    clickItemButton(pair2, GraphButton::Snapshot);
    selectItem(data0);
    clickItemButton(pair2, GraphButton::Users);
    EXPECT_EQ(granteesOf, QStringList({"TS_PAIR"}));
    selectItem(data0);
    RunInsideNextWindow(dialogs, [&seen](QDialog* window) {
        seen << static_cast<TfmTableSpaceTables*>(window)->textTablespacename->text();
    });
    clickItemButton(pair2, GraphButton::Tables);
    EXPECT_EQ(seen, QStringList({"TS_PAIR", "2", "Tablespace: TS_PAIR", "Tablespace: TS_PAIR"}));
    EXPECT_EQ(dialogs.messages, QStringList({"TS_PAIR"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(TablespaceGraphView, CountsTotalsAndTheSummaryItem) {
    load("ts_pair", true);
    EXPECT_EQ(names(), QStringList({"TS_PAIR@1", "TS_PAIR@2"}));
    EXPECT_EQ(countText(), QStringLiteral("2 tablespaces found"));
    EXPECT_FALSE(view->infoText_Processed_Tablespace->font().bold());
    // 10,000 and 6,000 pages of 4 KB, one extent of 32 pages each kept for the space map.
    EXPECT_EQ(view->textSummaryTBAssignedSpace->text(),
              FormatSize(QStringLiteral("bytes"), 1, (9968 + 5968) * 4096.0));

    QTest::mouseClick(view->rbtnSummaryTbsp, Qt::LeftButton);
    load("");
    EXPECT_GE(rowOf(QStringLiteral("TS_HISTORY@Summary of: 4")), 0);
    EXPECT_TRUE(countText().endsWith(QStringLiteral(" tablespaces found with different names")));
    EXPECT_TRUE(view->infoText_Processed_Tablespace->font().bold());

    // An empty text asks first; No leaves the items as they are.
    const int shown = view->model()->rowCount();
    view->editTableSpacename->clear();
    QTest::mouseClick(view->btnFindTablespaces, Qt::LeftButton);
    EXPECT_EQ(view->model()->rowCount(), shown);
    EXPECT_EQ(dialogs.questions.size(), 2);
}

// Summed, each tablespace is one item, whatever its partitions differ in, and the totals
// are those of its partitions.
TEST_F(TablespaceGraphView, TheSummaryShowsEachTablespaceOnceWithTheTotalsOfItsPartitions) {
    QLineEdit* const totals[] = {view->textSummaryTBAssignedSpace, view->texSummaryTBUsedSpace,
                                 view->textSummaryTBFreeSpace, view->textSummaryTBReclaimableSpace};
    load("", true);
    QStringList perPartition;
    for (QLineEdit* total : totals)
        perPartition << total->text();
    QStringList tablespaces;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        tablespaces << view->model()->item(row).name;
    tablespaces.removeDuplicates();
    ASSERT_EQ(tablespaces.size(), 9);

    QTest::mouseClick(view->rbtnSummaryTbsp, Qt::LeftButton);
    load("");
    ASSERT_EQ(view->model()->rowCount(), 9);
    EXPECT_EQ(countText(), QStringLiteral("9 tablespaces found with different names"));
    QStringList summed;
    for (QLineEdit* total : totals)
        summed << total->text();
    EXPECT_EQ(summed, perPartition);
    // USERSPACE1 is quiesced on partition 3 only: one item over its four partitions, naming
    // both states in crimson.
    const GraphItem userspace =
        view->model()->item(rowOf(QStringLiteral("USERSPACE1@Summary of: 4")));
    EXPECT_EQ(userspace.state, QStringLiteral("NORMAL / QUIESCED_SHARE"));
    EXPECT_FALSE(userspace.normal);
}

// A read that fails leaves the items, their count and totals shown, and reports the error.
TEST_F(TablespaceGraphView, AFailedReadKeepsTheItemsShown) {
    load("ts_pair", true);
    ASSERT_EQ(view->model()->rowCount(), 2);
    const QString total = view->textSummaryTBAssignedSpace->text();
    login(QStringLiteral("appuser")); // may not read the monitoring views
    load("ts_");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("SQL0551N")))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(names(), QStringList({"TS_PAIR@1", "TS_PAIR@2"}));
    EXPECT_EQ(countText(), QStringLiteral("2 tablespaces found"));
    EXPECT_EQ(view->textSummaryTBAssignedSpace->text(), total);

    // Freeing the lists leaves no count or totals over the emptied list.
    view->releaseLists();
    EXPECT_EQ(view->model()->rowCount(), 0);
    EXPECT_EQ(countText(), QString());
    EXPECT_EQ(view->textSummaryTBAssignedSpace->text(), QString());
    EXPECT_EQ(view->textSummaryTBReclaimableSpace->text(), QString());
}

TEST_F(TablespaceGraphView, ItemTextsForSizesThatAreMissing) {
    load("", true);
    auto fact = [&](const char* item, const char* label) {
        for (const GraphFact& f : view->model()->item(rowOf(QString::fromLatin1(item))).facts)
            if (f.label == QLatin1String(label))
                return f;
        return GraphFact{};
    };
    EXPECT_EQ(fact("TS_HISTORY@1", "Maximun Size:").value, QStringLiteral("N/A"));
    const GraphFact none = fact("USERSPACE1@1", "Maximun Size:");
    EXPECT_EQ(none.value, QStringLiteral("NONE"));
    EXPECT_EQ(none.color, QColor(0xDC, 0x14, 0x3C));
    EXPECT_EQ(fact("TEMPSPACE1@1", "Reclaimable Space:").value, QStringLiteral("N/A"));
    // The default caching (FS_CACHING 2) reads as the property window reads it.
    EXPECT_EQ(fact("TS_DATA@1", "FS Cashing:").value, QStringLiteral("Disabled"));
}

// Names stored in lower case or with quotes: "Like the Requested Text." finds them whatever
// the case typed (Enter in the search edit), "Equal to the Requested Text." only a whole name
// in any case (the Refresh button); a single quote is doubled in the statement.
TEST_F(TablespaceGraphView, TheSearchFindsNamesInAnyCaseAsStored) {
    AddTablespacesLikeData({"ts_lower", "a\"b", "ts_o'q"});
    struct Case {
        bool equal;
        const char* typed;
        const char* condition;
        QStringList found;
    };
    const Case cases[] = {
        {false,
         "Lower",
         " and UPPER(T.TBSP_NAME) LIKE '%LOWER%' ESCAPE '!' group by",
         {"ts_lower"}},
        {false, "A\"B", " and UPPER(T.TBSP_NAME) LIKE '%A\"B%' ESCAPE '!' group by", {"a\"b"}},
        {false, "o'Q", " and UPPER(T.TBSP_NAME) LIKE '%O''Q%' ESCAPE '!' group by", {"ts_o'q"}},
        {true, "TS_lower", " and upper(T.TBSP_NAME) = 'TS_LOWER' group by", {"ts_lower"}},
        {true, "A\"b", " and upper(T.TBSP_NAME) = 'A\"B' group by", {"a\"b"}},
        {true, "TS_O'Q", " and upper(T.TBSP_NAME) = 'TS_O''Q' group by", {"ts_o'q"}},
        {true, "lower", " and upper(T.TBSP_NAME) = 'LOWER' group by", {}},
    };
    QLineEdit* search = view->editTableSpacename;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(c.equal ? view->rbtnUseequalSign : view->rbtnUseeLikeOption,
                          Qt::LeftButton);
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, QString::fromUtf8(c.typed));
        sample::SampleInstance::instance().clearJournal();
        if (c.equal)
            QTest::mouseClick(view->btnFindTablespaces, Qt::LeftButton);
        else
            QTest::keyClick(search, Qt::Key_Return);
        ASSERT_EQ(readsOfGraphData(), 1);
        EXPECT_TRUE(lastSent().contains(QString::fromUtf8(c.condition)))
            << lastSent().toStdString();
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << view->model()->item(row).name;
        EXPECT_EQ(shown, c.found);
    }
    EXPECT_EQ(dialogs.messages, QStringList({"No tablespace found with this criteria: lower"}));
}

// The name combo is filled from the catalog when first opened; choosing a name only fills
// the search edit.
TEST_F(TablespaceGraphView, ChoosingANameInTheComboOnlyFillsTheSearch) {
    TablespaceNameCombo* combo = view->ComboTableSpaceList;
    EXPECT_EQ(combo->count(), 0);
    combo->showPopup();
    combo->hidePopup();
    ASSERT_EQ(combo->count(), 10); // an empty item, then the nine names
    EXPECT_EQ(combo->itemText(0), QString());
    EXPECT_EQ(combo->itemText(5), QStringLiteral("TS_HISTORY"));
    sample::SampleInstance::instance().clearJournal();
    combo->setCurrentIndex(5);
    EXPECT_EQ(view->editTableSpacename->text(), QStringLiteral("TS_HISTORY"));
    EXPECT_TRUE(sample::SampleInstance::instance().journal().isEmpty());
    EXPECT_EQ(view->model()->rowCount(), 0);
}

// While the items are drawn only Cancel acts: Refresh, Enter and the options wait, and
// freeing the view's lists meanwhile leaves the fill its own rows.
TEST_F(TablespaceGraphView, RefreshDuringAFillWaitsAndCancelStopsIt) {
    int refreshEnabledDuringFill = 0;
    view->afterItem = [&](int drawn) {
        if (drawn != 2)
            return;
        refreshEnabledDuringFill += view->btnFindTablespaces->isEnabled();
        refreshEnabledDuringFill += view->rbtnAllNodeTbsp->isEnabled();
        QTest::mouseClick(view->btnFindTablespaces, Qt::LeftButton);
        QTest::keyClick(view->editTableSpacename, Qt::Key_Return);
        view->releaseLists(); // "Free Memory from All Lists" while drawing
    };
    load("", true);
    EXPECT_EQ(refreshEnabledDuringFill, 0);
    EXPECT_EQ(readsOfGraphData(), 1);
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_TRUE(countText().startsWith(QStringLiteral("2 tablespaces found")))
        << countText().toStdString();
    EXPECT_TRUE(view->btnFindTablespaces->isEnabled());
    EXPECT_FALSE(view->btnCancelProcess->isVisible());

    // Cancel after the third item keeps three items and their totals.
    view->afterItem = [&](int drawn) {
        if (drawn == 3)
            QTest::mouseClick(view->btnCancelProcess, Qt::LeftButton);
    };
    load("", true);
    EXPECT_EQ(readsOfGraphData(), 2);
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_TRUE(countText().startsWith(QStringLiteral("3 tablespaces found")));
}

// The ways a read ends: its search, the user reading (appuser may not read the monitoring
// views), and the boxes that show it ended so.
const struct GraphReadEnd {
    const char* name;
    const char* search;
    const char* user;
    bool itemsShown;
    int messages;
    int errors;
} kGraphReadEnds[] = {
    {"items found", "TS_", "db2inst1", true, 0, 0},
    {"nothing found", "NO_SUCH_SPACE", "db2inst1", false, 1, 0},
    {"the read fails", "TS_", "appuser", false, 0, 1},
};

// While the read shows "wait..." the view's options, name combo, search edit, Refresh and
// the items' buttons show disabled, Cancel not; however the read ends, they are enabled
// again and an option takes a click.
TEST_F(TablespaceGraphView, ItsOwnControlsShowDisabledWhileItReadsAndEnabledAfter) {
    const std::string all = enabledOnes(true);
    ASSERT_EQ(enabledOnes(), all);
    for (const GraphReadEnd& end : kGraphReadEnds) {
        SCOPED_TRACE(end.name);
        login(QString::fromLatin1(end.user));
        dialogs.messages.clear();
        dialogs.errors.clear();
        std::optional<std::string> enabledWhileReading;
        std::optional<bool> cancelEnabled;
        {
            // The first turn of the event loop while the view shows the read's "wait...".
            runs::EachTurn turns([&] {
                if (enabledWhileReading || countText() != QLatin1String("wait..."))
                    return;
                enabledWhileReading = enabledOnes();
                cancelEnabled = view->btnCancelProcess->isEnabled();
            });
            view->editTableSpacename->setText(QString::fromLatin1(end.search));
            gui::clickThroughWindow(view->btnFindTablespaces);
        }
        EXPECT_EQ(view->model()->rowCount() > 0, end.itemsShown);
        EXPECT_EQ(dialogs.messages.size(), end.messages);
        EXPECT_EQ(dialogs.errors.size(), end.errors);
        ASSERT_TRUE(enabledWhileReading.has_value());
        EXPECT_EQ(*enabledWhileReading, "");
        EXPECT_EQ(cancelEnabled, std::optional<bool>(true));
        EXPECT_EQ(enabledOnes(), all);
        QRadioButton* other =
            view->rbtnSummaryTbsp->isChecked() ? view->rbtnAllNodeTbsp : view->rbtnSummaryTbsp;
        gui::clickThroughWindow(other);
        EXPECT_TRUE(other->isChecked());
    }
}

// "Retrieve all tablespaces?" answered No reads nothing and leaves the view's controls
// enabled: an option takes a click, and Refresh then reads.
TEST_F(TablespaceGraphView, AnsweringNoToReadingAllLeavesItsControlsEnabled) {
    const std::string all = enabledOnes(true);
    view->editTableSpacename->clear();
    dialogs.answers.push_back(false);
    gui::clickThroughWindow(view->btnFindTablespaces);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(readsOfGraphData(), 0);
    EXPECT_EQ(enabledOnes(), all);

    gui::clickThroughWindow(view->rbtnAllNodeTbsp);
    EXPECT_TRUE(view->rbtnAllNodeTbsp->isChecked());
    gui::clickThroughWindow(view->editTableSpacename);
    gui::typeThroughWindow(view.get(), QStringLiteral("ts_pair"));
    gui::clickThroughWindow(view->btnFindTablespaces);
    EXPECT_EQ(readsOfGraphData(), 1);
    EXPECT_EQ(names(), QStringList({"TS_PAIR@1", "TS_PAIR@2"}));
}

// The ways a run over items already shown ends: the read and the fill done, the read failing
// (the items stay shown), or Cancel clicked during the fill.
const struct GraphRunEnd {
    const char* name;
    const char* user;
    bool fills;
    int cancelAt; // the item after which Cancel is clicked; 0: none
} kGraphRunEnds[] = {
    {"filled", "db2inst1", true, 0},
    {"the read fails", "appuser", false, 0},
    {"cancelled", "db2inst1", true, 2},
};

// While it reads and while it fills, the items show disabled and are drawn greyed (no dark
// ink), as its other controls are; however the run ends they are enabled, drawn as before,
// and their buttons take a click.
TEST_F(TablespaceGraphView, ItsItemsShowGreyedWhileItReadsAndFills) {
    // The darkest grey drawn in the item, scrolled into view.
    const auto inkOf = [&](int row) {
        view->list()->scrollTo(view->model()->index(row));
        return darkestInk(row);
    };
    load("TS_", true);
    const int total = view->model()->rowCount();
    ASSERT_GT(total, 2);
    ASSERT_EQ(enabledItems(), total);
    std::vector<int> inks;
    for (int row = 0; row < total; ++row)
        inks.push_back(inkOf(row));
    const int ink = inks[0];
    for (const GraphRunEnd& end : kGraphRunEnds) {
        SCOPED_TRACE(end.name);
        login(QString::fromLatin1(end.user));
        dialogs.messages.clear();
        std::optional<int> enabledWhileReading, inkWhileReading;
        std::optional<int> enabledWhileFilling, inkWhileFilling;
        view->afterItem = [&](int drawn) {
            if (drawn != end.cancelAt)
                return;
            runs::postClick(view->btnCancelProcess);
            // Held past a frame of the fill, so that the run lets the click through now.
            QThread::msleep(50);
        };
        {
            view->list()->scrollTo(view->model()->index(0));
            runs::EachTurn turns([&] {
                if (!inkWhileReading && countText() == QLatin1String("wait...")) {
                    enabledWhileReading = enabledItems();
                    inkWhileReading = darkestInk(0);
                }
                if (!inkWhileFilling && countText().startsWith(QLatin1String("Processing ")) &&
                    view->model()->rowCount() > 0) {
                    enabledWhileFilling = enabledItems();
                    inkWhileFilling = darkestInk(0);
                }
            });
            gui::clickThroughWindow(view->btnFindTablespaces);
        }
        view->afterItem = {};
        ASSERT_TRUE(inkWhileReading.has_value());
        EXPECT_EQ(enabledWhileReading, std::optional<int>(0));
        EXPECT_GT(*inkWhileReading, ink + 40);
        if (end.fills) {
            ASSERT_TRUE(inkWhileFilling.has_value());
            EXPECT_EQ(enabledWhileFilling, std::optional<int>(0));
            EXPECT_GT(*inkWhileFilling, ink + 40);
        }
        const int shown = view->model()->rowCount();
        EXPECT_EQ(shown, end.cancelAt ? end.cancelAt : total);
        EXPECT_EQ(enabledItems(), shown);
        QStringList snapshots;
        for (int row = 0; row < shown; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(inkOf(row), inks[size_t(row)]);
            gui::clickThroughWindow(view->list()->viewport(),
                                    view->itemButtonRect(row, GraphButton::Snapshot).center());
            snapshots << view->model()->item(row).name;
        }
        EXPECT_EQ(dialogs.messages, snapshots);
    }
}

} // namespace
