#pragma once

#include <QString>

namespace db {

// Upper and lower case as a DB2 10.1 server folds them in a Unicode database: each letter
// becomes its one-letter counterpart as Unicode 6.1 had it, unless that takes another number
// of bytes in UTF-8 (ß and ı stay). Pairs made later (Georgian Mtavruli, Cherokee lower case,
// Osage, Adlam...) stay too. The server's UPPER and LOWER fold so, and so must a typed text
// compared with them.
QString Db2UpperCase(const QString& text);
QString Db2LowerCase(const QString& text);

} // namespace db
