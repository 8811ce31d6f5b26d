#include "storage/GroupReaders.h"

#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

namespace {

using PG = TDBPartitionGroup;
constexpr Bind<PG> kPartitionGroupBinding[] = {
    {"DBPGNAME", &PG::DBPGNAME},
    {"OWNER", &PG::OWNER},
    {"OWNERTYPE", &PG::OWNERTYPE},
    {"PMAP_ID", &PG::PMAP_ID},
    {"REDISTRIBUTE_PMAP_ID", &PG::REDISTRIBUTE_PMAP_ID},
    {"CREATE_TIME", &PG::CREATE_TIME},
    {"DEFINER", &PG::DEFINER},
    {"REMARKS", &PG::REMARKS},
};

using PD = TDbPartitionGroupDef;
constexpr Bind<PD> kPartitionGroupDefBinding[] = {
    {"DBPGNAME", &PD::DBPGNAME},
    {"DBPARTITIONNUM", &PD::DBPARTITIONNUM},
    {"IN_USE", &PD::IN_USE},
    {"IN_USE_DESC", &PD::IN_USE_DESC},
};

using SG = TStorageGroups;
constexpr Bind<SG> kStoragePathBinding[] = {
    {"STORAGE_GROUP_NAME", &SG::STORAGE_GROUP_NAME},
    {"STORAGE_GROUP_ID", &SG::STORAGE_GROUP_ID},
    {"DBPARTITIONNUM", &SG::DBPARTITIONNUM},
    {"DB_STORAGE_PATH", &SG::DB_STORAGE_PATH},
    {"DB_STORAGE_PATH_WITH_DPE", &SG::DB_STORAGE_PATH_WITH_DPE},
    {"DB_STORAGE_PATH_STATE", &SG::DB_STORAGE_PATH_STATE},
    {"DB_STORAGE_PATH_ID", &SG::DB_STORAGE_PATH_ID},
    {"FS_ID", &SG::FS_ID},
    {"FS_TOTAL_SIZE", &SG::FS_TOTAL_SIZE},
    {"FS_USED_SIZE", &SG::FS_USED_SIZE},
    {"STO_PATH_FREE_SIZE", &SG::STO_PATH_FREE_SIZE},
};

QString nameCondition(const QString& name) {
    return QStringLiteral(" where  DBPGNAME = ") + sql::Quote(name);
}

QString partitionGroupSql(const QString& name, bool named) {
    QString sql =
        QStringLiteral("SELECT DBPGNAME, OWNER, OWNERTYPE, PMAP_ID, REDISTRIBUTE_PMAP_ID, "
                       "CREATE_TIME, DEFINER, REMARKS FROM SYSCAT.DBPARTITIONGROUPS ");
    if (named)
        sql += nameCondition(name);
    return sql + sql::WithUR;
}

} // namespace

QString PartitionGroupListSql(const QString& name) {
    return partitionGroupSql(name, !name.isEmpty());
}

QString PartitionGroupDefinitionSql(const QString& name) {
    QString sql = QStringLiteral(
        "SELECT DBPGNAME, DBPARTITIONNUM, IN_USE, case IN_USE when 'Y' then ' (In Use. Exists in "
        "the distribution map)' when 'A' then ' (Not yet in the distribution map)' when 'D' then "
        "' (To be dropped)' when  'T' then ' (Added w/o Tablespaces)' end IN_USE_DESC FROM "
        "SYSCAT.DBPARTITIONGROUPDEF ");
    if (!name.isEmpty())
        sql += nameCondition(name);
    return sql + sql::WithUR;
}

QString StorageGroupPathsSql(const QString& name) {
    const QString sql = QStringLiteral(
        "SELECT STORAGE_GROUP_NAME, STORAGE_GROUP_ID, DBPARTITIONNUM, DB_STORAGE_PATH, "
        "DB_STORAGE_PATH_WITH_DPE, DB_STORAGE_PATH_STATE, DB_STORAGE_PATH_ID, FS_ID, "
        "FS_TOTAL_SIZE,  FS_USED_SIZE,  STO_PATH_FREE_SIZE  ");
    if (name.isEmpty())
        return sql + QStringLiteral(" FROM TABLE(ADMIN_GET_STORAGE_PATHS('',-2)) AS T ORDER BY "
                                    "STORAGE_GROUP_NAME  WITH UR");
    return sql + QStringLiteral(" FROM TABLE(ADMIN_GET_STORAGE_PATHS(") + sql::Quote(name) +
           QStringLiteral(",-2)) AS T ORDER BY STORAGE_GROUP_NAME WITH UR");
}

RowList<TDBPartitionGroup> GetPartitionGroupList(db::Connection& connection, const QString& name) {
    return ReadRows<PG>(connection, PartitionGroupListSql(name), kPartitionGroupBinding);
}

std::optional<TDBPartitionGroup> GetPartitionGroup(db::Connection& connection,
                                                   const QString& name) {
    RowList<PG> rows =
        ReadRows<PG>(connection, partitionGroupSql(name, true), kPartitionGroupBinding);
    if (rows.empty())
        return std::nullopt;
    return *rows.front();
}

RowList<TDbPartitionGroupDef> GetPartitionGroupDefinition(db::Connection& connection,
                                                          const QString& name) {
    return ReadRows<PD>(connection, PartitionGroupDefinitionSql(name), kPartitionGroupDefBinding);
}

RowList<TStorageGroups> GetStorageGroupPaths(db::Connection& connection, const QString& name) {
    return ReadRows<SG>(connection, StorageGroupPathsSql(name), kStoragePathBinding);
}
