#include "wlm/WlmStatements.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/StatementRoad.h"

#include <QLocale>

QString WlmDelimited(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString AlterWorkloadStatement(const QString& workloadName, const QString& clause) {
    return QStringLiteral("alter workload ") + WlmDelimited(workloadName) + clause;
}

QString LockWaitClause(LockWaitHistory history, qint64 microseconds) {
    const QString start = QStringLiteral(" COLLECT LOCK WAIT DATA FOR LOCKS WAITING MORE THAN ") +
                          QString::number(microseconds);
    switch (history) {
    case LockWaitHistory::WithoutHistory:
        return start + QStringLiteral(" MICROSECONDS  WITHOUT HISTORY");
    case LockWaitHistory::WithHistoryAndValues:
        return start + QStringLiteral(" MICROSECONDS WITH HISTORY AND VALUES");
    case LockWaitHistory::WithHistory:
        break;
    }
    return start + QStringLiteral(" MICROSECONDS WITH HISTORY");
}

QString AlterWorkClassPrefix(const QString& workClassSetName, const QString& workClassName) {
    return QStringLiteral("ALTER WORK CLASS SET ") + WlmDelimited(workClassSetName) +
           QStringLiteral(" ALTER WORK CLASS  ") + WlmDelimited(workClassName);
}

std::optional<qint64> WlmWholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> WlmNumber(const QString& text) {
    // The locale's decimal sign or a point; a group separator would make "1.500" ambiguous.
    QLocale typed;
    typed.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = typed.toDouble(text.trimmed(), &ok);
    if (!ok) {
        // As the window shows it: digits 0 to 9 with the locale's signs (FormatGeneral).
        QString plain = AsciiDigits(text.trimmed());
        plain.replace(typed.negativeSign(), QStringLiteral("-"))
            .replace(typed.decimalPoint(), QStringLiteral("."));
        for (const char16_t mark : {u'\u061C', u'\u200E', u'\u200F'}) // bidi marks
            plain.remove(QChar(mark));
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(plain, &ok);
    }
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

void RefuseWlmValue(QWidget* parent, const QString& field, const QString& text,
                    const QString& kind) {
    Dialogs().message(parent,
                      QStringLiteral("%1 takes %2; \"%3\" is not one.").arg(field, kind, text));
}

bool RunWlmAlter(QWidget* parent, db::Connection& connection, const QString& statement) {
    QString result;
    ExecuteCommand(connection, statement, result);
    if (result != statement) {
        Dialogs().message(parent, QStringLiteral("Command:\n") + statement +
                                      QStringLiteral("\nerros out:\n") + result);
        return false;
    }
    Dialogs().message(parent, statement + QStringLiteral("\nSuccessfully executed."));
    return true;
}
