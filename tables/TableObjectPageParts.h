#pragma once

#include "shell/grid/TextSearch.h"

#include <QString>
#include <functional>

class QLineEdit;

// What the Indexes, Constraints and Triggers tabs share.

// The copy note of the Constraints and Triggers tabs (two blanks before "to").
inline const QString kTableObjectCopiedText =
    QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format");

// Runs refilter when the search edit gains focus (the tab then filters again if rows are
// loaded but none is shown).
void RefilterOnFocus(QLineEdit* edit, std::function<void()> refilter);

// The rows whose schema field holds the schema part and whose name field holds the name
// part of a search text (a name part alone may be in either field); the parts upper-cased,
// the fields as stored.
template <class Row>
DisplayList<Row> FilterSchemaAndName(const RowList<Row>& loaded, const QString& schema,
                                     const QString& name, QString Row::*schemaField,
                                     QString Row::*nameField) {
    const TextSearch inSchema(schema), inName(name);
    return RowsWhere(loaded, [&](const Row& row) {
        if (inSchema.isEmpty() && inName.isEmpty())
            return true;
        if (inName.isEmpty())
            return inSchema.foundIn(row.*schemaField);
        if (inSchema.isEmpty())
            return inName.foundInAny(row.*schemaField, row.*nameField);
        return inSchema.foundIn(row.*schemaField) && inName.foundIn(row.*nameField);
    });
}
