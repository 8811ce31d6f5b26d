#include "objects/SchemaObjectPage.h"

#include "objects/ObjectSearch.h"
#include "shell/grid/GridView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DisplayList<TSequence> FilterSequenceList(const RowList<TSequence>& loaded, const QString& schema,
                                          const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &TSequence::SEQSCHEMA,
                                  {&TSequence::SEQNAME});
}

DisplayList<TModule> FilterBySchemaAndName(const RowList<TModule>& loaded, const QString& schema,
                                           const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &TModule::MODULESCHEMA,
                                  {&TModule::MODULENAME});
}

namespace objpage {

QLabel* HiddenInfoText(const char* name, QWidget* parent) {
    auto* text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->hide();
    return text;
}

QLineEdit* SearchEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    edit->setMinimumWidth(260);
    edit->setMaximumWidth(420);
    return edit;
}

void LayOut(QWidget* page, std::initializer_list<QWidget*> toolBar, GridView* grid,
            QLineEdit* search) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    for (QWidget* widget : toolBar)
        bar->addWidget(widget);
    bar->addStretch();
    layout->addLayout(bar);
    auto* strip = new QHBoxLayout;
    // Room for the longest count text, so that it never gives way to the search edit.
    QLabel* count = grid->countLabel();
    count->setMinimumWidth(
        count->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999 Records Found")));
    strip->addWidget(count);
    strip->addWidget(grid->markedOnlyBox());
    strip->addStretch();
    strip->addWidget(search);
    layout->addLayout(strip);
    layout->addWidget(grid, 1);
}

} // namespace objpage
