#include "wlm/WlmPageParts.h"

#include "shell/AppState.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* WlmButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QGroupBox* WlmGroup(const char* title, std::initializer_list<QWidget*> widgets, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QHBoxLayout(group);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (widgets.size() == 0)
        layout->addSpacing(40);
    return group;
}

QLineEdit* WlmSearchEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    edit->setMinimumWidth(220);
    return edit;
}

QLabel* WlmCopyInfo(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

db::Connection& WlmConnection(const WlmPageHost& host) {
    return host.connection ? *host.connection : SQLConnection();
}
