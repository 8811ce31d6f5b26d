#pragma once

#include "security/GrantKinds.h"
#include "security/GranteeRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QVariantAnimation;
namespace db {
class Connection;
}

// What tells the two all-grantees windows apart: their controls' names and sizes.
struct GranteeGrantsNames {
    const char* window;
    const char* caption;
    QSize size;
    const char* searchEdit;
    const char* grid;
    const char* countText;
    const char* group;
    const char* option;
    const char* optionText;
    const char* gridHeading;
    int granteeWidth;   // width of the "User" column
    int privilegeWidth; // width of each privilege column
};

// Every grant on one object, one row per grant, with every role, group and user of the
// database on the left. Picking one sets the privilege buttons for it (its name and type
// decide what it holds); a button grants or revokes for it and the grants are read again.
class GranteeGrantsWindow : public QDialog {
    Q_OBJECT
public:
    GranteeGrantsWindow(db::Connection& connection, GrantKind kind, GranteeGrantsNames names,
                        QWidget* owner);
    ~GranteeGrantsWindow() override;

    // Reads the ids the database knows and lists them all.
    void InitalizeUserLoad();
    // Reads the object's grants and shows those of the listed grantees.
    void LoadGrants(const GrantObject& object);

    GrantKind kind() const { return kind_; }
    const GrantObject& object() const { return object_; }
    Grid<TObjectGrant>* grants() const { return grid_; }

    QLineEdit* searchEdit;
    QListWidget* UserListBox;
    QLabel* imageUserTypeSelected;
    QLabel* txtUserSelected;
    QGroupBox* group;
    QCheckBox* optionBox = nullptr;
    std::vector<QPushButton*> buttons; // the kind's privileges that this window offers
    std::vector<int> privileges;       // their positions among the kind's privileges
    QPlainTextEdit* Memo1;
    QPushButton* btnCancel;
    QString UserType; // "user", "group" or "role" of the picked grantee

    RowList<TDatabaseUser> AllUserList;
    std::optional<DisplayList<TDatabaseUser>> DisplayUserList;

protected:
    // The statement a button sends for the picked grantee.
    virtual QString statementFor(int privilege, const GrantRequest& request) const = 0;
    // Whether a failed statement still reads the grants again.
    virtual bool reloadAfterFailure() const = 0;
    // The area above the group box (object labels).
    QVBoxLayout* changeArea() const { return changeArea_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGroup(const GranteeGrantsNames& names);
    std::vector<Column<TObjectGrant>> columns(const GranteeGrantsNames& names) const;
    void FillUserList(const DisplayList<TDatabaseUser>& rows);
    void searchChanged();
    void UserListBoxChange();
    void RefreshButtons();
    void pressed(size_t button);
    void stopBlinking();

    db::Connection& connection_;
    GrantKind kind_;
    GrantObject object_;
    QString pickedName_;
    QString pickedType_;
    Grid<TObjectGrant>* grid_ = nullptr;
    QVBoxLayout* changeArea_ = nullptr;
    QVariantAnimation* blink_ = nullptr;
};
