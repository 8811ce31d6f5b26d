#pragma once

#include <QTabBar>
#include <QTabWidget>

// Tab captions drawn bold, centred and word-wrapped; a tab marked plain keeps the normal
// font. Which tabs are plain is part of the main window's tab table.
class CaptionTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    void setPlainCaption(int index, bool plain);
    bool isPlainCaption(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont captionFont(int index) const;
};

class CaptionTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit CaptionTabWidget(QWidget* parent = nullptr);
    CaptionTabBar* captionBar() const { return bar_; }

private:
    CaptionTabBar* bar_;
};
