#pragma once

#include "security/GrantKinds.h"
#include "security/GranteeRows.h"
#include "shell/grid/ListRoutines.h"

#include <QDialog>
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
class QVariantAnimation;
class QVBoxLayout;
class QWidget;
namespace db {
class Connection;
}

// One privilege of one grantee on many objects of one kind: each press sends one statement
// per object and adds one result line per statement.
class TfmObjectAuthorization4MultipleObjects : public QDialog {
    Q_OBJECT
public:
    TfmObjectAuthorization4MultipleObjects(db::Connection& connection, QWidget* owner);
    ~TfmObjectAuthorization4MultipleObjects() override;

    // Shows the action box of the kind: viewType "Tablespace", "Table", "Package", "Schema",
    // "Sequence", "Index", "Module", "WorkLoad" or "Role"; routineKind "P" or "F" for routines.
    void InitializeButtonsToUse(const QString& viewType, const QString& routineKind);
    // Reads every authorization id and lists them.
    void InitalizeUserLoad();
    // Keeps only the grantee of that type letter and name (as stored) and selects it.
    void FilterUserListbyName(const QString& userType, const QString& userName);
    void FillUserList(const DisplayList<TDatabaseUser>& rows);
    // Hides the grantee panel, narrowing the window by its width.
    void HideGranteePanel();

    // The objects acted on, in order; their names stay apart so each enters a statement
    // delimited.
    std::vector<GrantObject> ObjectStringList;
    bool MultiTable = false; // the grantee was preset: the search changes nothing
    QString UserType;        // "user", "group" or "role" of the selected grantee
    QString RoutineObjectType;
    RowList<TDatabaseUser> AllUserList;
    std::optional<DisplayList<TDatabaseUser>> DisplayUserList;

    QWidget* RectangleUserListHolder;
    QLineEdit* ClearingEditUser;
    QListWidget* UserListBox;
    QWidget* RectangleButtonHolder;
    QLabel* txtObectName;
    QLabel* imageUserTypeSelected;
    QLabel* txtUserSelected;
    QPlainTextEdit* MemoResult;
    QPushButton* btnCancel;
    std::vector<QGroupBox*> boxes; // one per kind, in the order of the kinds' table

    // The kind shown; nullopt before InitializeButtonsToUse.
    std::optional<GrantKind> kind() const { return kind_; }
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoxes(QVBoxLayout* area);
    void ClearingEditUserTyping();
    void UserListBoxChange();
    void enableBoxes();
    void run(size_t box, size_t action);

    db::Connection& connection_;
    std::optional<GrantKind> kind_;
    std::vector<QCheckBox*> optionBoxes_; // per box; nullptr without one
    QVariantAnimation* blink_ = nullptr;
    bool running_ = false;
};

// Opens the window for the objects with the grantee picked in it; heading tells their
// count. An empty list shows emptyMessage and opens nothing.
void ShowMultipleObjectAuthorization(QWidget* owner, db::Connection& connection,
                                     const QString& viewType, const QString& routineKind,
                                     std::vector<GrantObject> objects, const QString& heading,
                                     const QString& emptyMessage);
// Opens it for the grantee selected in the Users tab (name and type letter), the grantee
// panel hidden; height 0 keeps the designed one. An empty emptyMessage opens the window
// also for no objects.
void ShowMultipleObjectAuthorizationFor(QWidget* owner, db::Connection& connection,
                                        const QString& viewType, std::vector<GrantObject> objects,
                                        const QString& heading, const QString& emptyMessage,
                                        const QString& grantee, const QString& granteeType,
                                        int height);
