#include "shell/SqlText.h"

namespace sql {

QString Quote(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString ExactFilter(const QString& column, const QString& text) {
    return QStringLiteral(" and ") + column + QStringLiteral(" = ") + Quote(text.trimmed().toUpper());
}

QString LikeFilter(const QString& column, const QString& text) {
    QString doubled = text.toUpper();
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral(" and ") + column + QStringLiteral(" LIKE '%") + doubled +
           QStringLiteral("%'");
}

} // namespace sql
