#pragma once

#include <QString>

// One stored connection. The password is clear text while in memory; only the store
// scrambles it.
struct TUserInfo {
    QString DATABASE; // alias
    QString USERNAME;
    QString PASSWORD;
    QString COMMENT;
    QString NOTSAVED; // "YES" when the password must not be stored
};
