#include "objects/SchemasPage.h"

#include "objects/ReRead.h"
#include "objects/SchemaObjectReaders.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmSchemaProperties.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using S = Tschema;

QString SchemaTypeImage(const QString& code) {
    if (code == QLatin1String("U"))
        return QStringLiteral("ImageUserObject135");
    if (code == QLatin1String("S"))
        return QStringLiteral("ImageSystemObject135");
    return {};
}

std::vector<Column<S>> SchemaColumns() {
    return {
        CheckColumn<S>(QStringLiteral("schemaMarkAllRecords"), 20),
        TextColumn<S>("schemaName", "Schema Name", "schemaName", &S::SCHEMANAME, 220),
        TextColumn<S>("schemaOwner", "Owner", "schemaOwner", &S::OWNER, 120),
        ImageColumn<S>(
            "schemaOwnerType", "Ownert Type", "schemaOwnerType",
            [](const S& r) { return SchemaTypeImage(r.OWNERTYPE); }, 135),
        TextColumn<S>("schemaDefinerMain", "Definer", "schemaDefiner", &S::DEFINER, 160),
        ImageColumn<S>(
            "schemaDefinerType", "Definer Type", "schemaDefinerType",
            [](const S& r) { return SchemaTypeImage(r.DEFINERTYPE); }, 135),
        DateTimeColumn<S>("SchemaCreateTime", "Create Time", "schemaCreateTime", &S::CREATE_TIME,
                          150),
    };
}

std::vector<SortField<S>> SchemaSortFields() {
    return SortFieldsFor<S>(u"Schema",
                            {Field<S>("SCHEMANAME", &S::SCHEMANAME), Field<S>("OWNER", &S::OWNER),
                             Field<S>("OWNERTYPE", &S::OWNERTYPE), Field<S>("DEFINER", &S::DEFINER),
                             Field<S>("DEFINERTYPE", &S::DEFINERTYPE),
                             Field<S>("CREATE_TIME", &S::CREATE_TIME)});
}

} // namespace

DisplayList<Tschema> FilterSchemaList(const RowList<Tschema>& loaded, const QString& text) {
    const TextSearch search(text.trimmed());
    if (search.isEmpty())
        return AllRows(loaded);
    return RowsWhere(loaded, [&](const S& row) { return search.foundIn(row.SCHEMANAME); });
}

SchemasPage::SchemasPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("SchemasPage"));
    btnGetSchemas = ObjectPageButton("btnGetSchemas", "Refresh", this);
    btnSchemaPropertiesMain = ObjectPageButton("btnSchemaPropertiesMain", "More", this);
    btnSchemaCopyResult = ObjectPageButton("btnSchemaCopyResult", "Copy Result", this);
    txtCopySchemaGridInfo = objpage::HiddenInfoText("txtCopySchemaGridInfo", this);
    btnSchemaAuthentication = ObjectPageButton("btnSchemaAuthentication", "Authorization", this);
    btnSchemaObjects = ObjectPageButton("btnSchemaObjects", "Schema Objets", this);
    ClearingEditSchemaName = objpage::SearchEdit("ClearingEditSchemaName", this);

    GridSetup<S> setup;
    setup.names =
        NamesFor<S>(QStringLiteral("GridSchemas"), QStringLiteral("txtShownCountOfSchemasFound"));
    setup.columns = SchemaColumns();
    setup.sortFields = SchemaSortFields();
    setup.sortState = host_.sortState;
    GridSchemas = new Grid<S>(std::move(setup), this);
    GridSchemas->setLoader(
        [this](const QString& text) { return GetSchemaList(connection(), text.trimmed(), false); });
    GridSchemas->setFilter(FilterSchemaList);
    GridSchemas->bindSearchEdit(ClearingEditSchemaName);
    ClearingEditSchemaName->installEventFilter(this);

    objpage::LayOut(this,
                    {btnGetSchemas, btnSchemaPropertiesMain, btnSchemaCopyResult,
                     btnSchemaAuthentication, btnSchemaObjects, txtCopySchemaGridInfo},
                    GridSchemas, ClearingEditSchemaName);

    const std::pair<QPushButton*, void (SchemasPage::*)()> buttons[] = {
        {btnGetSchemas, &SchemasPage::btnGetSchemasClick},
        {btnSchemaPropertiesMain, &SchemasPage::btnSchemaPropertiesMainClick},
        {btnSchemaCopyResult, &SchemasPage::btnSchemaCopyResultClick},
        {btnSchemaObjects, &SchemasPage::btnSchemaObjectsClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridSchemas, signal, this, &SchemasPage::RefreshSchemasGrid);
    GridSchemas->bindRowActions(
        {btnSchemaPropertiesMain, btnSchemaObjects, btnSchemaAuthentication});
    if (host_.resources2)
        host_.resources2->BindButton(btnSchemaAuthentication,
                                     QStringLiteral("PopupSchemaAuthorization"),
                                     [this] { return GridSchemas->anyMarked(); });
    RefreshSchemasGrid();
}

SchemasPage::~SchemasPage() = default;

db::Connection& SchemasPage::connection() const {
    return PageConnection(host_);
}

void SchemasPage::btnGetSchemasClick() {
    GridSchemas->load(ClearingEditSchemaName->text());
}

void SchemasPage::RefreshSchemasGrid() {
    const bool rows = GridSchemas->lists().displayCount() > 0;
    btnSchemaCopyResult->setEnabled(rows);
    GridSchemas->markAllBox()->setEnabled(rows);
}

void SchemasPage::ClearingEditSchemaNameEnter() {
    if (GridSchemas->lists().hasLoaded() && GridSchemas->lists().displayCount() == 0)
        GridSchemas->filter(ClearingEditSchemaName->text());
}

bool SchemasPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditSchemaName && event->type() == QEvent::FocusIn)
        RunRefresh(this, [this] { ClearingEditSchemaNameEnter(); });
    return QWidget::eventFilter(watched, event);
}

void SchemasPage::btnSchemaPropertiesMainClick() {
    const S* row = GridSchemas->selectedDisplayRow();
    if (!row)
        return;
    // The schema is read again: the window shows it as the catalog holds it now.
    const RowList<S> current = GetSchemaList(connection(), row->SCHEMANAME, true);
    const S* schema = FirstRowOf(current);
    if (!schema) {
        Dialogs().message(this, ObjectGoneMessage(QStringLiteral("schema"), QString(),
                                                  row->SCHEMANAME.trimmed()));
        return;
    }
    TfmSchemaProperties window(this);
    window.schemaData = schema;
    window.InitializeData();
    Dialogs().exec(&window);
}

void SchemasPage::btnSchemaCopyResultClick() {
    Dialogs().message(this, QStringLiteral("Copy to the clipboard is not Implemented for Schemas"));
}

void SchemasPage::btnSchemaObjectsClick() {
    const S* row = GridSchemas->selectedDisplayRow();
    if (!row)
        return;
    TfmDependentObjectGeneral window(connection(), {}, this);
    window.InitializeDependancy(row->SCHEMANAME, QString(), dependent_mode::SchemaObjects,
                                QString());
    Dialogs().exec(&window);
}

void SchemasPage::releaseLists() {
    GridSchemas->freeLists();
    GridSchemas->refresh();
}
