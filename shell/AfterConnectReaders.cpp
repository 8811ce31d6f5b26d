#include "shell/AfterConnectReaders.h"

#include "platform/db/DbError.h"
#include "shell/SqlText.h"

QString GetConnectedDatabaseName(db::Connection& connection, const QString& alias,
                                 QString& status) {
    const QString statement =
        QStringLiteral("select db_name  from  table(SNAPSHOT_APPL_INFO('','-1')) as T where "
                       "client_db_alias = ") +
        sql::Quote(alias.toUpper()) + QStringLiteral(" fetch first 1 row only");
    try {
        QString name = ReadValue<QString>(
            connection, statement,
            [](const db::Dataset& ds) { return ds.text(QStringLiteral("db_name")); }, QString());
        status = QStringLiteral("OK");
        return name;
    } catch (const db::DbError& error) {
        status = error.message();
        return {};
    }
}

constexpr Bind<TDB_Partition> kDatabasePartitionsBinding[] = {
    {"PARTITION_NUMBER", &TDB_Partition::PARTITION_NUMBER},
    {"HOST_NAME", &TDB_Partition::HOST_NAME},
    {"PORT_NUMBER", &TDB_Partition::PORT_NUMBER},
    {"SWITCH_NAME", &TDB_Partition::SWITCH_NAME},
};

RowList<TDB_Partition> GetDatabasePartitions(db::Connection& connection) {
    return ReadRows<TDB_Partition>(
        connection,
        QStringLiteral("SELECT PARTITION_NUMBER, HOST_NAME, PORT_NUMBER, SWITCH_NAME FROM "
                       "TABLE(DB_PARTITIONS()) AS T WITH UR"),
        kDatabasePartitionsBinding);
}

constexpr Bind<Tinstance> kInstanceInfoBinding[] = {
    {"INST_NAME", &Tinstance::INSTANCE_NAME},
    {"NUM_DBPARTITIONS", &Tinstance::NUM_DBPARTITIONS},
    {"INST_PTR_SIZE", &Tinstance::INST_PTR_SIZE},
    {"SERVICE_LEVEL", &Tinstance::SERVICE_LEVEL},
    {"BLD_LEVEL", &Tinstance::BUILD_LEVEL},
    {"PTF", &Tinstance::PROGRAM_TEMP_FIX},
    {"FIXPACK_NUM", &Tinstance::FIXPACK_NUM},
};

Tinstance GetInstanceInfo(db::Connection& connection) {
    return ReadOne<Tinstance>(
        connection,
        QStringLiteral("SELECT INST_NAME,IS_INST_PARTITIONABLE,NUM_DBPARTITIONS,INST_PTR_SIZE,"
                       "RELEASE_NUM,SERVICE_LEVEL,BLD_LEVEL,PTF,FIXPACK_NUM FROM "
                       "SYSIBMADM.ENV_INST_INFO AS T WITH UR"),
        kInstanceInfoBinding);
}
