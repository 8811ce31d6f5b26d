#pragma once

#include <QString>
#include <QVariant>

// Catalog columns DB2 never leaves null, with the value DB2 puts there when nothing else
// applies; a catalog writer that leaves one unset gets this value.
namespace sample::catalog {

// An invalid QVariant when the column may be null.
QVariant neverNullDefault(const QString& object, const QString& column);

} // namespace sample::catalog
