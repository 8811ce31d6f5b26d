#pragma once

#include <QString>

#include <optional>

class QLabel;

// The hourglass cursor for the guard's life, restored also when the work throws.
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};

// The "wait..." habit of long handlers: the tab's count text reads "wait...", the event
// loop repaints once, and the hourglass shows until the guard ends.
class WaitGuard {
public:
    explicit WaitGuard(QLabel* countText, const QString& waitText = QStringLiteral("wait..."));

private:
    std::optional<HourglassGuard> hourglass_;
};
