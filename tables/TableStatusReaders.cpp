#include "tables/TableStatusReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"
#include "tables/DataPartitionReaders.h"

#include <QStringList>

namespace {

constexpr Bind<TAdmintTabInfo> kAdminTabInfoBinding[] = {
    {"TABSCHEMA", &TAdmintTabInfo::TABSCHEMA},
    {"TABNAME", &TAdmintTabInfo::TABNAME},
    {"TABTYPE", &TAdmintTabInfo::TABTYPE},
    {"DBPARTITIONNUM", &TAdmintTabInfo::DBPARTITIONNUM},
    {"AVAILABLE", &TAdmintTabInfo::AVAILABLE},
    {"DATA_OBJECT_L_SIZE", &TAdmintTabInfo::DATA_OBJECT_L_SIZE},
    {"DATA_OBJECT_P_SIZE", &TAdmintTabInfo::DATA_OBJECT_P_SIZE},
    {"INDEX_OBJECT_L_SIZE", &TAdmintTabInfo::INDEX_OBJECT_L_SIZE},
    {"INDEX_OBJECT_P_SIZE", &TAdmintTabInfo::INDEX_OBJECT_P_SIZE},
    {"LONG_OBJECT_L_SIZE", &TAdmintTabInfo::LONG_OBJECT_L_SIZE},
    {"LONG_OBJECT_P_SIZE", &TAdmintTabInfo::LONG_OBJECT_P_SIZE},
    {"LOB_OBJECT_L_SIZE", &TAdmintTabInfo::LOB_OBJECT_L_SIZE},
    {"LOB_OBJECT_P_SIZE", &TAdmintTabInfo::LOB_OBJECT_P_SIZE},
    {"XML_OBJECT_L_SIZE", &TAdmintTabInfo::XML_OBJECT_L_SIZE},
    {"XML_OBJECT_P_SIZE", &TAdmintTabInfo::XML_OBJECT_P_SIZE},
    {"INDEX_TYPE", &TAdmintTabInfo::INDEX_TYPE},
    {"REORG_PENDING", &TAdmintTabInfo::REORG_PENDING},
    {"INPLACE_REORG_STATUS", &TAdmintTabInfo::INPLACE_REORG_STATUS},
    {"LOAD_STATUS", &TAdmintTabInfo::LOAD_STATUS},
    {"READ_ACCESS_ONLY", &TAdmintTabInfo::READ_ACCESS_ONLY},
    {"NO_LOAD_RESTART", &TAdmintTabInfo::NO_LOAD_RESTART},
    {"NUM_REORG_REC_ALTERS", &TAdmintTabInfo::NUM_REORG_REC_ALTERS},
    {"INDEXES_REQUIRE_REBUILD", &TAdmintTabInfo::INDEXES_REQUIRE_REBUILD},
    {"LARGE_RIDS", &TAdmintTabInfo::LARGE_RIDS},
    {"LARGE_SLOTS", &TAdmintTabInfo::LARGE_SLOTS},
    {"DICTIONARY_SIZE", &TAdmintTabInfo::DICTIONARY_SIZE},
};

constexpr Bind<TTableSize> kTableSizeBinding[] = {
    {"DATA_OBJECT_P_SIZE", &TTableSize::DATASIZE},
    {"INDEX_OBJECT_P_SIZE", &TTableSize::INDEXSIZE},
    {"LONG_OBJECT_P_SIZE", &TTableSize::LONGSIZE},
    {"XML_OBJECT_P_SIZE", &TTableSize::XMLSIZE},
    {"LOB_OBJECT_P_SIZE", &TTableSize::LOBSIZE},
    {"DATA_OBJECT_L_SIZE", &TTableSize::DATALSIZE},
    {"INDEX_OBJECT_L_SIZE", &TTableSize::INDEXLSIZE},
    {"LONG_OBJECT_L_SIZE", &TTableSize::LONGLSIZE},
    {"XML_OBJECT_L_SIZE", &TTableSize::XMLLSIZE},
    {"LOB_OBJECT_L_SIZE", &TTableSize::LOBLSIZE},
};

// The grouping columns of ADMIN_GET_TAB_INFO after the data partition id.
const QStringList kTabInfoGroupTail = {
    "DBPARTITIONNUM, ",       "AVAILABLE, ",
    "INDEX_TYPE, ",           "REORG_PENDING, ",
    "INPLACE_REORG_STATUS, ", "LOAD_STATUS, ",
    "READ_ACCESS_ONLY, ",     "NO_LOAD_RESTART, ",
    "NUM_REORG_REC_ALTERS, ", "INDEXES_REQUIRE_REBUILD, ",
    "LARGE_RIDS, ",           "LARGE_SLOTS ",
};

const QString kTabInfoSums = QStringLiteral(
    "sum(DATA_OBJECT_L_SIZE) DATA_OBJECT_L_SIZE , sum(DATA_OBJECT_P_SIZE) DATA_OBJECT_P_SIZE, "
    "sum(INDEX_OBJECT_L_SIZE)INDEX_OBJECT_L_SIZE , sum(INDEX_OBJECT_P_SIZE)INDEX_OBJECT_P_SIZE, "
    "sum(LONG_OBJECT_L_SIZE)LONG_OBJECT_L_SIZE, sum(LONG_OBJECT_P_SIZE)LONG_OBJECT_P_SIZE, "
    "sum(LOB_OBJECT_L_SIZE)LOB_OBJECT_L_SIZE, sum(LOB_OBJECT_P_SIZE)LOB_OBJECT_P_SIZE, "
    "sum(XML_OBJECT_L_SIZE)XML_OBJECT_L_SIZE, sum(XML_OBJECT_P_SIZE)XML_OBJECT_P_SIZE");

QString skewTableName(const QString& schema, const QString& name) {
    return sql::Delimited(schema.trimmed()) + QLatin1Char('.') + sql::Delimited(name.trimmed());
}

bool isOpenBound(const QString& value) {
    const QString v = value.trimmed().toUpper();
    return v == QLatin1String("MINVALUE") || v == QLatin1String("MAXVALUE");
}

} // namespace

QString AdminTabInfoSql(const QString& schema, const QString& name, const QString& dataPartName,
                        int dataPartId) {
    const bool part = !dataPartName.isEmpty();
    const QString partColumn = part ? QStringLiteral("DATA_PARTITION_ID, ") : QString();
    QString sql = QStringLiteral("select TABSCHEMA, TABNAME, TABTYPE, ") + partColumn +
                  QStringLiteral("DBPARTITIONNUM, AVAILABLE, ") + kTabInfoSums +
                  QStringLiteral(", INDEX_TYPE, REORG_PENDING, INPLACE_REORG_STATUS, "
                                 "LOAD_STATUS, READ_ACCESS_ONLY, NO_LOAD_RESTART, "
                                 "NUM_REORG_REC_ALTERS, INDEXES_REQUIRE_REBUILD, LARGE_RIDS, "
                                 "LARGE_SLOTS, SUM(DICTIONARY_SIZE) DICTIONARY_SIZE "
                                 "FROM TABLE (SYSPROC.ADMIN_GET_TAB_INFO(") +
                  sql::Quote(schema.trimmed()) + QStringLiteral(", ") + sql::Quote(name.trimmed()) +
                  QStringLiteral(" )) as T where 1 = 1 ");
    if (part)
        sql += QStringLiteral(" AND   DATA_PARTITION_ID = ") + QString::number(dataPartId);
    sql += QStringLiteral(" GROUP BY TABSCHEMA, TABNAME, TABTYPE, ") + partColumn +
           kTabInfoGroupTail.join(QString());
    return sql + sql::WithUR;
}

RowList<TAdmintTabInfo> GetAdminTabInfo(db::Connection& connection, const QString& schema,
                                        const QString& name, const QString& dataPartName,
                                        int dataPartId) {
    return ReadRows<TAdmintTabInfo>(
        connection, AdminTabInfoSql(schema, name, dataPartName, dataPartId), kAdminTabInfoBinding,
        [dataPartId](const db::Dataset&, TAdmintTabInfo& row) {
            row.DATA_PARTITION_ID = dataPartId;
        });
}

QString TableSizeSql(const QString& schema, const QString& name, const QString& dataPartName,
                     int dataPartId) {
    QString sql = QStringLiteral("select ") + kTabInfoSums +
                  QStringLiteral(" FROM TABLE (SYSPROC.ADMIN_GET_TAB_INFO(") + sql::Quote(schema) +
                  QLatin1Char(',') + sql::Quote(name) + QStringLiteral(")) AS T ");
    if (!dataPartName.isEmpty())
        sql += QStringLiteral(" where  data_partition_id = ") + QString::number(dataPartId);
    return sql + QStringLiteral("  WITH UR ");
}

TTableSize GetTableSize(db::Connection& connection, const QString& schema, const QString& name,
                        const QString& dataPartName, const QString& tableType, int dataPartId) {
    TTableSize size = ReadOne<TTableSize>(
        connection, TableSizeSql(schema, name, dataPartName, dataPartId), kTableSizeBinding);
    size.TABSCHEMA = schema;
    size.TABNAME = name;
    size.DBPARTITIONNAME = dataPartName;
    size.TABLETYPE = tableType;
    size.DATABASEPARTITIONNO = dataPartId;
    return size;
}

QString GetFirstPlainColumnName(db::Connection& connection, const QString& schema,
                                const QString& name) {
    const QString sql =
        QStringLiteral("select colname from  syscat.columns where tabschema = ") +
        sql::Quote(schema.trimmed()) + QStringLiteral(" and tabname =  ") +
        sql::Quote(name.trimmed()) +
        QStringLiteral(" AND POSITION ('(',colname,OCTETS) = 0  fetch first 1 row only with UR");
    return ReadValue<QString>(
        connection, sql, [](const db::Dataset& ds) { return ds.text(0).trimmed(); }, QString());
}

int GetPartitionGroupNodeCount(db::Connection& connection, const QString& schema,
                               const QString& name) {
    const QString s = sql::Quote(schema), t = sql::Quote(name);
    auto count = [&](const QString& sql) {
        return ReadValue<int>(
            connection, sql, [](const db::Dataset& ds) { return int(ds.integer(0)); }, 0);
    };
    const int direct = count(
        QStringLiteral("select count(*) from SYSCAT.DBPARTITIONGROUPDEF a, syscat.tablespaces b , "
                       "syscat.tables c where b.dbpgname = a.DBPGNAME and b.TBSPACE = c.TBSPACE "
                       "and c.TABSCHEMA = ") +
        s + QStringLiteral(" and c.TABNAME= ") + t + QStringLiteral("   with UR "));
    if (direct != 0)
        return direct;
    // A range-partitioned table has no tablespace of its own in the catalog.
    const int tbspaceId = ReadValue<int>(
        connection,
        QStringLiteral("select tbspaceid from  sysibm.SYSDATAPARTITIONS where TABSCHEMA =") + s +
            QStringLiteral("  and  TABNAME=  ") + t +
            QStringLiteral(" fetch first 1 row only with UR"),
        [](const db::Dataset& ds) { return ds.text(0).trimmed().toInt(); }, 0);
    if (tbspaceId <= 0)
        return 0;
    return count(QStringLiteral("select count(*) from SYSCAT.DBPARTITIONGROUPDEF a, "
                                "syscat.tablespaces b   where b.dbpgname = a.DBPGNAME and "
                                "b.TBSPACEID  = ") +
                 QString::number(tbspaceId) + sql::WithUR);
}

QString GetDataPartitionRangePredicate(db::Connection& connection, const QString& schema,
                                       const QString& name, const QString& dataPartName) {
    if (dataPartName.isEmpty())
        return {};
    const QString s = sql::Quote(schema), t = sql::Quote(name);
    // The same expression the data partitions window writes into its SELECT.
    const QString expression = ReadValue<QString>(
        connection, DataPartitionExpressionSql(schema, name),
        [](const db::Dataset& ds) { return ds.text(0).trimmed(); }, QString());
    if (expression.isEmpty())
        return {};
    struct Bounds {
        QString low, lowInclusive, high, highInclusive;
    };
    const Bounds b = ReadValue<Bounds>(
        connection,
        QStringLiteral("select LowValue, LowInclusive, highValue, highInclusive  from "
                       "sysibm.SYSDATAPARTITIONS where tabschema = ") +
            s + QStringLiteral(" and tabname = ") + t +
            QStringLiteral(" and datapartitionname = ") + sql::Quote(dataPartName) + sql::WithUR,
        [](const db::Dataset& ds) {
            return Bounds{ds.text(0), ds.text(1), ds.text(2), ds.text(3)};
        },
        Bounds{});
    QString predicate;
    // MINVALUE and MAXVALUE are no values: that side has no bound.
    if (!isOpenBound(b.low))
        predicate += QStringLiteral(" and ") + expression +
                     (b.lowInclusive == QLatin1String("Y") ? QStringLiteral(" >= ")
                                                           : QStringLiteral(" > ")) +
                     b.low + QLatin1Char(' ');
    if (!isOpenBound(b.high))
        predicate += QStringLiteral(" and ") + expression +
                     (b.highInclusive == QLatin1String("Y") ? QStringLiteral(" <=")
                                                            : QStringLiteral(" < ")) +
                     b.high + QLatin1Char(' ');
    return predicate;
}

QString DataSkewSql(const QString& schema, const QString& name, const QString& column,
                    int nodeCount, const QString& predicate) {
    const QString c = sql::Delimited(column), n = QString::number(nodeCount);
    return QStringLiteral("with t1 as (select nodenumber(") + c +
           QStringLiteral(") partition,count_big(*) count from  ") + skewTableName(schema, name) +
           QStringLiteral(" where 1 = 1 ") + predicate +
           QStringLiteral(" group by cube(nodenumber(") + c +
           QStringLiteral("))), t2 as (select  cast(count as dec(31)) as Total from t1 where "
                          "partition is null) select partition ,count , total/ ") +
           n + QStringLiteral("  ideal, abs(count - total/ ") + n +
           QStringLiteral(") theAverage from t1,t2 where partition is not null  with UR");
}

RowList<TDataSkewAnalysis> GetDataSkewAnalysis(db::Connection& connection, const QString& schema,
                                               const QString& name, const QString& dataPartName) {
    RowList<TDataSkewAnalysis> lines;
    auto marker = [&lines](const QString& reason) {
        auto line = std::make_unique<TDataSkewAnalysis>();
        line->HASHINGEXPRESSION = reason;
        lines.push_back(std::move(line));
        return std::move(lines);
    };
    const QString column = GetFirstPlainColumnName(connection, schema, name);
    if (column.isEmpty())
        return marker(kNoPlainColumnText);
    const int n = GetPartitionGroupNodeCount(connection, schema, name);
    if (n < 1)
        return marker(QStringLiteral("The resulting Number of partitions for this table is: ") +
                      QString::number(n) + QStringLiteral(". That would lead to a division by 0"));
    const QString predicate =
        GetDataPartitionRangePredicate(connection, schema, name, dataPartName);
    const QString sql = DataSkewSql(schema, name, column, n, predicate);
    try {
        return ReadRows<TDataSkewAnalysis>(
            connection, sql, [&](const db::Dataset& ds, TDataSkewAnalysis& line) {
                line.PARTITIONNUMBER = int(ds.integer(QStringLiteral("partition")));
                line.IDEALRECORDSPERNODE = ds.real(QStringLiteral("ideal"));
                line.RECORDCOUNT = ds.real(QStringLiteral("count"));
                line.NODESINTABLE = n;
                line.QUERY = sql;
            });
    } catch (const db::DbError& error) {
        // The database's own text stays with the line, before the statement.
        auto line = std::make_unique<TDataSkewAnalysis>();
        line->PARTITIONNUMBER = line->NODESINTABLE = kSkewFailed;
        line->IDEALRECORDSPERNODE = line->RECORDCOUNT = kSkewFailed;
        line->QUERY = kNodeNumberFailedText + QLatin1Char('\n') + error.message() +
                      QStringLiteral("\nQUERY:\n") + sql;
        lines.push_back(std::move(line));
        return lines;
    }
}

QString SimpleDataSkewSql(const QString& schema, const QString& name, const QString& column,
                          const QString& predicate) {
    const QString c = sql::Delimited(column);
    return QStringLiteral("select count_big(*) NODESWITHDATA , sum(recordpernode)  "
                          "totalTableRecords from (select nodenumber(") +
           c + QStringLiteral(") partition, count_big(*) recordpernode from  ") +
           skewTableName(schema, name) + QStringLiteral(" where 1 = 1 ") + predicate +
           QStringLiteral(" group by (nodenumber(") + c + QStringLiteral("))") +
           QStringLiteral(" )x with UR");
}

TSimpleDataSkewAnalysis GetSimpleDataSkew(db::Connection& connection, const QString& schema,
                                          const QString& name, const QString& dataPartName,
                                          int dataPartNo, const QString& tableType) {
    TSimpleDataSkewAnalysis row = NewSimpleDataSkewAnalysis();
    row.TABSCHEMA = schema.trimmed();
    row.TABNAME = name.trimmed();
    row.DATAPARTITIONNAME = dataPartName;
    row.DATAPARTNO = dataPartNo;
    row.TABLE_TYPE = tableType;
    const QString qualified = row.TABSCHEMA + QLatin1Char('.') + row.TABNAME;
    const QString column = GetFirstPlainColumnName(connection, row.TABSCHEMA, row.TABNAME);
    if (column.isEmpty()) {
        row.NODESINTABLEPARTGROUP = kSkewFailed;
        row.THEQUERY =
            QStringLiteral("No argument for the function SYSIBM.NODENUMBER  could be found for "
                           "object ") +
            qualified;
        return row;
    }
    const int n = GetPartitionGroupNodeCount(connection, row.TABSCHEMA, row.TABNAME);
    if (n < 1) {
        row.NODESINTABLEPARTGROUP = kSkewGroupNotFound;
        row.THEQUERY = QStringLiteral("Object ") + qualified +
                       QStringLiteral(" not Found in SYSCAT.DBPARTITIONGROUPDEF table");
        return row;
    }
    const QString predicate =
        GetDataPartitionRangePredicate(connection, row.TABSCHEMA, row.TABNAME, dataPartName);
    const QString sql = SimpleDataSkewSql(row.TABSCHEMA, row.TABNAME, column, predicate);
    row.NODESINTABLEPARTGROUP = n;
    try {
        detail::ConnectionCloser closer(connection, AfterRead::Close);
        db::Dataset ds = connection.openQuery(sql);
        if (!ds.eof()) {
            row.NODESINTABLE = int(ds.integer(QStringLiteral("NODESWITHDATA")));
            row.TOTALRECORDCOUNT = double(ds.integer(QStringLiteral("totalTableRecords")));
        }
        row.THEQUERY = sql;
    } catch (const db::DbError& error) {
        row.NODESINTABLE = kSkewFailed;
        row.TOTALRECORDCOUNT = kSkewFailed;
        row.THEQUERY = kNodeNumberFailedText + QLatin1Char('\n') + error.message() +
                       QStringLiteral("\nQUERY:\n") + sql;
    }
    return row;
}
