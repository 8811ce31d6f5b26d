#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QChar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

// The decimal digits of other scripts than 0 to 9 in a text.
inline QString OtherDigits(const QString& text) {
    QString found;
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit)
            found += c;
    return found;
}

// Every text a window shows that holds a digit of another script, as "objectName: text":
// its labels, edits, buttons, group titles, and the cells and headers of its tables. The
// editors of spin and date boxes are input controls, not shown numbers: left out.
inline QStringList TextsWithOtherDigits(const QWidget* root) {
    QStringList found;
    auto check = [&](const QObject* owner, const QString& text) {
        if (!OtherDigits(text).isEmpty())
            found << owner->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel* label : root->findChildren<QLabel*>())
        check(label, label->text());
    for (const QLineEdit* edit : root->findChildren<QLineEdit*>())
        if (!qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()))
            check(edit, edit->text());
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>())
        check(button, button->text());
    for (const QGroupBox* box : root->findChildren<QGroupBox*>())
        check(box, box->title());
    for (const QTableView* table : root->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = table->model();
        if (!model)
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            check(table, model->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < model->rowCount(); ++row)
                check(table, model->index(row, column).data().toString());
        }
    }
    return found;
}
