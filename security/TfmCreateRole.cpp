#include "security/TfmCreateRole.h"

#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/SqlText.h"
#include "shell/StatementRoad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    const QString name = sql::TypedName(typed);
    return name.isEmpty() ? QString() : QStringLiteral("CREATE ROLE ") + sql::Delimited(name);
}

void TfmCreateRole::btnExtendAllClick() {
    const QString statement = CreateRoleStatement(edtRoleName->text());
    if (statement.isEmpty())
        return;
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result != statement)
        Dialogs().error(this, statement + QStringLiteral(" returned error: ") + result);
    else {
        anyCreated_ = true;
        Dialogs().message(this, QStringLiteral("Role ") + sql::TypedName(edtRoleName->text()) +
                                    QStringLiteral("  created"));
    }
}
