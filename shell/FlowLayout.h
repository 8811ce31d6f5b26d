#pragma once

#include <QLayout>
#include <QList>

class QLayoutItem;
class QWidget;

// A row of controls that wraps onto further rows when the width runs out, so that a tool
// bar never makes its window wider than the screen. Items keep their order and their
// preferred size; a row's items are centred vertically in the row. An item that wraps
// itself (one with a height for its width) and is wider than a row gets the row's width. The
// preferred size is one row; the minimum width is the widest item.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (only measures when place is false); returns the height used.
    int arrange(const QRect& rect, bool place) const;
    int gap() const;
    // The size an item takes in a row of that width.
    static QSize placedSize(const QLayoutItem* item, int rowWidth);

    QList<QLayoutItem*> items_;
};
