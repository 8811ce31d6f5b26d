/*
 * Holds the SQL text the connect sequence sends, plus helpers that build stored-connection entries
 * and read the user settings store back so tests can check what was written. StoredValue and
 * StoredAliases read through QSettings from OpenUserSettings, while StoredGroupText reads the
 * store file's raw lines.
 */
#pragma once

#include "shell/Preferences.h"
#include "shell/StoredConnections.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The connect sequence's statements and the stored-connection look-ups shared by the
// connection tests.
namespace conntest {

inline const QString ReleaseSql = "SELECT  CAST(PROD_RELEASE  AS  FLOAT) PROD_RELEASE FROM "
                                  "SYSIBMADM.ENV_PROD_INFO  FETCH FIRST 1 ROW ONLY WITH UR";
inline const QString InstanceSql = "SELECT INST_NAME FROM SYSIBMADM.ENV_INST_INFO AS T WITH UR";
inline const QString SnapshotSql =
    "select 1  from  SYSIBMADM.SNAPAPPL_INFO  as T Fetch first 1 row only";
inline const QString WrongPasswordText =
    "SQL30082N  Security processing failed with reason \"24\" (\"USERNAME AND/OR PASSWORD "
    "INVALID\").  SQLSTATE=08001";

// The user text goes between single quotes without escaping, so the caller must pass it already
// quoted for SQL.
inline QString SysmonSql(const QString& quotedUser) {
    return "SELECT COUNT(*) MO FROM TABLE (SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID('" + quotedUser +
           "')) AS T WHERE GROUP = (SELECT VALUE FROM  SYSIBMADM.DBMCFG WHERE UPPER(NAME) = "
           "'SYSMON_GROUP') WITH UR";
}

inline std::unique_ptr<TUserInfo> Entry(const QString& alias, const QString& user,
                                        const QString& password, const QString& comment = {},
                                        const QString& notSaved = {}) {
    return std::make_unique<TUserInfo>(TUserInfo{alias, user, password, comment, notSaved});
}

inline QVariant StoredValue(const QString& alias, const QString& value) {
    auto settings = OpenUserSettings();
    // The key is the databases group, the alias and the value name joined by slashes; a key that
    // is not there gives an invalid QVariant.
    return settings->value(DatabasesGroup + QLatin1Char('/') + alias + QLatin1Char('/') + value);
}

// The store file's lines of one alias's values, byte for byte.
inline QByteArray StoredGroupText(const QString& alias) {
    QFile file(UserSettingsFileName());
    // A store file that is missing or cannot be opened gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The trailing backslash keeps alias "A" from matching lines of alias "AB".
    const QByteArray prefix = "Databases\\" + alias.toUtf8() + "\\";
    QByteArray lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            lines += line + '\n';
    return lines;
}

inline QStringList StoredAliases() {
    auto settings = OpenUserSettings();
    settings->beginGroup(DatabasesGroup);
    QStringList aliases = settings->childGroups();
    // Sorted, so the result does not depend on the order of groups in the store.
    aliases.sort();
    return aliases;
}

} // namespace conntest
