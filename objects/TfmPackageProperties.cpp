/*
 * Shows one package's catalog row read-only and opens it from a schema, a name and a version.
 * PackageStatusOf maps the VALID code to an image name and a text. The constructor sets up the
 * window, its title strip and the two status labels. InitializeData then fills the title, a status
 * row and a two-column form from the borrowed MyPackageData, which it dereferences without a
 * check, so the row must be set first. ShowPackageProperties reads the package under an hourglass,
 * picks a row and runs the window modally.
 */
#include "objects/TfmPackageProperties.h"

#include "objects/PropertyForm.h"
#include "objects/ReRead.h"
#include "objects/RoutineReaders.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

PackageStatusText PackageStatusOf(const QString& valid) {
    // Trimming and upper-casing let "y " and "Y" take the same branch. Any other code falls
    // through to a pair of empty strings.
    const QString code = valid.trimmed().toUpper();
    if (code == QLatin1String("Y"))
        return {QStringLiteral("ImageYesAuth"), QStringLiteral("Valid Package")};
    if (code == QLatin1String("N"))
        return {QStringLiteral("ImageNoAuth"), QStringLiteral("Package Needs Rebinding")};
    if (code == QLatin1String("X"))
        return {QStringLiteral("imageInoperative"), QStringLiteral("Package Inoperative")};
    if (code == QLatin1String("V"))
        return {QStringLiteral("ImageGrayCheck"), QStringLiteral("Validated at Run Time")};
    return {};
}

TfmPackageProperties::TfmPackageProperties(QWidget* parent) : QDialog(parent) {
    // The caption is the one the administrators know, however it reads.
    SetUpPropertyWindow(this, QStringLiteral("TfmPackageProperties"),
                        QStringLiteral("Function Properties"), 1053, 654);
    // The layout is installed on the dialog here. InitializeData fetches it again through layout()
    // to append the status row and the form below the title strip.
    auto* layout = new QVBoxLayout(this);
    txtTitle = PropertyLabel("txtTitle", this);
    AddPropertyTitleStrip(layout, txtTitle);
    // Both status labels are created now, but they are placed in a row only by InitializeData.
    imgStatus = PropertyLabel("imgStatus", this);
    txtStatus = PropertyLabel("txtStatus", this);
}

void TfmPackageProperties::InitializeData() {
    const TPackage& r = *MyPackageData;
    txtTitle->setText(QStringLiteral("Package: ") + r.PKGSCHEMA.trimmed() + QLatin1Char('.') +
                      r.PKGNAME);
    // The lambda takes qint64, so each integer field is widened on the way to decimal text.
    auto number = [](qint64 value) { return QString::number(value); };
    // Each entry is a label, an object name and the shown text. The left and right lists go to
    // BuildPropertyForm as its two columns. PKGID goes through FormatGeneral as a double rather
    // than through number().
    const std::vector<PropertyField> left{
        {"Pkg. Schema:", "PKGSCHEMA", r.PKGSCHEMA},
        {"Pkg. Name:", "PKGNAME", r.PKGNAME},
        {"Bound by:", "BOUNDBY", r.BOUNDBY},
        {"Bound by Type:", "BOUNDBYTYPE", r.BOUNDBYTYPE},
        {"Owner:", "OWNER", r.OWNER},
        {"Owner Type:", "OWNERTYPE", r.OWNERTYPE},
        {"Default Schema:", "DEFAULT_SCHEMA", r.DEFAULT_SCHEMA},
        {"Unique ID:", "UNIQUE_ID", r.UNIQUE_ID},
        {"Total Sections:", "TOTAL_SECT", number(r.TOTAL_SECT)},
        {"Format:", "FORMAT", r.FORMAT},
        {"Isolation:", "ISOLATION", r.ISOLATION},
        {"Concurrent Access Resolution:", "CONCURRENTACCESSRESOLUTION",
         r.CONCURRENTACCESSRESOLUTION},
        {"Blocking:", "BLOCKING", r.BLOCKING},
        {"Insert Bind Option:", "INSERT_BUF", r.INSERT_BUF},
        {"Lang Level:", "LANG_LEVEL", r.LANG_LEVEL},
        {"SQL Path:", "FUNC_PATH", r.FUNC_PATH},
        {"Query Optimization Class:", "QUERYOPT", number(r.QUERYOPT)},
        {"Explain Level:", "EXPLAIN_LEVEL", r.EXPLAIN_LEVEL},
        {"Explain Mode:", "EXPLAIN_MODE", r.EXPLAIN_MODE},
        {"Explain Snapshot:", "EXPLAIN_SNAPSHOT", r.EXPLAIN_SNAPSHOT},
        {"SQL Warning:", "SQLWARN", r.SQLWARN},
        {"Asyncronic Limit:", "FEDERATED_ASYNCHRONY", number(r.FEDERATED_ASYNCHRONY)},
        {"Anonymous  Block:", "ANONBLOCK", r.ANONBLOCK},
        {"Optimization Profile Schema:", "OPTPROFILESCHEMA", r.OPTPROFILESCHEMA},
        {"Optimization Profile Name:", "OPTPROFILENAME", r.OPTPROFILENAME},
        {"Package ID:", "PKGID", FormatGeneral(double(r.PKGID))},
        {"Extended Indicator Enabled:", "EXTENDEDINDICATOR", r.EXTENDEDINDICATOR}};
    // Time columns go through FormatDateTime and REFRESHAGE through FormatGeneral; the other
    // integer fields use plain number().
    const std::vector<PropertyField> right{
        {"Federated:", "FEDERATED", r.FEDERATED},
        {"Transform Group:", "TRANSFORMGROUP", r.TRANSFORMGROUP},
        {"Reoptimization:", "REOPTVAR", r.REOPTVAR},
        {"OS Size word:", "OS_PTR_SIZE", number(r.OS_PTR_SIZE)},
        {"Pkg. Version:", "PKGVERSION", r.PKGVERSION},
        {"Static Read-only:", "STATICREADONLY", r.STATICREADONLY},
        {"dft_sqlmathwarn Value:", "SQLMATHWARN", r.SQLMATHWARN},
        {"Create Time:", "CREATE_TIME", FormatDateTime(r.CREATE_TIME)},
        {"Explicit Bind Time:", "EXPLICIT_BIND_TIME", FormatDateTime(r.EXPLICIT_BIND_TIME)},
        {"Last Bind Time:", "LAST_BIND_TIME", FormatDateTime(r.LAST_BIND_TIME)},
        {"Alter Time:", "ALTER_TIME", FormatDateTime(r.ALTER_TIME)},
        {"Code Page:", "CODEPAGE", number(r.CODEPAGE)},
        {"Collation Sxchema:", "COLLATIONSCHEMA", r.COLLATIONSCHEMA},
        {"Collation Name:", "COLLATIONNAME", r.COLLATIONNAME},
        {"Coll. Schema Order by:", "COLLATIONSCHEMA_ORDERBY", r.COLLATIONSCHEMA_ORDERBY},
        {"Coll. Name Order by:", "COLLATIONNAME_ORDERBY", r.COLLATIONNAME_ORDERBY},
        {"Intra-part Degree:", "DEGREE", r.DEGREE},
        {"Multi-Node Plans:", "MULTINODE_PLANS", r.MULTINODE_PLANS},
        {"Intra-Parallel Use:", "INTRA_PARALLEL", r.INTRA_PARALLEL},
        {"Validate:", "VALIDATE", r.VALIDATE},
        {"Dynamic Rules:", "DYNAMICRULES", r.DYNAMICRULES},
        {"Recent SQL Error:", "SQLERROR", r.SQLERROR},
        {"Refresh Age:", "REFRESHAGE", FormatGeneral(r.REFRESHAGE)},
        {"Node No:", "DBPARTITIONNUM", number(r.DBPARTITIONNUM)},
        {"Definer:", "DEFINER", r.DEFINER},
        {"Createion Time:", "PKG_CREATE_TIME", FormatDateTime(r.PKG_CREATE_TIME)},
        {"Pkg. Resuse:", "APREUSE", r.APREUSE},
        {"Last Time Used:", "LASTUSED", FormatDateTime(r.LASTUSED)}};
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status:"), this));
    const PackageStatusText state = PackageStatusOf(r.VALID);
    // For an unknown code the pixmap is never set and the text stays blank.
    if (!state.image.isEmpty())
        imgStatus->setPixmap(TfmResources::pixmap(state.image));
    // Records which image was chosen, including the empty name for an unknown code.
    imgStatus->setProperty("imageName", state.image);
    txtStatus->setText(state.text);
    status->addWidget(imgStatus);
    status->addWidget(txtStatus);
    status->addStretch();
    // The cast holds because the constructor installed a QVBoxLayout on this dialog. The form gets
    // stretch 1, so it takes the spare height below the status row.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addLayout(status);
    box->addWidget(BuildPropertyForm(this, left, right, {{"Remarks:", "REMARKS", r.REMARKS}}), 1);
}

void ShowPackageProperties(QWidget* parent, db::Connection& connection, const QString& schema,
                           const QString& name, const QString& version) {
    RowList<TPackage> rows;
    {
        // The guard's scope covers only the read, so the hourglass ends before any message or
        // window appears.
        HourglassGuard hourglass;
        rows = GetPackageList(connection, schema, name, true);
    }
    // Starts from FirstRowOf(rows); each row whose PKGVERSION equals version then replaces it, so
    // the last match wins. E.g. with rows of versions "V1" and "V2", version "V2" picks the second
    // row, while "V9" keeps the first.
    const TPackage* row = FirstRowOf(rows);
    for (const auto& candidate : rows)
        if (candidate->PKGVERSION == version)
            row = candidate.get();
    // With no row to show, a message takes the place of the window.
    if (!row) {
        Dialogs().message(parent, ObjectGoneMessage(QStringLiteral("package"), schema, name));
        return;
    }
    // The window lives on the stack and borrows row from rows, so both must outlive the modal
    // exec, as they do here.
    TfmPackageProperties window(parent);
    window.MyPackageData = row;
    window.InitializeData();
    Dialogs().exec(&window);
}
