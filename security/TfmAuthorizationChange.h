#pragma once

#include "security/GrantKinds.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// "Authorizaton Change": what one grantee (a user, group, role or PUBLIC) holds on one
// object, or which database authorities it holds, one button per privilege. A button reads
// "Grant ..." while the grantee does not hold its privilege and "Revoke ..." while it does;
// pressing it runs the statement and reads the grants again.
class TfmAuthorizationChange : public QDialog {
    Q_OBJECT
public:
    TfmAuthorizationChange(db::Connection& connection, QWidget* owner);
    ~TfmAuthorizationChange() override;

    // Shows the grantee: its type image and name; the grantor texts are kept for the
    // DataBase kind.
    void fillUserInfo(const QString& userType, const QString& Username, const QString& grantorType,
                      const QString& grantor);
    // Shows the kind's button group with the object's labels, reads the object's grants and
    // sets the buttons for the grantee. RoleUser: the object is the role and its holder.
    void Fill(GrantKind kind, const GrantObject& object, const QString& objectTypeText,
              const QString& objectText);

    GrantKind kind() const { return kind_; }
    // The grantee's rows among the grants read (RoleUser: the holder's).
    const std::vector<const TObjectGrant*>& granteeRows() const {
        return listOfAuthorization4thisUser;
    }

    QWidget* RectangleButtonHolder;
    QLabel* imageUserTypeSelected;
    QLabel* txtUserSelected;
    QLabel* txtObectType;
    QLabel* txtTableName;
    QPlainTextEdit* Memo1;
    QGroupBox* group = nullptr;        // the kind's button group
    QCheckBox* optionBox = nullptr;    // the kind's option box; nullptr: none
    std::vector<QPushButton*> buttons; // in the order of the kind's privileges

    QString fmUserType;  // "user", "group" or "role"
    QString fmUserType2; // "U", "G" or "R"
    QString fmUserName;
    QString fmGrantor;
    QString fmGrantorType;

private:
    void buildGroup();
    void refill();
    void RefreshButtons();
    bool holds(const TObjectGrant& row, int privilege) const;
    void SetButtonCaption(QPushButton* button, const QString& text, const char* image);
    void pressed(int privilege);

    db::Connection& connection_;
    GrantKind kind_ = GrantKind::Table;
    int width_ = 751;
    GrantObject object_;
    RowList<TObjectGrant> listOfAuthorization;
    std::vector<const TObjectGrant*> listOfAuthorization4thisUser;
};
