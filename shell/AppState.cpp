#include "shell/AppState.h"

#include "platform/db/DbError.h"

AppState& App() {
    static AppState state;
    return state;
}

db::Connection& SQLConnection() {
    if (!App().connection)
        throw db::DbError(QStringLiteral("No database connection"));
    return *App().connection;
}
