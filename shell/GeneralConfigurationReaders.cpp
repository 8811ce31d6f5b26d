#include "shell/GeneralConfigurationReaders.h"

namespace {

void FillCfg(const db::Dataset& ds, TDbmCfg& row) {
    row.NAME = ds.text(QStringLiteral("NAME"));
    row.VALUE = ds.text(QStringLiteral("VALUE"));
    row.VALUE_FLAGS = ds.text(QStringLiteral("VALUE_FLAGS"));
    row.DEFERRED_VALUE = ds.text(QStringLiteral("DEFERRED_VALUE"));
    row.DEFERRED_VALUE_FLAGS = ds.text(QStringLiteral("DEFERRED_VALUE_FLAGS"));
    row.DATATYPE = ds.text(QStringLiteral("DATATYPE"));
}

} // namespace

RowList<TDbmCfg> GetDbmConfiguration(db::Connection& connection) {
    return ReadRows<TDbmCfg>(connection,
                             QStringLiteral("SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, "
                                            "DEFERRED_VALUE_FLAGS, DATATYPE FROM "
                                            "SYSIBMADM.DBMCFG  WITH UR"),
                             FillCfg);
}

RowList<TDbmCfg> GetDbConfiguration(db::Connection& connection, bool grouped) {
    QString statement = QStringLiteral(
        "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE ");
    if (!grouped)
        statement += QStringLiteral(", DBPARTITIONNUM ");
    statement += QStringLiteral(" FROM SYSIBMADM.DBCFG ");
    if (grouped)
        statement += QStringLiteral(" group by name, value, value_flags, DEFERRED_VALUE,  "
                                    "DEFERRED_VALUE_FLAGS, DATATYPE ");
    statement += QStringLiteral(" WITH UR");
    return ReadRows<TDbmCfg>(connection, statement, [grouped](const db::Dataset& ds, TDbmCfg& row) {
        FillCfg(ds, row);
        row.DBPARTITIONNUM = grouped ? -1 : int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
    });
}

RowList<TREG_VARIABLES> GetRegistryVariables(db::Connection& connection) {
    return ReadRows<TREG_VARIABLES>(
        connection,
        QStringLiteral("SELECT DBPARTITIONNUM, REG_VAR_NAME, REG_VAR_VALUE, IS_AGGREGATE, "
                       "AGGREGATE_NAME, LEVEL FROM SYSIBMADM.REG_VARIABLES  WITH UR"),
        [](const db::Dataset& ds, TREG_VARIABLES& row) {
            row.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
            row.REG_VAR_NAME = ds.text(QStringLiteral("REG_VAR_NAME"));
            row.REG_VAR_VALUE = ds.text(QStringLiteral("REG_VAR_VALUE"));
            row.IS_AGGREGATE = int(ds.integer(QStringLiteral("IS_AGGREGATE")));
            row.AGGREGATE_NAME = ds.text(QStringLiteral("AGGREGATE_NAME"));
            row.LEVEL = ds.text(QStringLiteral("LEVEL"));
        });
}
