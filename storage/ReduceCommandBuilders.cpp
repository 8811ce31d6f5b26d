#include "storage/ReduceCommandBuilders.h"

#include "platform/db/Connection.h"
#include "shell/ReaderTemplate.h"
#include "shell/SqlText.h"

#include <QStringList>

namespace {

struct ReduceSyntax {
    QString prefix;
    QString terminator;
    QString comment;
    bool clp;
    // A delimited name inside db2 "..." keeps its quotes as \".
    QString name(const QString& tablespace) const {
        const QString n = sql::Identifier(tablespace);
        return clp ? sql::ClpEscaped(n) : n;
    }
};

ReduceSyntax ReduceSyntaxFor(bool clpSyntax) {
    if (clpSyntax)
        return {QStringLiteral("db2 \""), QStringLiteral("\""), QStringLiteral("#"), true};
    return {QString(), QStringLiteral(";"), QStringLiteral("--"), false};
}

QString ReduceNothingText(const ReduceSyntax& syntax, const QString& what,
                          const QString& tablespace) {
    return syntax.comment + QStringLiteral(" No ") + what +
           QStringLiteral(" is reducible for tablespace ") + tablespace +
           QStringLiteral(" at this point") + syntax.terminator;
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

void BuildReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace,
                                   bool clpSyntax, QString& command) {
    command.clear();
    const QString statement =
        QStringLiteral("SELECT (TBSP_PAGE_TOP * TBSP_PAGE_SIZE) NUMPAGES FROM "
                       "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = ") +
        sql::Quote(tablespace) + QStringLiteral(" WITH UR");
    const double bytes = ReadValue<double>(
        connection, statement,
        [](const db::Dataset& ds) { return ds.real(QStringLiteral("NUMPAGES")); }, 0.0);
    const ReduceSyntax syntax = ReduceSyntaxFor(clpSyntax);
    // A REDUCE 0 K would change nothing: say so instead of offering it as a command.
    if (bytes <= 0) {
        command = ReduceNothingText(syntax, QStringLiteral("space"), tablespace);
        return;
    }
    command = syntax.prefix + QStringLiteral("ALTER TABLESPACE ") +
              syntax.name(tablespace.trimmed()) + QStringLiteral(" REDUCE ") +
              sql::Decimal(bytes / 1024) + QStringLiteral(" K") + syntax.terminator;
}

void BuildReduceAllCommand(db::Connection& connection, const QString& tablespace, bool clpSyntax,
                           QString& command, double margin) {
    command.clear();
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
    const ReduceSyntax syntax = ReduceSyntaxFor(clpSyntax);
    if (partitions.empty()) {
        command = ReduceNothingText(syntax, QStringLiteral("partition"), tablespace);
        return;
    }
    QString text = syntax.prefix + QStringLiteral("ALTER TABLESPACE ") + syntax.name(name);
    for (const auto& p : partitions)
        text += QStringLiteral(" REDUCE (ALL ") + p->reduction +
                QStringLiteral(") on  DBPARTITIONNUM (") + p->partition + QLatin1Char(')');
    command = text + syntax.terminator;
}
