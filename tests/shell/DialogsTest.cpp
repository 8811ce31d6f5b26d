#include "shell/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The real message boxes: database texts and typed names are shown as they are, never as
// markup.
TEST(DialogLayerBoxes, ShowTheirTextAsPlainText) {
    ASSERT_EQ(&Dialogs(), &Dialogs()); // the standard layer: no script installed here
    const QString text = QStringLiteral("<b>SQL0204N</b> \"<i>X</i>\" is an undefined name.");
    const std::function<void(DialogLayer&)> boxes[] = {
        [&](DialogLayer& layer) { layer.message(nullptr, text); },
        [&](DialogLayer& layer) { layer.error(nullptr, text); },
        [&](DialogLayer& layer) { layer.question(nullptr, text); },
    };
    for (const auto& show : boxes) {
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                    box = found;
            if (!box)
                return;
            format = box->textFormat();
            shown = box->text();
            box->done(QMessageBox::No);
        });
        DialogLayer layer;
        show(layer);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, text);
    }
}

} // namespace
