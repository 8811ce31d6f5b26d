#include "security/GranteeGrantsWindow.h"

#include "security/GrantChanges.h"
#include "security/GranteeListParts.h"
#include "security/GranteeReaders.h"
#include "security/UserGridColumns.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QSizePolicy>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace {

QString GrantCellImage(const QString& value,
                       std::initializer_list<std::pair<const char*, const char*>> map) {
    for (const auto& [letter, image] : map)
        if (value == QLatin1String(letter))
            return QString::fromLatin1(image);
    return {};
}

} // namespace

GranteeGrantsWindow::GranteeGrantsWindow(db::Connection& connection, GrantKind kind,
                                         GranteeGrantsNames names, QWidget* owner)
    : QDialog(owner), connection_(connection), kind_(kind) {
    setObjectName(QString::fromLatin1(names.window));
    setWindowTitle(QString::fromLatin1(names.caption));
    auto* outer = new QVBoxLayout(this);
    // Narrow margins: the grid's columns fill the width beside the grantee list.
    outer->setContentsMargins(4, 4, 4, 4);
    auto* top = new QLabel(QStringLiteral("Table Authorizations"), this);
    QFont bold = top->font();
    bold.setBold(true);
    top->setFont(bold);
    outer->addWidget(top);
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    outer->addLayout(body, 1);

    auto* left = new QWidget(this);
    left->setFixedWidth(265);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("Database User & Group List"), left));
    searchEdit = new QLineEdit(kGranteeSearchHint, left);
    searchEdit->setObjectName(QString::fromLatin1(names.searchEdit));
    searchEdit->setClearButtonEnabled(true);
    searchEdit->installEventFilter(this);
    leftLayout->addWidget(searchEdit);
    UserListBox = new QListWidget(left);
    UserListBox->setObjectName(QStringLiteral("UserListBox"));
    UserListBox->setIconSize(QSize(24, 24));
    leftLayout->addWidget(UserListBox, 1);
    body->addWidget(left);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto* header = new QHBoxLayout;
    imageUserTypeSelected = new QLabel(this);
    imageUserTypeSelected->setObjectName(QStringLiteral("imageUserTypeSelected"));
    imageUserTypeSelected->setFixedSize(50, 50);
    txtUserSelected = new QLabel(QStringLiteral("Click at a User to Modify Authority"), this);
    txtUserSelected->setObjectName(QStringLiteral("txtUserSelected"));
    txtUserSelected->setFont(bold);
    txtUserSelected->setMinimumWidth(260);
    header->addWidget(imageUserTypeSelected);
    header->addWidget(txtUserSelected);
    header->addWidget(new QLabel(QStringLiteral("Modification for Selected User"), this), 1,
                      Qt::AlignCenter);
    right->addLayout(header);
    changeArea_ = new QVBoxLayout;
    right->addLayout(changeArea_);
    buildGroup(names);
    right->addWidget(group);

    GridSetup<TObjectGrant> setup;
    setup.names = NamesFor<TObjectGrant>(QString::fromLatin1(names.grid),
                                         QString::fromLatin1(names.countText));
    setup.columns = columns(names);
    grid_ = new Grid<TObjectGrant>(std::move(setup), this);
    grid_->table()->verticalHeader()->setDefaultSectionSize(21);
    grid_->table()->setAlternatingRowColors(true);
    grid_->table()->setShowGrid(false);
    grid_->setLoader(
        [this](const QString&) { return ReadObjectGrants(connection_, kind_, object_); });
    // Once a search was typed, the grants of the listed grantees, grouped in list order.
    grid_->setFilter([this](const RowList<TObjectGrant>& loaded, const QString&) {
        if (!DisplayUserList)
            return AllRows(loaded);
        DisplayList<TObjectGrant> shown;
        for (const TDatabaseUser* user : *DisplayUserList)
            for (const auto& grant : loaded)
                if (grant->GRANTEE == user->USERNAME &&
                    grant->GRANTEETYPE.trimmed() == user->USERTYPE)
                    shown.push_back(grant.get());
        return shown;
    });
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QString::fromLatin1(names.gridHeading), this));
    strip->addStretch();
    strip->addWidget(grid_->countLabel());
    right->addLayout(strip);
    right->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(41);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Its place is kept while hidden: showing it moves nothing.
    QSizePolicy keepPlace = Memo1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Memo1->setSizePolicy(keepPlace);
    Memo1->hide();
    btnCancel = new QPushButton(QStringLiteral("Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(Memo1, 1);
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    outer->addLayout(bottom);
    ConnectCloseButton(this, btnCancel);
    connect(searchEdit, &QLineEdit::textChanged, this,
            [this] { RunHandler(this, [this] { searchChanged(); }); });
    connect(UserListBox, &QListWidget::currentRowChanged, this,
            [this] { RunHandler(this, [this] { UserListBoxChange(); }); });

    // The prompt pulses until a grantee is picked.
    blink_ = StartPromptPulse(txtUserSelected, this);
    // The designed size, wider when the grid's columns need it beside the grantee list.
    int columnsWidth = 0;
    for (int c = 0; c < grid_->table()->model()->columnCount(); ++c)
        columnsWidth += grid_->table()->columnWidth(c);
    FitWindowOnScreen(
        this, QSize(std::max(names.size.width(), 265 + columnsWidth + 30), names.size.height()));
    searchEdit->setFocus();
}

GranteeGrantsWindow::~GranteeGrantsWindow() = default;

void GranteeGrantsWindow::buildGroup(const GranteeGrantsNames& names) {
    const KindSpec& spec = Spec(kind_);
    group = new QGroupBox(QStringLiteral("Authoritation Changes"), this);
    group->setObjectName(QString::fromLatin1(names.group));
    auto* layout = new QGridLayout(group);
    for (size_t i = 0; i < spec.privileges.size(); ++i) {
        const PrivilegeSpec& p = spec.privileges[i];
        if (!p.objectButton)
            continue;
        auto* button = new QPushButton(group);
        button->setObjectName(QString::fromLatin1(p.objectButton));
        const int at = int(buttons.size());
        layout->addWidget(button, at / 3, at % 3);
        connect(button, &QPushButton::clicked, this,
                [this, at] { RunHandler(this, [&] { pressed(size_t(at)); }); });
        buttons.push_back(button);
        privileges.push_back(int(i));
    }
    if (names.option) {
        optionBox = new QCheckBox(QString::fromLatin1(names.optionText), group);
        optionBox->setObjectName(QString::fromLatin1(names.option));
        const int at = int(buttons.size());
        layout->addWidget(optionBox, at / 3, at % 3);
    }
    // One size for all: the designed one, wider when either caption of a button needs it.
    QSize size(130, 28);
    for (size_t b = 0; b < buttons.size(); ++b) {
        const QString word = QString::fromLatin1(spec.privileges[size_t(privileges[b])].objectWord);
        buttons[b]->setIcon(TfmResources::image(QStringLiteral("ImageYesAuth")));
        for (const QString& verb : {QStringLiteral("Grant "), QStringLiteral("Revoke ")}) {
            buttons[b]->setText(verb + word);
            size.setWidth(std::max(size.width(), buttons[b]->sizeHint().width()));
        }
    }
    for (QPushButton* button : buttons)
        button->setFixedSize(size);
    group->setEnabled(false);
    RefreshButtons();
}

std::vector<Column<TObjectGrant>>
GranteeGrantsWindow::columns(const GranteeGrantsNames& names) const {
    using R = TObjectGrant;
    std::vector<Column<R>> c{
        TextColumn<R>(QStringLiteral("grantee"), QStringLiteral("User"), {}, &R::GRANTEE,
                      names.granteeWidth),
        ImageColumn<R>(
            QStringLiteral("granteeType"), QStringLiteral("U. Type"), {},
            [](const R& r) {
                return GrantCellImage(
                    r.GRANTEETYPE.trimmed(),
                    {{"G", "ImageGroup"}, {"R", "ImageRole"}, {"U", "ImageUser_small"}});
            },
            48),
        TextColumn<R>(QStringLiteral("grantor"), QStringLiteral("Grantor"), {}, &R::GRANTOR, 100),
        ImageColumn<R>(
            QStringLiteral("grantorType"), QStringLiteral("G.Type"), {},
            [](const R& r) {
                return GrantCellImage(
                    r.GRANTORTYPE.trimmed(),
                    {{"S", "ImageSystem"}, {"U", "ImageUser_small"}, {"R", "ImageRole"}});
            },
            42),
    };
    const KindSpec& spec = Spec(kind_);
    for (size_t i = 0; i < spec.privileges.size(); ++i) {
        const PrivilegeSpec& p = spec.privileges[i];
        if (!p.objectButton)
            continue;
        const int at = int(i);
        const bool role = kind_ == GrantKind::Role;
        // A role's column shows its admin option: held without it, or with it.
        c.push_back(ImageColumn<R>(
            QString::fromLatin1(p.objectButton), QString::fromLatin1(p.objectWord), {},
            [at, role](const R& r) {
                if (role)
                    return GrantCellImage(r.FLAGS.value(0).trimmed(),
                                          {{"N", "ImageYesAuth"}, {"Y", "ImageGrantOptAuth"}});
                return PrivilegeImage(r.FLAGS.value(at).trimmed());
            },
            names.privilegeWidth));
    }
    if (kind_ == GrantKind::Routine)
        c.push_back(DateTimeColumn<R>(QStringLiteral("rotineCreateTime"),
                                      QStringLiteral("Grant Time"), {}, &R::GRANTTIME, 120));
    return c;
}

void GranteeGrantsWindow::InitalizeUserLoad() {
    {
        HourglassGuard hourglass;
        DisplayUserList.reset();
        AllUserList.clear();
        AllUserList = GetAuthorizationIds(connection_);
    }
    FillUserList(AllRows(AllUserList));
}

void GranteeGrantsWindow::LoadGrants(const GrantObject& object) {
    object_ = object;
    grid_->load();
    RefreshButtons();
}

void GranteeGrantsWindow::FillUserList(const DisplayList<TDatabaseUser>& rows) {
    FillGranteeItems(UserListBox, rows);
    UserListBoxChange();
}

bool GranteeGrantsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchEdit)
        FollowGranteeHint(searchEdit, event);
    return QDialog::eventFilter(watched, event);
}

void GranteeGrantsWindow::searchChanged() {
    DisplayUserList = GranteesMatching(AllUserList, searchEdit->text());
    FillUserList(*DisplayUserList);
    grid_->filter();
}

void GranteeGrantsWindow::UserListBoxChange() {
    const QListWidgetItem* item = UserListBox->currentItem();
    group->setEnabled(item != nullptr);
    if (!item) {
        // Nothing picked: no buttons to press and no name to act on.
        pickedName_.clear();
        pickedType_.clear();
        if (!blink_->state())
            txtUserSelected->clear();
        RefreshButtons();
        return;
    }
    pickedName_ = item->text();
    pickedType_ = item->data(Qt::UserRole).toString();
    txtUserSelected->setText(pickedName_);
    if (!TypeWord(pickedType_).isEmpty()) {
        imageUserTypeSelected->setPixmap(TfmResources::pixmap(IdTypeImage(pickedType_), 50));
        UserType = TypeWord(pickedType_);
    }
    stopBlinking();
    RefreshButtons();
}

void GranteeGrantsWindow::stopBlinking() {
    StopPromptPulse(blink_, txtUserSelected);
}

void GranteeGrantsWindow::RefreshButtons() {
    // The picked grantee's rows: name and type, so a user and a group of one name stay apart.
    std::vector<const TObjectGrant*> rows;
    if (const DisplayList<TObjectGrant>* shown = grid_ ? grid_->lists().display() : nullptr)
        for (const TObjectGrant* r : *shown)
            if (!pickedName_.isEmpty() && r->GRANTEE == pickedName_ &&
                r->GRANTEETYPE.trimmed() == pickedType_)
                rows.push_back(r);
    const KindSpec& spec = Spec(kind_);
    for (size_t b = 0; b < buttons.size(); ++b) {
        const int at = privileges[b];
        bool held = false;
        for (const TObjectGrant* r : rows) {
            const QString flag = r->FLAGS.value(at).trimmed();
            held = held || kind_ == GrantKind::Role || flag == QLatin1String("Y") ||
                   flag == QLatin1String("G");
        }
        const QString word = QString::fromLatin1(spec.privileges[size_t(at)].objectWord);
        buttons[b]->setText((held ? QStringLiteral("Revoke ") : QStringLiteral("Grant ")) + word);
        buttons[b]->setIcon(TfmResources::image(held ? QStringLiteral("ImageNoAuth")
                                                     : QStringLiteral("ImageYesAuth")));
    }
}

void GranteeGrantsWindow::pressed(size_t button) {
    if (pickedName_.isEmpty())
        return;
    Memo1->hide();
    GrantRequest request;
    request.grant = buttons[button]->text().contains(QLatin1String("Grant"));
    request.grantee = pickedName_;
    request.granteeType = pickedType_;
    request.option = optionBox && optionBox->isChecked();
    if (AdminOptionForPublic(kind_, request, request.option)) {
        Dialogs().error(this, kNoAdminOptionForPublic);
        return;
    }
    const QString statement = statementFor(privileges[button], request);
    QString result;
    ExecuteCommand(connection_, statement, result);
    Memo1->clear();
    const bool failed = result != statement;
    if (failed) {
        Memo1->setPlainText(result);
        Memo1->show();
    } else {
        emit GrantChanges::instance().changed();
    }
    if (!failed || reloadAfterFailure()) {
        grid_->load();
        RefreshButtons();
    }
}
