#pragma once

#include "platform/sample/Db2Errors.h"
#include "platform/sample/SqlTokens.h"

#include <QString>
#include <cstddef>
#include <initializer_list>

namespace sample {

// Walks the tokens of one changing statement; every unexpected token is DB2's SQL0104N.
class StatementCursor {
public:
    StatementCursor(const sql::Tokens& t, std::size_t start) : t_(t), i_(start) {}

    bool atEnd() const { return i_ >= t_.size(); }
    const sql::Token* peek() const { return atEnd() ? nullptr : &t_[i_]; }
    void next() { ++i_; }
    bool accept(const char* word) {
        if (atEnd() || !t_[i_].is(word))
            return false;
        ++i_;
        return true;
    }
    bool acceptPunct(const char* p) {
        if (atEnd() || !t_[i_].isPunct(p))
            return false;
        ++i_;
        return true;
    }
    void expect(const char* word) {
        if (!accept(word))
            fail();
    }
    void expectPunct(const char* p) {
        if (!acceptPunct(p))
            fail();
    }
    void expectWords(std::initializer_list<const char*> words) {
        for (const char* w : words)
            expect(w);
    }
    // The text of the number token here, moving past it.
    QString numberText() {
        if (atEnd() || t_[i_].kind != sql::Tok::Number)
            fail();
        return t_[i_++].text;
    }
    // An identifier as DB2 folds it: ordinary names upper-cased, delimited ones as written.
    QString identifier() {
        if (atEnd())
            fail();
        const sql::Token& tok = t_[i_];
        if (tok.kind == sql::Tok::Word) {
            ++i_;
            return tok.upper;
        }
        if (tok.kind == sql::Tok::Quoted) {
            ++i_;
            QString name = tok.text.mid(1, tok.text.size() - 2);
            name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return name;
        }
        fail();
    }
    [[noreturn]] void fail() const {
        throw errors::unexpectedToken(atEnd() ? QStringLiteral("END-OF-STATEMENT") : t_[i_].text,
                                      i_ > 0 ? t_[i_ - 1].text : QString());
    }

private:
    const sql::Tokens& t_;
    std::size_t i_;
};

} // namespace sample
