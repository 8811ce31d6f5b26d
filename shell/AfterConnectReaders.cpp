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

RowList<TDB_Partition> GetDatabasePartitions(db::Connection& connection) {
    return ReadRows<TDB_Partition>(
        connection,
        QStringLiteral("SELECT PARTITION_NUMBER, HOST_NAME, PORT_NUMBER, SWITCH_NAME FROM "
                       "TABLE(DB_PARTITIONS()) AS T WITH UR"),
        [](const db::Dataset& ds, TDB_Partition& row) {
            row.PARTITION_NUMBER = int(ds.integer(QStringLiteral("PARTITION_NUMBER")));
            row.HOST_NAME = ds.text(QStringLiteral("HOST_NAME"));
            row.PORT_NUMBER = int(ds.integer(QStringLiteral("PORT_NUMBER")));
            row.SWITCH_NAME = ds.text(QStringLiteral("SWITCH_NAME"));
        });
}

Tinstance GetInstanceInfo(db::Connection& connection) {
    return ReadOne<Tinstance>(
        connection,
        QStringLiteral("SELECT INST_NAME,IS_INST_PARTITIONABLE,NUM_DBPARTITIONS,INST_PTR_SIZE,"
                       "RELEASE_NUM,SERVICE_LEVEL,BLD_LEVEL,PTF,FIXPACK_NUM FROM "
                       "SYSIBMADM.ENV_INST_INFO AS T WITH UR"),
        [](const db::Dataset& ds, Tinstance& row) {
            row.INSTANCE_NAME = ds.text(QStringLiteral("INST_NAME"));
            row.NUM_DBPARTITIONS = int(ds.integer(QStringLiteral("NUM_DBPARTITIONS")));
            row.INST_PTR_SIZE = int(ds.integer(QStringLiteral("INST_PTR_SIZE")));
            row.SERVICE_LEVEL = ds.text(QStringLiteral("SERVICE_LEVEL"));
            row.BUILD_LEVEL = ds.text(QStringLiteral("BLD_LEVEL"));
            row.PROGRAM_TEMP_FIX = ds.text(QStringLiteral("PTF"));
            row.FIXPACK_NUM = int(ds.integer(QStringLiteral("FIXPACK_NUM")));
        });
}
