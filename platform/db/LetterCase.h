#pragma once

#include <QString>

namespace db {

// Upper and lower case as DB2 folds them in a Unicode database: each letter becomes its
// one-letter counterpart unless that takes another number of bytes in UTF-8 (ß and ı stay).
// The server's UPPER and LOWER fold so, and so must a typed text compared with them.
QString Db2UpperCase(const QString& text);
QString Db2LowerCase(const QString& text);

} // namespace db
