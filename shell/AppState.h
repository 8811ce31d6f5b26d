#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The five Boolean preferences (stored by the preferences code).
struct UserPreferences {
    bool showApplicationAtStartup = false;
    bool usedb2clpsyntax = true;
    bool showActiveDefault = true;
    bool useOneAgentIdPerApplication = true;
    bool showDB2dbDirTip = true;
};

// Program-wide state of the one connection, shared by every window.
struct AppState {
    db::Connection* connection = nullptr; // SQLConnection1, owned by the main window
    QString ConnectedAlias;
    QString ConnectedDatabaseName;
    QString ConnectedUserName;
    double Db2Release = 0;
    int DbPartitionCount = 1;
    bool MonitoringAllowed = false;
    bool ConnectionAccepted = false;
    bool ListReleaseArmed = false;
    UserPreferences preferences;
    // The preferences as start-up read them; none before.
    std::optional<UserPreferences> loadedPreferences;
};

AppState& App();
// The shared connection; throws when no main window has installed one.
db::Connection& SQLConnection();
