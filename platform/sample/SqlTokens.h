#pragma once

#include <QString>
#include <vector>

// DB2 statement text as tokens; string literals and quoted identifiers stay whole, and each
// token keeps the blanks before it so the text can be put back together.
namespace sample::sql {

enum class Tok { Word, Quoted, String, Number, Punct };

struct Token {
    Tok kind;
    QString text;  // as written ("..." and '...' included)
    QString upper; // words upper-cased; other tokens as written
    QString space; // blanks and comments before the token

    bool is(const char* word) const { return kind == Tok::Word && upper == QLatin1String(word); }
    bool isPunct(const char* p) const { return kind == Tok::Punct && text == QLatin1String(p); }
};

using Tokens = std::vector<Token>;

Tokens tokenize(const QString& sql);
QString join(const Tokens& tokens, size_t from = 0, size_t to = size_t(-1));

Token word(const QString& text, const QString& space = QStringLiteral(" "));
Token punct(const QString& text, const QString& space = QString());
Token quotedIdent(const QString& name, const QString& space = QStringLiteral(" "));
Token stringLiteral(const QString& value, const QString& space = QStringLiteral(" "));

// Index of the parenthesis closing the one at open; npos when unbalanced.
size_t matching(const Tokens& t, size_t open);
// Index of the parenthesis opening the one at close; npos when unbalanced.
size_t matchingOpen(const Tokens& t, size_t close);
// Top-level comma-separated ranges [begin, end) between open+1 and close.
std::vector<std::pair<size_t, size_t>> splitArgs(const Tokens& t, size_t open, size_t close);
// The unquoted value of a string literal token.
QString literalValue(const Token& t);

} // namespace sample::sql
