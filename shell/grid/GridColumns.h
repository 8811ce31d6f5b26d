#pragma once

#include "model/SortKeys.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// How a cell of a column is shown.
enum class CellKind {
    Check,    // the mark of the row, a check box
    Text,     // the text as it is
    Count,    // a whole number with the locale's thousands separators
    Number,   // a number with thousands separators and the column's decimals
    Size,     // a value divided by the grid's size unit, with the column's decimals
    DateTime, // the locale's short date and long time
    Image,    // a status image chosen by name
};

// What every grid knows of a column without knowing its row class.
struct ColumnSpec {
    QString name;    // the column's name, as cells are asked for
    QString header;  // header text
    QString sortKey; // the key a header click sorts by; empty: the header does not sort
    CellKind kind = CellKind::Text;
    int width = 100;
    int decimals = 0; // Number and Size columns
    // Texts the column shows whole whatever rows it holds: the vocabulary a reader decodes
    // codes into. The column is at least as wide as the widest of them.
    QStringList wholeTexts = {};
    // A header click sorts by the value the cells show (a size by its bytes, a decoded
    // text by its text) instead of by the field the sort-key table names.
    bool sortsByShown = false;
};

// One column of a grid over Row: its description and how to read the value of a row.
// Text and Image read text (the image's name); Count, Number and Size read number;
// DateTime reads dateTime; Check reads the row's mark flag.
template <class Row> struct Column {
    ColumnSpec spec;
    std::function<QString(const Row&)> text;
    std::function<double(const Row&)> number;
    std::function<QDateTime(const Row&)> dateTime;
};

// Builders, so that a column table reads as one line per column.
template <class Row>
Column<Row> CheckColumn(QString name = QStringLiteral("checkcolumn"), int width = 30) {
    return {{std::move(name), QString(), QString(), CellKind::Check, width, 0}, {}, {}, {}};
}

template <class Row>
Column<Row> TextColumn(QString name, QString header, QString sortKey,
                       std::function<QString(const Row&)> text, int width = 100) {
    return {{std::move(name), std::move(header), std::move(sortKey), CellKind::Text, width, 0},
            std::move(text),
            {},
            {}};
}

template <class Row>
Column<Row> TextColumn(QString name, QString header, QString sortKey, QString Row::*field,
                       int width = 100) {
    return TextColumn<Row>(
        std::move(name), std::move(header), std::move(sortKey),
        [field](const Row& row) { return row.*field; }, width);
}

// The column with the texts it shows whole (ColumnSpec::wholeTexts).
template <class Row> Column<Row> ShowingWhole(Column<Row> column, QStringList texts) {
    column.spec.wholeTexts = std::move(texts);
    return column;
}

// The column sorted by what its cells show (ColumnSpec::sortsByShown).
template <class Row> Column<Row> SortingByShown(Column<Row> column) {
    column.spec.sortsByShown = true;
    return column;
}

template <class Row>
Column<Row> ImageColumn(QString name, QString header, QString sortKey,
                        std::function<QString(const Row&)> imageName, int width = 60) {
    return {{std::move(name), std::move(header), std::move(sortKey), CellKind::Image, width, 0},
            std::move(imageName),
            {},
            {}};
}

template <class Row>
Column<Row> NumberColumn(QString name, QString header, QString sortKey, CellKind kind,
                         std::function<double(const Row&)> number, int width = 100,
                         int decimals = 0) {
    return {{std::move(name), std::move(header), std::move(sortKey), kind, width, decimals},
            {},
            std::move(number),
            {}};
}

template <class Row, class Number>
Column<Row> CountColumn(QString name, QString header, QString sortKey, Number Row::*field,
                        int width = 80) {
    return NumberColumn<Row>(
        std::move(name), std::move(header), std::move(sortKey), CellKind::Count,
        [field](const Row& row) { return double(row.*field); }, width);
}

template <class Row, class Number>
Column<Row> SizeColumn(QString name, QString header, QString sortKey, Number Row::*field,
                       int decimals, int width = 100) {
    return NumberColumn<Row>(
        std::move(name), std::move(header), std::move(sortKey), CellKind::Size,
        [field](const Row& row) { return double(row.*field); }, width, decimals);
}

template <class Row>
Column<Row> DateTimeColumn(QString name, QString header, QString sortKey, QDateTime Row::*field,
                           int width = 140) {
    return {{std::move(name), std::move(header), std::move(sortKey), CellKind::DateTime, width, 0},
            {},
            {},
            [field](const Row& row) { return row.*field; }};
}
