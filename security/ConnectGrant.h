#pragma once

#include <QString>
#include <optional>

// The grant of CONNECT to a typed user. The typed text is one authorization id as DB2 reads
// it: an ordinary name (folded to upper case) or a name between double quotes (kept as
// written, inner double quotes doubled), of at most 128 bytes. Anything else (a list, a
// quote, a clause) is no id. A typed role name follows the same rule.
std::optional<QString> TypedAuthorizationId(const QString& typed);

// "grant connect on database  to user " and the id, delimited.
QString GrantConnectStatement(const QString& authorizationId);
