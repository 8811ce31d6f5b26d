#include "security/ConnectGrant.h"

#include "security/GrantKinds.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype kMaxIdLength = 128;

} // namespace

std::optional<QString> TypedAuthorizationId(const QString& typed) {
    const QString text = typed.trimmed();
    static const QRegularExpression ordinary(QStringLiteral("^[A-Za-z@#$][A-Za-z0-9_@#$]*$"));
    static const QRegularExpression delimited(QStringLiteral("^\"((?:[^\"]|\"\")+)\"$"));
    QString id;
    if (ordinary.match(text).hasMatch()) {
        // DB2 folds the letters a to z only.
        for (QChar c : text)
            id += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
    } else if (const auto m = delimited.match(text); m.hasMatch()) {
        id = m.captured(1);
        id.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (id.trimmed().isEmpty())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The limit counts bytes of the database's code page (UTF-8), not characters.
    if (id.toUtf8().size() > kMaxIdLength)
        return std::nullopt;
    return id;
}

QString GrantConnectStatement(const QString& authorizationId) {
    return QStringLiteral("grant connect on database  to user ") + Delimited(authorizationId);
}
