#include "shell/WaitGuard.h"
#include "shell/Handler.h"

#include <QApplication>
#include <QLabel>

HourglassGuard::HourglassGuard() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassGuard::~HourglassGuard() {
    QApplication::restoreOverrideCursor();
}

WaitGuard::WaitGuard(QLabel* countText, const QString& waitText) {
    if (countText)
        countText->setText(waitText);
    LetEventsThrough();
    hourglass_.emplace();
}
