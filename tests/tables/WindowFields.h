#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <gtest/gtest.h>

// The text of a property window's read-only edit, found by its objectName.
inline QString WindowFieldText(QDialog* window, const char* name) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_TRUE(edit) << name;
    return edit ? edit->text() : QString();
}

// The label the administrator reads on the left of a property window's value.
inline QString WindowFieldLabel(QDialog* window, const char* name) {
    auto* value = window->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_TRUE(value) << name;
    if (!value)
        return {};
    for (QGridLayout* grid : value->parentWidget()->findChildren<QGridLayout*>()) {
        const int at = grid->indexOf(value);
        if (at < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* left = grid->itemAtPosition(row, column - 1);
        auto* label = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
        return label ? label->text() : QString();
    }
    ADD_FAILURE() << name << " is in no grid";
    return {};
}
