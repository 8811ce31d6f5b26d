#include "platform/sample/SqlTokens.h"

#include "platform/sample/Db2Errors.h"

#include <QStringView>

namespace sample::sql {

namespace {

bool wordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#') ||
           c == QLatin1Char('@') || c == QLatin1Char('$');
}

bool wordChar(QChar c) {
    return wordStart(c) || c.isDigit();
}

} // namespace

Tokens tokenize(const QString& s) {
    Tokens out;
    QString space;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            // A run at a time: one append per run keeps a long blank run cheap.
            const int from = i;
            while (i < n && s[i].isSpace())
                ++i;
            space += QStringView(s).mid(from, i - from);
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const int end = s.indexOf(QLatin1Char('\n'), i);
            space += QLatin1Char(' ');
            i = end < 0 ? n : end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            space += QLatin1Char(' ');
            i = end < 0 ? n : end + 2;
            continue;
        }
        Token t;
        t.space = space;
        space.clear();
        const int start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (true) {
                if (i >= n)
                    throw errors::make(-10,
                                       QStringLiteral("The string constant beginning with \"%1\" "
                                                      "does not have an ending string delimiter.")
                                           .arg(s.mid(start, 20)),
                                       QStringLiteral("42603"));
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            t.kind = c == QLatin1Char('\'') ? Tok::String : Tok::Quoted;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < n &&
                (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('-') ||
                 s[i + 1] == QLatin1Char('+'))) {
                i += 2;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            t.kind = Tok::Number;
        } else if (wordStart(c)) {
            while (i < n && wordChar(s[i]))
                ++i;
            t.kind = Tok::Word;
        } else {
            static const char* const pairs[] = {"||", "<>", "<=", ">=", "!=", "^=", "=="};
            t.kind = Tok::Punct;
            ++i;
            for (const char* p : pairs)
                if (s.mid(start, 2) == QLatin1String(p)) {
                    ++i;
                    break;
                }
        }
        t.text = s.mid(start, i - start);
        t.upper = t.kind == Tok::Word ? t.text.toUpper() : t.text;
        out.push_back(std::move(t));
    }
    return out;
}

QString join(const Tokens& tokens, size_t from, size_t to) {
    QString s;
    to = qMin(to, tokens.size());
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            s += tokens[i].space;
        s += tokens[i].text;
    }
    return s;
}

Token word(const QString& text, const QString& space) {
    return {Tok::Word, text, text.toUpper(), space};
}

Token punct(const QString& text, const QString& space) {
    return {Tok::Punct, text, text, space};
}

Token quotedIdent(const QString& name, const QString& space) {
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    text = QLatin1Char('"') + text + QLatin1Char('"');
    return {Tok::Quoted, text, text, space};
}

Token stringLiteral(const QString& value, const QString& space) {
    QString text = value;
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    text = QLatin1Char('\'') + text + QLatin1Char('\'');
    return {Tok::String, text, text, space};
}

size_t matching(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")") && --depth == 0)
            return i;
    }
    return size_t(-1);
}

size_t matchingOpen(const Tokens& t, size_t close) {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (t[i].isPunct(")"))
            ++depth;
        else if (t[i].isPunct("(") && --depth == 0)
            return i;
    }
    return size_t(-1);
}

std::vector<std::pair<size_t, size_t>> splitArgs(const Tokens& t, size_t open, size_t close) {
    std::vector<std::pair<size_t, size_t>> args;
    if (close == open + 1)
        return args;
    int depth = 0;
    size_t begin = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")"))
            --depth;
        else if (depth == 0 && t[i].isPunct(",")) {
            args.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    args.emplace_back(begin, close);
    return args;
}

QString literalValue(const Token& t) {
    QString v = t.text.mid(1, t.text.size() - 2);
    v.replace(QLatin1String("''"), QLatin1String("'"));
    return v;
}

} // namespace sample::sql
