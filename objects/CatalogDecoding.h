#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace db {
class Dataset;
}

// What the schema-object readers share: the code tables their statements decode with, and
// the quoting of the texts they put into a statement.

// A catalog code and the text the reading statement turns it into.
struct CatalogCode {
    const char* code;
    const char* text;
};

// What a CASE gives for a code that has no text.
enum class Unmatched {
    Code,  // the code itself (ELSE column)
    Null,  // nothing: an empty text
    Fixed, // a fixed text (ELSE 'text')
};

// One decoded column: CASE column WHEN ... END alias.
struct ColumnDecoding {
    const char* column;
    const char* alias;
    std::span<const CatalogCode> codes;
    Unmatched otherwise = Unmatched::Code;
    const char* fixedText = nullptr;
};

namespace objsql {

// " WHEN 'c' THEN 't'" for every code, in table order.
QString CaseArms(std::span<const CatalogCode> codes);
// "CASE column WHEN ... [ELSE ...] END alias".
QString DecodingCase(const ColumnDecoding& decoding);
// What the CASE yields for one code (null yields an empty text).
QString Decode(const ColumnDecoding& decoding, const QString& code);
// Every text the CASE of the decoding named by its alias can yield (the codes it leaves as
// they are aside): what a grid column showing it must show whole.
QStringList DecodedTexts(std::span<const ColumnDecoding> decodings, const char* alias);

// 'text': quoted, inner quotes doubled; for keys taken from catalog rows, which are
// compared as stored, byte for byte (a blank or line feed at an edge belongs to the name).
QString Stored(const QString& text);
// 'TEXT': trimmed, upper-cased, quoted, inner quotes doubled; for typed text.
QString Typed(const QString& text);
// 'text' exactly as given, only quoted with inner quotes doubled.
QString AsGiven(const QString& text);
// SQL that writes a catalog name column as a delimited identifier in generated text:
// '"' || replace(column, '"', '""') || '"'.
QString DelimitedInSql(const QString& column);

// The LIKE filter of the list readers: empty when both texts are empty; the schema text
// alone matches the schema column; the name text alone matches the schema column or any
// name column; both match the schema and any name column.
struct SearchColumns {
    const char* schema;                 // e.g. "PROCSCHEMA"
    std::span<const char* const> names; // e.g. {"PROCNAME", "SPECIFICNAME"}
};
QString SearchFilter(const SearchColumns& columns, const QString& schemaText,
                     const QString& nameText);

// Column readers with the column named by a literal.
QString ColText(const db::Dataset& ds, const char* column);
int ColInt(const db::Dataset& ds, const char* column);
double ColReal(const db::Dataset& ds, const char* column);

} // namespace objsql
