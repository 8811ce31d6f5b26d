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

    // The statement for a typed name, one identifier as DB2 reads it (an ordinary name folded,
    // a name between double quotes kept as written) and always delimited; empty for text that
    // is no such name.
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
