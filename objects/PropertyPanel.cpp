#include "objects/PropertyPanel.h"
#include "objects/PropertyForm.h"

#include "shell/Resources.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* PropertyValueWidget(const PanelField& field, QWidget* parent) {
    if (field.image) {
        auto* image = new QLabel(parent);
        image->setObjectName(field.objectName);
        image->setPixmap(TfmResources::pixmap(field.value, 20));
        image->setToolTip(field.value);
        image->setProperty("imageName", field.value);
        return image;
    }
    auto* edit = new QLineEdit(field.value, parent);
    edit->setObjectName(field.objectName);
    edit->setReadOnly(true);
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

QString OwnerTypeImage(const QString& code) {
    return code == QLatin1String("U") ? QStringLiteral("ImageUserObjectBold")
                                      : QStringLiteral("ImageSystemObjectBold");
}

void SetUpFixedPropertyWindow(QDialog* window, const QString& objectName, const QString& caption,
                              int width, int height) {
    SetUpPropertyWindow(window, objectName, caption, width, height);
    window->setModal(true);
    // At the design size, or the screen's where that is smaller.
    window->setFixedSize(window->size());
}

QLabel* AddPropertyTitle(QBoxLayout* layout, const QString& objectName, QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setObjectName(objectName);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    layout->addWidget(title);
    return title;
}

TitledPanel AddTitledPanel(QDialog* window, const QString& titleName, QWidget* stripEnd) {
    TitledPanel panel;
    auto* layout = new QVBoxLayout(window);
    auto* strip = new QHBoxLayout;
    panel.title = AddPropertyTitle(strip, titleName, window);
    strip->addStretch();
    if (stripEnd)
        strip->addWidget(stripEnd);
    layout->addLayout(strip);
    // The fields scroll where the screen is lower than they need.
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("PanelFields"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    panel.fields = new QGridLayout;
    panel.fields->setColumnStretch(1, 1);
    panel.fields->setColumnStretch(3, 1);
    column->addLayout(panel.fields);
    column->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);
    return panel;
}

ModifiablePanel AddModifiablePanel(QDialog* window, const QString& titleName) {
    auto* modify = new QPushButton(QStringLiteral("Modify"), window);
    modify->setObjectName(QStringLiteral("btnUnlockModify"));
    const TitledPanel panel = AddTitledPanel(window, titleName, modify);
    return {panel.title, modify, panel.fields};
}

void AddPropertyColumn(QGridLayout* grid, int firstGridColumn,
                       const std::vector<PanelField>& fields, QWidget* parent) {
    int row = 0;
    for (const PanelField& field : fields) {
        grid->addWidget(new QLabel(field.label, parent), row, firstGridColumn, Qt::AlignRight);
        grid->addWidget(PropertyValueWidget(field, parent), row, firstGridColumn + 1,
                        field.image ? Qt::AlignLeft : Qt::Alignment());
        ++row;
    }
}

void AddWidePanelField(QGridLayout* grid, const PanelField& field, QWidget* parent) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(field.label, parent), row, 0, Qt::AlignRight);
    grid->addWidget(PropertyValueWidget(field, parent), row, 1, 1, grid->columnCount() - 1);
}
