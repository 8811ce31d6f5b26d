#pragma once

#include "model/SortKeys.h"

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// The sort state of a window: the last column key, the last row-kind key of a generic
// sort, and one direction that every sort of any of the window's grids flips before it
// sorts (true ascending). The main window owns one and hands it to all its grids;
// satellite windows keep their own.
struct SortState {
    QString ColumnToSortBy;
    QString ObjectInSort;
    bool SortDirection = false;
};

// A date-time as the day count the comparer uses: days since 30 December 1899 with the
// time as the fraction; a null date-time (a NULL column) is day 0, before every real date.
double DateTimeSortValue(const QDateTime& value);

// How one column key of a row class compares: texts ordinally by UTF-16 code unit,
// case-sensitively; the rest as numbers.
template <class Row> struct SortField {
    QString columnKey;
    SortKind kind = SortKind::Text;
    std::function<QString(const Row&)> text;  // Text, NumberText
    std::function<double(const Row&)> number; // Integer, Number, DateTime
    // Text kept in the row as it is: read without a copy of each row's string.
    std::function<QStringView(const Row&)> view;
    // Where the row keeps the field, if it does: a sort asks for it some rows ahead.
    std::function<const void*(const Row&)> locate;
};

// A row field by the name the sort-key table uses, readable both ways.
template <class Row> struct FieldAccess {
    QString field;
    std::function<QString(const Row&)> text;
    std::function<double(const Row&)> number;
    std::function<QStringView(const Row&)> view = {};
    std::function<const void*(const Row&)> locate = {};
};

template <class Row, class Member>
std::function<const void*(const Row&)> Locate(Member Row::*member) {
    return [member](const Row& r) -> const void* { return &(r.*member); };
}

template <class Row> FieldAccess<Row> Field(QString name, QString Row::*member) {
    return {std::move(name), [member](const Row& r) { return r.*member; },
            [member](const Row& r) { return (r.*member).toDouble(); },
            [member](const Row& r) { return QStringView(r.*member); }, Locate(member)};
}

template <class Row> FieldAccess<Row> Field(QString name, QDateTime Row::*member) {
    return {std::move(name),
            [member](const Row& r) { return (r.*member).toString(Qt::ISODate); },
            [member](const Row& r) { return DateTimeSortValue(r.*member); },
            {},
            Locate(member)};
}

template <class Row, class Number>
requires std::is_arithmetic_v<Number> FieldAccess<Row> Field(QString name, Number Row::*member) {
    return {std::move(name),
            [member](const Row& r) { return QString::number(r.*member); },
            [member](const Row& r) { return double(r.*member); },
            {},
            Locate(member)};
}

// The sort fields of a row kind of the generic sort, built from the sort-key table: each
// column key of the kind reads the field the table names from the accessors given.
// A field the accessors lack leaves its column key out (it then compares all rows equal).
template <class Row>
std::vector<SortField<Row>> SortFieldsFor(QStringView rowKind,
                                          const std::vector<FieldAccess<Row>>& fields) {
    std::vector<SortField<Row>> result;
    for (const SortKeyEntry& entry : SortKeys()) {
        if (rowKind != QLatin1StringView(entry.rowKind))
            continue;
        auto access = std::find_if(fields.begin(), fields.end(), [&](const FieldAccess<Row>& f) {
            return f.field == QLatin1StringView(entry.field);
        });
        if (access == fields.end())
            continue;
        SortField<Row> field{
            QString::fromLatin1(entry.columnKey), entry.kind, {}, {}, {}, access->locate};
        if (entry.kind == SortKind::Text || entry.kind == SortKind::NumberText) {
            field.text = access->text;
            field.view = access->view;
        } else
            field.number = access->number;
        result.push_back(std::move(field));
    }
    return result;
}

// Builders for a row class with a comparer of its own.
template <class Row>
SortField<Row> SortByText(QString key, std::function<QString(const Row&)> text) {
    return {std::move(key), SortKind::Text, std::move(text), {}, {}, {}};
}

template <class Row> SortField<Row> SortByText(QString key, QString Row::*member) {
    SortField<Row> field =
        SortByText<Row>(std::move(key), [member](const Row& r) { return r.*member; });
    field.view = [member](const Row& r) { return QStringView(r.*member); };
    field.locate = Locate(member);
    return field;
}

// A number the row holds as text, compared by its value.
template <class Row> SortField<Row> SortByNumberText(QString key, QString Row::*member) {
    SortField<Row> field = SortByText<Row>(std::move(key), member);
    field.kind = SortKind::NumberText;
    return field;
}

template <class Row, class Number>
requires std::is_arithmetic_v<Number> SortField<Row> SortByNumber(QString key,
                                                                  Number Row::*member) {
    return {std::move(key),
            SortKind::Number,
            {},
            [member](const Row& r) { return double(r.*member); },
            {},
            Locate(member)};
}

template <class Row> SortField<Row> SortByDateTime(QString key, QDateTime Row::*member) {
    return {std::move(key),
            SortKind::DateTime,
            {},
            [member](const Row& r) { return DateTimeSortValue(r.*member); },
            {},
            Locate(member)};
}

template <class Row>
const SortField<Row>* FindSortField(const std::vector<SortField<Row>>& fields,
                                    const QString& columnKey) {
    for (const SortField<Row>& field : fields)
        if (field.columnKey == columnKey)
            return &field;
    return nullptr;
}

// The positions of the values in sorted order: texts ordinally by UTF-16 code unit,
// case-sensitively, a text before every longer text it begins; numbers numerically.
// Equal values keep their order in both directions.
std::vector<std::uint32_t> SortedOrder(const std::vector<QStringView>& texts, bool ascending);
std::vector<std::uint32_t> SortedOrder(const std::vector<QString>& texts, bool ascending);
std::vector<std::uint32_t> SortedOrder(const std::vector<double>& numbers, bool ascending);

// A text whose ordinal order is the numeric order of a decimal number written as text
// ("-12.5", " 9223372036854775807"), exact at any width; a text that is no decimal
// number keeps its own text and comes before every number.
QString NumberTextSortKey(QStringView text);

namespace detail {
// Each row's key is read once; the keys are then sorted by radix, not through the
// accessor per comparison, which would dominate the sort.
template <class Key, class Row, class Read>
void SortByKey(std::vector<Row*>& rows, const Read& read, bool ascending,
               const std::function<const void*(const Row&)>& locate) {
    // Rows lie scattered in memory: the field of the row some places ahead is asked for
    // early, so that reading the keys seldom waits.
    std::ptrdiff_t offset = -1;
    if (locate && !rows.empty())
        offset = static_cast<const char*>(locate(*rows.front())) -
                 reinterpret_cast<const char*>(rows.front());
    constexpr std::size_t kAhead = 16;
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (offset >= 0 && i + kAhead < rows.size())
            __builtin_prefetch(reinterpret_cast<const char*>(rows[i + kAhead]) + offset);
        keys.push_back(read(*rows[i]));
    }
    const std::vector<std::uint32_t> order = SortedOrder(keys, ascending);
    std::vector<Row*> sorted(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = rows[order[i]];
    rows.swap(sorted);
}
} // namespace detail

// Sorts rows in place by one field. Texts compare by UTF-16 code unit, so "B" comes
// before "a" and "10" before "9"; equal rows keep their order.
template <class Row>
void SortRows(std::vector<Row*>& rows, const SortField<Row>& field, bool ascending) {
    if (field.kind == SortKind::NumberText) {
        const auto key = [&field](const Row& row) {
            return NumberTextSortKey(field.view ? field.view(row) : QStringView(field.text(row)));
        };
        detail::SortByKey<QString>(rows, key, ascending, field.locate);
    } else if (field.kind == SortKind::Text && field.view)
        detail::SortByKey<QStringView>(rows, field.view, ascending, field.locate);
    else if (field.kind == SortKind::Text)
        detail::SortByKey<QString>(rows, field.text, ascending, field.locate);
    else
        detail::SortByKey<double>(rows, field.number, ascending, field.locate);
}
