#pragma once

#include "shell/ReaderTemplate.h"

#include <QString>

// Property windows opened without a row at hand re-read the object in exact mode and show
// its first row. The object may have gone in the meantime: then the caller shows
// ObjectGoneMessage and opens no window.
template <class Row> Row* FirstRowOf(const RowList<Row>& rows) {
    return rows.empty() ? nullptr : rows.front().get();
}

// kind: "schema", "sequence", "module", "package" ...; schema may be empty.
QString ObjectGoneMessage(const QString& kind, const QString& schema, const QString& name);
