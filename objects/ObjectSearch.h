#pragma once

#include "shell/grid/TextSearch.h"

#include <QString>
#include <initializer_list>
#include <vector>

// The typing filter of the schema-object grids, matching what their readers' LIKE finds:
// whatever the case stored or typed. A name part alone is looked for in the schema and in
// every name field; with a schema part, the schema must hold it and any name field the name.
template <class Row>
DisplayList<Row> FilterBySchemaAndNames(const RowList<Row>& loaded, const QString& schema,
                                        const QString& name, QString Row::*schemaField,
                                        std::initializer_list<QString Row::*> nameFields) {
    const TextSearch inSchema(schema);
    const TextSearch inName(name);
    if (inSchema.isEmpty() && inName.isEmpty())
        return AllRows(loaded);
    const std::vector<QString Row::*> names(nameFields);
    auto nameFound = [&](const Row& row) {
        for (QString Row::*field : names)
            if (inName.foundIn(row.*field))
                return true;
        return false;
    };
    return RowsWhere(loaded, [&](const Row& row) {
        if (inName.isEmpty())
            return inSchema.foundIn(row.*schemaField);
        if (inSchema.isEmpty())
            return inName.foundIn(row.*schemaField) || nameFound(row);
        return inSchema.foundIn(row.*schemaField) && nameFound(row);
    });
}
