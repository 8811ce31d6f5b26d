#pragma once

#include "model/RowTraits.h"
#include "shell/ReaderTemplate.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// One role of SYSCAT.ROLES.
struct TRole {
    int RECORDNO{};
    QString ROLENAME;
    int ROLEID{};
    QDateTime CREATE_TIME;
    int AUDITPOLICYID{}; // 0 without an audit policy
    QString AUDITPOLICYNAME;
    QString REMARKS;
    bool CHECKED{};
};

inline TRole NewRole() {
    return {};
}

template <> struct RowTraits<TRole> {
    static constexpr auto recordNumber = &TRole::RECORDNO;
    static constexpr auto marked = &TRole::CHECKED;
    static constexpr const char* classKey = "TRole";
    static constexpr const char* rowKindKey = "Role";
};

// The roles: of that id (0: any), and of that name (exact: the whole name as the catalog
// stores it; else a part of it, compared upper-cased); in the database's order.
RowList<TRole> GetRoleList(db::Connection& connection, int roleId, const QString& name, bool exact);
