#pragma once

// The reading road. A reader is its statement plus the binding table of its row class
// (shell/RowBinding.h shows one):
//   return ReadRows<Tschema>(connection, SchemaListSql(name, exact), kSchemaBinding);
// Fields computed from several columns come from a small fill function after the table.

#include "model/RowTraits.h"
#include "platform/db/Connection.h"
#include "shell/RowBinding.h"

#include <concepts>
#include <memory>
#include <vector>

// A reader's result: the caller owns the list and every row in it.
template <class Row> using RowList = std::vector<std::unique_ptr<Row>>;

// Readers close the connection after their statement; the DDL builders' readers keep it
// open for the next statement of the same run.
enum class AfterRead { Close, KeepOpen };

namespace detail {
class ConnectionCloser {
public:
    ConnectionCloser(db::Connection& c, AfterRead after) : c_(c), after_(after) {}
    ~ConnectionCloser() {
        if (after_ == AfterRead::Close)
            c_.close();
    }
    ConnectionCloser(const ConnectionCloser&) = delete;
    ConnectionCloser& operator=(const ConnectionCloser&) = delete;

private:
    db::Connection& c_;
    AfterRead after_;
};
} // namespace detail

// The reading road: run one query, turn each row into a Row (numbered 0, 1, ... when
// the class carries a record number) through fill(dataset, row), and close the
// connection in every case. Errors go on to the caller.
template <class Row, class Fill>
requires std::invocable<Fill&, const db::Dataset&, Row&> RowList<Row>
ReadRows(db::Connection& connection, const QString& sql, Fill fill,
         AfterRead after = AfterRead::Close) {
    detail::ConnectionCloser closer(connection, after);
    RowList<Row> rows;
    db::Dataset ds = connection.openQuery(sql);
    int recordNumber = 0;
    while (!ds.eof()) {
        auto row = std::make_unique<Row>();
        SetRecordNumber(*row, recordNumber++);
        fill(ds, *row);
        rows.push_back(std::move(row));
        ds.next();
    }
    return rows;
}

// One row object built from the first result row; left as created when there is none.
template <class Row, class Fill>
requires std::invocable<Fill&, const db::Dataset&, Row&>
    Row ReadOne(db::Connection& connection, const QString& sql, Fill fill,
                AfterRead after = AfterRead::Close) {
    detail::ConnectionCloser closer(connection, after);
    Row row{};
    db::Dataset ds = connection.openQuery(sql);
    if (!ds.eof())
        fill(ds, row);
    return row;
}

// No more fields than the binding table gives.
struct NoMoreFields {
    template <class Row> void operator()(const db::Dataset&, Row&) const {}
};

// The rows of a statement through a binding table, then the optional fill function.
template <class Row, class More = NoMoreFields>
RowList<Row> ReadRows(db::Connection& connection, const QString& sql, Binding<Row> binding,
                      More more = {}, AfterRead after = AfterRead::Close) {
    BoundColumns<Row> bound(binding);
    return ReadRows<Row>(
        connection, sql,
        [&](const db::Dataset& ds, Row& row) {
            bound.fill(ds, row);
            more(ds, row);
        },
        after);
}

template <class Row, class More = NoMoreFields>
Row ReadOne(db::Connection& connection, const QString& sql, Binding<Row> binding, More more = {},
            AfterRead after = AfterRead::Close) {
    BoundColumns<Row> bound(binding);
    return ReadOne<Row>(
        connection, sql,
        [&](const db::Dataset& ds, Row& row) {
            bound.fill(ds, row);
            more(ds, row);
        },
        after);
}

// One value read from the first result row; fallback when there is none.
template <class Value, class Read>
Value ReadValue(db::Connection& connection, const QString& sql, Read read, Value fallback,
                AfterRead after = AfterRead::Close) {
    detail::ConnectionCloser closer(connection, after);
    db::Dataset ds = connection.openQuery(sql);
    return ds.eof() ? fallback : read(ds);
}
