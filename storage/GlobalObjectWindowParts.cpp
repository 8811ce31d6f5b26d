#include "storage/GlobalObjectWindowParts.h"

#include "shell/ScreenFit.h"
#include "shell/grid/GridView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

QPushButton* WindowButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(130);
    return edit;
}

QBoxLayout* LayOutListWindow(QDialog* window, QLabel* heading,
                             std::initializer_list<QPushButton*> buttons, GridView* grid) {
    auto* layout = new QVBoxLayout(window);
    auto* head = new QHBoxLayout;
    head->addWidget(heading);
    head->addStretch();
    for (QPushButton* button : buttons)
        head->addWidget(button);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    return layout;
}

void FitWindowToGrid(QDialog* window, GridView* grid, int height) {
    if (window->isVisible())
        return;
    QTableView* table = grid->table();
    int columns = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        columns += table->columnWidth(column);
    const int margins = window->layout() ? window->layout()->contentsMargins().left() +
                                               window->layout()->contentsMargins().right()
                                         : 0;
    const int frame = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    const QSize hint = ContentSize(window);
    FitWindowOnScreen(window, QSize(std::max(hint.width(), columns + frame + margins + 4),
                                    std::max(hint.height(), height)));
}
