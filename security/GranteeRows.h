#pragma once

#include "model/RowTraits.h"

#include <QString>

// What the catalog records of one authorization id: the ids themselves, their authorities
// with the roads they come by, and their privileges on packages, workloads and roles.
// Member defaults are the factories' defaults.

// One role, group or user the database knows.
struct TDatabaseUser {
    QString USERNAME;
    QString USERTYPE; // "R", "G" or "U"
};

// One grant of a role to a grantee (SYSCAT.ROLEAUTH).
struct TRoleAuthorization {
    int RECORDNO{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString ROLENAME;
    int ROLEID = -1;
    QString MYROLE = QStringLiteral("Y"); // the grantee holds the role: always, when read
    QString ADMIN;                        // "Y": with the admin option
    bool CHECKED{};
};

// One authority of an id and the ways it holds it (AUTH_LIST_AUTHORITIES_FOR_AUTHID).
struct TAuth_List_authorities_for_ID {
    QString AUTHORITY;
    QString D_USER;
    QString D_GROUP;
    QString D_PUBLIC;
    QString ROLE_USER;
    QString ROLE_GROUP;
    QString ROLE_PUBLIC;
    QString D_ROLE;
};

// The privileges of a grantee on one package (SYSCAT.PACKAGEAUTH).
struct TPackageAuthorization {
    int RECORNUM{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString PKGSCHEMA;
    QString PKGNAME;
    QString CONTROLAUTH;
    QString BINDAUTH;
    QString EXECUTEAUTH;
    bool CHECKED{};
};

// USAGE of a grantee on one workload (SYSCAT.WORKLOADAUTH).
struct TWorkLoadMAuthorization {
    int RECORDNO{};
    int WORKLOADID = -1;
    QString WORKLOADNAME;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString USAGEAUTH;
    bool CHECKED{};
};

// One member of a role (SYSCAT.ROLEAUTH read by role).
struct TRoleUser {
    int RECORDNO{};
    QString ROLENAME;
    int ROLEID{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString ADMIN;
    bool CHECKED{};
};

inline TDatabaseUser NewDatabaseUser() {
    return {};
}
inline TRoleAuthorization NewRoleAuthorization() {
    return {};
}
inline TAuth_List_authorities_for_ID NewAuthListAuthoritiesForID() {
    return {};
}
inline TPackageAuthorization NewPackageAuthorization() {
    return {};
}
inline TWorkLoadMAuthorization NewWorkLoadAuthorization() {
    return {};
}

VQ_MARKABLE_ROW(TRoleAuthorization, RECORDNO, CHECKED, "TRoleAuthorization");
VQ_MARKABLE_ROW(TPackageAuthorization, RECORNUM, CHECKED, "TPackageAuthorization");
VQ_MARKABLE_ROW(TWorkLoadMAuthorization, RECORDNO, CHECKED, "TWorkLoadMAuthorization");

// Role members are numbered but never marked: their grid has no mark column.
template <> struct RowTraits<TRoleUser> {
    static constexpr auto recordNumber = &TRoleUser::RECORDNO;
};
