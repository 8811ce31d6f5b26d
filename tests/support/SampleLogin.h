#pragma once

#include "shell/AppState.h"
#include "shell/main/MainClientForm.h"

#include <QString>

// Answers the main window's connection dialog as an administrator connecting to the sample
// instance does: the password is the user's name, `monitoring` the right to the monitor.
inline void AcceptSampleConnection(TMainClientForm& form,
                                   const QString& user = QStringLiteral("db2inst1"),
                                   bool monitoring = true, const QString& comment = {}) {
    form.showConnectionDialog = [&form, user, monitoring, comment] {
        form.SQLConnection1.setAlias(QStringLiteral("VQSAMPLE"));
        form.SQLConnection1.setUser(user);
        form.SQLConnection1.setPassword(user);
        App().ConnectedAlias = QStringLiteral("VQSAMPLE");
        App().Db2Release = 10.1;
        App().MonitoringAllowed = monitoring;
        App().ConnectionAccepted = true;
        return ConnectionChoice{true, comment};
    };
}
