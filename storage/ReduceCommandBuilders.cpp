#include "storage/ReduceCommandBuilders.h"

#include "platform/db/Connection.h"
#include "shell/ReaderTemplate.h"
#include "shell/ScriptText.h"
#include "shell/SqlText.h"

#include <QStringList>

namespace {

ReduceCommand ReduceNothing(const QString& what, const QString& tablespace) {
    return {QString(), QStringLiteral(" No ") + what +
                           QStringLiteral(" is reducible for tablespace ") + tablespace +
                           QStringLiteral(" at this point")};
}

struct ReducePartition {
    QString partition;
    QString reduction;
};

} // namespace

bool IsAutoStorageTableSpace(db::Connection& connection, const QString& tablespace) {
    const QString statement = QStringLiteral("SELECT TBSP_USING_AUTO_STORAGE FROM "
                                             "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = ") +
                              sql::Quote(tablespace) + QStringLiteral(" WITH UR");
    return ReadValue<bool>(
        connection, statement,
        [](const db::Dataset& ds) {
            return ds.integer(QStringLiteral("TBSP_USING_AUTO_STORAGE")) == 1;
        },
        false);
}

QString ReclaimableSpaceSql(const QString& tablespace) {
    return QStringLiteral("SELECT MIN(TBSP_USABLE_SIZE_KB - TBSP_PAGE_TOP * TBSP_PAGE_SIZE / 1024) "
                          "RECLAIMABLE_KB FROM SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = ") +
           sql::Quote(tablespace) + QStringLiteral(" WITH UR");
}

ReduceCommand ReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace) {
    // REDUCE n K gives back n on every member: the least space any member holds above its
    // high water mark is what all of them can give back.
    const double kilobytes = ReadValue<double>(
        connection, ReclaimableSpaceSql(tablespace),
        [](const db::Dataset& ds) { return ds.real(QStringLiteral("RECLAIMABLE_KB")); }, 0.0);
    // A REDUCE 0 K would change nothing.
    if (kilobytes <= 0)
        return ReduceNothing(QStringLiteral("space"), tablespace);
    return {QStringLiteral("ALTER TABLESPACE ") + sql::Identifier(tablespace.trimmed()) +
                QStringLiteral(" REDUCE ") + sql::Decimal(kilobytes) + QStringLiteral(" K"),
            {}};
}

ReduceCommand ReduceAllCommand(db::Connection& connection, const QString& tablespace,
                               double margin) {
    const QString m = sql::Decimal(margin);
    // The name as the catalog stores it: upper-casing would miss a delimited lower-case name.
    const QString name = tablespace.trimmed();
    const QString statement =
        QStringLiteral("select tbsp_name , dbpartitionnum, (tbsp_USABLE_PAGES -tbsp_page_top  "
                       ")/tbsp_num_containers  - ") +
        m +
        QStringLiteral(" *(extentsize)  reduction ,  ((tbsp_USABLE_PAGES -tbsp_page_top  "
                       ")/tbsp_num_containers  - 2 *(extentsize) ) *  tbsp_num_containers "
                       "reducedSizePerNode from SYSIBMADM.SNAPTBSP_PART ,  SYSCAT.TABLESPACES  "
                       "where tbsp_name = tbspace and  TBSPACETYPE = 'D' AND tbsp_name  = ") +
        sql::Quote(name) +
        QStringLiteral(" and (tbsp_USABLE_PAGES -tbsp_page_top  )/tbsp_num_containers  - ") + m +
        QStringLiteral("*(extentsize) > 0 with UR");
    const auto partitions = ReadRows<ReducePartition>(
        connection, statement, [](const db::Dataset& ds, ReducePartition& row) {
            row.reduction = ds.text(QStringLiteral("REDUCTION")).trimmed();
            row.partition = ds.text(QStringLiteral("DBPARTITIONNUM"));
        });
    if (partitions.empty())
        return ReduceNothing(QStringLiteral("partition"), tablespace);
    QString text = QStringLiteral("ALTER TABLESPACE ") + sql::Identifier(name);
    for (const auto& p : partitions)
        text += QStringLiteral(" REDUCE (ALL ") + p->reduction +
                QStringLiteral(") on  DBPARTITIONNUM (") + p->partition + QLatin1Char(')');
    return {text, {}};
}

QString ReduceCommandLine(const ReduceCommand& command, bool clpSyntax) {
    const script::Form& form = script::FormFor(clpSyntax);
    return command.reducible() ? form.statement(command.statement) : form.comment(command.nothing);
}

void BuildReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace,
                                   bool clpSyntax, QString& command) {
    command.clear();
    command = ReduceCommandLine(ReduceAutoStorageCommand(connection, tablespace), clpSyntax);
}

void BuildReduceAllCommand(db::Connection& connection, const QString& tablespace, bool clpSyntax,
                           QString& command, double margin) {
    command.clear();
    command = ReduceCommandLine(ReduceAllCommand(connection, tablespace, margin), clpSyntax);
}
