#include "security/RolesPage.h"

#include "objects/SchemaObjectPage.h"
#include "security/TfmCreateRole.h"
#include "security/TfmRoleProperties.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/grid/GridReselect.h"
#include "shell/grid/TextSearch.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using RoleRow = TRole;

std::vector<Column<RoleRow>> RoleColumns() {
    return {
        CheckColumn<RoleRow>(QStringLiteral("roleMarkAllRecords"), 20),
        TextColumn<RoleRow>(
            "roleId", "Role Id", "roleId",
            [](const RoleRow& r) { return QString::number(r.ROLEID); }, 100),
        TextColumn<RoleRow>("roleName", "Role Name", "roleName", &RoleRow::ROLENAME, 280),
        DateTimeColumn<RoleRow>("roleCreateTime", "Create Time", "roleCreateTime",
                                &RoleRow::CREATE_TIME, 135),
        TextColumn<RoleRow>(
            "roleAuditPolicy", "Autit Policy Id", "roleAuditPolicy",
            [](const RoleRow& r) { return QString::number(r.AUDITPOLICYID); }, 85),
    };
}

std::vector<SortField<RoleRow>> RoleSortFields() {
    return SortFieldsFor<RoleRow>(u"Role",
                                  {Field<RoleRow>("ROLEID", &RoleRow::ROLEID),
                                   Field<RoleRow>("ROLENAME", &RoleRow::ROLENAME),
                                   Field<RoleRow>("CREATE_TIME", &RoleRow::CREATE_TIME),
                                   Field<RoleRow>("AUDITPOLICYID", &RoleRow::AUDITPOLICYID)});
}

void ShowRoleWindow(QWidget* owner, const TRole& role) {
    TfmRoleProperties window(owner);
    window.MyWorkLoadData = &role;
    window.InitializeData();
    Dialogs().exec(&window);
}

} // namespace

DisplayList<TRole> FilterRoleList(const RowList<TRole>& loaded, const QString& text) {
    if (text.isEmpty())
        return AllRows(loaded);
    const QString wanted = text.toUpper();
    return RowsWhere(loaded,
                     [&](const RoleRow& r) { return r.ROLENAME.toUpper().contains(wanted); });
}

RolesPage::RolesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("RolesPage"));
    btnRolePropertiesMain = ObjectPageButton("btnRolePropertiesMain", "More", this);
    btnGetRoles = ObjectPageButton("btnGetRoles", "Refresh", this);
    btnRoleListCopy = ObjectPageButton("btnRoleListCopy", "Copy Result", this);
    btnRoleAuthorization = ObjectPageButton("btnRoleAuthorization", "Authorization", this);
    btnCreateRole = ObjectPageButton("btnCreateRole", "Add Role", this);
    txtCopyRoleGridInfo = objpage::HiddenInfoText("txtCopyRoleGridInfo", this);
    ClearingEditRoleName = objpage::SearchEdit("ClearingEditRoleName", this);

    GridSetup<RoleRow> setup;
    setup.names =
        NamesFor<RoleRow>(QStringLiteral("GridRoles"), QStringLiteral("txtShownCountOfRolesFound"));
    setup.columns = RoleColumns();
    setup.sortFields = RoleSortFields();
    setup.sortState = host_.sortState;
    GridRoles = new Grid<RoleRow>(std::move(setup), this);
    // The search text limits the read (LIKE) and the shown rows.
    GridRoles->setLoader([this](const QString& text) {
        return GetRoleList(connection(), 0, text.trimmed(), false);
    });
    GridRoles->setFilter(FilterRoleList);
    GridRoles->bindSearchEdit(ClearingEditRoleName);
    ClearingEditRoleName->installEventFilter(this);

    objpage::LayOut(this,
                    {btnRolePropertiesMain, btnGetRoles, btnRoleListCopy, btnRoleAuthorization,
                     btnCreateRole, txtCopyRoleGridInfo},
                    GridRoles, ClearingEditRoleName);

    const std::pair<QPushButton*, void (RolesPage::*)()> buttons[] = {
        {btnGetRoles, &RolesPage::btnGetRolesClick},
        {btnRolePropertiesMain, &RolesPage::btnRolePropertiesMainClick},
        {btnRoleListCopy, &RolesPage::btnRoleListCopyClick},
        {btnCreateRole, &RolesPage::btnCreateRoleClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridRoles, signal, this, &RolesPage::RefreshRolesGrid);
    GridRoles->bindRowActions({btnRolePropertiesMain, btnRoleAuthorization});
    if (host_.resources2)
        host_.resources2->BindButton(btnRoleAuthorization, QStringLiteral("PopupRoleAuthorization"),
                                     [this] { return GridRoles->anyMarked(); });
    RefreshRolesGrid();
}

RolesPage::~RolesPage() = default;

db::Connection& RolesPage::connection() const {
    return PageConnection(host_);
}

void RolesPage::btnGetRolesClick() {
    GridRoles->load(ClearingEditRoleName->text());
}

void RolesPage::RefreshRolesGrid() {
    const bool rows = GridRoles->lists().displayCount() > 0;
    btnRoleListCopy->setEnabled(rows);
    GridRoles->markAllBox()->setEnabled(rows);
}

bool RolesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditRoleName && event->type() == QEvent::FocusIn &&
        GridRoles->lists().hasLoaded() && GridRoles->lists().displayCount() == 0)
        RunRefresh(this, [this] { GridRoles->filter(ClearingEditRoleName->text()); });
    return QWidget::eventFilter(watched, event);
}

void RolesPage::btnRoleListCopyClick() {
    Dialogs().message(this, QStringLiteral("Copy to the clipboard is not Implemented for Roles"));
}

void RolesPage::btnRolePropertiesMainClick() {
    if (const RoleRow* row = GridRoles->selectedDisplayRow())
        ShowRoleWindow(this, *row);
}

void RolesPage::btnCreateRoleClick() {
    TfmCreateRole window(connection(), this);
    Dialogs().exec(&window);
    // A loaded list re-reads to show the new roles, keeping the search, the marks, the sort
    // and the chosen role: the buttons still act on the role chosen before.
    if (window.anyCreated() && GridRoles->lists().hasLoaded())
        ReloadKeepingChoice(GridRoles, [](const RoleRow& row) {
            return QString::number(row.ROLEID) + QChar(0x1f) + row.ROLENAME;
        });
}

void RolesPage::releaseLists() {
    GridRoles->freeLists();
    GridRoles->refresh();
}

void ShowRoleProperties(QWidget* owner, db::Connection& connection, int roleId,
                        const QString& roleName) {
    const RowList<TRole> current = GetRoleList(connection, roleId, roleName, true);
    if (!current.empty())
        ShowRoleWindow(owner, *current.front());
}
