#include "security/TfmAuthorizationChange.h"

#include "security/GrantChanges.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWidth = 751;

QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TfmAuthorizationChange::TfmAuthorizationChange(db::Connection& connection, QWidget* owner)
    : QDialog(owner, Qt::Tool), connection_(connection) {
    setObjectName(QStringLiteral("fmAuthorizationChange"));
    setWindowTitle(QStringLiteral("Authorizaton Change"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RectangleButtonHolder = new QWidget(this);
    RectangleButtonHolder->setObjectName(QStringLiteral("RectangleButtonHolder"));
    layout->addWidget(RectangleButtonHolder, 0, Qt::AlignTop);
    imageUserTypeSelected = label(QString(), RectangleButtonHolder, "imageUserTypeSelected");
    imageUserTypeSelected->setGeometry(15, 5, 50, 50);
    txtUserSelected = label(QStringLiteral("Click at a User to Modify Authority"),
                            RectangleButtonHolder, "txtUserSelected");
    txtUserSelected->setGeometry(15, 58, 300, 24);
    QFont bold = txtUserSelected->font();
    bold.setBold(true);
    txtUserSelected->setFont(bold);
    QLabel* heading =
        label(QStringLiteral("Modification for Selected Object"), RectangleButtonHolder);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(kWidth / 2 - 130, 20, 260, 24);
    txtObectType = label(QString(), RectangleButtonHolder, "txtObectType");
    txtObectType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtObectType->setGeometry(kWidth - 315, 10, 300, 24);
    txtTableName = label(QString(), RectangleButtonHolder, "txtTableName");
    txtTableName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTableName->setFont(bold);
    txtTableName->setGeometry(kWidth - 415, 40, 400, 24);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Hidden or shown, the memo keeps its place: no button moves under the pointer.
    QSizePolicy keepPlace = Memo1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Memo1->setSizePolicy(keepPlace);
    layout->addWidget(Memo1, 1);
    // The window's cancel button, never shown: Escape closes the window.
    auto* button1 = new QPushButton(this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->hide();
    connect(button1, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(kWidth, 309);
}

TfmAuthorizationChange::~TfmAuthorizationChange() = default;

void TfmAuthorizationChange::fillUserInfo(const QString& userType, const QString& Username,
                                          const QString& grantorType, const QString& grantor) {
    if (!TypeWord(userType).isEmpty()) {
        imageUserTypeSelected->setPixmap(TfmResources::pixmap(IdTypeImage(userType), 50));
        fmUserType = TypeWord(userType);
    }
    fmUserType2 = userType;
    fmUserName = Username;
    fmGrantor = grantor;
    fmGrantorType = grantorType;
    txtUserSelected->setText(Username);
}

void TfmAuthorizationChange::Fill(GrantKind kind, const GrantObject& object,
                                  const QString& objectTypeText, const QString& objectText) {
    kind_ = kind;
    object_ = object;
    txtObectType->setText(objectTypeText);
    txtTableName->setText(objectText);
    buildGroup();
    refill();
    const int height = Spec(kind).changeHeight;
    setFixedSize(width_, height);
    RectangleButtonHolder->setFixedHeight(height - 70);
}

void TfmAuthorizationChange::buildGroup() {
    const KindSpec& spec = Spec(kind_);
    group = new QGroupBox(RectangleButtonHolder);
    group->setObjectName(QString::fromLatin1(spec.changeGroup));
    const bool database = kind_ == GrantKind::DataBase;
    const int columns = database ? 4 : 3;
    // At least the designed size, wide enough for either caption of every button.
    QSize size = database ? QSize(147, 33) : QSize(130, 28);
    for (const PrivilegeSpec& p : spec.privileges)
        size.setWidth(
            std::max(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("Revoke ") +
                                                                   QLatin1String(p.changeWord)) +
                                       44));
    auto* grid = new QGridLayout(group);
    for (size_t i = 0; i < spec.privileges.size(); ++i) {
        const PrivilegeSpec& p = spec.privileges[i];
        auto* button = new QPushButton(group);
        button->setObjectName(QString::fromLatin1(p.changeButton));
        button->setFixedSize(size);
        // The database buttons fill their four columns top to bottom.
        const int at = int(i);
        if (database)
            grid->addWidget(button, at % 4, at / 4);
        else
            grid->addWidget(button, at / columns, at % columns);
        connect(button, &QPushButton::clicked, this,
                [this, at] { RunHandler(this, [&] { pressed(at); }); });
        buttons.push_back(button);
    }
    if (database) {
        // Reserved: shown at half opacity.
        buttons[9]->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 50%);"));
    }
    if (spec.changeOption && kind_ != GrantKind::Index) {
        optionBox = new QCheckBox(QString::fromLatin1(spec.changeOptionText), group);
        optionBox->setObjectName(QString::fromLatin1(spec.changeOption));
        const int n = int(spec.privileges.size());
        grid->addWidget(optionBox, n / columns, n % columns);
    }
    // The window widens when the captions need it.
    width_ = std::max(kWidth, columns * (size.width() + 12) + 60);
    const int rows = database ? 4 : (int(spec.privileges.size()) + (optionBox ? 1 : 0) + 2) / 3;
    group->setGeometry(15, 95, width_ - 30, rows * (size.height() + 10) + 20);
    txtObectType->move(width_ - 315, txtObectType->y());
    txtTableName->move(width_ - 415, txtTableName->y());
    group->show();
}

void TfmAuthorizationChange::refill() {
    {
        HourglassGuard hourglass;
        listOfAuthorization4thisUser.clear();
        listOfAuthorization.clear();
        listOfAuthorization =
            ReadObjectGrants(connection_, kind_, object_, fmUserName, fmUserType2);
    }
    // The grantee's rows, by name and type; RoleUser: the role's holder. Database
    // authorities count whoever granted them.
    const bool roleUser = kind_ == GrantKind::RoleUser;
    const QString name = roleUser ? object_.holder : fmUserName;
    const QString type = roleUser ? object_.holderType : fmUserType2;
    for (const auto& row : listOfAuthorization)
        if (row->GRANTEE == name && row->GRANTEETYPE.trimmed() == type)
            listOfAuthorization4thisUser.push_back(row.get());
    RefreshButtons();
}

bool TfmAuthorizationChange::holds(const TObjectGrant& row, int privilege) const {
    const QString flag = row.FLAGS.value(privilege).trimmed();
    if (kind_ == GrantKind::DataBase)
        return flag == QLatin1String("Y");
    return flag == QLatin1String("Y") || flag == QLatin1String("G");
}

void TfmAuthorizationChange::RefreshButtons() {
    const KindSpec& spec = Spec(kind_);
    for (size_t i = 0; i < buttons.size(); ++i) {
        bool held = false;
        for (const TObjectGrant* row : listOfAuthorization4thisUser)
            held = held || holds(*row, int(i));
        const QString word = QString::fromLatin1(spec.privileges[i].changeWord);
        if (held)
            SetButtonCaption(buttons[i], QStringLiteral("Revoke ") + word, "ImageNoAuth");
        else
            SetButtonCaption(buttons[i], QStringLiteral("Grant ") + word, "ImageYesAuth");
    }
}

void TfmAuthorizationChange::SetButtonCaption(QPushButton* button, const QString& text,
                                              const char* image) {
    button->setText(text);
    button->setIcon(TfmResources::image(QString::fromLatin1(image)));
}

void TfmAuthorizationChange::pressed(int privilege) {
    Memo1->hide();
    const PrivilegeSpec& p = Spec(kind_).privileges.at(size_t(privilege));
    if (kind_ == GrantKind::DataBase && !p.keyword) {
        Dialogs().message(this, QStringLiteral("Reserved for future use."));
        return;
    }
    const QString caption = buttons[size_t(privilege)]->text();
    GrantRequest request;
    request.grant = caption.contains(QLatin1String("Grant"));
    if (!request.grant && !caption.contains(QLatin1String("Revoke")))
        return;
    const bool roleUser = kind_ == GrantKind::RoleUser;
    request.grantee = roleUser ? object_.holder : fmUserName;
    request.granteeType = roleUser ? object_.holderType : fmUserType2;
    const bool role = kind_ == GrantKind::Role || roleUser;
    const bool ticked = optionBox && optionBox->isChecked();
    request.option = !role && ticked;
    request.byAll = role && ticked;
    if (AdminOptionForPublic(kind_, request, IsAdminOption(p))) {
        Dialogs().error(this, kNoAdminOptionForPublic);
        return;
    }
    const QString statement = OneGranteeStatement(kind_, privilege, object_, request);
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result != statement) {
        Memo1->appendPlainText(statement + QStringLiteral(" reurned the follwing error:") +
                               QLatin1Char('\n') + result);
        Memo1->show();
        return;
    }
    emit GrantChanges::instance().changed();
    if (kind_ == GrantKind::TableSpace)
        Memo1->appendPlainText(statement + QStringLiteral(": completed successfuly"));
    refill();
}
