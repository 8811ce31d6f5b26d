#pragma once

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

// The text of a property window's read-only edit, found by its objectName.
inline QString WindowFieldText(QDialog* window, const char* name) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_TRUE(edit) << name;
    return edit ? edit->text() : QString();
}
