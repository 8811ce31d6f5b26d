#include "tables/ColumnsPage.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/grid/TextSearch.h"
#include "tables/TableReaders.h"
#include "tables/TfmColumnProperties.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

namespace {

using C = TColumn;

std::vector<Column<C>> columnColumns() {
    return {
        CheckColumn<C>(QStringLiteral("columnMarkAllRecords")),
        CountColumn<C>("ColumnNo", "Col. No.", "colno", &C::COLNO, 60),
        TextColumn<C>("ColumnTabSchema", "TabSchema", "coltabschema", &C::TABSCHEMA, 110),
        TextColumn<C>("ColumnTabName", "Table Name", "coltabname", &C::TABNAME, 180),
        TextColumn<C>("ColumnName", "Column Name", "colcolname", &C::COLNAME, 180),
        TextColumn<C>("ColumnType", "Column Type", "coltype", &C::TYPENAME, 100),
        CountColumn<C>("ColumnTypeLength", "Type Length", "collength", &C::LENGTH, 80),
        CountColumn<C>("ColumnScale", "Scale", "colscale", &C::SCALE, 50),
        TextColumn<C>("ColumnDefault", "Default", "coldefault", &C::DEFAULTVALUE, 120),
        TextColumn<C>("ColumnIdentity", "Identity", "colidentity", &C::IDENTITY, 60),
        TextColumn<C>("ColumnGenerated", "Generated", "colgenerated", &C::GENERATED, 75),
        TextColumn<C>("ColumnNull", "Nulls", "colnull", &C::NULLS, 50),
        CountColumn<C>("ColumnKeySeq", "Primary key Pos.", "colkeyseq", &C::KEYSEQ, 110),
        CountColumn<C>("ColumnPartKeySeq", "Dist. key Pos.", "colpartkeyseq", &C::PARTKEYSEQ, 100),
    };
}

std::vector<CopyColumn<C>> columnCopyColumns() {
    auto text = [](const char* header, QString C::*field) {
        return CopyTextField<C>(QString::fromLatin1(header), field);
    };
    auto number = [](const char* header, int C::*field) {
        return CopyIntegerField<C>(QString::fromLatin1(header), field);
    };
    return {number("ColNo", &C::COLNO),     text("Tab Schema", &C::TABSCHEMA),
            text("TabName", &C::TABNAME),   text("Col. Name", &C::COLNAME),
            text("Type", &C::TYPENAME),     number("Length", &C::LENGTH),
            number("Scale", &C::SCALE),     text("Default", &C::DEFAULTVALUE),
            text("Identity", &C::IDENTITY), text("Null", &C::NULLS),
            number("Key Seq.", &C::KEYSEQ), number("Part Key eq.", &C::PARTKEYSEQ)};
}

} // namespace

DisplayList<C> FilterColumnList(const RowList<C>& rows, const QString& text) {
    const TextSearch search(text.trimmed());
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows, [&](const C& c) { return search.foundInAny(c.COLNAME, c.TYPENAME); });
}

ColumnsPage::ColumnsPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("ColumnsPage"));
    ClearingEditColumnName = ObjectPageSearchEdit("ClearingEditColumnName", this);
    ClearingEditColumnName->setPlaceholderText(QStringLiteral("column name"));
    btnGetColumns = ObjectPageButton("btnGetColumns", "Refresh", this);
    btnGetColumnProperties = ObjectPageButton("btnGetColumnProperties", "More", this);
    btnCopyColumnResult = ObjectPageButton("btnCopyColumnResult", "Copy Result", this);
    txtCopySchemaColumnInfo = ObjectPageLabel("txtCopySchemaColumnInfo", this);

    GridSetup<C> setup;
    setup.names =
        NamesFor<C>(QStringLiteral("GridColumns"), QStringLiteral("txtShownCountOfColumnsFound"));
    setup.columns = columnColumns();
    setup.sortFields = SortFieldsFor<C>(
        u"Column",
        {Field(QStringLiteral("COLNO"), &C::COLNO), Field(QStringLiteral("LENGTH"), &C::LENGTH),
         Field(QStringLiteral("SCALE"), &C::SCALE), Field(QStringLiteral("KEYSEQ"), &C::KEYSEQ),
         Field(QStringLiteral("PARTKEYSEQ"), &C::PARTKEYSEQ),
         Field(QStringLiteral("TABSCHEMA"), &C::TABSCHEMA),
         Field(QStringLiteral("TABNAME"), &C::TABNAME),
         Field(QStringLiteral("GENERATED"), &C::GENERATED),
         Field(QStringLiteral("COLNAME"), &C::COLNAME),
         Field(QStringLiteral("TYPENAME"), &C::TYPENAME),
         Field(QStringLiteral("IDENTITY"), &C::IDENTITY),
         Field(QStringLiteral("DEFAULTVALUE"), &C::DEFAULTVALUE),
         Field(QStringLiteral("NULLS"), &C::NULLS)});
    setup.sortState = host_.sortState;
    GridColumns = new Grid<C>(std::move(setup), this);
    GridColumns->setCopyColumns(columnCopyColumns());
    GridColumns->setLoader([this](const QString& text) {
        return GetColumnList(PageConnection(host_), text.trimmed(), QString(), QString(), false,
                             App().Db2Release);
    });
    GridColumns->setFilter(FilterColumnList);
    // Enter asks first, as the button does.
    GridColumns->bindSearchEdit(ClearingEditColumnName, false);
    // Room for "1,234,567 Records Found".
    GridColumns->countLabel()->setMinimumWidth(170);
    LayOutObjectPage(this,
                     {ClearingEditColumnName, btnGetColumns, btnGetColumnProperties,
                      btnCopyColumnResult, txtCopySchemaColumnInfo},
                     GridColumns);

    connect(ClearingEditColumnName, &QLineEdit::returnPressed, this,
            Guarded(this, &ColumnsPage::btnGetColumnsClick));
    connect(ClearingEditColumnName, &QLineEdit::textChanged, this,
            [this] { RunHandler(this, [this] { txtCopySchemaColumnInfo->clear(); }); });
    connect(btnGetColumns, &QPushButton::clicked, this,
            Guarded(this, &ColumnsPage::btnGetColumnsClick));
    connect(btnCopyColumnResult, &QPushButton::clicked, this,
            Guarded(this, &ColumnsPage::btnCopyColumnResultClick));
    connect(btnGetColumnProperties, &QPushButton::clicked, this,
            Guarded(this, &ColumnsPage::btnGetColumnPropertiesClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged, &GridView::selectionChanged})
        connect(GridColumns, signal, this, &ColumnsPage::RefreshColumnsGrid);
    RefreshColumnsGrid();
}

ColumnsPage::~ColumnsPage() = default;

void ColumnsPage::btnGetColumnsClick() {
    if (ClearingEditColumnName->text().trimmed().size() < 3 &&
        !Dialogs().question(this, QStringLiteral("By not specifying a more restricted citeria, "
                                                 "you can retreive a great amount of records in "
                                                 "a big data warehouse. Continue?")))
        return;
    GridColumns->load();
}

void ColumnsPage::RefreshColumnsGrid() {
    const bool rows = GridColumns->lists().displayCount() > 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnCopyColumnResult, GridColumns->markAllBox()})
        control->setEnabled(rows);
    btnGetColumnProperties->setEnabled(rows && GridColumns->selectedDisplayRow());
}

void ColumnsPage::btnCopyColumnResultClick() {
    txtCopySchemaColumnInfo->setText(QStringLiteral("wait..."));
    LetEventsThrough();
    CopyLinesToClipboard(GridColumns->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtCopySchemaColumnInfo->setText(
        QStringLiteral("Grid content copied  to clipboard in a tab delimited format"));
}

void ColumnsPage::btnGetColumnPropertiesClick() {
    if (const C* row = GridColumns->selectedDisplayRow())
        ShowColumnProperties(this, *row);
}

void ColumnsPage::releaseLists() {
    txtCopySchemaColumnInfo->clear();
    GridColumns->freeLists();
    GridColumns->refresh();
}
