#pragma once

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QLatin1String>
#include <QString>

#include <type_traits>
#include <variant>

// Fills a row from the same-named result columns, each read as its field's type: texts as
// text, date-times as date-times, integers as integers, everything else as a real.
template <class Row, class Columns>
void FillFromColumns(const db::Dataset& ds, Row& row, const Columns& columns) {
    for (const auto& column : columns) {
        const QString name = QLatin1String(column.name);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    row.*member = ds.text(name);
                else if constexpr (std::is_same_v<Field, QDateTime>)
                    row.*member = ds.dateTime(name);
                else if constexpr (std::is_same_v<Field, int>)
                    row.*member = int(ds.integer(name));
                else
                    row.*member = ds.real(name);
            },
            column.field);
    }
}
