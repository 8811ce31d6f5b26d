#include "security/UsersPage.h"

#include "objects/DependentObjectRows.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "security/AuthorizationLaunchers.h"
#include "security/ConnectGrant.h"
#include "security/GrantChanges.h"
#include "security/GranteeReaders.h"
#include "security/RolesPage.h"
#include "security/UserGridColumns.h"
#include "security/UserMultipleLaunchers.h"
#include "security/UserObjectProperties.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/Dialogs.h"
#include "shell/ElidingLabel.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"
#include "shell/grid/TextSearch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kUserHint = QStringLiteral("type here to look for a user");
const QString kCopied =
    QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format");

struct IdType {
    const char* letter;
    const char* image;
    const char* caption;
};
constexpr IdType kIdTypes[] = {
    {"G", "ImageGroup", "Group:"},
    {"U", "ImageUser", "User:"},
    {"R", "ImageRole", "Role:"},
};

const IdType* idType(const QString& letter) {
    for (const IdType& t : kIdTypes)
        if (letter == QLatin1String(t.letter))
            return &t;
    return nullptr;
}

// The ids whose name holds the text, whatever the case; all for the hint.
DisplayList<TDatabaseUser> FilterUserList(const RowList<TDatabaseUser>& list, const QString& text) {
    if (text.isEmpty() || text == kUserHint)
        return AllRows(list);
    const TextSearch search(text);
    return RowsWhere(list, [&](const TDatabaseUser& r) { return search.foundIn(r.USERNAME); });
}

QString DatabasePlaceholderGrantor() {
    return App().ConnectedUserName;
}

} // namespace

UsersPage::UsersPage(UsersPageHost host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("UsersPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildGranteePanel();
    layout->addWidget(RectangleUserListHolder);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    buildHeader(right);
    rightLayout->addWidget(host_.subTabs, 1);
    layout->addWidget(right, 1);
    setSubTabEnabled(QStringLiteral("TabItemUserRoleUser"), false);
    connect(host_.subTabs, &QTabWidget::currentChanged, this,
            Guarded(this, &UsersPage::TabControlUserPriviledgesChange));
    connect(&GrantChanges::instance(), &GrantChanges::changed, this, &UsersPage::grantsChanged);
}

UsersPage::~UsersPage() = default;

db::Connection& UsersPage::connection() const {
    return host_.connection ? *host_.connection : SQLConnection();
}

QWidget* UsersPage::subTabPage(const char* name) const {
    return host_.subTabs->findChild<QWidget*>(QString::fromLatin1(name));
}

void UsersPage::setSubTabEnabled(const QString& pageName, bool enabled) {
    if (QWidget* tab = host_.subTabs->findChild<QWidget*>(pageName))
        host_.subTabs->setTabEnabled(host_.subTabs->indexOf(tab), enabled);
}

UserSubTab* UsersPage::subTab(const QString& pageName) const {
    const auto it = subTabs_.find(host_.subTabs->findChild<QWidget*>(pageName));
    return it == subTabs_.end() ? nullptr : it->second.get();
}

void UsersPage::buildGranteePanel() {
    RectangleUserListHolder = new QWidget(this);
    RectangleUserListHolder->setObjectName(QStringLiteral("RectangleUserListHolder"));
    RectangleUserListHolder->setFixedWidth(265);
    auto* layout = new QVBoxLayout(RectangleUserListHolder);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        new QLabel(QStringLiteral("Database User & Group List"), RectangleUserListHolder), 1);
    btnGetUser = new QPushButton(QStringLiteral("..."), RectangleUserListHolder);
    btnGetUser->setObjectName(QStringLiteral("btnGetUser"));
    btnGetUser->setFixedWidth(32);
    heading->addWidget(btnGetUser);
    layout->addLayout(heading);
    UserListClearingEdit = new QLineEdit(kUserHint, RectangleUserListHolder);
    UserListClearingEdit->setObjectName(QStringLiteral("UserListClearingEdit"));
    UserListClearingEdit->setClearButtonEnabled(true);
    UserListClearingEdit->installEventFilter(this);
    layout->addWidget(UserListClearingEdit);
    UserListBox = new QListWidget(RectangleUserListHolder);
    UserListBox->setObjectName(QStringLiteral("UserListBox"));
    UserListBox->setIconSize(QSize(24, 24));
    layout->addWidget(UserListBox, 1);

    connect(btnGetUser, &QPushButton::clicked, this, Guarded(this, &UsersPage::btnGetUserClick));
    connect(UserListClearingEdit, &QLineEdit::textChanged, this,
            Guarded(this, &UsersPage::UserListClearingEditChange));
    connect(UserListBox, &QListWidget::currentRowChanged, this,
            Guarded(this, &UsersPage::UserListBoxChange));
    // A click on the id already shown shows what it holds now.
    connect(UserListBox, &QListWidget::itemClicked, this,
            Guarded(this, &UsersPage::readShownAgainIfOutdated));
}

void UsersPage::buildHeader(QWidget* right) {
    auto* header = new QHBoxLayout;
    imageUserTypeSelected = new QLabel(right);
    imageUserTypeSelected->setObjectName(QStringLiteral("imageUserTypeSelected"));
    imageUserTypeSelected->setFixedSize(32, 32);
    imageUserTypeSelected->hide();
    // Long ids and group lists are shortened rather than widen the window.
    txtUserSelected = new ElidingLabel(right);
    txtUserSelected->setObjectName(QStringLiteral("txtUserSelected"));
    QFont bold = txtUserSelected->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    txtUserSelected->setFont(bold);
    txtUserSelected->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtUserGroups = new ElidingLabel(right);
    txtUserGroups->setObjectName(QStringLiteral("txtUserGroups"));
    btnOwnedObectsByUser = new QPushButton(QStringLiteral("Owned Objets"), right);
    btnOwnedObectsByUser->setObjectName(QStringLiteral("btnOwnedObectsByUser"));
    btnOwnedObectsByUser->setEnabled(false);
    header->addWidget(imageUserTypeSelected);
    header->addWidget(txtUserSelected);
    header->addSpacing(20);
    header->addWidget(new QLabel(QStringLiteral("Groups:"), right));
    header->addWidget(txtUserGroups, 1);
    header->addWidget(btnOwnedObectsByUser);
    static_cast<QVBoxLayout*>(right->layout())->addLayout(header);
    connect(btnOwnedObectsByUser, &QPushButton::clicked, this,
            Guarded(this, &UsersPage::btnOwnedObectsByUserClick));
}

void UsersPage::BuildColumns() {
    const std::vector<void (UsersPage::*)()> builders{
        &UsersPage::BuildUserTableAuthorityColumns,
        &UsersPage::BuildUserTableSpaceAuthorityColumns,
        &UsersPage::BuildUserRoutineAuthorityColumns,
        &UsersPage::BuildUserDatabaseAuthorityColumns,
        &UsersPage::BuildUserSchemaAuthorityColumns,
        &UsersPage::BuildUserSequenceAuthorityColumns,
        &UsersPage::BuildUserIndexAuthorityColumns,
        &UsersPage::BuildUserModuleAuthorityColumns,
        &UsersPage::BuildUserPackageAuthorityColumns,
        &UsersPage::BuildUserWLMAuthorityColumns,
        &UsersPage::BuildUserRoleUserColumns,
        &UsersPage::BuildUserRoleAuthorityColumns,
        &UsersPage::BuildUserGeneralAuthorityColumns,
    };
    for (auto builder : builders)
        (this->*builder)();
    bindMarkedModify("tabItemUserTables", "PopupAuthorizationTable",
                     ChangeAuthorizationMultipleTable);
    bindMarkedModify("tabItemUserTableSpaces", "PopupAuthorizationTableSpace",
                     ChangeAuthorizationMultipleTableSpace);
    bindMarkedModify("tabItemUserRoutines", "PopupAuthorizationRoutine",
                     ChangeAuthorizationMultipleRoutine);
    bindMarkedModify("TabItemUsersSchemaAuthorities", "PopupAuthorizationSchema",
                     ChangeAuthorizationMultipleSchema);
    bindMarkedModify("TabItemSequenceAuthorities", "PopupAuthorizationSequence",
                     ChangeAuthorizationMultipleSequence);
    bindMarkedModify("TabItemUserIndexAuthorities", "PopupAuthorizationIndex",
                     ChangeAuthorizationMultipleIndex);
    bindMarkedModify("TabItemUserModuleAuthorities", "PopupAuthorizationModule",
                     ChangeAuthorizationMultipleModule);
    bindMarkedModify("TabItemUserPackageAuthorization", "PopupAuthorizationPackage",
                     ChangeAuthorizationMultiplePackage);
    bindMarkedModify("TabItemUserWLMAuthorities", "PopupAuthorizationWLM",
                     ChangeAuthorizationMultipleWLM);
    bindMarkedModify("TabItemUserRoleAuthorities", "PopupAuthorizationRole",
                     ChangeAuthorizationMultipleRole);
}

template <class Row>
UserGridTab<Row>* UsersPage::addSubTab(const char* pageName, UserGridSpec<Row> spec) {
    QWidget* tabPage = subTabPage(pageName);
    auto tab =
        std::make_unique<UserGridTab<Row>>(tabPage, std::move(spec), host_.sortState,
                                           [this]() -> db::Connection& { return connection(); });
    UserGridTab<Row>* made = tab.get();
    subTabs_[tabPage] = std::move(tab);
    return made;
}

// clang-format off
void UsersPage::BuildUserTableAuthorityColumns() {
    addSubTab<TUserTableAuthorization>("tabItemUserTables", {
        "GridUserTablePermisions", "txtUserTablesFound", "clrEdtUserTableAuthTabSchema",
        "btnModifyTablePermisions", "btnUserTableProperties", false, UserTableColumns(),
        UserTableSortFields(), FilterUserTableAuthorities, GetTableAuthorityList4Grantee,
        ShowTableOfPrivilege, modifyWith(ChangeAuthorizationOneTable)});
}

void UsersPage::BuildUserTableSpaceAuthorityColumns() {
    addSubTab<TUserTableSpaceAuthorization>("tabItemUserTableSpaces", {
        "GridUserTableSpacePermisions", "txtUserTableSpacesFound", "clrEdtUserTableSpaceAuthName",
        "btnModifyTableSpacePermisions", "btnTableSpaceProperties", true, UserTableSpaceColumns(),
        UserTableSpaceSortFields(), FilterUserTableSpaceAuthorities,
        GetTableSpaceAuthorityList4Grantee, {}, modifyWith(ChangeAuthorizationOneTableSpace)});
}

void UsersPage::BuildUserRoutineAuthorityColumns() {
    addSubTab<TUserRoutineAuthorization>("tabItemUserRoutines", {
        "GridUserRotinesermisions", "txtUserRoutinesFound", "clrEdtUserRoutineSchema",
        "btnModifyRoutinePermisions", "btnRotineProperies", true, UserRoutineColumns(),
        UserRoutineSortFields(), FilterUserRoutineAuthorities, GetRoutineAuthorityList4Grantee,
        ShowRoutineOfPrivilege, modifyWith(ChangeAuthorizationOneRoutine)});
}

void UsersPage::BuildUserSchemaAuthorityColumns() {
    addSubTab<TUserSchemaAuthorization>("TabItemUsersSchemaAuthorities", {
        "GridUserSchemaAuthorities", "txtUserSchemaAuthFound", "clrEdtUserSchema",
        "btnModifySchemaPermisions", "btnSchemaProperties", true, UserSchemaColumns(),
        UserSchemaSortFields(), FilterUserSchemaAuthorities, GetSchemaAuthorityList4Grantee,
        ShowSchemaOfPrivilege, modifyWith(ChangeAuthorizationOneSchema)});
}

void UsersPage::BuildUserSequenceAuthorityColumns() {
    addSubTab<TSequenceAuthorization>("TabItemSequenceAuthorities", {
        "GridUserSequenceAuthorities", "txtUserSequencesAuthFound", "clrEdtUserSequenceSChema",
        "btnModifySequencePermisions", "btnSequenceProperties", true, UserSequenceColumns(),
        UserSequenceSortFields(), FilterUserSequenceAuthorities, GetSequenceAuthorityList4Grantee,
        ShowSequenceOfPrivilege, modifyWith(ChangeAuthorizationOneSequence)});
}

void UsersPage::BuildUserIndexAuthorityColumns() {
    addSubTab<TIndexAuthorization>("TabItemUserIndexAuthorities", {
        "GridUserIndexAuthorities", "txtUserIndexsesAuthFound", "clrEdtUserIndexeSchema",
        "btnModifyIndexPermisions", "btnIndexProperties", true, UserIndexColumns(),
        UserIndexSortFields(), FilterUserIndexAuthorities, GetIndexAuthorityList4Grantee,
        ShowIndexOfPrivilege, modifyWith(ChangeAuthorizationOneIndex)});
}

void UsersPage::BuildUserModuleAuthorityColumns() {
    addSubTab<TModuleAuthorization>("TabItemUserModuleAuthorities", {
        "GridUserModuleAuthorities", "txtUserModuleAuthFound", "clrEditUserModuleSchema",
        "btnModifyModulePermisions", "btnModuleProperties", true, UserModuleColumns(),
        UserModuleSortFields(), FilterUserModuleAuthorities, GetModuleAuthorityList4Grantee,
        ShowModuleOfPrivilege, modifyWith(ChangeAuthorizationOneModule)});
}

void UsersPage::BuildUserPackageAuthorityColumns() {
    addSubTab<TPackageAuthorization>("TabItemUserPackageAuthorization", {
        "GridUserPackageAuthorities", "txtUserPackageAuthFound", "clrEditUserPackageSchema",
        "btnModifyPackagePermisions", "btnPackageUserAuthProperties", true, UserPackageColumns(),
        UserPackageSortFields(), FilterUserPackageAuthorities, GetGranteePackageAuthorizations,
        ShowPackageOfPrivilege, modifyWith(ChangeAuthorizationOnePackage)});
}

void UsersPage::BuildUserWLMAuthorityColumns() {
    addSubTab<TWorkLoadMAuthorization>("TabItemUserWLMAuthorities", {
        "GridUserWLMAuthorities", "txtUseWLMAuthFound", "clrEdtUserWLM", "btnModifyWLMPermisions",
        "btnWLMProperties", true, UserWLMColumns(), UserWLMSortFields(), FilterUserWLMAuthorities,
        GetGranteeWorkloadAuthorizations, ShowWorkloadOfPrivilege,
        modifyWith(ChangeAuthorizationOneWLM)});
}

void UsersPage::BuildUserRoleAuthorityColumns() {
    addSubTab<TRoleAuthorization>("TabItemUserRoleAuthorities", {
        "GridUserRoleAuthorities", "txtUserRoleAuthFound", "clrEdtUserRole",
        "btnModifyRolePermisions", "btnRoleUserAuthenticationProperties", true, UserRoleColumns(),
        UserRoleSortFields(), FilterUserRoleAuthorities, GetRoleAuthorityList4Grantee,
        [](QWidget* owner, db::Connection& c, const TRoleAuthorization& r) {
            ShowRoleProperties(owner, c, r.ROLEID, r.ROLENAME);
        }, modifyWith(ChangeAuthorizationOneRole)});
}

void UsersPage::BuildUserRoleUserColumns() {
    auto* tab = addSubTab<TRoleUser>("TabItemUserRoleUser", {
        "GridUserRoleUser", "TxtUserTabRoleUserFound", "ClearingEdit1", "btnModifyUserRoleUser",
        nullptr, false, UserRoleUserColumns(), {}, FilterRoleUsers,
        [](db::Connection& c, const QString& role, const QString&) {
            return GetRoleAuthorizations(c, role);
        }, {}, modifyWith(ChangeAuthorizationRoleUser)});
    tab->bar()->insertWidget(tab->bar()->count() - 1, new QLabel(QStringLiteral(
        "Role Authorizations can be managed from the Role tab in the main window"), tab->page()));
}
// clang-format on

void UsersPage::BuildUserDatabaseAuthorityColumns() {
    auto* tab = addSubTab<TUserDatabaseAuthorization>(
        "TabItemUserDatabaseAuthorities",
        {"GridUserDBPermisions",
         "txtUserDBAuthooritiesRecordFound",
         nullptr,
         nullptr,
         nullptr,
         false,
         UserDatabaseColumns(),
         {},
         {},
         [](db::Connection& c, const QString& grantee, const QString& type) {
             return GetDatabaseAuthorityList4Grantee(c, grantee, type,
                                                     DatabasePlaceholderGrantor());
         },
         {}});
    QWidget* page = tab->page();
    edtAddConnectOnDatabase = new QLineEdit(page);
    edtAddConnectOnDatabase->setObjectName(QStringLiteral("edtAddConnectOnDatabase"));
    edtAddConnectOnDatabase->setMinimumWidth(200);
    btnAddConnectOnDatabase = new QPushButton(QStringLiteral("Apply"), page);
    btnAddConnectOnDatabase->setObjectName(QStringLiteral("btnAddConnectOnDatabase"));
    btnModifyDBAuthorities = new QPushButton(QStringLiteral("Modify"), page);
    btnModifyDBAuthorities->setObjectName(QStringLiteral("btnModifyDBAuthorities"));
    btnModifyDBAuthorities->setEnabled(false);
    // Usable while the grantee's rows are shown: it needs no selected row.
    Grid<TUserDatabaseAuthorization>* grid = tab->grid();
    connect(grid, &GridView::refreshed, this,
            [this, grid] { btnModifyDBAuthorities->setEnabled(grid->lists().displayCount() > 0); });
    connect(btnModifyDBAuthorities, &QPushButton::clicked, this,
            Guarded(this, &UsersPage::btnModifyDBAuthoritiesClick));
    QHBoxLayout* bar = tab->bar();
    bar->addWidget(new QLabel(QStringLiteral("Grant Connect on Database to User:"), page));
    bar->addWidget(edtAddConnectOnDatabase);
    bar->addWidget(btnAddConnectOnDatabase);
    bar->addWidget(btnModifyDBAuthorities);
    connect(btnAddConnectOnDatabase, &QPushButton::clicked, this,
            Guarded(this, &UsersPage::btnAddConnectOnDatabaseClick));
}

void UsersPage::BuildUserGeneralAuthorityColumns() {
    auto* tab = addSubTab<TAuth_List_authorities_for_ID>("TabItemUserGeneralDBAuthorities",
                                                         {"GridUserGeneraluthorities",
                                                          "txtUserGeneralAuthooritiesRecordFound",
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          false,
                                                          UserGeneralAuthorityColumns(),
                                                          {},
                                                          {},
                                                          GetAuthorities4AuthId,
                                                          {}});
    QWidget* page = tab->page();
    btnCopyGeneralAuthorities = new QPushButton(QStringLiteral("Copy"), page);
    btnCopyGeneralAuthorities->setObjectName(QStringLiteral("btnCopyGeneralAuthorities"));
    btnCopyGeneralAuthorities->setEnabled(false);
    txtInfoDbUserAuthoritiesCopied = new QLabel(page);
    txtInfoDbUserAuthoritiesCopied->setObjectName(QStringLiteral("txtInfoDbUserAuthoritiesCopied"));
    tab->bar()->addWidget(txtInfoDbUserAuthoritiesCopied);
    tab->bar()->addWidget(btnCopyGeneralAuthorities);
    Grid<TAuth_List_authorities_for_ID>* grid = tab->grid();
    connect(grid, &GridView::refreshed, this, [this, grid] {
        btnCopyGeneralAuthorities->setEnabled(grid->lists().displayCount() > 0);
        txtInfoDbUserAuthoritiesCopied->clear();
    });
    connect(btnCopyGeneralAuthorities, &QPushButton::clicked, this,
            Guarded(this, &UsersPage::btnCopyGeneralAuthoritiesClick));
}

std::vector<std::pair<QString, std::function<void()>>> UsersPage::releasers() {
    static const std::pair<const char*, const char*> lists[] = {
        {"UserListOfTables", "tabItemUserTables"},
        {"userListOfTableSpaces", "tabItemUserTableSpaces"},
        {"userListOfRoutines", "tabItemUserRoutines"},
        {"userListOfSchema", "TabItemUsersSchemaAuthorities"},
        {"userListOfSequence", "TabItemSequenceAuthorities"},
        {"userListOfIndex", "TabItemUserIndexAuthorities"},
        {"userListOfModules", "TabItemUserModuleAuthorities"},
        {"userListOfPackages", "TabItemUserPackageAuthorization"},
        {"userListOfWLM", "TabItemUserWLMAuthorities"},
        {"userListOfRoleUser", "TabItemUserRoleUser"},
        {"userListOfDbAutorities", "TabItemUserDatabaseAuthorities"},
        {"userListOfRoles", "TabItemUserRoleAuthorities"},
        {"userListOfGeneralDBAuthorities", "TabItemUserGeneralDBAuthorities"},
    };
    std::vector<std::pair<QString, std::function<void()>>> result;
    for (const auto& [list, pageName] : lists)
        result.emplace_back(QString::fromLatin1(list),
                            [this, name = QString::fromLatin1(pageName)] {
                                if (UserSubTab* tab = subTab(name))
                                    tab->releaseLists();
                            });
    result.emplace_back(QStringLiteral("UserList"), [this] {
        const QSignalBlocker quiet(UserListBox);
        UserListBox->clear();
        UserDisplayedList.reset();
        UserList.clear();
        showNoGrantee();
    });
    return result;
}

void UsersPage::LoadUserList() {
    {
        HourglassGuard hourglass;
        UserDisplayedList.reset();
        UserList.clear();
        UserList = GetAuthorizationIds(connection());
    }
    FillUserListBox(AllRows(UserList));
}

void UsersPage::btnGetUserClick() {
    LoadUserList();
}

void UsersPage::FillUserListBox(const DisplayList<TDatabaseUser>& rows) {
    const QSignalBlocker quiet(UserListBox);
    UserListBox->clear();
    for (const TDatabaseUser* row : rows) {
        auto* item = new QListWidgetItem(row->USERNAME, UserListBox);
        if (const IdType* type = idType(row->USERTYPE))
            item->setIcon(TfmResources::image(QString::fromLatin1(type->image)));
        item->setData(Qt::UserRole, row->USERTYPE);
        item->setSizeHint(QSize(0, 40));
    }
    // Nothing is selected until the administrator picks an id.
    UserListBox->setCurrentRow(-1);
    showNoGrantee();
}

void UsersPage::showNoGrantee() {
    imageUserTypeSelected->hide();
    txtUserSelected->clear();
    txtUserGroups->clear();
    btnOwnedObectsByUser->setEnabled(false);
    setSubTabEnabled(QStringLiteral("TabItemUserRoleUser"), false);
    for (const auto& [page, tab] : subTabs_)
        tab->releaseLists();
}

void UsersPage::UserListClearingEditChange() {
    UserDisplayedList = FilterUserList(UserList, UserListClearingEdit->text());
    FillUserListBox(*UserDisplayedList);
}

bool UsersPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == UserListClearingEdit) {
        if (event->type() == QEvent::MouseButtonPress && UserListClearingEdit->text() == kUserHint)
            UserListClearingEdit->clear();
        else if (event->type() == QEvent::FocusOut && UserListClearingEdit->text().isEmpty())
            UserListClearingEdit->setText(kUserHint);
    }
    return QWidget::eventFilter(watched, event);
}

QString UsersPage::selectedId() const {
    const QListWidgetItem* item = UserListBox->currentItem();
    return item ? item->text() : QString();
}

QString UsersPage::selectedType() const {
    const QListWidgetItem* item = UserListBox->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void UsersPage::UserListBoxChange() {
    if (!UserListBox->currentItem()) {
        showNoGrantee();
        return;
    }
    const QString id = selectedId();
    const QString type = selectedType();
    setSubTabEnabled(QStringLiteral("TabItemUserRoleUser"), type == QLatin1String("R"));
    const IdType* kind = idType(type);
    imageUserTypeSelected->setPixmap(
        kind ? TfmResources::pixmap(QString::fromLatin1(kind->image), 32) : QPixmap());
    imageUserTypeSelected->show();
    txtUserSelected->setText((kind ? QString::fromLatin1(kind->caption) : QString()) +
                             QLatin1Char(' ') + id);
    btnOwnedObectsByUser->setEnabled(type == QLatin1String("U"));
    // Under the new id's header the active sub-tab shows nothing of the previous one, also
    // when a read below fails.
    if (const auto it = subTabs_.find(host_.subTabs->currentWidget()); it != subTabs_.end())
        it->second->releaseLists();
    // Ids from the catalog are used as stored.
    txtUserGroups->setText(GetUserGroupsText(id));
    LoadUserAuthorities(host_.subTabs->currentWidget(), id, type);
}

void UsersPage::TabControlUserPriviledgesChange() {
    if (UserListBox->currentItem())
        UserListBoxChange();
}

void UsersPage::grantsChanged() {
    for (const auto& [tabPage, tab] : subTabs_)
        tab->markOutdated();
}

void UsersPage::readShownAgainIfOutdated() {
    if (!UserListBox->currentItem())
        return;
    if (const auto it = subTabs_.find(host_.subTabs->currentWidget()); it != subTabs_.end())
        it->second->readAgainIfOutdated();
}

void UsersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RunRefresh(this, [this] { readShownAgainIfOutdated(); });
}

void UsersPage::LoadUserAuthorities(QWidget* subTabWidget, const QString& grantee,
                                    const QString& granteeType) {
    const auto it = subTabs_.find(subTabWidget);
    if (it != subTabs_.end())
        it->second->load(grantee, granteeType);
}

QString UsersPage::GetUserGroupsText(const QString& authId) {
    HourglassGuard hourglass;
    RepaintNow();
    QStringList groups;
    for (const auto& row : GetGroups4AuthId(connection(), authId))
        groups << row->USERGROUP.trimmed();
    return groups.isEmpty() ? QStringLiteral("No user group Found.")
                            : groups.join(QStringLiteral(", "));
}

void UsersPage::btnAddConnectOnDatabaseClick() {
    const QString typed = edtAddConnectOnDatabase->text().trimmed();
    const std::optional<QString> id = TypedAuthorizationId(typed);
    if (!id) {
        Dialogs().error(this, QStringLiteral("\"%1\" is not one authorization id. Type a user "
                                             "name of at most 128 bytes, or a name between double "
                                             "quotes to keep its letter case.")
                                  .arg(typed));
        return;
    }
    // The id as it will be granted: an ordinary name folded to upper case.
    if (!Dialogs().question(this, QStringLiteral("This will grant connect on database ") +
                                      App().ConnectedDatabaseName + QStringLiteral(" to user ") +
                                      *id + QStringLiteral(". Apply")))
        return;
    const QString statement = GrantConnectStatement(*id);
    QString result;
    ExecuteCommand(connection(), statement, result);
    if (result != statement) {
        reportGrantFailure(statement, result);
        return;
    }
    // The new id is listed; the grantee shown is read again.
    const QString shownId = selectedId();
    const QString shownType = selectedType();
    btnGetUserClick();
    if (!shownId.isEmpty())
        selectId(shownId, shownType);
}

void UsersPage::btnModifyDBAuthoritiesClick() {
    const QString id = selectedId();
    const QString type = selectedType();
    ChangeAuthorizationDataBase(window(), connection(), id, type);
    if (!id.isEmpty())
        LoadUserAuthorities(subTabPage("TabItemUserDatabaseAuthorities"), id, type);
}

void UsersPage::reportGrantFailure(const QString& statement, const QString& result) {
    Dialogs().error(this, statement + QStringLiteral("\nreturned the following error:\n") + result);
}

void UsersPage::selectId(const QString& id, const QString& type) {
    for (int row = 0; row < UserListBox->count(); ++row) {
        const QListWidgetItem* item = UserListBox->item(row);
        if (item->text() == id && item->data(Qt::UserRole).toString() == type) {
            UserListBox->setCurrentRow(row);
            return;
        }
    }
}

void UsersPage::btnOwnedObectsByUserClick() {
    if (selectedType() != QLatin1String("U"))
        return;
    ShowDependentObjects(window(), connection(), QString(), QString(),
                         dependent_mode::OwnershipByOwner, selectedId());
}

void UsersPage::btnCopyGeneralAuthoritiesClick() {
    if (!UserListBox->currentItem())
        return;
    QStringList lines{QStringLiteral("Database Authorizations for ") + selectedId() +
                          QStringLiteral(" of type: ") + selectedType(),
                      QString(),
                      QStringLiteral("Authorizaton \tUser\tGroup\tPublic\tRole\tRole/ "
                                     "Group\tRole/ Public\tRole/ Role")};
    if (auto* grid = this->grid<TAuth_List_authorities_for_ID>(
            QStringLiteral("TabItemUserGeneralDBAuthorities")))
        if (const auto* rows = grid->lists().loaded())
            for (const auto& r : *rows)
                lines << QStringList{r->AUTHORITY, r->D_USER,     r->D_GROUP,     r->D_PUBLIC,
                                     r->ROLE_USER, r->ROLE_GROUP, r->ROLE_PUBLIC, r->D_ROLE}
                             .join(QLatin1Char('\t'));
    CopyLinesToClipboard(lines);
    txtInfoDbUserAuthoritiesCopied->setText(kCopied);
}
