#include "objects/SequencesPage.h"
#include "objects/TfmModifySequence.h"
#include "tests/security/UsersTabFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The Sequences tab and the Users tab of one main window: a sequence altered through the
// window either tab opens shows in the Sequences grid.
class SequenceChangesTest : public UsersTab {
protected:
    void SetUp() override {
        UsersTab::SetUp();
        sequences = form->sequencesPage;
        ASSERT_NE(sequences, nullptr);
        grid = sequences->GridSequences;
    }
    void showTab(const char* pageName) {
        CaptionTabWidget* tabs = form->tabControl("TabControlMainForm");
        const int index = tabs->indexOf(form->page(pageName));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    int rowOf(const QString& name) const {
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            if (grid->lists().displayed(row)->SEQNAME == name)
                return row;
        return -1;
    }
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            names << grid->lists().displayed(row)->SEQNAME;
        return names;
    }
    QString incrementOf(const QString& name) const {
        return grid->cellText(rowOf(name), kIncrementColumn);
    }
    // Loaded, sorted by name, EMP_SEQ marked and INVOICE_SEQ (not the first) chosen.
    void loadSortMarkAndChoose() {
        showTab("TabItemSequences");
        QTest::mouseClick(sequences->btnGetSequences, Qt::LeftButton);
        clickHeader(grid->table(), 3); // "Seq. Name"
        clickCell(grid->table(), rowOf("EMP_SEQ"), 0);
        ASSERT_TRUE(grid->anyMarked());
        clickCell(grid->table(), rowOf("INVOICE_SEQ"), 3);
        ASSERT_GT(grid->selectedRow(), 0);
        ASSERT_EQ(incrementOf("LINE_SEQ"), QStringLiteral("1"));
    }
    // Scripts the sequence window: Modify, and in the modification window "Increment by:" 5.
    // What the window and the grid show once the modification window has closed.
    void scriptIncrementBy5(QString& windowShows, QString& gridShows) {
        dialogs.modalScripts.push_back([&](QDialog* window) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnUnlockModify")),
                              Qt::LeftButton);
            windowShows =
                window->findChild<QLineEdit*>(QStringLiteral("edtSequenceIncrement"))->text();
            gridShows = incrementOf("LINE_SEQ");
            return int(QDialog::Rejected);
        });
        dialogs.modalScripts.push_back([](QDialog* window) {
            auto* modify = qobject_cast<TfmModifySequence*>(window);
            EXPECT_TRUE(modify);
            if (modify) {
                QTest::keyClicks(modify->edtIncrementBy, QStringLiteral("5"));
                QTest::mouseClick(modify->btnIncrementBy, Qt::LeftButton);
            }
            return int(QDialog::Rejected);
        });
    }
    void expectChoiceMarksAndSortKept(const QStringList& order) {
        ASSERT_TRUE(grid->selectedDisplayRow());
        EXPECT_EQ(grid->selectedDisplayRow()->SEQNAME, QStringLiteral("INVOICE_SEQ"));
        EXPECT_EQ(shownNames(), order);
        const TSequence* marked = grid->lists().displayed(rowOf("EMP_SEQ"));
        ASSERT_TRUE(marked);
        EXPECT_TRUE(marked->CHECK);
        EXPECT_EQ(grid->markedRows().size(), 1u);
    }

    static constexpr int kIncrementColumn = 8;
    SequencesPage* sequences = nullptr;
    Grid<TSequence>* grid = nullptr;
};

// Altered through the Users tab's sequence window: the Sequences grid shows the new
// increment as soon as the modification window closes, on the same choice, marks and order.
TEST_F(SequenceChangesTest, AChangeFromTheUsersTabReachesTheSequencesGrid) {
    loadSortMarkAndChoose();
    const QStringList order = shownNames();

    showTab("TabItemUsers");
    pick("APPUSER", "U");
    subTab("TabItemSequenceAuthorities");
    GridView* privileges = form->page("TabItemSequenceAuthorities")->findChild<GridView*>();
    int line = -1;
    for (int row = 0; row < privileges->model()->rowCount(); ++row)
        if (privileges->model()->index(row, 2).data().toString() == QStringLiteral("LINE_SEQ"))
            line = row;
    ASSERT_GE(line, 0);
    clickCell(privileges->table(), line, 1);
    QString windowShows, gridShows;
    scriptIncrementBy5(windowShows, gridShows);
    QTest::mouseClick(child<QPushButton>("btnSequenceProperties"), Qt::LeftButton);

    EXPECT_EQ(journalWith(QStringLiteral("alter sequence")),
              QStringList{"alter sequence APP.LINE_SEQ INCREMENT BY 5"});
    EXPECT_EQ(windowShows, QStringLiteral("5"));
    EXPECT_EQ(gridShows, QStringLiteral("5"));
    EXPECT_EQ(incrementOf("LINE_SEQ"), QStringLiteral("5"));
    expectChoiceMarksAndSortKept(order);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// Altered through the Sequences tab's own window, on a record that is not the first: the
// grid shows the change while that window is still open, and keeps the choice.
TEST_F(SequenceChangesTest, AChangeFromTheTabsOwnWindowShowsWhileItIsOpen) {
    loadSortMarkAndChoose();
    const QStringList order = shownNames();
    clickCell(grid->table(), rowOf("LINE_SEQ"), 3);
    QString windowShows, gridShows;
    scriptIncrementBy5(windowShows, gridShows);
    QTest::mouseClick(sequences->btnSequencePropertiesMain, Qt::LeftButton);

    EXPECT_EQ(windowShows, QStringLiteral("5"));
    EXPECT_EQ(gridShows, QStringLiteral("5"));
    ASSERT_TRUE(grid->selectedDisplayRow());
    EXPECT_EQ(grid->selectedDisplayRow()->SEQNAME, QStringLiteral("LINE_SEQ"));
    EXPECT_EQ(shownNames(), order);
    EXPECT_EQ(grid->markedRows().size(), 1u);
}

// Before the Sequences tab has read anything, a change elsewhere reads nothing for it.
TEST_F(SequenceChangesTest, AGridNotYetReadStaysUnread) {
    pick("APPUSER", "U");
    subTab("TabItemSequenceAuthorities");
    GridView* privileges = form->page("TabItemSequenceAuthorities")->findChild<GridView*>();
    clickCell(privileges->table(), 0, 1);
    QString windowShows, gridShows;
    scriptIncrementBy5(windowShows, gridShows);
    sample::SampleInstance::instance().clearJournal();
    QTest::mouseClick(child<QPushButton>("btnSequenceProperties"), Qt::LeftButton);
    EXPECT_EQ(journalWith(QStringLiteral("alter sequence")).size(), 1);
    EXPECT_FALSE(grid->lists().hasLoaded());
    // The window's own two reads: before it opens and after the modification.
    EXPECT_EQ(journalWith(QStringLiteral("from SYSCAT.SEQUENCES")).size(), 2);
}

} // namespace
