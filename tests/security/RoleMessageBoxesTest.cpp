#include "security/RolesPage.h"
#include "security/TfmCreateRole.h"
#include "tests/security/UsersTabFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// What one real box showed while it was up.
struct ShownBox {
    QString text;   // the label's text, break points taken out
    QString copied; // what Ctrl+C in the box put on the clipboard
    bool fits;      // every line within the label, the label within the box
    bool onScreen;  // the box within the screen's width
    QString detail; // sizes, for the failure report
};

// Message and error boxes shown for real, with the font and the screen really used; the
// modal windows stay scripted. Each box is read and closed as soon as it is up.
class RealBoxes : public ScriptedDialogs {
public:
    void message(QWidget* parent, const QString& text) override {
        ScriptedDialogs::message(parent, text);
        closeWhenShown();
        DialogLayer::message(parent, text);
    }
    void error(QWidget* parent, const QString& text) override {
        ScriptedDialogs::error(parent, text);
        closeWhenShown();
        DialogLayer::error(parent, text);
    }
    std::vector<ShownBox> shown;

private:
    // At the first turn of the event loop that shows the box: the layer may let events
    // through before it shows one.
    void closeWhenShown() {
        QTimer::singleShot(0, [this] {
            bool up = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                up = true;
                shown.push_back(read(*box));
                box->button(QMessageBox::Ok)->click();
            }
            if (!up)
                closeWhenShown();
        });
    }
    static ShownBox read(QMessageBox& box) {
        ShownBox s;
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return {QString(), QString(), false, false, QStringLiteral("no label")};
        s.text = label->text().remove(QChar(0x200B));
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        s.copied = QGuiApplication::clipboard()->text();
        const QRect inBox(label->mapTo(&box, QPoint(0, 0)), label->size());
        // The widest unbroken piece (in the label's own font) and every wrapped line fit.
        const QSize least = label->minimumSizeHint();
        s.fits = least.width() <= label->width() &&
                 label->heightForWidth(label->width()) <= label->height() &&
                 box.rect().contains(inBox);
        s.onScreen = box.frameGeometry().width() <= box.screen()->availableGeometry().width();
        s.detail = QStringLiteral("label %1x%2, least width %3, box %4, screen %5")
                       .arg(label->width())
                       .arg(label->height())
                       .arg(least.width())
                       .arg(box.frameGeometry().width())
                       .arg(box.screen()->availableGeometry().width());
        return s;
    }
};

using RoleMessageBoxes = UsersTab;

// A role name of 128 characters (the longest DB2 takes) in the "created" box and in the
// refusal of the same name again: each box shows the whole text, wrapped inside itself.
TEST_F(RoleMessageBoxes, ALongestRoleNameIsShownWholeInsideTheBoxes) {
    const QString name = QStringLiteral("WIDE_ROLE_") + QString(118, QLatin1Char('W'));
    ASSERT_EQ(name.size(), 128);
    RealBoxes boxes;
    boxes.modalScripts.push_back([&](QDialog* dialog) {
        auto* w = dynamic_cast<TfmCreateRole*>(dialog);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        w->show();
        QTest::keyClicks(w->edtRoleName, name);
        QTest::mouseClick(w->btnExtendAll, Qt::LeftButton); // created
        QTest::mouseClick(w->btnExtendAll, Qt::LeftButton); // refused: it exists
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form->rolesPage->btnCreateRole, Qt::LeftButton);

    const QString statement = "CREATE ROLE \"" + name + "\"";
    EXPECT_EQ(sample::SampleInstance::instance().journal().filter("CREATE ROLE"),
              QStringList({statement, statement}));
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.ROLES WHERE ROLENAME = '" + name + "'"), "1");
    ASSERT_EQ(boxes.messages, QStringList({"Role " + name + "  created"}));
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].startsWith(statement + " returned error: SQL0601N"))
        << boxes.errors[0].toStdString();

    ASSERT_EQ(boxes.shown.size(), 2u);
    const QString texts[] = {boxes.messages[0], boxes.errors[0]};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes.shown[i].text, texts[i]);
        // A statement copied from the box is the statement as sent, without break points.
        EXPECT_TRUE(boxes.shown[i].copied.contains(texts[i]))
            << boxes.shown[i].copied.toStdString();
        EXPECT_FALSE(boxes.shown[i].copied.contains(QChar(0x200B)));
        EXPECT_TRUE(boxes.shown[i].fits) << boxes.shown[i].detail.toStdString();
        EXPECT_TRUE(boxes.shown[i].onScreen) << boxes.shown[i].detail.toStdString();
    }
}

// Break points go only into a run wider than the limit, never between the halves of a
// surrogate pair; a text of ordinary words comes back as it was.
TEST(BreakableText, OnlyOverlongRunsGetBreakPoints) {
    const QFontMetrics metrics(QApplication::font());
    const int w = metrics.horizontalAdvance(QLatin1Char('W'));
    const QString words = QStringLiteral("Role R_AUDIT  created");
    EXPECT_EQ(BreakableText(words, metrics, 40 * w), words);

    const QString run = QString(30, QLatin1Char('W'));
    const QString broken = BreakableText("Role " + run + " created", metrics, 10 * w);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)), "Role " + run + " created");
    EXPECT_EQ(broken.count(QChar(0x200B)), 2);
    for (const QString& piece : broken.split(QRegularExpression("[ \\x{200B}]")))
        EXPECT_LE(metrics.horizontalAdvance(piece), 10 * w) << piece.toStdString();

    const QString pairs = QString::fromUtf8("\xF0\x9D\x90\x80").repeated(20);
    const QString cut = BreakableText(pairs, metrics, 3 * metrics.horizontalAdvance(pairs.left(2)));
    for (qsizetype i = 0; i < cut.size(); ++i)
        if (cut[i] == QChar(0x200B)) {
            ASSERT_GT(i, 0);
            EXPECT_TRUE(cut[i - 1].isLowSurrogate()) << i;
        }
    EXPECT_EQ(QString(cut).remove(QChar(0x200B)), pairs);
}

} // namespace
