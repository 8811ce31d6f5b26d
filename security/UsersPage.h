#pragma once

#include "security/GranteeRows.h"
#include "security/UserGridTab.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CaptionTabWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
struct SortState;
class TfmResource2;
struct TAuth_List_authorities_for_ID;
struct TUserDatabaseAuthorization;
namespace db {
class Connection;
}

// What the Users tab needs of the main window.
struct UsersPageHost {
    db::Connection* connection = nullptr; // nullptr: the program's connection
    SortState* sortState = nullptr;       // the main window's; nullptr: each grid its own
    CaptionTabWidget* subTabs = nullptr;  // TabControlUserPriviledges, with its thirteen pages
    // The popup menus of the Modify buttons; nullptr: Modify acts on the selected row only.
    TfmResource2* resources2 = nullptr;
};

// The Users tab: on the left every role, group and user of the database with a search edit;
// on the right the selected id with its type and groups, and one sub-tab per kind of what
// it holds. Selecting an id (or another sub-tab) reads the active sub-tab for it.
class UsersPage : public QWidget {
    Q_OBJECT
public:
    UsersPage(UsersPageHost host, QWidget* parent);
    ~UsersPage() override;

    // The column builders of the thirteen sub-tabs in their order; run once, on the first
    // visit of the Users tab.
    void BuildColumns();
    void BuildUserTableAuthorityColumns();
    void BuildUserTableSpaceAuthorityColumns();
    void BuildUserRoutineAuthorityColumns();
    void BuildUserDatabaseAuthorityColumns();
    void BuildUserSchemaAuthorityColumns();
    void BuildUserSequenceAuthorityColumns();
    void BuildUserIndexAuthorityColumns();
    void BuildUserModuleAuthorityColumns();
    void BuildUserPackageAuthorityColumns();
    void BuildUserWLMAuthorityColumns();
    void BuildUserRoleUserColumns();
    void BuildUserRoleAuthorityColumns();
    void BuildUserGeneralAuthorityColumns();

    void LoadUserList();
    void btnGetUserClick();
    void UserListBoxChange();
    void TabControlUserPriviledgesChange();
    void LoadUserAuthorities(QWidget* subTab, const QString& grantee, const QString& granteeType);
    QString GetUserGroupsText(const QString& authId);
    void btnAddConnectOnDatabaseClick();
    void btnModifyDBAuthoritiesClick();
    void btnOwnedObectsByUserClick();
    void btnCopyGeneralAuthoritiesClick();

    // The loaded lists by name, each with how it is released (display list first).
    std::vector<std::pair<QString, std::function<void()>>> releasers();

    // The selected id and its type letter; empty without a selection.
    QString selectedId() const;
    QString selectedType() const;
    // A sub-tab by its page's objectName (e.g. "tabItemUserTables"); nullptr before its builder.
    UserSubTab* subTab(const QString& pageName) const;
    template <class Row> Grid<Row>* grid(const QString& pageName) const {
        auto* tab = dynamic_cast<UserGridTab<Row>*>(subTab(pageName));
        return tab ? tab->grid() : nullptr;
    }

    RowList<TDatabaseUser> UserList;
    std::optional<DisplayList<TDatabaseUser>> UserDisplayedList;

    QWidget* RectangleUserListHolder;
    QPushButton* btnGetUser;
    QLineEdit* UserListClearingEdit;
    QListWidget* UserListBox;
    QLabel* imageUserTypeSelected;
    QLabel* txtUserSelected;
    QLabel* txtUserGroups;
    QPushButton* btnOwnedObectsByUser;
    // Built with their sub-tabs.
    QPushButton* btnCopyGeneralAuthorities = nullptr;
    QLabel* txtInfoDbUserAuthoritiesCopied = nullptr;
    QLineEdit* edtAddConnectOnDatabase = nullptr;
    QPushButton* btnAddConnectOnDatabase = nullptr;
    QPushButton* btnModifyDBAuthorities = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown again (another tab was in front): rows a grant made meanwhile are read again.
    void showEvent(QShowEvent* event) override;

private:
    db::Connection& connection() const;
    QWidget* subTabPage(const char* name) const;
    void setSubTabEnabled(const QString& pageName, bool enabled);
    template <class Row> UserGridTab<Row>* addSubTab(const char* pageName, UserGridSpec<Row> spec);
    void buildGranteePanel();
    void buildHeader(QWidget* right);
    void FillUserListBox(const DisplayList<TDatabaseUser>& rows);
    void UserListClearingEditChange();
    void selectId(const QString& id, const QString& type);
    // Header and grids of no grantee: nothing named, nothing shown, nothing to act on.
    void showNoGrantee();
    void reportGrantFailure(const QString& statement, const QString& result);
    // A grant or revoke went through: every sub-tab's rows may be out of date.
    void grantsChanged();
    // The active sub-tab of the selected id, read again when out of date.
    void readShownAgainIfOutdated();
    // A sub-tab's Modify action: the launcher with the grantee selected in the list.
    template <class Row>
    std::function<void(QWidget*, db::Connection&, const Row&)> modifyWith(
        void (*launcher)(QWidget*, db::Connection&, const Row&, const QString&, const QString&)) {
        return [this, launcher](QWidget* owner, db::Connection& c, const Row& row) {
            launcher(owner, c, row, selectedId(), selectedType());
        };
    }

    // A sub-tab's Modify with rows marked: its menu, and the many-objects launcher with the
    // grantee selected in the list.
    template <class Row>
    void bindMarkedModify(const char* pageName, const char* menu,
                          void (*launcher)(QWidget*, db::Connection&, const DisplayList<Row>&,
                                           const QString&, const QString&)) {
        if (auto* tab = dynamic_cast<UserGridTab<Row>*>(subTab(QString::fromLatin1(pageName))))
            tab->bindMarkedModify(host_.resources2, menu,
                                  [this, launcher](QWidget* owner, db::Connection& c,
                                                   const DisplayList<Row>& marked) {
                                      launcher(owner, c, marked, selectedId(), selectedType());
                                  });
    }

    UsersPageHost host_;
    std::map<QWidget*, std::unique_ptr<UserSubTab>> subTabs_;
};
