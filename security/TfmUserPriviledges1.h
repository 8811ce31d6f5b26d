#pragma once

#include "security/GranteeGrantsWindow.h"

#include <QString>

class QLabel;

// "Table Priviledges": every grantee of one table and its eight privileges; the buttons
// grant and revoke them for the picked grantee.
class TfmUserPriviledges1 : public GranteeGrantsWindow {
    Q_OBJECT
public:
    TfmUserPriviledges1(db::Connection& connection, QWidget* owner);

    // Reads the table's grants (schema and name trimmed) and shows them.
    void InitializeTableAuthories(const QString& tabSchema, const QString& tabName);

    QLabel* txtTableName;
    QString MyTabSchema;
    QString MyTabname;
    QString MyObjectType = QStringLiteral("Table");

protected:
    QString statementFor(int privilege, const GrantRequest& request) const override;
    // A refused statement leaves the grid and captions as they are.
    bool reloadAfterFailure() const override { return false; }
};

// Opens the window for one table; labelText is what the table label shows.
void ShowTablePrivileges(QWidget* owner, db::Connection& connection, const QString& tabSchema,
                         const QString& tabName, const QString& labelText);
