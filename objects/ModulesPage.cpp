#include "objects/ModulesPage.h"

#include "objects/SchemaObjectReaders.h"
#include "objects/TfmModuleProperties.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using M = TModule;

QString ModuleOwnerImage(const M& row) {
    if (row.OWNERTYPE == QLatin1String("U"))
        return QStringLiteral("ImageUserObject");
    if (row.OWNERTYPE == QLatin1String("S"))
        return QStringLiteral("ImageSystemObject");
    return {};
}

std::vector<Column<M>> ModuleColumns() {
    return {
        CheckColumn<M>(QStringLiteral("ModuleMarkAllRecords"), 20),
        TextColumn<M>(
            "ModuleID", "Module ID", "moduleId",
            [](const M& r) { return QString::number(r.MODULEID); }, 70),
        TextColumn<M>("moduleSchema", "Module Schema", "moduleSchema", &M::MODULESCHEMA, 100),
        TextColumn<M>("moduleNameMain", "Module Name", "moduleName", &M::MODULENAME, 220),
        // DB2's two dialects.
        ShowingWhole(TextColumn<M>("moduleDialect", "Dialect", "moduleDialect", &M::DIALECT, 75),
                     {"DB2 SQL PL", "PL/SQL"}),
        TextColumn<M>("moduleOwner", "Owner", "moduleOwner", &M::OWNER, 145),
        ImageColumn<M>("moduleOwnerType", "Owner Type", "ownerType", ModuleOwnerImage, 135),
        ShowingWhole(
            TextColumn<M>("moduleType", "Module Type", "moduleType", &M::MODULETYPEDESC, 100),
            objsql::DecodedTexts(ModuleDecodings(), "MODULETYPEDESC")),
        DateTimeColumn<M>("moduleCreateTiome", "Create Time", "moduleCreateTime", &M::CREATE_TIME,
                          120),
    };
}

std::vector<SortField<M>> ModuleSortFields() {
    return SortFieldsFor<M>(
        u"Module",
        {Field<M>("MODULESCHEMA", &M::MODULESCHEMA), Field<M>("MODULENAME", &M::MODULENAME),
         Field<M>("MODULETYPEDESC", &M::MODULETYPEDESC), Field<M>("DIALECT", &M::DIALECT),
         Field<M>("OWNER", &M::OWNER), Field<M>("OWNERTYPE", &M::OWNERTYPE),
         Field<M>("MODULEID", &M::MODULEID), Field<M>("CREATE_TIME", &M::CREATE_TIME)});
}

} // namespace

ModulesPage::ModulesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("ModulesPage"));
    btnGetModules = ObjectPageButton("btnGetModules", "Refresh", this);
    btnModulePropertiesMain = ObjectPageButton("btnModulePropertiesMain", "More", this);
    btnCopyModuleResult = ObjectPageButton("btnCopyModuleResult", "Copy Result", this);
    txtCopyModuleGridInfo = objpage::HiddenInfoText("txtCopyModuleGridInfo", this);
    btnModuleAutorization = ObjectPageButton("btnModuleAutorization", "Authorization", this);
    ClearingEditModuleName = objpage::SearchEdit("ClearingEditModuleName", this);

    GridSetup<M> setup;
    setup.names =
        NamesFor<M>(QStringLiteral("GridModules"), QStringLiteral("txtShownCountOfModulesFound"));
    setup.columns = ModuleColumns();
    setup.sortFields = ModuleSortFields();
    setup.sortState = host_.sortState;
    GridModules = new Grid<M>(std::move(setup), this);
    GridModules->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetModuleList(connection(), schema, name, false);
    });
    GridModules->setFilter([](const RowList<M>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterBySchemaAndName(loaded, schema, name);
    });
    GridModules->bindSearchEdit(ClearingEditModuleName);
    ClearingEditModuleName->installEventFilter(this);

    objpage::LayOut(this,
                    {btnGetModules, btnModulePropertiesMain, btnCopyModuleResult,
                     btnModuleAutorization, txtCopyModuleGridInfo},
                    GridModules, ClearingEditModuleName);

    const std::pair<QPushButton*, void (ModulesPage::*)()> buttons[] = {
        {btnGetModules, &ModulesPage::btnGetModulesClick},
        {btnModulePropertiesMain, &ModulesPage::btnModulePropertiesMainClick},
        {btnCopyModuleResult, &ModulesPage::btnCopyModuleResultClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridModules, signal, this, &ModulesPage::RefreshModulesGrid);
    GridModules->bindRowActions({btnModulePropertiesMain, btnModuleAutorization});
    if (host_.resources2)
        host_.resources2->BindButton(btnModuleAutorization,
                                     QStringLiteral("PopupModuleAuthorization"),
                                     [this] { return GridModules->anyMarked(); });
    RefreshModulesGrid();
}

ModulesPage::~ModulesPage() = default;

db::Connection& ModulesPage::connection() const {
    return PageConnection(host_);
}

void ModulesPage::btnGetModulesClick() {
    GridModules->load(ClearingEditModuleName->text());
    const QSignalBlocker markAll(GridModules->markAllBox());
    GridModules->markAllBox()->setChecked(false);
}

void ModulesPage::RefreshModulesGrid() {
    const bool rows = GridModules->lists().displayCount() > 0;
    btnCopyModuleResult->setEnabled(rows);
    GridModules->markAllBox()->setEnabled(rows);
}

void ModulesPage::ClearingEditModuleNameEnter() {
    if (GridModules->lists().hasLoaded() && GridModules->lists().displayCount() == 0)
        GridModules->filter(ClearingEditModuleName->text());
}

bool ModulesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditModuleName && event->type() == QEvent::FocusIn)
        RunRefresh(this, [this] { ClearingEditModuleNameEnter(); });
    return QWidget::eventFilter(watched, event);
}

void ModulesPage::btnModulePropertiesMainClick() {
    const M* row = GridModules->selectedDisplayRow();
    if (!row)
        return;
    TfmModuleProperties window(this);
    window.MyModule = row;
    window.InitializeData();
    Dialogs().exec(&window);
}

void ModulesPage::btnCopyModuleResultClick() {
    Dialogs().message(this, QStringLiteral("This feature is not implemented for Modules"));
}

void ModulesPage::releaseLists() {
    GridModules->freeLists();
    GridModules->refresh();
}
