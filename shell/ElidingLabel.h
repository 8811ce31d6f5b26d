#pragma once

#include <QLabel>

// A one-line label that shortens its text with "..." when the window is narrower than the
// text, instead of making the window wider. text() keeps the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
