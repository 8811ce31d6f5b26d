#pragma once

#include "objects/ObjectPageParts.h"
#include "security/RoleRows.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The roles whose upper-cased names contain the upper-cased text; every role for no text.
DisplayList<TRole> FilterRoleList(const RowList<TRole>& loaded, const QString& text);

// The Roles tab: the roles of the database, filtered as typed, marked, sorted, with their
// properties, their grantees and the creation of new ones.
class RolesPage : public QWidget {
    Q_OBJECT
public:
    RolesPage(ObjectPageHost host, QWidget* parent);
    ~RolesPage() override;

    Grid<TRole>* grid() const { return GridRoles; }
    bool RolesMarked() const { return GridRoles->anyMarked(); }

    void btnGetRolesClick();
    void RefreshRolesGrid();
    void btnRoleListCopyClick();
    void btnRolePropertiesMainClick();
    void btnCreateRoleClick();
    void releaseLists();

    QPushButton* btnRolePropertiesMain;
    QPushButton* btnGetRoles;
    QPushButton* btnRoleListCopy;
    QPushButton* btnRoleAuthorization;
    QPushButton* btnCreateRole;
    QLabel* txtCopyRoleGridInfo;
    QLineEdit* ClearingEditRoleName;
    Grid<TRole>* GridRoles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Connection& connection() const;

    ObjectPageHost host_;
};

// The properties window of a role the Users tab names (id and name): read again; a role no
// longer there opens nothing.
void ShowRoleProperties(QWidget* owner, db::Connection& connection, int roleId,
                        const QString& roleName);
