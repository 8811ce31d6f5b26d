#pragma once

// How a reader turns result rows into row objects: a binding table per row class.
//
//   constexpr Bind<Tschema> kSchemaBinding[] = {
//       {"SCHEMANAME", &Tschema::SCHEMANAME},            // read as the member's type
//       {"OWNER", &Tschema::OWNER, Read::Trimmed},        // text without edge blanks
//       {"CREATE_TIME", &Tschema::CREATE_TIME},
//   };
//   RowList<Tschema> GetSchemaList(db::Connection& c, const QString& name, bool exact) {
//       return ReadRows<Tschema>(c, SchemaListSql(name, exact), kSchemaBinding);
//   }
//
// Columns are found by name (case-insensitive) once per statement, on its first row, then
// read by position. A field computed from several columns goes in a small fill function
// passed after the table: ReadRows<Row>(c, sql, kBinding, [](const db::Dataset&, Row&) {...}).
// Columns that only some statements select (by server release) get a second table, filled
// from that function through a BoundColumns made beside the call (see GetColumnList).

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <span>
#include <variant>
#include <vector>

// How a column's value becomes its member; AsMember follows the member's type (text, whole
// number, real, date-time; a null reads as empty, 0 or a null date-time).
enum class Read {
    AsMember,
    Trimmed, // text without leading and trailing blanks
    Whole,   // a real member given the column's whole-number value
};

template <class Row> struct Bind {
    using Member = std::variant<QString Row::*, QDateTime Row::*, int Row::*, qint64 Row::*,
                                double Row::*, qint16 Row::*>;
    const char* column;
    Member member;
    Read read = Read::AsMember;
};

template <class Row> using Binding = std::span<const Bind<Row>>;

// A binding resolved to the column positions of one statement's result. A text equal to
// the previous row's in the same column shares its storage: catalog codes and the names of
// a table's columns repeat row after row, and large lists then hold each once.
template <class Row> class BoundColumns {
public:
    explicit BoundColumns(Binding<Row> binding) : binding_(binding) {}

    void fill(const db::Dataset& ds, Row& row) {
        if (positions_.size() != binding_.size())
            resolve(ds);
        for (size_t i = 0; i < binding_.size(); ++i)
            assign(i, ds, positions_[i], row);
    }

private:
    void resolve(const db::Dataset& ds) {
        positions_.clear();
        positions_.reserve(binding_.size());
        for (const Bind<Row>& b : binding_)
            positions_.push_back(ds.columnIndex(QLatin1StringView(b.column)));
        lastTexts_.assign(binding_.size(), QString());
    }

    void assign(size_t i, const db::Dataset& ds, int at, Row& row) {
        const Bind<Row>& b = binding_[i];
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    assignText(i, ds, at, b.read, row.*member);
                else if constexpr (std::is_same_v<Field, QDateTime>)
                    row.*member = ds.dateTime(at);
                else if constexpr (std::is_same_v<Field, double>)
                    row.*member = b.read == Read::Whole ? double(ds.integer(at)) : ds.real(at);
                else
                    row.*member = Field(ds.integer(at));
            },
            b.member);
    }

    // The text of column i into member: the previous row's text when equal (a null stays
    // apart from an empty text), else the new text, kept for the next row. A text the driver
    // already shares with the previous row is known by its storage, without a copy.
    void assignText(size_t i, const db::Dataset& ds, int at, Read read, QString& member) {
        QString& last = lastTexts_[i];
        const QString* stored = read == Read::Trimmed ? nullptr : ds.storedText(at);
        if (stored) {
            if (!sameText(*stored, last))
                last = QString(*stored);
        } else {
            QString text = read == Read::Trimmed ? ds.text(at).trimmed() : ds.text(at);
            if (!sameText(text, last))
                last = std::move(text);
        }
        // Copy then move: both inline, where the copy assignment is a library call per value.
        member = QString(last);
    }

    static bool sameText(const QString& a, const QString& b) {
        if (a.isNull() != b.isNull() || a.size() != b.size())
            return false;
        return a.constData() == b.constData() || a == b;
    }

    Binding<Row> binding_;
    std::vector<int> positions_;
    std::vector<QString> lastTexts_;
};
