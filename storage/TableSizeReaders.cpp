#include "storage/TableSizeReaders.h"

#include "platform/db/Connection.h"
#include "shell/SqlText.h"

QString TablesOfTablespaceSql(const QString& tablespace) {
    const QString quoted = sql::Quote(tablespace);
    return QStringLiteral("select TABSCHEMA, TABNAME, 0 DATAPARTITIONID, CAST(NULL AS "
                          "VARCHAR(200)) DATAPARTITIONNAME FROM SYSCAT.TABLES WHERE TBSPACE = ") +
           quoted +
           QStringLiteral(" UNION ALL  select TABSCHEMA, TABNAME, DATAPARTITIONID,  "
                          "DATAPARTITIONNAME FROM  SYSIBM.SYSDATAPARTITIONS A , SYSCAT.TABLESPACES "
                          "B WHERE A.TBSPACEID = B.TBSPACEID and lowvalue <> ''   and highvalue <> "
                          "'' and TBSPACE = ") +
           quoted + QStringLiteral(" WITH UR");
}

QString TableSizeOnPartitionSql(const QString& schema, const QString& name, int node,
                                const QString& sizeColumn, const QString& dataPartitionName,
                                int dataPartitionId) {
    QString sql = QStringLiteral("select TABSCHEMA, TABNAME, DBPARTITIONNUM, data_object_p_size +  "
                                 "index_object_p_size  +LONG_object_p_size + LOB_object_p_size + "
                                 "XML_object_p_size ") +
                  sizeColumn + QStringLiteral(" from TABLE (SYSPROC.ADMIN_GET_TAB_INFO(") +
                  sql::Quote(schema) + QStringLiteral(" ,") + sql::Quote(name) +
                  QStringLiteral("))  WHERE DBPARTITIONNUM IN (  ") + QString::number(node) +
                  QStringLiteral(") ");
    if (!dataPartitionName.isEmpty())
        sql += QStringLiteral(" and DATA_PARTITION_ID = ") + QString::number(dataPartitionId);
    return sql + QStringLiteral("  WITH UR");
}

namespace {

struct ListedTable {
    QString schema, name, partitionName;
    int partitionId = 0;
};

// The size on one partition; false when the database reported none.
bool ReadSizeOn(db::Connection& connection, const ListedTable& table, int node,
                const QString& column, double& size) {
    db::Dataset ds = connection.openQuery(TableSizeOnPartitionSql(
        table.schema, table.name, node, column, table.partitionName, table.partitionId));
    if (ds.eof() || ds.isNull(column))
        return false;
    size = ds.real(column);
    return true;
}

} // namespace

RowList<TTablePhysicalSize2Nodes> GetTableSizeOnTwoPartitions(db::Connection& connection,
                                                              const QString& tablespace,
                                                              int smallerNode, int largerNode) {
    detail::ConnectionCloser closer(connection, AfterRead::Close);
    std::vector<ListedTable> tables;
    {
        db::Dataset ds = connection.openQuery(TablesOfTablespaceSql(tablespace));
        for (; !ds.eof(); ds.next()) {
            ListedTable t{ds.text(QStringLiteral("TABSCHEMA")), ds.text(QStringLiteral("TABNAME")),
                          ds.text(QStringLiteral("DATAPARTITIONNAME")), 0};
            if (!t.partitionName.isEmpty())
                t.partitionId = int(ds.integer(QStringLiteral("DATAPARTITIONID")));
            tables.push_back(t);
        }
    }
    RowList<TTablePhysicalSize2Nodes> rows;
    for (const ListedTable& t : tables) {
        auto row = std::make_unique<TTablePhysicalSize2Nodes>(NewTablePhysicalSize2Nodes());
        row->TABLESCHEMA = t.schema;
        row->TABLENAME = t.name;
        row->DATA_PARTITION_NAME = t.partitionName;
        row->DATA_PARTITION_ID = t.partitionId;
        row->NODEMIN = smallerNode;
        row->NODEMAX = largerNode;
        row->HAS_DATASIZEMIN =
            ReadSizeOn(connection, t, smallerNode, QStringLiteral("DATASIZEMIN"), row->DATASIZEMIN);
        row->HAS_DATASIZEMAX =
            ReadSizeOn(connection, t, largerNode, QStringLiteral("DATASIZEMAX"), row->DATASIZEMAX);
        row->DIFFERENCE = row->DATASIZEMAX - row->DATASIZEMIN;
        rows.push_back(std::move(row));
    }
    return rows;
}
