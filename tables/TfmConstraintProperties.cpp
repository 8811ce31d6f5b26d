#include "tables/TfmConstraintProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Dialogs.h"
#include "shell/WaitGuard.h"
#include "tables/TableObjectReaders.h"

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kConstraintWindowWidth = 760;
constexpr int kConstraintWindowHeight = 298;
} // namespace

TfmConstraintProperties::TfmConstraintProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmConstraintProperties"),
                             QStringLiteral("Contraint Properies"), kConstraintWindowWidth,
                             kConstraintWindowHeight);
    const TitledPanel panel = AddTitledPanel(this, QStringLiteral("txtConstraintTitle"));
    txtConstraintTitle = panel.title;
    fields_ = panel.fields;
}

TfmConstraintProperties::~TfmConstraintProperties() = default;

QString TfmConstraintProperties::CheckExistingDataText(const QString& code) {
    if (code == QLatin1String("D"))
        return QStringLiteral("Defer checking Existing Data");
    if (code == QLatin1String("I"))
        return QStringLiteral("Immediately check Existing Data");
    if (code == QLatin1String("N"))
        return QStringLiteral("Never check Existing Data");
    return {};
}

QString TfmConstraintProperties::ConstraintTypeImage(const QString& type) {
    static const std::pair<const char*, const char*> kImages[] = {{"F", "ImageFoeringKey18x16"},
                                                                  {"I", "ImageFunctuionalKey18x16"},
                                                                  {"K", "ImageCheckKey18x16"},
                                                                  {"P", "ImagePrimaryKey18x16"},
                                                                  {"U", "ImageUniqueKey18x16"}};
    for (const auto& [code, image] : kImages)
        if (type == QLatin1String(code))
            return QLatin1String(image);
    return {};
}

QString TfmConstraintProperties::OwnerTypeImage(const QString& type) {
    if (type == QLatin1String("U"))
        return QStringLiteral("ImageUserObject");
    if (type == QLatin1String("S"))
        return QStringLiteral("ImageSystemObject");
    return {};
}

QString TfmConstraintProperties::EnabledImage(const QString& flag) {
    if (flag == QLatin1String("Y"))
        return QStringLiteral("Image_Enable");
    if (flag == QLatin1String("N"))
        return QStringLiteral("Image_Disable");
    return {};
}

void TfmConstraintProperties::InitializeData() {
    if (MyConstraintList.empty() || fields_->count() > 0)
        return;
    const TConstraint& c = *MyConstraintList.front();
    txtConstraintTitle->setText(QStringLiteral("Constraint: ") + c.CONSTNAME);
    AddPropertyColumn(
        fields_, 0,
        {{QStringLiteral("Contraint Name:"), QStringLiteral("edtConstraintName"), c.CONSTNAME},
         {QStringLiteral("Table Schema:"), QStringLiteral("edtConstraintTableSchema"), c.TABSCHEMA},
         {QStringLiteral("Table Name:"), QStringLiteral("edtConstraintTableName"), c.TABNAME},
         {QStringLiteral("Owner:"), QStringLiteral("edtConstraintOwner"), c.OWNER},
         {QStringLiteral("Definer:"), QStringLiteral("edtConstraintDefiner"), c.DEFINER}},
        this);
    AddPropertyColumn(
        fields_, 2,
        {{QStringLiteral("Owner Type:"), QStringLiteral("imgConstraintOwnerType"),
          OwnerTypeImage(c.OWNERTYPE), true},
         {QStringLiteral("Constraint Type:"), QStringLiteral("imgConstraintType"),
          ConstraintTypeImage(c.CONSTRAINTTYPE), true},
         {QStringLiteral("Enforcement:"), QStringLiteral("imgConstraintEnforced"),
          EnabledImage(c.ENFORCED), true},
         {QStringLiteral("Checking of Existing Data:"),
          QStringLiteral("edtConstraintCheckExistingData"),
          CheckExistingDataText(c.CHECKEXISTINGDATA)},
         {QStringLiteral("Enable Query Optimization:"), QStringLiteral("imgConstraintQueryOpt"),
          EnabledImage(c.ENABLEQUERYOPT), true}},
        this);
    AddWidePanelField(
        fields_, {QStringLiteral("Remarks:"), QStringLiteral("edtConstraintRemarks"), c.REMARKS},
        this);
}

void ShowConstraintProperties(QWidget* parent, db::Connection& connection, const QString& constName,
                              const QString& schema, const QString& tableName) {
    TfmConstraintProperties window(parent);
    {
        HourglassGuard hourglass;
        window.MyConstraintList = GetConstraintList(connection, constName, schema, tableName, true);
    }
    if (window.MyConstraintList.empty()) {
        Dialogs().message(parent, QStringLiteral("The constraint ") + constName +
                                      QStringLiteral(" was not found. Refresh the list."));
        return;
    }
    window.InitializeData();
    Dialogs().exec(&window);
}
