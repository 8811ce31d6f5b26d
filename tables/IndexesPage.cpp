#include "tables/IndexesPage.h"

#include "objects/DependentObjectRows.h"
#include "objects/ObjectSearch.h"
#include "objects/SchemaObjectPage.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmGenericCommands.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "tables/TableObjectPageParts.h"
#include "tables/TableObjectReaders.h"
#include "tables/TfmIndexProperties.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <initializer_list>
#include <utility>

namespace {

using X = TIndex;

QString CompressText(const X& row) {
    if (row.COMPRESSION == QLatin1String("Y"))
        return QStringLiteral("Active");
    if (row.COMPRESSION == QLatin1String("N"))
        return QStringLiteral("Inactive");
    return row.COMPRESSION;
}

std::vector<Column<X>> IndexColumns() {
    return {
        CheckColumn<X>(QStringLiteral("IndexMarkAllRecords"), 24),
        TextColumn<X>(
            "indexID", "I. Id", "IndexId",
            [](const X& r) { return QString::number(r.INDEX_OBJECTID); }, 50),
        TextColumn<X>("indexSchema", "Index Schema", "IndexSchema", &X::INDSCHEMA, 110),
        TextColumn<X>("indexNameMain", "Index Name", "IndexName", &X::INDNAME, 200),
        TextColumn<X>("indexTableSchemaMain", "Table Schema", "IndexTableSchema", &X::TABSCHEMA,
                      110),
        TextColumn<X>("indexTableName", "Table Name", "IndexTableName", &X::TABNAME, 180),
        TextColumn<X>("indexTableSpace", "Tablespace", "IndexTableSpace", &X::TABLESPACENAME, 120),
        TextColumn<X>("indexType", "Index Type", "IndexType", &X::INDEXTYPE, 75),
        ImageColumn<X>(
            "indexUniqueRule", "Unique", "IndexUnique",
            [](const X& r) { return UniqueRuleImage(r.UNIQUERULE); }, 55),
        DateTimeColumn<X>("indexStatDate", "Stats Date", "IndexStatDate", &X::STATS_TIME, 150),
        TextColumn<X>("indexCompress", "Compress", "IndexCompress", CompressText, 70),
        DateTimeColumn<X>("indexlastUse", "Last Used", "IndexLastUse", &X::LASTUSED, 150),
    };
}

std::vector<SortField<X>> IndexSortFields() {
    return {SortByNumber<X>("IndexId", &X::INDEX_OBJECTID),
            SortByText<X>("IndexSchema", &X::INDSCHEMA),
            SortByText<X>("IndexName", &X::INDNAME),
            SortByText<X>("IndexTableSchema", &X::TABSCHEMA),
            SortByText<X>("IndexTableName", &X::TABNAME),
            SortByText<X>("IndexTableSpace", &X::TABLESPACENAME),
            SortByText<X>("IndexType", &X::INDEXTYPE),
            SortByText<X>("IndexUnique", &X::UNIQUERULE),
            SortByDateTime<X>("IndexStatDate", &X::STATS_TIME),
            SortByText<X>("IndexCompress", &X::COMPRESSION),
            SortByDateTime<X>("IndexLastUse", &X::LASTUSED)};
}

// The window changed its copy of the index: the tab's row of it, found again by name,
// takes the values read and keeps its place and its mark.
void TakeChangedIndex(Grid<X>* grid, const X& changed, const QString& name) {
    if (const RowList<X>* loaded = grid->lists().loaded())
        for (const auto& row : *loaded)
            if (row->INDSCHEMA == changed.INDSCHEMA && row->INDNAME == name) {
                const int recordNumber = row->RECORDNO;
                const bool marked = row->CHECK;
                *row = changed;
                row->RECORDNO = recordNumber;
                row->CHECK = marked;
            }
    grid->refresh();
}

} // namespace

DisplayList<X> FilterIndexList(const RowList<X>& loaded, const QString& schema,
                               const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &X::INDSCHEMA, {&X::INDNAME});
}

IndexesPage::IndexesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("IndexesPage"));
    btnGetIndexes = ObjectPageButton("btnGetIndexes", "Refresh", this);
    btnIndexPropertiesMain = ObjectPageButton("btnIndexPropertiesMain", "More", this);
    btnIndexDependent = ObjectPageButton("btnIndexDependent", "Dependent", this);
    btnCopyIndexContent = ObjectPageButton("btnCopyIndexContent", "Copy Result", this);
    btnIndexAutorization = ObjectPageButton("btnIndexAutorization", "Authorization", this);
    btnCreateIndexCustomCommands =
        ObjectPageButton("btnCreateIndexCustomCommands", "Custom Commands", this);
    txtCopyIndexGridInfo = objpage::HiddenInfoText("txtCopyIndexGridInfo", this);
    ClearingEditIndexName = objpage::SearchEdit("ClearingEditIndexName", this);

    GridSetup<X> setup;
    setup.names =
        NamesFor<X>(QStringLiteral("GridIndexes"), QStringLiteral("txtShownCountOfIndexescFound"));
    setup.columns = IndexColumns();
    setup.sortFields = IndexSortFields();
    setup.sortState = host_.sortState;
    GridIndexes = new Grid<X>(std::move(setup), this);
    GridIndexes->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetIndexList(connection(), schema, name, false);
    });
    GridIndexes->setFilter([](const RowList<X>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterIndexList(loaded, schema, name);
    });
    GridIndexes->setCellToolTip(QStringLiteral("indexUniqueRule"),
                                [](const X& r) { return r.UNIQUERULE.trimmed(); });
    GridIndexes->bindSearchEdit(ClearingEditIndexName);
    RefilterOnFocus(ClearingEditIndexName, [this] { ClearingEditIndexNameEnter(); });

    objpage::LayOut(this,
                    {btnGetIndexes, btnIndexPropertiesMain, btnIndexDependent, btnCopyIndexContent,
                     btnIndexAutorization, btnCreateIndexCustomCommands, txtCopyIndexGridInfo},
                    GridIndexes, ClearingEditIndexName);

    const std::pair<QPushButton*, void (IndexesPage::*)()> buttons[] = {
        {btnGetIndexes, &IndexesPage::btnGetIndexesClick},
        {btnIndexPropertiesMain, &IndexesPage::btnIndexPropertiesMainClick},
        {btnIndexDependent, &IndexesPage::btnIndexDependentClick},
        {btnCopyIndexContent, &IndexesPage::btnCopyIndexContentClick},
        {btnCreateIndexCustomCommands, &IndexesPage::btnCreateIndexCustomCommandsClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridIndexes, signal, this, &IndexesPage::RefreshIndexesGrid);
    GridIndexes->bindRowActions({btnIndexPropertiesMain, btnIndexDependent});
    GridIndexes->bindRowActions({btnIndexAutorization});
    if (host_.resources2)
        host_.resources2->BindButton(btnIndexAutorization,
                                     QStringLiteral("PopupIndexAuthorization"),
                                     [this] { return GridIndexes->anyMarked(); });
    RefreshIndexesGrid();
}

IndexesPage::~IndexesPage() = default;

db::Connection& IndexesPage::connection() const {
    return PageConnection(host_);
}

void IndexesPage::btnGetIndexesClick() {
    GridIndexes->load(ClearingEditIndexName->text());
    const QSignalBlocker markAll(GridIndexes->markAllBox());
    GridIndexes->markAllBox()->setChecked(false);
}

void IndexesPage::RefreshIndexesGrid() {
    const bool rows = GridIndexes->lists().displayCount() > 0;
    btnCopyIndexContent->setEnabled(rows);
    GridIndexes->markAllBox()->setEnabled(rows);
    btnCreateIndexCustomCommands->setEnabled(GridIndexes->anyMarked());
}

void IndexesPage::ClearingEditIndexNameEnter() {
    if (GridIndexes->lists().hasLoaded() && GridIndexes->lists().displayCount() == 0)
        GridIndexes->filter(ClearingEditIndexName->text());
}

void IndexesPage::btnIndexPropertiesMainClick() {
    const X* row = GridIndexes->selectedDisplayRow();
    if (!row)
        return;
    // A copy: the window changes it after a message box, and the list may have been read
    // anew meanwhile.
    X index = *row;
    const QString name = index.INDNAME;
    TfmIndexProperties window(connection(), this);
    window.MyIndexData = &index;
    window.originalIndexName = name;
    connect(&window, &TfmIndexProperties::indexChanged, GridIndexes,
            [this, &index, name] { TakeChangedIndex(GridIndexes, index, name); });
    window.InitializeData();
    Dialogs().exec(&window);
}

void IndexesPage::btnIndexDependentClick() {
    if (const X* row = GridIndexes->selectedDisplayRow())
        ShowDependentObjects(this, connection(), row->INDSCHEMA, row->INDNAME,
                             dependent_mode::Index);
}

void IndexesPage::btnCopyIndexContentClick() {
    Dialogs().message(this, QStringLiteral("Copy to the clipboard is not Implemented for Indexes"));
}

void IndexesPage::btnCreateIndexCustomCommandsClick() {
    if (!GridIndexes->anyMarked()) {
        Dialogs().message(this, QStringLiteral("Mark the indexes you want to use"));
        return;
    }
    TfmGenericCommands window(connection(), this);
    // The marked rows the filter shows, in display order.
    for (const X* row : GridIndexes->markedDisplayRows())
        window.List.push_back(row);
    if (!window.List.empty())
        window.PrepareWindow(QStringLiteral("Index"));
    Dialogs().exec(&window);
}

void IndexesPage::releaseLists() {
    GridIndexes->freeLists();
    GridIndexes->refresh();
}
