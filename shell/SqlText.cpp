#include "shell/SqlText.h"

#include "platform/db/LetterCase.h"

#include <QLocale>
#include <QRegularExpression>

namespace sql {

QString Quote(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString ExactFilter(const QString& column, const QString& text) {
    return QStringLiteral(" and ") + column + QStringLiteral(" = ") +
           Quote(db::Db2UpperCase(text.trimmed()));
}

QString LikeContaining(const QString& text) {
    // DB2 lets the escape character precede only %, _ and itself (else SQL0130N).
    static constexpr QChar escape = u'!';
    QString literal;
    for (const QChar c : db::Db2UpperCase(text)) {
        if (c == u'%' || c == u'_' || c == escape)
            literal += escape;
        literal += c;
    }
    return Quote(QLatin1Char('%') + literal + QLatin1Char('%')) + QStringLiteral(" ESCAPE '") +
           escape + QLatin1Char('\'');
}

QString LikeFilter(const QString& column, const QString& text) {
    return QStringLiteral(" and ") + column + QStringLiteral(" LIKE ") + LikeContaining(text);
}

QString LikeAnyCase(const QString& column, const QString& text) {
    return QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE ") + LikeContaining(text);
}

QString TypedName(const QString& typed) {
    const QString name = typed.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.sliced(1, name.size() - 2)
            .replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return db::Db2UpperCase(name);
}

QString Delimited(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString Identifier(const QString& name) {
    // Only names that start with a letter stay bare; delimiting is never wrong. \z, not $:
    // $ also matches before a final line feed, which would leave such a name bare.
    static const QRegularExpression ordinary(QStringLiteral("\\A[A-Z][A-Z0-9_$#@]*\\z"));
    return ordinary.match(name).hasMatch() ? name : Delimited(name);
}

QString QualifiedName(const QString& schema, const QString& name) {
    return Identifier(schema) + QLatin1Char('.') + Identifier(name);
}

QString Decimal(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace sql
