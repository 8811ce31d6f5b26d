#include "tables/DataPartitionReaders.h"

#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

namespace {

constexpr Bind<TDataPartition> kDataPartitionBinding[] = {
    {"DATAPARTITIONID", &TDataPartition::DATAPARTITIONID},
    {"DATAPARTITIONNAME", &TDataPartition::DATAPARTITIONNAME},
    {"LOWVALUE", &TDataPartition::LOWVALUE, Read::Trimmed},
    {"HIGHVALUE", &TDataPartition::HIGHVALUE, Read::Trimmed},
    {"LOWINCLUSIVE", &TDataPartition::LOWINCLUSIVE, Read::Trimmed},
    {"HIGHINCLUSIVE", &TDataPartition::HIGHINCLUSIVE, Read::Trimmed},
    {"TBSPACE", &TDataPartition::TABSPACE},
    {"LONGTBSPACE", &TDataPartition::LONGTABSPACE},
    {"STATUS", &TDataPartition::STATUS, Read::Trimmed},
    {"ACCESS_MODE", &TDataPartition::ACCESS_MODE, Read::Trimmed},
    {"LASTUSED", &TDataPartition::LASTUSED},
    {"STATS_TIME", &TDataPartition::STATS_TIME},
};

using TCI = TDataPartitionCompressionInfo;
constexpr Bind<TCI> kCompressionBinding[] = {
    {"DATA_PARTITION_ID", &TCI::DATAPARTITIONID},
    {"COMPRESS_ATTR", &TCI::COMPRESS_ATTR, Read::Trimmed},
    {"DICT_BUILDER", &TCI::DICT_BUILDER, Read::Trimmed},
    {"DATAPARTITIONNAME", &TCI::DATAPARTITIONNAME},
    {"DICT_BUILD_DAY", &TCI::DICT_BUILD_DAY},
    {"ROWS_SAMPLED", &TCI::ROWS_SAMPLED},
    {"PERC_SAVED", &TCI::PERC_SAVED},
    {"COMPRESS_DICT_SIZE", &TCI::COMPRESS_DICT_SIZE},
    {"EXPAND_DICT_SIZE", &TCI::EXPAND_DICT_SIZE},
};

} // namespace

QString DataPartitionListSql(const QString& schema, const QString& name) {
    // The long tablespace is the partition's own (LONG_TBSPACEID, which may be NULL), not a
    // second copy of its data tablespace.
    return QStringLiteral(
               "select  datapartitionid, datapartitionname, lowvalue, highvalue,lowinclusive, "
               "highinclusive,b.tbspace TBSPACE ,x.tbspace LONGTBSPACE, status, access_mode, "
               "LASTUSED , STATS_TIME from  SYSCAT.DATAPARTITIONS a inner join "
               "syscat.tablespaces b on a.TBSPACEID = b.TBSPACEID left outer join "
               "syscat.tablespaces x on a.LONG_TBSPACEID = x.TBSPACEID  where a.tabschema = ") +
           sql::Quote(schema) + QStringLiteral(" and a.tabname =") + sql::Quote(name) +
           QStringLiteral("  group by  datapartitionid, datapartitionname, lowvalue,  "
                          "highvalue,lowinclusive, highinclusive,b.tbspace, x.tbspace, "
                          "status,access_mode, LASTUSED, STATS_TIME") +
           sql::WithUR;
}

RowList<TDataPartition> GetDataPartitionList(db::Connection& connection, const QString& schema,
                                             const QString& name) {
    return ReadRows<TDataPartition>(connection, DataPartitionListSql(schema, name),
                                    kDataPartitionBinding);
}

QString DataPartitionExpressionSql(const QString& schema, const QString& name) {
    // Of a key of several columns, the first.
    return QStringLiteral("select datapartitionexpression from SYSCAT.DATAPARTITIONEXPRESSION "
                          "where tabschema = ") +
           sql::Quote(schema) + QStringLiteral(" and tabname = ") + sql::Quote(name) +
           QStringLiteral(" order by datapartitionkeyseq fetch first 1 row only") + sql::WithUR;
}

QString GetDataPartitionExpression(db::Connection& connection, const QString& schema,
                                   const QString& name) {
    return ReadValue<QString>(
        connection, DataPartitionExpressionSql(schema, name),
        [](const db::Dataset& ds) { return ds.text(0).trimmed(); }, QString(), AfterRead::KeepOpen);
}

QString CompressionStatusSql(int dataPartitionId, const QString& schema, const QString& name,
                             const QString& execMode) {
    QString statement =
        QStringLiteral(
            " SELECT data_partition_id, COMPRESS_ATTR, DICT_BUILDER,DATAPARTITIONNAME, "
            "DATE(DICT_BUILD_TIMESTAMP) DICT_BUILD_DAY,SUM(CAST(ROWS_SAMPLED AS DEC(31)))  "
            "ROWS_SAMPLED,avg(pages_saved_percent) perc_saved, SUM(CAST(COMPRESS_DICT_SIZE AS "
            "DEC(31))) COMPRESS_DICT_SIZE , SUM(CAST(EXPAND_DICT_SIZE AS DEC(31))) "
            "EXPAND_DICT_SIZE  FROM TABLE(SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97(") +
        sql::Quote(schema) + QLatin1Char(',') + sql::Quote(name) + QStringLiteral(", ") +
        sql::Quote(execMode) +
        QStringLiteral(")) AS X, SYSCAT.DATAPARTITIONS Y WHERE DATAPARTITIONID = "
                       "data_partition_id AND X.TABSCHEMA = Y.TABSCHEMA AND X.TABNAME = "
                       "Y.TABNAME and DICT_BUILD_TIMESTAMP is not null ");
    if (dataPartitionId >= 0)
        statement += QStringLiteral(" AND data_partition_id = ") +
                     QString::number(dataPartitionId) + QLatin1Char(' ');
    return statement +
           QStringLiteral(" GROUP BY data_partition_id, COMPRESS_ATTR, DICT_BUILDER, "
                          "DATAPARTITIONNAME, DATE(DICT_BUILD_TIMESTAMP)") +
           sql::WithUR;
}

RowList<TDataPartitionCompressionInfo>
GetCompressionStatus(db::Connection& connection, int dataPartitionId, const QString& schema,
                     const QString& name, const QString& execMode) {
    return ReadRows<TCI>(connection, CompressionStatusSql(dataPartitionId, schema, name, execMode),
                         kCompressionBinding, NoMoreFields{}, AfterRead::KeepOpen);
}
