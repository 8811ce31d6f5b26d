#include "objects/ObjectPageParts.h"

#include "shell/AppState.h"
#include "shell/grid/GridView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

db::Connection& PageConnection(const ObjectPageHost& host) {
    return host.connection ? *host.connection : SQLConnection();
}

DdlHost PageDdlHost(const ObjectPageHost& host, QWidget* owner) {
    DdlHost ddl = host.ddl;
    ddl.owner = owner;
    ddl.connection = &PageConnection(host);
    if (!ddl.cplFormat)
        ddl.cplFormat = [] { return App().preferences.usedb2clpsyntax; };
    return ddl;
}

QPushButton* ObjectPageButton(const char* objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QLabel* ObjectPageLabel(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QLineEdit* ObjectPageSearchEdit(const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setClearButtonEnabled(true);
    edit->setPlaceholderText(QStringLiteral("schema.name"));
    return edit;
}

void LayOutObjectPage(QWidget* page, std::initializer_list<QWidget*> toolBar, GridView* grid) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    for (QWidget* widget : toolBar)
        bar->addWidget(widget);
    bar->addStretch();
    layout->addLayout(bar);
    auto* strip = new QHBoxLayout;
    strip->addWidget(grid->countLabel());
    if (grid->markedOnlyBox())
        strip->addWidget(grid->markedOnlyBox());
    strip->addStretch();
    layout->addLayout(strip);
    layout->addWidget(grid, 1);
}
