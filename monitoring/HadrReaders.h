#pragma once

#include <QString>

namespace db {
class Connection;
}

// The trimmed HADR role of the connected database; empty when the server gives no answer.
QString GetHADRRole(db::Connection& connection);
