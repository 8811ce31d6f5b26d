#pragma once

#include <QLabel>

// A one-line label that shortens its text with "..." when the window is narrower than the
// text, instead of making the window wider. text() keeps the whole text, and a shortened
// text shows whole in its tool tip.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;
};
