#include "storage/TablespaceWindowParts.h"

#include "shell/Resources.h"
#include "shell/ScreenFit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

void AddWindowFields(QGridLayout* grid, int firstColumn, const std::vector<WindowField>& fields,
                     WindowFields& into, QWidget* parent) {
    int row = 0;
    for (const WindowField& field : fields) {
        const QString name = QString::fromLatin1(field.name);
        auto* label = new QLabel(QString::fromLatin1(field.label), parent);
        label->setObjectName(QStringLiteral("lbl") + name);
        into.labels[name] = label;
        grid->addWidget(label, row, firstColumn);
        if (field.image) {
            auto* image = new QLabel(parent);
            image->setObjectName(name);
            into.images[name] = image;
            grid->addWidget(image, row, firstColumn + 1);
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(name);
            edit->setReadOnly(true);
            label->setBuddy(edit);
            into.edits[name] = edit;
            grid->addWidget(edit, row, firstColumn + 1);
        }
        ++row;
    }
}

void ShowFieldImage(QLabel* image, const QString& imageName) {
    image->setPixmap(TfmResources::pixmap(imageName));
    image->setToolTip(imageName);
}

QLabel* SetUpTablespaceWindow(QDialog* window, const char* objectName, const char* caption) {
    window->setObjectName(QString::fromLatin1(objectName));
    window->setWindowTitle(QString::fromLatin1(caption));
    auto* title = new QLabel(window);
    title->setObjectName(QStringLiteral("txtTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto* cancel = new QPushButton(window);
    cancel->setObjectName(QStringLiteral("Button1"));
    cancel->setAutoDefault(false);
    cancel->hide();
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    return title;
}

QGridLayout* FieldColumns(const std::vector<WindowField>& left,
                          const std::vector<WindowField>& right, WindowFields& into,
                          QWidget* parent) {
    auto* columns = new QGridLayout;
    AddWindowFields(columns, 0, left, into, parent);
    AddWindowFields(columns, 2, right, into, parent);
    columns->setColumnMinimumWidth(2, 20);
    return columns;
}

void FitWindowToFields(QDialog* window, const WindowFields& fields) {
    for (const auto& [name, edit] : fields.edits) {
        const int text = edit->fontMetrics().horizontalAdvance(edit->text()) + 16;
        edit->setMinimumWidth(std::max(150, text));
        edit->setCursorPosition(0);
    }
    // Sized once, before it is first shown; a later fill leaves the administrator's size.
    if (!window->isVisible())
        FitWindowOnScreen(window, ContentSize(window));
}
