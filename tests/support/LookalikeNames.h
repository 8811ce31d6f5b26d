#pragma once

#include "tests/support/SampleCopies.h"

#include <QString>
#include <QStringList>

// Names that differ from "order notes" only by a character a text widget shows otherwise
// than stored: a no-break space shown as a blank, CR, CR LF, U+2028 and U+2029 shown as a
// line feed. The plain name, a table of the sample, comes first, so that every other one is
// not the first.
inline QStringList LookalikeNames() {
    return {QStringLiteral("order notes"),      QStringLiteral("order\u00a0notes"),
            QStringLiteral("order\rnotes"),     QStringLiteral("order\r\nnotes"),
            QStringLiteral("order\u2028notes"), QStringLiteral("order\u2029notes"),
            QStringLiteral("order\nnotes")};
}

// The grantee of the k-th lookalike table.
inline QString LookalikeReader(int k) {
    return QStringLiteral("READER%1").arg(k);
}

// APP.<name> for each lookalike name: the sample's own APP."order notes", and copies of
// APP.ORDERS for the others; each with one index named like the table, and SELECT granted to
// its own reader. Then the catalog written again.
inline void AddLookalikeTables() {
    sample::model::Database& d = sample::SampleInstance::instance().state().database;
    const QStringList names = LookalikeNames();
    for (int k = 1; k < names.size(); ++k)
        CopySampleTableAs(QStringLiteral("APP"), QStringLiteral("ORDERS"), QStringLiteral("APP"),
                          names[k]);
    for (sample::model::Table& t : d.tables) {
        const int k = t.schema == QLatin1String("APP") ? int(names.indexOf(t.name)) : -1;
        if (k < 0)
            continue;
        t.indexes = {{QStringLiteral("IX ") + t.name, {QLatin1Char('+') + t.columns[0].name}, 'D'}};
        d.tableGrants.push_back(
            {LookalikeReader(k), 'U', QStringLiteral("APP"), t.name, QStringLiteral("S")});
    }
    RewriteSampleCatalog();
}
