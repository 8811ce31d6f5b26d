#include "security/TfmCreateRole.h"

#include "security/ConnectGrant.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/SqlText.h"
#include "shell/StatementRoad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

TfmCreateRole::TfmCreateRole(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmCreateRole"));
    setWindowTitle(QStringLiteral("Create Role"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Create Role:"), this));
    edtRoleName = new QLineEdit(this);
    edtRoleName->setObjectName(QStringLiteral("edtRoleName"));
    row->addWidget(edtRoleName, 1);
    layout->addLayout(row);
    btnExtendAll = new QPushButton(QStringLiteral("Apply"), this);
    btnExtendAll->setObjectName(QStringLiteral("btnExtendAll"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExtendAll);
    layout->addLayout(buttons);
    connect(btnExtendAll, &QPushButton::clicked, this,
            Guarded(this, &TfmCreateRole::btnExtendAllClick));
    resize(462, 143);
}

QString TfmCreateRole::CreateRoleStatement(const QString& typed) {
    const std::optional<QString> name = TypedAuthorizationId(typed);
    return name ? QStringLiteral("CREATE ROLE ") + sql::Delimited(*name) : QString();
}

void TfmCreateRole::btnExtendAllClick() {
    const std::optional<QString> name = TypedAuthorizationId(edtRoleName->text());
    if (!name) {
        Dialogs().error(this, QStringLiteral("\"%1\" is not one role name. Type a name of at most "
                                             "128 bytes, or a name between double quotes to keep "
                                             "its letter case.")
                                  .arg(edtRoleName->text().trimmed()));
        return;
    }
    const QString statement = CreateRoleStatement(edtRoleName->text());
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result != statement)
        Dialogs().error(this, statement + QStringLiteral(" returned error: ") + result);
    else {
        anyCreated_ = true;
        Dialogs().message(this, QStringLiteral("Role ") + *name + QStringLiteral("  created"));
    }
}
