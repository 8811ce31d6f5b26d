#pragma once

#include "shell/grid/GridColumns.h"
#include "shell/grid/ListRoutines.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// The text of a tab-delimited copy, written into one buffer: cells are separated by tabs,
// lines end with a line break. A cell holding a tab, a line break or a double quote is
// written in double quotes with its quotes doubled, so that a spreadsheet reads it back
// as one cell. Date-times and counts are written as FormatDateTime and FormatCount write
// them: the locale's format (with its month names) is taken apart once per copy instead of
// once per cell, and formats with parts the writer does not know go through those two.
class CopyWriter {
public:
    CopyWriter(qsizetype expectedLines, qsizetype columns);
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    void text(QStringView cell);
    void integer(qint64 value);
    void count(qint64 value);
    // A count held as a double, as FormatCount(double) writes it.
    void countNumber(double value);
    void dateTime(const QDateTime& value);

    void endCell() { put(u'\t'); }
    void endLine() { put(u'\n'); }
    QString take();

private:
    struct DatePart;
    void takeApartFormats();
    void room(qsizetype count) {
        if (end_ - at_ < count)
            grow(count);
    }
    void grow(qsizetype count);
    void put(char16_t c) {
        room(1);
        *at_++ = c;
    }
    void put(QStringView text) {
        room(text.size());
        at_ = std::copy(text.utf16(), text.utf16() + text.size(), at_);
    }
    // Two digits of a value below 100; the tens only where the width asks or they count.
    void smallDigits(unsigned value, int width) {
        room(2);
        if (value >= 10 || width >= 2)
            *at_++ = char16_t(u'0' + value / 10);
        *at_++ = char16_t(u'0' + value % 10);
    }
    void digits(quint64 value, int width);

    QString out_;
    char16_t* at_ = nullptr;
    char16_t* end_ = nullptr;
    QLocale locale_;
    QString dateTimeFormat_;
    std::vector<DatePart> dateParts_; // empty: the format is written by FormatDateTime
    QString groupSeparator_;
    bool plainCounts_ = false; // counts grouped by three in plain digits
};

// One field of a tab-delimited copy: its header and how a row's cell is written. A
// function returning the cell's text will do; the builders below write without it.
template <class Row> struct CopyColumn {
    using Write = std::function<void(CopyWriter&, const Row&)>;

    CopyColumn() = default;
    template <class F>
    requires std::invocable<const F&, CopyWriter&, const Row&> CopyColumn(QString header, F write)
        : header(std::move(header)), write(std::move(write)) {}
    template <class F>
    requires std::is_convertible_v<std::invoke_result_t<const F&, const Row&>, QString>
    CopyColumn(QString header, F text)
        : header(std::move(header)),
          write([text = std::move(text)](CopyWriter& out, const Row& row) {
              out.text(QString(text(row)));
          }) {}

    QString header;
    Write write;
};

template <class Row> CopyColumn<Row> CopyTextField(QString header, QString Row::*field) {
    return {std::move(header), [field](CopyWriter& out, const Row& row) { out.text(row.*field); }};
}

template <class Row, class Number>
requires std::is_integral_v<Number> CopyColumn<Row> CopyIntegerField(QString header,
                                                                     Number Row::*field) {
    return {std::move(header),
            [field](CopyWriter& out, const Row& row) { out.integer(qint64(row.*field)); }};
}

template <class Row> CopyColumn<Row> CopyDateTimeField(QString header, QDateTime Row::*field) {
    return {std::move(header),
            [field](CopyWriter& out, const Row& row) { out.dateTime(row.*field); }};
}

// A grid as tab-delimited text: a header line, then one line per displayed row in the
// order shown.
template <class Row>
QString TabDelimited(const std::vector<CopyColumn<Row>>& columns, const DisplayList<Row>& rows) {
    CopyWriter out(qsizetype(rows.size()) + 1, qsizetype(columns.size()));
    auto endCell = [&](std::size_t column) {
        if (column + 1 < columns.size())
            out.endCell();
        else
            out.endLine();
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out.text(columns[c].header);
        endCell(c);
    }
    for (const Row* row : rows)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            columns[c].write(out, *row);
            endCell(c);
        }
    return out.take();
}

// The records of a tab-delimited copy, each without the line break that closes it; a
// line break inside a quoted cell stays in its record.
QStringList CopyRecords(const QString& text);

// Puts text on the system clipboard.
void PutOnClipboard(const QString& text);
