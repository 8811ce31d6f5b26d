#include "tables/TableIndexReaders.h"

#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

namespace {

using TI = TTableIndex;

constexpr Bind<TI> kTableIndexBinding[] = {
    {"IID", &TI::IID},
    {"INDSCHEMA", &TI::INDXSCHEMA},
    {"INDNAME", &TI::INDXNAME},
    {"COLUMNNAMES", &TI::COLUMNNAMES, Read::Trimmed},
    {"PCTPAGESSAVED", &TI::PERCENTAGEPAGESAVED, Read::Whole},
    {"LASTUSED", &TI::LASTUSED},
    {"UNIQUERULE", &TI::UNIQUERULE, Read::Trimmed},
    {"MADE_UNIQUE", &TI::MADEUNIQUE},
    {"COLCOUNT", &TI::COLCOUNT},
    {"INDEXTYPE", &TI::INDEXTYPE, Read::Trimmed},
    {"STATS_TIME", &TI::STATSTIME},
    {"CLUSTERFACTOR", &TI::CLUSTERFACTOR},
    {"CLUSTERRATIO", &TI::CLUSTERRATIO},
    {"COMPRESSION", &TI::COMPRESSION},
    {"REVERSE_SCANS", &TI::REVERSE_SCANS},
    {"SYSTEM_REQUIRED", &TI::SYSTEM_REQUIRED},
    {"USER_DEFINED", &TI::USER_DEFINED},
    {"PCTFREE", &TI::PCTFREE},
};

} // namespace

QString TableIndexListSql(const QString& schema, const QString& name) {
    // Every column name in COLNAMES follows a sign (+ ascending, - descending): each sign
    // becomes ", " and the text from the second character on leaves one leading blank.
    return QStringLiteral(
               "select iid, indschema , indname , PCTPAGESSAVED, lastused, "
               "PCTFREE,  substr(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) , "
               "2 , length(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) ) ) "
               "COLUMNNAMES, uniquerule, case made_unique when 'N' then 'As Created' when 'Y' "
               "then 'Converted' end MADE_UNIQUE, colcount, indextype, stats_time , indextype, "
               "clusterfactor, clusterratio, compression, reverse_scans , SYSTEM_REQUIRED, "
               "USER_DEFINED from  syscat.indexes   where tabSchema = ") +
           sql::Quote(schema) + QStringLiteral(" and tabName = ") + sql::Quote(name) + sql::WithUR;
}

RowList<TTableIndex> GetTableIndexList(db::Connection& connection, const QString& schema,
                                       const QString& name) {
    return ReadRows<TTableIndex>(connection, TableIndexListSql(schema, name), kTableIndexBinding);
}
