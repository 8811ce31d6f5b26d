#pragma once

#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"

#include <QString>
#include <gtest/gtest.h>

// Objects added to the sample instance's model, beside the ones they copy, and the whole
// catalog written again from it: the instance then knows them as it knows its own (its
// statements act on them, every catalog and monitor row of theirs is there).

// A copy of the tablespace `from` named `name`.
inline void CopySampleTablespace(const QString& from, const QString& name) {
    sample::model::Database& d = sample::SampleInstance::instance().state().database;
    for (const sample::model::Tablespace& t : d.tablespaces)
        if (t.name == from) {
            sample::model::Tablespace copy = t;
            copy.name = name;
            d.tablespaces.push_back(copy);
            return;
        }
    ADD_FAILURE() << "no tablespace " << from.toStdString();
}

// A copy of the table schema.name as `toSchema`.`toName`, without indexes and constraints,
// its data, indexes and long data in `tablespace` (the original's when empty).
inline void CopySampleTableAs(const QString& schema, const QString& name, const QString& toSchema,
                              const QString& toName, const QString& tablespace = {}) {
    sample::model::Database& d = sample::SampleInstance::instance().state().database;
    for (const sample::model::Table& t : d.tables)
        if (t.schema == schema && t.name == name) {
            sample::model::Table copy = t;
            copy.schema = toSchema;
            copy.name = toName;
            copy.indexes.clear();
            copy.foreignKeys.clear();
            copy.checks.clear();
            if (!tablespace.isEmpty())
                copy.tablespace = copy.indexTablespace = copy.longTablespace = tablespace;
            copy.remarks = QStringLiteral("in schema [%1]").arg(toSchema);
            if (!d.schemas.contains(toSchema))
                d.schemas << toSchema;
            d.tables.push_back(copy);
            return;
        }
    ADD_FAILURE() << "no table " << schema.toStdString() << "." << name.toStdString();
}

// A copy of the table schema.name as `toSchema`.name (see CopySampleTableAs).
inline void CopySampleTable(const QString& schema, const QString& name, const QString& toSchema,
                            const QString& tablespace = {}) {
    CopySampleTableAs(schema, name, toSchema, name, tablespace);
}

// Writes the catalog again from the model, the copies included.
inline void RewriteSampleCatalog() {
    sample::SampleInstance::instance().state().rebuild();
    sample::SampleInstance::instance().clearJournal();
}
