#include "shell/TableRowBinding.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace {

// Names are kept as stored, blanks and all; only the codes and texts are trimmed.
constexpr Bind<TTable> kTableBinding[] = {
    {"TABSCHEMA", &TTable::TABSCHEMA},
    {"TABNAME", &TTable::TABNAME},
    {"DATAPARTITIONNAME", &TTable::DATAPARTITIONNAME},
    {"DATAPARTITIONID", &TTable::DATAPARTITIONID},
    {"OWNER", &TTable::OWNER},
    {"OWNERTYPE", &TTable::OWNERTYPE, Read::Trimmed},
    {"TABLE_TYPE", &TTable::TABLE_TYPE},
    {"TYPE", &TTable::T_TYPE, Read::Trimmed},
    {"PROPERTY", &TTable::T_PROPERTY}, // the first of the two: the decoded one
    {"STATUS", &TTable::STATUS, Read::Trimmed},
    {"BASE_TABSCHEMA", &TTable::BASE_TABSCHEMA},
    {"BASE_TABNAME", &TTable::BASE_TABNAME},
    {"ROWTYPESCHEMA", &TTable::ROWTYPESCHEMA},
    {"ROWTYPENAME", &TTable::ROWTYPENAME},
    {"CREATE_TIME", &TTable::CREATE_TIME},
    {"ALTER_TIME", &TTable::ALTER_TIME},
    {"INVALIDATE_TIME", &TTable::INVALIDATE_TIME},
    {"STATS_TIME", &TTable::STATS_TIME},
    {"COLCOUNT", &TTable::COLCOUNT},
    {"TABLEID", &TTable::TABLEID},
    {"RANGEPARTITIONED", &TTable::RANGEPARTITIONED},
    {"TBSPACEID", &TTable::TBSPACEID},
    {"CARD", &TTable::CARD},
    {"NPAGES", &TTable::NPAGES},
    {"FPAGES", &TTable::FPAGES},
    {"OVERFLOW", &TTable::OVERFLOW},
    {"TBSPACE", &TTable::TBSPACE},
    {"INDEX_TBSPACE", &TTable::INDEX_TBSPACE},
    {"LONG_TBSPACE", &TTable::LONG_TBSPACE},
    {"PARENTS", &TTable::PARENTS},
    {"CHILDREN", &TTable::CHILDREN},
    {"SELFREFS", &TTable::SELFREFS},
    {"KEYCOLUMNS", &TTable::KEYCOLUMNS},
    {"KEYINDEXID", &TTable::KEYINDEXID},
    {"KEYUNIQUE", &TTable::KEYUNIQUE},
    {"CHECKCOUNT", &TTable::CHECKCOUNT},
    {"DATACAPTURE", &TTable::DATACAPTURE},
    {"CONST_CHECKED", &TTable::CONST_CHECKED},
    {"PMAP_ID", &TTable::PMAP_ID},
    {"PARTITION_MODE", &TTable::PARTITION_MODE},
    {"LOG_ATTRIBUTE", &TTable::LOG_ATTRIBUTE},
    {"PCTFREE", &TTable::PCTFREE},
    {"APPEND_MODE", &TTable::APPEND_MODE},
    {"REFRESH", &TTable::REFRESH},
    {"REFRESH_TIME", &TTable::REFRESH_TIME},
    {"LOCKSIZE", &TTable::LOCKSIZE},
    {"VOLATILE", &TTable::VOLATILE},
    {"ROW_FORMAT", &TTable::ROW_FORMAT},
    {"ACCESS_MODE", &TTable::ACCESS_MODE},
    {"CLUSTERED", &TTable::CLUSTERED},
    {"ACTIVE_BLOCKS", &TTable::ACTIVE_BLOCKS},
    {"DROPRULE", &TTable::DROPRULE},
    {"MAXFREESPACESEARCH", &TTable::MAXFREESPACESEARCH},
    {"AVGCOMPRESSEDROWSIZE", &TTable::AVGCOMPRESSEDROWSIZE},
    {"AVGROWCOMPRESSIONRATIO", &TTable::AVGROWCOMPRESSIONRATIO},
    {"AVGROWSIZE", &TTable::AVGROWSIZE},
    {"PCTROWSCOMPRESSED", &TTable::PCTROWSCOMPRESSED},
    {"LOGINDEXBUILD", &TTable::LOGINDEXBUILD},
    {"CODEPAGE", &TTable::CODEPAGE},
    {"COLLATIONSCHEMA", &TTable::COLLATIONSCHEMA},
    {"COLLATIONNAME", &TTable::COLLATIONNAME},
    {"COLLATIONSCHEMA_ORDERBY", &TTable::COLLATIONSCHEMA_ORDERBY},
    {"COLLATIONNAME_ORDERBY", &TTable::COLLATIONNAME_ORDERBY},
    {"ENCODING_SCHEME", &TTable::ENCODING_SCHEME},
    {"PCTPAGESSAVED", &TTable::PCTPAGESSAVED},
    {"LAST_REGEN_TIME", &TTable::LAST_REGEN_TIME},
    {"SECPOLICYID", &TTable::SECPOLICYID},
    {"PROTECTIONGRANULARITY", &TTable::PROTECTIONGRANULARITY},
    {"AUDITPOLICYID", &TTable::AUDITPOLICYID},
    {"AUDITPOLICYNAME", &TTable::AUDITPOLICYNAME},
    {"DEFINER", &TTable::DEFINER},
    {"ONCOMMIT", &TTable::ONCOMMIT},
    {"LOGGED", &TTable::LOGGED},
    {"ONROLLBACK", &TTable::ONROLLBACK},
    {"LASTUSED", &TTable::LASTUSED},
    {"REMARKS", &TTable::REMARKS, Read::Trimmed},
    {"COMPRESSION", &TTable::COMPRESSION, Read::Trimmed},
};
// Only releases above 10 give the row compression mode.
constexpr Bind<TTable> kRowCompModeBinding[] = {
    {"ROWCOMPMODE", &TTable::ROWCOMPMODE, Read::Trimmed},
};

} // namespace

RowList<TTable> ReadTableRows(db::Connection& connection, const QString& sql, double db2Release) {
    const bool release11 = db2Release > 10;
    BoundColumns<TTable> rowCompMode(kRowCompModeBinding);
    return ReadRows<TTable>(connection, sql, kTableBinding,
                            [&](const db::Dataset& ds, TTable& row) {
                                row.CHECKED = false;
                                if (release11)
                                    rowCompMode.fill(ds, row);
                            });
}
