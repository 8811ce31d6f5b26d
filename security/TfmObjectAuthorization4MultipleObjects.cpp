#include "security/TfmObjectAuthorization4MultipleObjects.h"

#include "security/GrantChanges.h"
#include "security/GranteeListParts.h"
#include "security/GranteeReaders.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"
#include "shell/grid/TextSearch.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <functional>

namespace {

// One action button: its name, caption, and the kind's privilege it grants or revokes.
struct MultiAction {
    const char* button;
    const char* caption;
    bool grant;
    int privilege; // index among the kind's privileges (GrantKinds)
};

// One action box: the kind it serves and how it is laid out.
struct MultiBox {
    GrantKind kind;
    const char* viewType; // nullptr: chosen by the routine kind
    const char* box;
    const char* caption;
    const char* option; // nullptr: no grant option
    const char* optionText;
    int areaHeight; // the action area's height
    int boxHeight;  // 0: the box fills the area's lower part
    std::vector<MultiAction> actions;
};

// clang-format off
const std::vector<MultiBox> kMultiBoxes = {
    {GrantKind::TableSpace, "Tablespace", "GroupBoxTableSpace", "Authoritations on Table Space",
     "CheckBoxGrantOptionForTableSpace", "Grant Option", 264, 0,
     {{"btnGranTableSpacetUse", "Grant Use", true, 0},
      {"btnRevopkeTableSpacetUse", "Revoke Use", false, 0}}},
    {GrantKind::Table, "Table", "GroupBoxTablesAndViews", "Authoritations",
     "CheckBoxGrantOptionForTable", "Grant Option", 296, 0,
     {{"btnControl4Table", "Control", true, 1}, {"btnSelec4Table", "Select", true, 0},
      {"btnUpdate4Table", "Update", true, 7}, {"btnAlter4Table", "Alter", true, 2},
      {"btnDelete4Table", "Delete", true, 3}, {"btnIndex4Table", "Index", true, 4},
      {"btnInsert4Table", "Insert", true, 5}, {"btnReference4Table", "References", true, 6},
      {"btnRevokeUpdate4Table", "Update", false, 7}, {"btnRevokeControl4Table", "Control", false, 1},
      {"btnRevokeSelect4Table", "Select", false, 0}, {"btnRevokeAlter4Table", "Alter", false, 2},
      {"btnRevokeDeletet4Table", "Delete", false, 3}, {"btnRevokeIndexTable", "Index", false, 4},
      {"btnRevokeReferences4Table", "References", false, 6},
      {"btnRevokeInsert4able", "Insert", false, 5}}},
    {GrantKind::Routine, nullptr, "GroupBoxProceduresFunctions", "Authoritations",
     "CheckBoxGrantOptionForRoutine", "Grant Option", 264, 0,
     {{"btnGrantExecute", "Grant Execute", true, 0}, {"Button2", "Revoke Execute", false, 0}}},
    {GrantKind::Package, "Package", "GroupBoxPackages", "Authoritations",
     "CheckBoxGrantOptionForPackages", "Grant Option", 276, 0,
     {{"btnGrantExecutePackage", "Grant Execute", true, 0},
      {"btnGrantBindonPackage", "Grant Bind", true, 1}, {"Button3", "Grant Control", true, 2},
      {"btnRevokeExecutePackage", "Revoke Execute", false, 0},
      {"btnRevokeControlOnPackage", "Revoke  Control", false, 2},
      {"btnRevokeBindOnPackage", "Revoke Bind", false, 1}}},
    {GrantKind::Schema, "Schema", "GroupBoxSchemas", "Authoritations",
     "chkBoxGrantOption4Schema", "Grant Option", 264, 142,
     {{"btnGrantAlterIN", "Grant Alter IN", true, 0}, {"btnGrantCreateIN", "Grant Create IN", true, 1},
      {"btnGrantDropIN", "Grant Drop IN", true, 2}, {"btnRevokeAlterIN", "Revoke Alter IN", false, 0},
      {"btnRevokeDropIN", "Revoke Drop IN", false, 2},
      {"btnRecokeCreateIN", "Revoke Create IN", false, 1}}},
    {GrantKind::Sequence, "Sequence", "GroupBoxSequences", "Authoritations on Sequence",
     "chlBoxGrantOption4Sequence", "Grant Option", 264, 130,
     {{"btnGrantSequenceAlter", "Grant Alter", true, 1}, {"btnGrantSequenceUse", "Grant Use", true, 0},
      {"btnRevoketSequenceAlter", "Revoke Alter", false, 1},
      {"btnRevoketSequenceUse", "Revoke Use", false, 0}}},
    {GrantKind::Index, "Index", "GroupBoxIndexes", "Authoritations on Index", nullptr, nullptr,
     264, 110,
     {{"btnGrantControlIndex", "Grant Control", true, 0},
      {"btnRevoketControlIndex", "Revoke Control", false, 0}}},
    {GrantKind::Module, "Module", "GroupBoxModules", "Authoritations", "CheckBoxGrantOption4Module",
     "Grant Option", 264, 110,
     {{"btnGrantExecuteOnModule", "Grant Execute", true, 0},
      {"btnRevokeExecuteOnModule", "Revoke Execute", false, 0}}},
    {GrantKind::WLM, "WorkLoad", "GroupBoxWLMObjects",
     "Authoritations on Workload Management Objects", nullptr, nullptr, 264, 110,
     {{"btnGrantUsageOnWLM", "Grant Usage", true, 0},
      {"btnRevokeUsageOnWLM", "Revoke Usage", false, 0}}},
    // Roles: privilege 0 carries the admin option, 1 is the role alone.
    {GrantKind::Role, "Role", "GroupBoxRoles", "Authoritations", "chkBoxRoleAdminOption",
     "with Admin Option", 264, 110,
     {{"btGrantRoleOnRole", "Grant Role", true, 1}, {"btnRevokeRole", "Revoke Role", false, 1},
      {"btRevokeAdminOnRole", "Revoke Admin", false, 0}}},
};
// clang-format on

QFont MultiBold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

TfmObjectAuthorization4MultipleObjects::TfmObjectAuthorization4MultipleObjects(
    db::Connection& connection, QWidget* owner)
    : QDialog(owner), connection_(connection) {
    setObjectName(QStringLiteral("fmObjectAuthorization4MultipleObjects"));
    setWindowTitle(QStringLiteral("Multiple Object Authorization"));
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Multiple Object Authorizations"), this);
    title->setFont(MultiBold(title->font()));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    RectangleUserListHolder = new QWidget(this);
    RectangleUserListHolder->setObjectName(QStringLiteral("RectangleUserListHolder"));
    RectangleUserListHolder->setFixedWidth(265);
    auto* left = new QVBoxLayout(RectangleUserListHolder);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("Database User & Group List"), this));
    ClearingEditUser = new QLineEdit(kGranteeSearchHint, RectangleUserListHolder);
    ClearingEditUser->setObjectName(QStringLiteral("ClearingEditUser"));
    ClearingEditUser->setClearButtonEnabled(true);
    ClearingEditUser->installEventFilter(this);
    left->addWidget(ClearingEditUser);
    UserListBox = new QListWidget(RectangleUserListHolder);
    UserListBox->setObjectName(QStringLiteral("UserListBox"));
    UserListBox->setIconSize(QSize(24, 24));
    left->addWidget(UserListBox, 1);
    body->addWidget(RectangleUserListHolder);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    RectangleButtonHolder = new QWidget(this);
    RectangleButtonHolder->setObjectName(QStringLiteral("RectangleButtonHolder"));
    auto* area = new QVBoxLayout(RectangleButtonHolder);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(new QLabel(QStringLiteral("Modification for Selected User"), this));
    txtObectName = new QLabel(this);
    txtObectName->setObjectName(QStringLiteral("txtObectName"));
    txtObectName->setFont(MultiBold(txtObectName->font()));
    area->addWidget(txtObectName);
    auto* picked = new QHBoxLayout;
    imageUserTypeSelected = new QLabel(this);
    imageUserTypeSelected->setObjectName(QStringLiteral("imageUserTypeSelected"));
    imageUserTypeSelected->setFixedSize(50, 50);
    txtUserSelected = new QLabel(QStringLiteral("Click at a User to Modify Authority"), this);
    txtUserSelected->setObjectName(QStringLiteral("txtUserSelected"));
    txtUserSelected->setFont(MultiBold(txtUserSelected->font()));
    picked->addWidget(imageUserTypeSelected);
    picked->addWidget(txtUserSelected, 1);
    area->addLayout(picked);
    area->addStretch();
    buildBoxes(area);
    right->addWidget(RectangleButtonHolder);
    right->addWidget(new QLabel(QStringLiteral("Command Result"), this));
    MemoResult = new QPlainTextEdit(this);
    MemoResult->setObjectName(QStringLiteral("MemoResult"));
    MemoResult->setReadOnly(true);
    right->addWidget(MemoResult, 1);

    btnCancel = new QPushButton(QStringLiteral("Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    outer->addLayout(bottom);
    ConnectCloseButton(this, btnCancel);
    connect(ClearingEditUser, &QLineEdit::textChanged, this,
            [this] { RunHandler(this, [this] { ClearingEditUserTyping(); }); });
    connect(UserListBox, &QListWidget::currentRowChanged, this,
            [this] { RunHandler(this, [this] { UserListBoxChange(); }); });

    // The prompt pulses until a grantee is picked.
    blink_ = StartPromptPulse(txtUserSelected, this);
    FitWindowOnScreen(this, QSize(1084, 652));
    ClearingEditUser->setFocus();
}

TfmObjectAuthorization4MultipleObjects::~TfmObjectAuthorization4MultipleObjects() = default;

void TfmObjectAuthorization4MultipleObjects::buildBoxes(QVBoxLayout* area) {
    for (size_t b = 0; b < kMultiBoxes.size(); ++b) {
        const MultiBox& spec = kMultiBoxes[b];
        auto* box = new QGroupBox(QString::fromLatin1(spec.caption), RectangleButtonHolder);
        box->setObjectName(QString::fromLatin1(spec.box));
        auto* grid = new QGridLayout(box);
        // Four buttons a row: the Grant rows first, then the Revoke rows; the option beside.
        constexpr int kPerRow = 4;
        int grants = 0;
        for (const MultiAction& action : spec.actions)
            grants += action.grant ? 1 : 0;
        const int revokeRow = (grants + kPerRow - 1) / kPerRow;
        grid->addWidget(new QLabel(QStringLiteral("Grant"), box), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Revoke"), box), revokeRow, 0);
        int placed[2] = {0, 0}; // revokes, grants
        for (size_t a = 0; a < spec.actions.size(); ++a) {
            const MultiAction& action = spec.actions[a];
            auto* button = new QPushButton(QString::fromLatin1(action.caption), box);
            button->setObjectName(QString::fromLatin1(action.button));
            button->setMinimumWidth(110);
            int& at = placed[action.grant ? 1 : 0];
            grid->addWidget(button, (action.grant ? 0 : revokeRow) + at / kPerRow,
                            1 + at % kPerRow);
            ++at;
            connect(button, &QPushButton::clicked, this,
                    [this, b, a] { RunHandler(this, [&] { run(b, a); }); });
        }
        QCheckBox* option = nullptr;
        if (spec.option) {
            option = new QCheckBox(QString::fromLatin1(spec.optionText), box);
            option->setObjectName(QString::fromLatin1(spec.option));
            grid->addWidget(option, 0, 1 + kPerRow);
        }
        if (spec.boxHeight > 0)
            box->setFixedHeight(spec.boxHeight);
        box->hide();
        box->setEnabled(false);
        area->addWidget(box);
        boxes.push_back(box);
        optionBoxes_.push_back(option);
    }
}

void TfmObjectAuthorization4MultipleObjects::InitializeButtonsToUse(const QString& viewType,
                                                                    const QString& routineKind) {
    for (size_t b = 0; b < kMultiBoxes.size(); ++b) {
        const MultiBox& spec = kMultiBoxes[b];
        const bool routine =
            spec.kind == GrantKind::Routine &&
            (routineKind == QLatin1String("F") || routineKind == QLatin1String("P"));
        if (!routine && !(spec.viewType && viewType == QLatin1String(spec.viewType)))
            continue;
        if (routine)
            RoutineObjectType = routineKind == QLatin1String("F") ? QStringLiteral("Function")
                                                                  : QStringLiteral("Procedure");
        boxes[b]->show();
        RectangleButtonHolder->setFixedHeight(spec.areaHeight);
        kind_ = spec.kind;
    }
}

void TfmObjectAuthorization4MultipleObjects::InitalizeUserLoad() {
    {
        HourglassGuard hourglass;
        DisplayUserList.reset();
        AllUserList.clear();
        AllUserList = GetAuthorizationIds(connection_);
    }
    FillUserList(AllRows(AllUserList));
}

void TfmObjectAuthorization4MultipleObjects::FillUserList(const DisplayList<TDatabaseUser>& rows) {
    FillGranteeItems(UserListBox, rows);
    UserListBoxChange();
}

void TfmObjectAuthorization4MultipleObjects::FilterUserListbyName(const QString& userType,
                                                                  const QString& userName) {
    // The preset grantee comes from the catalog: matched as stored, so a name with lower-case
    // letters is found.
    DisplayUserList = RowsWhere(AllUserList, [&](const TDatabaseUser& u) {
        return u.USERTYPE == userType && u.USERNAME == userName;
    });
    FillUserList(*DisplayUserList);
    if (UserListBox->count() > 0)
        UserListBox->setCurrentRow(0);
}

void TfmObjectAuthorization4MultipleObjects::HideGranteePanel() {
    const int narrower = width() - RectangleUserListHolder->width();
    RectangleUserListHolder->hide();
    resize(narrower, height());
}

bool TfmObjectAuthorization4MultipleObjects::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditUser)
        FollowGranteeHint(ClearingEditUser, event);
    return QDialog::eventFilter(watched, event);
}

void TfmObjectAuthorization4MultipleObjects::ClearingEditUserTyping() {
    if (MultiTable)
        return;
    DisplayUserList = GranteesMatching(AllUserList, ClearingEditUser->text());
    FillUserList(*DisplayUserList);
}

void TfmObjectAuthorization4MultipleObjects::UserListBoxChange() {
    const QListWidgetItem* item = UserListBox->currentItem();
    if (item) {
        txtUserSelected->setText(item->text());
        const QString letter = item->data(Qt::UserRole).toString();
        if (!TypeWord(letter).isEmpty()) {
            imageUserTypeSelected->setPixmap(TfmResources::pixmap(IdTypeImage(letter), 50));
            UserType = TypeWord(letter);
        }
        StopPromptPulse(blink_, txtUserSelected);
    } else if (blink_->state() != QAbstractAnimation::Running) {
        txtUserSelected->clear();
    }
    enableBoxes();
}

void TfmObjectAuthorization4MultipleObjects::enableBoxes() {
    const bool picked = UserListBox->currentItem() != nullptr && !running_;
    for (QGroupBox* box : boxes)
        box->setEnabled(picked);
    UserListBox->setEnabled(!running_);
    ClearingEditUser->setEnabled(!running_);
}

void TfmObjectAuthorization4MultipleObjects::run(size_t box, size_t action) {
    const QListWidgetItem* item = UserListBox->currentItem();
    // A run lets the event loop turn; a second press meanwhile must not start another.
    if (running_ || !item)
        return;
    const MultiBox& spec = kMultiBoxes[box];
    const MultiAction& pressed = spec.actions[action];
    GrantRequest request;
    request.grant = pressed.grant;
    request.grantee = item->text();
    request.granteeType = item->data(Qt::UserRole).toString();
    const bool option = optionBoxes_[box] && optionBoxes_[box]->isChecked();
    if (AdminOptionForPublic(spec.kind, request, option)) {
        Dialogs().error(this, kNoAdminOptionForPublic);
        return;
    }
    int privilege = pressed.privilege;
    if (spec.kind == GrantKind::Role)
        privilege = pressed.grant && option ? 0 : privilege;
    else
        request.option = pressed.grant && option;
    const std::vector<GrantObject> objects = ObjectStringList;
    running_ = true;
    enableBoxes();
    struct Unlock {
        TfmObjectAuthorization4MultipleObjects* window;
        ~Unlock() {
            window->running_ = false;
            window->enableBoxes();
        }
    } unlock{this};
    for (const GrantObject& object : objects) {
        const QString statement = OneGranteeStatement(spec.kind, privilege, object, request);
        QString result;
        ExecuteCommand(connection_, statement, result);
        // Each line shows the statement exactly as sent.
        MemoResult->appendPlainText(
            result == statement
                ? statement + QStringLiteral(": completed successfuly")
                : statement + QStringLiteral("  returned the following error:\r") + result);
        if (result == statement)
            emit GrantChanges::instance().changed();
    }
}

namespace {

// Creates, fills and shows the window; nothing is shown for an empty list with a message.
void RunMultipleObjectWindow(
    QWidget* owner, db::Connection& connection, const QString& viewType, const QString& routineKind,
    std::vector<GrantObject> objects, const QString& heading, const QString& emptyMessage,
    const std::function<void(TfmObjectAuthorization4MultipleObjects&)>& preset) {
    TfmObjectAuthorization4MultipleObjects window(connection, owner);
    window.MultiTable = bool(preset);
    window.InitializeButtonsToUse(viewType, routineKind);
    window.InitalizeUserLoad();
    if (objects.empty() && !emptyMessage.isEmpty()) {
        Dialogs().message(owner, emptyMessage);
        return;
    }
    window.txtObectName->setText(heading);
    window.ObjectStringList = std::move(objects);
    if (preset)
        preset(window);
    Dialogs().exec(&window);
}

} // namespace

void ShowMultipleObjectAuthorization(QWidget* owner, db::Connection& connection,
                                     const QString& viewType, const QString& routineKind,
                                     std::vector<GrantObject> objects, const QString& heading,
                                     const QString& emptyMessage) {
    RunMultipleObjectWindow(owner, connection, viewType, routineKind, std::move(objects), heading,
                            emptyMessage, {});
}

void ShowMultipleObjectAuthorizationFor(QWidget* owner, db::Connection& connection,
                                        const QString& viewType, std::vector<GrantObject> objects,
                                        const QString& heading, const QString& emptyMessage,
                                        const QString& grantee, const QString& granteeType,
                                        int height) {
    if (grantee.isEmpty()) {
        Dialogs().message(owner, QStringLiteral("Select the User to Modify  Authorities."));
        return;
    }
    RunMultipleObjectWindow(owner, connection, viewType, QString(), std::move(objects), heading,
                            emptyMessage, [&](TfmObjectAuthorization4MultipleObjects& window) {
                                window.ClearingEditUser->setText(grantee);
                                window.FilterUserListbyName(granteeType, grantee);
                                window.HideGranteePanel();
                                if (height > 0)
                                    window.resize(window.width(), height);
                            });
}
