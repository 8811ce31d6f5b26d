#include "security/TfmObjectAuthorization.h"

#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::pair<const char*, GrantKind> kObjectTypes[] = {
    {"Tablespace", GrantKind::TableSpace}, {"Procedure", GrantKind::Routine},
    {"Function", GrantKind::Routine},      {"Package", GrantKind::Package},
    {"Index", GrantKind::Index},           {"Module", GrantKind::Module},
    {"WorkLoad", GrantKind::WLM},          {"Role", GrantKind::Role},
    {"Sequence", GrantKind::Sequence},     {"Schema", GrantKind::Schema},
};

GrantKind KindOrThrow(const QString& objectType) {
    if (const auto kind = TfmObjectAuthorization::KindOf(objectType))
        return *kind;
    throw std::invalid_argument("unknown object type");
}

GranteeGrantsNames NamesOf(GrantKind kind) {
    const KindSpec& spec = Spec(kind);
    return {"fmObjectAuthorization",
            "Table Priviledges",
            QSize(1098, 662),
            "ClearingEdit1",
            "GridAuthorizedUsers",
            "txtAuthRecordFound",
            spec.objectGroup,
            spec.objectOption,
            spec.objectOptionText,
            "Authorized Users",
            150,
            60};
}

} // namespace

std::optional<GrantKind> TfmObjectAuthorization::KindOf(const QString& objectType) {
    for (const auto& [text, kind] : kObjectTypes)
        if (objectType == QLatin1String(text))
            return kind;
    return std::nullopt;
}

TfmObjectAuthorization::TfmObjectAuthorization(db::Connection& connection,
                                               const QString& objectType, QWidget* owner)
    : GranteeGrantsWindow(connection, KindOrThrow(objectType), NamesOf(KindOrThrow(objectType)),
                          owner),
      ObjectType(objectType) {
    auto* labels = new QHBoxLayout;
    txtObjectType = new QLabel(this);
    txtObjectType->setObjectName(QStringLiteral("txtObjectType"));
    txtObectName = new QLabel(this);
    txtObectName->setObjectName(QStringLiteral("txtObectName"));
    QFont bold = txtObectName->font();
    bold.setBold(true);
    txtObectName->setFont(bold);
    labels->addWidget(txtObjectType);
    labels->addWidget(txtObectName, 1);
    changeArea()->addLayout(labels);
}

QString TfmObjectAuthorization::statementFor(int privilege, const GrantRequest& request) const {
    return AllGranteesStatement(kind(), privilege, object(), request);
}

void ShowObjectAuthorization(QWidget* owner, db::Connection& connection, const QString& objectType,
                             const GrantObject& object, const QString& typeText,
                             const QString& nameText) {
    TfmObjectAuthorization window(connection, objectType, owner);
    window.txtObjectType->setText(typeText);
    window.txtObectName->setText(nameText);
    window.InitalizeUserLoad();
    window.LoadGrants(object);
    Dialogs().exec(&window);
}
