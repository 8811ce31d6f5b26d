#include "security/RoleRows.h"

#include "shell/SqlText.h"

namespace {

constexpr Bind<TRole> kRoleListBinding[] = {
    {"ROLENAME", &TRole::ROLENAME},
    {"ROLEID", &TRole::ROLEID},
    {"CREATE_TIME", &TRole::CREATE_TIME},
    {"AUDITPOLICYID", &TRole::AUDITPOLICYID},
    {"AUDITPOLICYNAME", &TRole::AUDITPOLICYNAME},
    {"REMARKS", &TRole::REMARKS},
};

} // namespace

RowList<TRole> GetRoleList(db::Connection& connection, int roleId, const QString& name,
                           bool exact) {
    QString sql = QStringLiteral("select ROLENAME, ROLEID, CREATE_TIME, AUDITPOLICYID, "
                                 "AUDITPOLICYNAME, REMARKS from SYSCAT.ROLES  WHERE 1 = 1 ");
    if (roleId != 0)
        sql += QStringLiteral(" and  ROLEID = ") + QString::number(roleId);
    if (!name.isEmpty() && exact)
        sql += QStringLiteral(" and  ROLENAME = ") + sql::Quote(name);
    if (!name.isEmpty() && !exact)
        sql += QStringLiteral(" and  ") + sql::LikeAnyCase(QStringLiteral("ROLENAME"), name);
    return ReadRows<TRole>(connection, sql + sql::WithUR, kRoleListBinding);
}
