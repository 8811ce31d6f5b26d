#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// Creates roles by name; stays open for the next one.
class TfmCreateRole : public QDialog {
    Q_OBJECT
public:
    TfmCreateRole(db::Connection& connection, QWidget* parent = nullptr);

    // The statement for a typed name: trimmed, folded as DB2 folds an ordinary name (a name
    // between double quotes kept as written) and always delimited; empty for an empty name.
    static QString CreateRoleStatement(const QString& typed);
    // Whether a role was created while the window was open.
    bool anyCreated() const { return anyCreated_; }

    QLineEdit* edtRoleName;
    QPushButton* btnExtendAll;

private:
    void btnExtendAllClick();

    db::Connection& connection_;
    bool anyCreated_ = false;
};
