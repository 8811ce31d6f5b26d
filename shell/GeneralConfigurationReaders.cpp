#include "shell/GeneralConfigurationReaders.h"

namespace {

constexpr Bind<TDbmCfg> kCfgBinding[] = {
    {"NAME", &TDbmCfg::NAME},
    {"VALUE", &TDbmCfg::VALUE},
    {"VALUE_FLAGS", &TDbmCfg::VALUE_FLAGS},
    {"DEFERRED_VALUE", &TDbmCfg::DEFERRED_VALUE},
    {"DEFERRED_VALUE_FLAGS", &TDbmCfg::DEFERRED_VALUE_FLAGS},
    {"DATATYPE", &TDbmCfg::DATATYPE},
};

} // namespace

RowList<TDbmCfg> GetDbmConfiguration(db::Connection& connection) {
    return ReadRows<TDbmCfg>(connection,
                             QStringLiteral("SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, "
                                            "DEFERRED_VALUE_FLAGS, DATATYPE FROM "
                                            "SYSIBMADM.DBMCFG  WITH UR"),
                             kCfgBinding);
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
    return ReadRows<TDbmCfg>(
        connection, statement, kCfgBinding, [grouped](const db::Dataset& ds, TDbmCfg& row) {
            row.DBPARTITIONNUM = grouped ? -1 : int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}

constexpr Bind<TREG_VARIABLES> kRegistryVariablesBinding[] = {
    {"DBPARTITIONNUM", &TREG_VARIABLES::DBPARTITIONNUM},
    {"REG_VAR_NAME", &TREG_VARIABLES::REG_VAR_NAME},
    {"REG_VAR_VALUE", &TREG_VARIABLES::REG_VAR_VALUE},
    {"IS_AGGREGATE", &TREG_VARIABLES::IS_AGGREGATE},
    {"AGGREGATE_NAME", &TREG_VARIABLES::AGGREGATE_NAME},
    {"LEVEL", &TREG_VARIABLES::LEVEL},
};

RowList<TREG_VARIABLES> GetRegistryVariables(db::Connection& connection) {
    return ReadRows<TREG_VARIABLES>(
        connection,
        QStringLiteral("SELECT DBPARTITIONNUM, REG_VAR_NAME, REG_VAR_VALUE, IS_AGGREGATE, "
                       "AGGREGATE_NAME, LEVEL FROM SYSIBMADM.REG_VARIABLES  WITH UR"),
        kRegistryVariablesBinding);
}
