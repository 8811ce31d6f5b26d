#include "tables/TriggersPage.h"

#include "objects/DependentObjectRows.h"
#include "objects/ObjectSearch.h"
#include "objects/SchemaObjectPage.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "tables/TableObjectPageParts.h"
#include "tables/TableObjectReaders.h"
#include "tables/TfmConstraintProperties.h"
#include "tables/TfmTriggerProperties.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

using T = TTrigger;

QString ValidImage(const T& row) {
    if (row.VALID == QLatin1String("N"))
        return QStringLiteral("ImageInvalidRoutine");
    if (row.VALID == QLatin1String("X"))
        return QStringLiteral("ImageRedFlag");
    if (row.VALID == QLatin1String("Y"))
        return QStringLiteral("ImageValidRoutine");
    return {};
}

std::vector<Column<T>> TriggerColumns() {
    return {
        CheckColumn<T>(QStringLiteral("triggerMarkAllRecords"), 24),
        TextColumn<T>("triggerSchema", "Trigger Schema", "triggerSchema", &T::TRIGSCHEMA, 110),
        TextColumn<T>("triggerName", "Trigger Name", "triggerName", &T::TRIGNAME, 190),
        TextColumn<T>("triggerOwner", "Owner", "triggerOwner", &T::OWNER, 90),
        ImageColumn<T>(
            "triggerOwnerType", "O. Type", "triggerOwnerType",
            [](const T& r) { return TfmConstraintProperties::OwnerTypeImage(r.OWNERTYPE); }, 55),
        TextColumn<T>("triggerTableSchema", "Table Schema", "triggerTableSchema", &T::TABSCHEMA,
                      110),
        TextColumn<T>("triggerTableName", "Table Name", "triggerTableName", &T::TABNAME, 170),
        TextColumn<T>(
            "triggerTime", "Trigger Time", "triggerTime",
            [](const T& r) { return TfmTriggerProperties::TimeText(r.TRIGTIME); }, 85),
        TextColumn<T>(
            "triggerEvent", "Trigger Event", "triggerEvent",
            [](const T& r) { return TfmTriggerProperties::EventText(r.TRIGEVENT); }, 90),
        ImageColumn<T>("triggerValid", "Valid", "triggerValid", ValidImage, 45),
        DateTimeColumn<T>("triggerCreateTime", "Create Time", "triggerCreateTime", &T::CREATE_TIME,
                          150),
    };
}

std::vector<SortField<T>> TriggerSortFields() {
    return SortFieldsFor<T>(
        u"Trigger", {Field<T>("TRIGSCHEMA", &T::TRIGSCHEMA), Field<T>("TRIGNAME", &T::TRIGNAME),
                     Field<T>("OWNER", &T::OWNER), Field<T>("OWNERTYPE", &T::OWNERTYPE),
                     Field<T>("TABSCHEMA", &T::TABSCHEMA), Field<T>("TABNAME", &T::TABNAME),
                     Field<T>("TRIGTIME", &T::TRIGTIME), Field<T>("TRIGEVENT", &T::TRIGEVENT),
                     Field<T>("VALID", &T::VALID), Field<T>("CREATE_TIME", &T::CREATE_TIME)});
}

std::vector<CopyColumn<T>> TriggerCopyColumns() {
    auto text = [](const char* header, QString T::*field) {
        return CopyColumn<T>{QString::fromLatin1(header), [field](const T& r) { return r.*field; }};
    };
    auto time = [](const char* header, QDateTime T::*field) {
        return CopyColumn<T>{QString::fromLatin1(header),
                             [field](const T& r) { return FormatDateTime(r.*field); }};
    };
    return {text("trigger Schema", &T::TRIGSCHEMA),
            text("trigger Name", &T::TRIGNAME),
            text("Owner", &T::OWNER),
            text("Owner Type", &T::OWNERTYPE),
            text("Table Schema", &T::TABSCHEMA),
            text("table Name", &T::TABNAME),
            text("Trigger Time", &T::TRIGTIME),
            text("Trigger Event", &T::TRIGEVENT),
            text("Granularity", &T::GRANULARITY),
            text("Valid", &T::VALID),
            time("Create Time", &T::CREATE_TIME),
            text("Qualifier", &T::QUALIFIER),
            text("Func Path", &T::FUNC_PATH),
            time("Last Ren Time", &T::LAST_REGEN_TIME),
            text("Definer", &T::DEFINER)};
}

} // namespace

DisplayList<T> FilterTriggerList(const RowList<T>& loaded, const QString& schema,
                                 const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &T::TRIGSCHEMA, {&T::TRIGNAME});
}

TriggersPage::TriggersPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("TriggersPage"));
    bntGetTriggers = ObjectPageButton("bntGetTriggers", "Refresh", this);
    btnTriggerProperty = ObjectPageButton("btnTriggerProperty", "More", this);
    btnTriggerDependency = ObjectPageButton("btnTriggerDependency", "Dependent", this);
    btnTriggerCopyResult = ObjectPageButton("btnTriggerCopyResult", "Copy Result", this);
    txtCopyTriggerGridInfo = objpage::HiddenInfoText("txtCopyTriggerGridInfo", this);
    ClearingEditTriggerName = objpage::SearchEdit("ClearingEditTriggerName", this);

    GridSetup<T> setup;
    setup.names =
        NamesFor<T>(QStringLiteral("GridTrigger"), QStringLiteral("txtShownCountOfTriggersFound"));
    setup.columns = TriggerColumns();
    setup.sortFields = TriggerSortFields();
    setup.sortState = host_.sortState;
    GridTrigger = new Grid<T>(std::move(setup), this);
    GridTrigger->setCopyColumns(TriggerCopyColumns());
    GridTrigger->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetTriggerList(connection(), schema, name);
    });
    GridTrigger->setFilter([](const RowList<T>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterTriggerList(loaded, schema, name);
    });
    GridTrigger->setCellToolTip(QStringLiteral("triggerValid"), [](const T& r) {
        return TfmTriggerProperties::ValidText(r.VALID);
    });
    GridTrigger->bindSearchEdit(ClearingEditTriggerName);
    RefilterOnFocus(ClearingEditTriggerName, [this] { ClearingEditTriggerNameEnter(); });

    objpage::LayOut(this,
                    {bntGetTriggers, btnTriggerProperty, btnTriggerDependency, btnTriggerCopyResult,
                     txtCopyTriggerGridInfo},
                    GridTrigger, ClearingEditTriggerName);

    const std::pair<QPushButton*, void (TriggersPage::*)()> buttons[] = {
        {bntGetTriggers, &TriggersPage::bntGetTriggersClick},
        {btnTriggerProperty, &TriggersPage::btnTriggerPropertyClick},
        {btnTriggerDependency, &TriggersPage::btnTriggerDependencyClick},
        {btnTriggerCopyResult, &TriggersPage::btnTriggerCopyResultClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    connect(GridTrigger, &GridView::refreshed, this, &TriggersPage::RefreshTriggerGrid);
    GridTrigger->bindRowActions({btnTriggerProperty, btnTriggerDependency});
    RefreshTriggerGrid();
}

TriggersPage::~TriggersPage() = default;

db::Connection& TriggersPage::connection() const {
    return PageConnection(host_);
}

void TriggersPage::bntGetTriggersClick() {
    GridTrigger->load(ClearingEditTriggerName->text());
    txtCopyTriggerGridInfo->clear();
}

void TriggersPage::ClearingEditTriggerNameEnter() {
    if (GridTrigger->lists().hasLoaded() && GridTrigger->lists().displayCount() == 0)
        GridTrigger->filter(ClearingEditTriggerName->text());
}

void TriggersPage::RefreshTriggerGrid() {
    const bool rows = GridTrigger->lists().displayCount() > 0;
    btnTriggerCopyResult->setEnabled(rows);
    GridTrigger->markAllBox()->setEnabled(rows);
}

void TriggersPage::btnTriggerPropertyClick() {
    const T* row = GridTrigger->selectedDisplayRow();
    if (!row)
        return;
    TfmTriggerProperties window(this);
    window.MyTableData = row;
    window.InitializeData();
    Dialogs().exec(&window);
}

void TriggersPage::btnTriggerDependencyClick() {
    if (const T* row = GridTrigger->selectedDisplayRow())
        ShowDependentObjects(this, connection(), row->TRIGSCHEMA.trimmed(), row->TRIGNAME,
                             dependent_mode::Trigger);
}

void TriggersPage::btnTriggerCopyResultClick() {
    CopyLinesToClipboard(GridTrigger->copyLines());
    txtCopyTriggerGridInfo->setText(kTableObjectCopiedText);
    txtCopyTriggerGridInfo->show();
}

void TriggersPage::releaseLists() {
    txtCopyTriggerGridInfo->clear();
    GridTrigger->freeLists();
    GridTrigger->refresh();
}
