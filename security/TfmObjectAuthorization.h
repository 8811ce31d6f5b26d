#pragma once

#include "security/GranteeGrantsWindow.h"

#include <QString>
#include <optional>

class QLabel;

// Every grantee of one tablespace, routine, package, index, module, workload, role,
// sequence or schema; its buttons grant and revoke for the picked grantee.
class TfmObjectAuthorization : public GranteeGrantsWindow {
    Q_OBJECT
public:
    // objectType: "Tablespace", "Procedure", "Function", "Package", "Index", "Module",
    // "WorkLoad", "Role", "Sequence" or "Schema".
    TfmObjectAuthorization(db::Connection& connection, const QString& objectType, QWidget* owner);

    // The kind of an object type; nullopt for another text.
    static std::optional<GrantKind> KindOf(const QString& objectType);

    const QString ObjectType;
    QLabel* txtObjectType;
    QLabel* txtObectName;

protected:
    QString statementFor(int privilege, const GrantRequest& request) const override;
    bool reloadAfterFailure() const override { return true; }
};

// Opens the window for one object: typeText and nameText label it (such as "Index:" and
// "APP.IX1"); routines are given by specific name with their type "P" or "F".
void ShowObjectAuthorization(QWidget* owner, db::Connection& connection, const QString& objectType,
                             const GrantObject& object, const QString& typeText,
                             const QString& nameText);
