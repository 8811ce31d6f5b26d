#include "objects/CatalogDecoding.h"

#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>
#include <QStringList>

namespace objsql {

QString CaseArms(std::span<const CatalogCode> codes) {
    QString arms;
    for (const CatalogCode& c : codes)
        arms += QStringLiteral(" WHEN ") + sql::Quote(QLatin1StringView(c.code)) +
                QStringLiteral(" THEN ") + sql::Quote(QLatin1StringView(c.text));
    return arms;
}

QString DecodingCase(const ColumnDecoding& d) {
    const QLatin1StringView column(d.column);
    QString text = QStringLiteral("CASE ") + column + CaseArms(d.codes);
    if (d.otherwise == Unmatched::Code)
        text += QStringLiteral(" ELSE ") + column;
    else if (d.otherwise == Unmatched::Fixed)
        text += QStringLiteral(" ELSE ") + sql::Quote(QLatin1StringView(d.fixedText));
    return text + QStringLiteral(" END ") + QLatin1StringView(d.alias);
}

QString Decode(const ColumnDecoding& d, const QString& code) {
    for (const CatalogCode& c : d.codes)
        if (code == QLatin1StringView(c.code))
            return QString::fromLatin1(c.text);
    switch (d.otherwise) {
    case Unmatched::Code:
        return code;
    case Unmatched::Fixed:
        return QString::fromLatin1(d.fixedText);
    case Unmatched::Null:
        break;
    }
    return {};
}

QStringList DecodedTexts(std::span<const ColumnDecoding> decodings, const char* alias) {
    QStringList texts;
    for (const ColumnDecoding& d : decodings) {
        if (qstrcmp(d.alias, alias) != 0)
            continue;
        for (const CatalogCode& c : d.codes)
            texts << QString::fromLatin1(c.text);
        if (d.otherwise == Unmatched::Fixed)
            texts << QString::fromLatin1(d.fixedText);
    }
    return texts;
}

QString Stored(const QString& text) {
    return sql::Quote(text);
}

QString Typed(const QString& text) {
    return sql::Quote(text.trimmed().toUpper());
}

QString AsGiven(const QString& text) {
    return sql::Quote(text);
}

QString DelimitedInSql(const QString& column) {
    return QStringLiteral("'\"' || replace(") + column + QStringLiteral(", '\"', '\"\"') || '\"'");
}

namespace {
QString likeTerm(const char* column, const QString& text) {
    return sql::LikeAnyCase(QLatin1StringView(column), text);
}
} // namespace

QString SearchFilter(const SearchColumns& columns, const QString& schemaText,
                     const QString& nameText) {
    if (schemaText.isEmpty() && nameText.isEmpty())
        return {};
    if (nameText.isEmpty())
        return QLatin1Char(' ') + likeTerm(columns.schema, schemaText);
    if (schemaText.isEmpty()) {
        QString filter = QLatin1Char(' ') + likeTerm(columns.schema, nameText);
        for (const char* name : columns.names)
            filter += QStringLiteral(" OR ") + likeTerm(name, nameText);
        return filter;
    }
    QString filter =
        QLatin1Char(' ') + likeTerm(columns.schema, schemaText) + QStringLiteral(" AND ");
    if (columns.names.size() == 1)
        return filter + QLatin1Char('(') + likeTerm(columns.names[0], nameText) + QLatin1Char(')');
    QStringList alternatives;
    for (const char* name : columns.names)
        alternatives << QLatin1Char('(') + likeTerm(name, nameText) + QLatin1Char(')');
    return filter + QLatin1Char('(') + alternatives.join(QStringLiteral(" OR  ")) +
           QLatin1Char(')');
}

QString ColText(const db::Dataset& ds, const char* column) {
    return ds.text(QLatin1StringView(column));
}

int ColInt(const db::Dataset& ds, const char* column) {
    return int(ds.integer(QLatin1StringView(column)));
}

double ColReal(const db::Dataset& ds, const char* column) {
    return ds.real(QLatin1StringView(column));
}

} // namespace objsql
