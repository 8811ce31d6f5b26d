#include "objects/PackagesPage.h"

#include "objects/ObjectSearch.h"
#include "objects/RoutineReaders.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmPackageProperties.h"
#include "objects/TfmPackageStatements.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace {

using K = TPackage;

QString PackageLastUsedText(const K& row) {
    return FormatDate(row.LASTUSED.date());
}

std::vector<Column<K>> pkgColumns() {
    return {
        CheckColumn<K>(QStringLiteral("checkcolumnPackage"), 40),
        TextColumn<K>(
            "packageID", "Pck. ID", "pckId", [](const K& r) { return QString::number(r.PKGID); },
            90),
        TextColumn<K>("packageSchema", "Pck. Schema", "pckschema", &K::PKGSCHEMA, 100),
        TextColumn<K>("packageName", "Pck. Name", "pckname", &K::PKGNAME, 220),
        // Versions of one package are rows of their own, told apart here.
        TextColumn<K>("packageVersion", "Pck. Version", "pckversion", &K::PKGVERSION, 90),
        ImageColumn<K>(
            "packageStatus", "Pck. Status", "pckstatus",
            [](const K& r) { return PackageStatusImage(r.VALID); }, 135),
        TextColumn<K>("packageOwner", "Pck. Owner", "pckowner", &K::OWNER, 90),
        TextColumn<K>("packageDefaultSchema", "Default Schema", "pckdefualtschema",
                      &K::DEFAULT_SCHEMA, 90),
        TextColumn<K>("packageBoundBy", "Pck. Bound by", "pckboundby", &K::BOUNDBY, 120),
        DateTimeColumn<K>("packageCreateTime", "Pck. Create Time", "pckcreatetime", &K::CREATE_TIME,
                          130),
        // LASTUSED is a DATE: a time of day would be made up.
        TextColumn<K>(
            "packagelastUse", "Pck Last Used", "pcklastused",
            [](const K& r) { return PackageLastUsedText(r); }, 120),
    };
}

std::vector<SortField<K>> pkgSortFields() {
    return {SortByNumber<K>("pckId", &K::PKGID),
            SortByText<K>("pckschema", &K::PKGSCHEMA),
            SortByText<K>("pckname", &K::PKGNAME),
            SortByText<K>("pckversion", &K::PKGVERSION),
            SortByText<K>("pckstatus", &K::VALID),
            SortByText<K>("pckowner", &K::OWNER),
            SortByText<K>("pckdefualtschema", &K::DEFAULT_SCHEMA),
            SortByText<K>("pckboundby", &K::BOUNDBY),
            SortByDateTime<K>("pckcreatetime", &K::CREATE_TIME),
            SortByDateTime<K>("pcklastused", &K::LASTUSED)};
}

std::vector<CopyColumn<K>> pkgCopyColumns() {
    auto text = [](const char* header, QString K::*field) {
        return CopyColumn<K>{QString::fromLatin1(header), [field](const K& r) { return r.*field; }};
    };
    return {
        {QStringLiteral("Package id"), [](const K& r) { return FormatGeneral(double(r.PKGID)); }},
        text("Package Schema", &K::PKGSCHEMA),
        text("Package Name", &K::PKGNAME),
        text("Version", &K::PKGVERSION),
        text("Status", &K::VALID),
        text("Owner", &K::OWNER),
        text("Default Schema", &K::DEFAULT_SCHEMA),
        text("Bound by", &K::BOUNDBY),
        {QStringLiteral("Create Time"), [](const K& r) { return FormatDateTime(r.CREATE_TIME); }},
        {QStringLiteral("Last used"), PackageLastUsedText}};
}

} // namespace

QString PackageStatusImage(const QString& valid) {
    static const QHash<QString, QString> images{
        {QStringLiteral("N"), QStringLiteral("ImageNeedRebinding")},
        {QStringLiteral("V"), QStringLiteral("imagePckValidateatRunTime")},
        {QStringLiteral("X"), QStringLiteral("image_pocj_inoperative")},
        {QStringLiteral("Y"), QStringLiteral("ImagePackValid")}};
    return images.value(valid);
}

DisplayList<K> FilterPackageList(const RowList<K>& loaded, const QString& schema,
                                 const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &K::PKGSCHEMA, {&K::PKGNAME});
}

PackagesPage::PackagesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), resources2_(host_.resources2) {
    setObjectName(QStringLiteral("PackagesPage"));
    SearchPackageName = ObjectPageSearchEdit("SearchPackageName", this);
    btnGetpackages = ObjectPageButton("btnGetpackages", "Refresh", this);
    BtnCopyPackageGrid = ObjectPageButton("BtnCopyPackageGrid", "Copy Result", this);
    txtInfopackagesGridCopied = ObjectPageLabel("txtInfopackagesGridCopied", this);
    btnPackageAuthorization = ObjectPageButton("btnPackageAuthorization", "Authorization", this);
    btnDependenOfPakgtObjects = ObjectPageButton("btnDependenOfPakgtObjects", "Dependents", this);
    btnPkgStatements = ObjectPageButton("btnPkgStatements", "Statements", this);
    btnPackageProperties = ObjectPageButton("btnPackageProperties", "More", this);
    buildGrid();
    LayOutObjectPage(this,
                     {SearchPackageName, btnGetpackages, BtnCopyPackageGrid,
                      btnPackageAuthorization, btnDependenOfPakgtObjects, btnPkgStatements,
                      btnPackageProperties, txtInfopackagesGridCopied},
                     GridPackages);
    connectHandlers();
    RefreshPackagesGrid();
}

void PackagesPage::buildGrid() {
    GridSetup<K> setup;
    setup.names = NamesFor<K>(QStringLiteral("GridPackages"),
                              QStringLiteral("txtShownCountOfPackagescFound"));
    setup.columns = pkgColumns();
    setup.sortFields = pkgSortFields();
    setup.sortState = host_.sortState;
    GridPackages = new Grid<K>(std::move(setup), this);
    GridPackages->setCopyColumns(pkgCopyColumns());
    GridPackages->setCellToolTip(QStringLiteral("packageStatus"),
                                 [](const K& r) { return r.VALID.trimmed(); });
    GridPackages->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetPackageList(PageConnection(host_), schema, name, false);
    });
    GridPackages->setFilter([](const RowList<K>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterPackageList(loaded, schema, name);
    });
}

void PackagesPage::connectHandlers() {
    GridPackages->bindSearchEdit(SearchPackageName);
    connect(btnGetpackages, &QPushButton::clicked, this,
            Guarded(this, &PackagesPage::btnGetpackagesClick));
    connect(BtnCopyPackageGrid, &QPushButton::clicked, this,
            Guarded(this, &PackagesPage::BtnCopyPackageGridClick));
    connect(btnPackageProperties, &QPushButton::clicked, this,
            Guarded(this, &PackagesPage::btnPackagePropertiesClick));
    connect(btnPkgStatements, &QPushButton::clicked, this,
            Guarded(this, &PackagesPage::btnPkgStatementsClick));
    connect(btnDependenOfPakgtObjects, &QPushButton::clicked, this,
            Guarded(this, &PackagesPage::btnDependenOfPakgtObjectsClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridPackages, signal, this, &PackagesPage::RefreshPackagesGrid);
    GridPackages->bindRowActions({btnPackageProperties, btnPkgStatements, btnDependenOfPakgtObjects,
                                  btnPackageAuthorization});
    if (resources2_)
        resources2_->BindButton(btnPackageAuthorization,
                                QStringLiteral("PopupPackageAuthorization"),
                                [this] { return GridPackages->anyMarked(); });
}

void PackagesPage::btnGetpackagesClick() {
    GridPackages->load();
}

void PackagesPage::RefreshPackagesGrid() {
    const bool rows = GridPackages->lists().displayCount() > 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{GridPackages->markAllBox(), BtnCopyPackageGrid})
        control->setEnabled(rows);
}

void PackagesPage::BtnCopyPackageGridClick() {
    CopyLinesToClipboard(GridPackages->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtInfopackagesGridCopied->setText(kGridCopiedText);
}

void PackagesPage::btnPackagePropertiesClick() {
    if (const K* row = GridPackages->selectedDisplayRow())
        ShowPackageProperties(this, PageConnection(host_), row->PKGSCHEMA.trimmed(), row->PKGNAME,
                              row->PKGVERSION);
}

void PackagesPage::btnPkgStatementsClick() {
    const K* row = GridPackages->selectedDisplayRow();
    if (!row)
        return;
    TfmPackageStatements window(PageConnection(host_), this);
    if (window.PerformAll(row->PKGSCHEMA.trimmed(), row->PKGNAME.trimmed(), row->PKGVERSION))
        Dialogs().exec(&window);
    else
        Dialogs().message(this, QStringLiteral("No statement found for this package"));
}

void PackagesPage::btnDependenOfPakgtObjectsClick() {
    if (const K* row = GridPackages->selectedDisplayRow())
        ShowPackageDependents(this, PageConnection(host_), row->PKGSCHEMA.trimmed(), row->PKGNAME,
                              row->PKGVERSION);
}

void PackagesPage::releaseLists() {
    GridPackages->freeLists();
    GridPackages->refresh();
}
