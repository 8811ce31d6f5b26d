#include "security/TfmUserPriviledges1.h"

#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfmUserPriviledges1::TfmUserPriviledges1(db::Connection& connection, QWidget* owner)
    : GranteeGrantsWindow(connection, GrantKind::Table,
                          {"fmUserPriviledges1", "Table Priviledges", QSize(1117, 720),
                           "ClearingEditUerName", "GridUserTableUserAuthorized",
                           "txtUserTablesFound", "GroupBox1", "CheckBox1", "With Grant Option",
                           "List of All Authorized Users", 100, 68},
                          owner) {
    auto* labels = new QHBoxLayout;
    txtTableName = new QLabel(this);
    txtTableName->setObjectName(QStringLiteral("txtTableName"));
    QFont bold = txtTableName->font();
    bold.setBold(true);
    txtTableName->setFont(bold);
    labels->addWidget(new QLabel(QStringLiteral("Table:"), this));
    labels->addWidget(txtTableName, 1);
    changeArea()->addLayout(labels);
}

void TfmUserPriviledges1::InitializeTableAuthories(const QString& tabSchema,
                                                   const QString& tabName) {
    MyTabSchema = tabSchema;
    MyTabname = tabName;
    LoadGrants({.schema = MyTabSchema, .name = MyTabname});
}

QString TfmUserPriviledges1::statementFor(int privilege, const GrantRequest& request) const {
    const QString caption =
        (request.grant ? QStringLiteral("Grant ") : QStringLiteral("Revoke ")) +
        QString::fromLatin1(Spec(GrantKind::Table).privileges.at(size_t(privilege)).objectWord);
    return TablePrivilegeStatement(caption, object(), request);
}

void ShowTablePrivileges(QWidget* owner, db::Connection& connection, const QString& tabSchema,
                         const QString& tabName, const QString& labelText) {
    TfmUserPriviledges1 window(connection, owner);
    window.txtTableName->setText(labelText);
    window.InitalizeUserLoad();
    window.InitializeTableAuthories(tabSchema, tabName);
    Dialogs().exec(&window);
}
