#include "tables/TfmTempTableColums.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/WaitGuard.h"
#include "tables/TempTableReaders.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using TTC = TTempTableColumn;

constexpr int kTempColumnsWidth = 760;
constexpr int kTempColumnsHeight = 420;

std::vector<Column<TTC>> TempColumnColumns() {
    return {
        CountColumn<TTC>("ColNo", "Col No.", "COLNO", &TTC::COLNO, 55),
        TextColumn<TTC>("ColumnName", "Column Name", "COLNAME", &TTC::COLNAME, 180),
        TextColumn<TTC>("DataType", "Data Type", "DATATYPE", &TTC::TYPENAME, 100),
        CountColumn<TTC>("Length", "Length", "LENGTH", &TTC::LENGTH, 75),
        CountColumn<TTC>("Scale", "Scale", "SCALE", &TTC::SCALE, 50),
        TextColumn<TTC>("Identity", "Identity", "IDENTITY", &TTC::IDENTITY, 60),
        TextColumn<TTC>("Nullable", "Nullable", "NULLABLE", &TTC::NULLS, 60),
        TextColumn<TTC>("Default", "Default", "DEFAULT", &TTC::DEFAULT_, 140),
    };
}

std::vector<SortField<TTC>> TempColumnSortFields() {
    return {
        SortByNumber<TTC>("COLNO", &TTC::COLNO),     SortByText<TTC>("COLNAME", &TTC::COLNAME),
        SortByText<TTC>("DATATYPE", &TTC::TYPENAME), SortByNumber<TTC>("LENGTH", &TTC::LENGTH),
        SortByNumber<TTC>("SCALE", &TTC::SCALE),     SortByText<TTC>("IDENTITY", &TTC::IDENTITY),
        SortByText<TTC>("NULLABLE", &TTC::NULLS),    SortByText<TTC>("DEFAULT", &TTC::DEFAULT_)};
}

} // namespace

DisplayList<TTC> FilterTempTableColumns(const RowList<TTC>& rows, const QString& text) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows, [&](const TTC& c) {
        return search.foundInAny(c.COLNAME, c.TYPENAME, QString::number(c.LENGTH));
    });
}

TfmTempTableColums::TfmTempTableColums(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmTempTableColums"),
                        QStringLiteral("Temp Table Fields"), kTempColumnsWidth, kTempColumnsHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    AddPropertyTitleStrip(layout, textTablespacename);
    edtColumnName = new QLineEdit(this);
    edtColumnName->setObjectName(QStringLiteral("edtColumnName"));
    edtColumnName->setClearButtonEnabled(true);

    GridSetup<TTC> setup;
    setup.names =
        GridNames{QStringLiteral("TableColumnGrig"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = TempColumnColumns();
    setup.sortFields = TempColumnSortFields();
    TableColumnGrig = new Grid<TTC>(std::move(setup), this);
    TableColumnGrig->setLoader([this](const QString&) {
        return GetTempTableColumns(connection_, TabSchema, TabName, appHandle);
    });
    TableColumnGrig->setFilter(FilterTempTableColumns);
    TableColumnGrig->bindSearchEdit(edtColumnName, false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(edtColumnName);
    bar->addWidget(TableColumnGrig->countLabel());
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(TableColumnGrig, 1);
    // The layout above shrinks the window to its hint: every column wants the full width.
    resize(kTempColumnsWidth, kTempColumnsHeight);
}

TfmTempTableColums::~TfmTempTableColums() = default;

void TfmTempTableColums::ColumGrigInitalize() {
    textTablespacename->setText(QStringLiteral("Table: ") + TabSchema + QLatin1Char('.') + TabName +
                                QStringLiteral(" (app id:") + FormatGeneral(appHandle) +
                                QLatin1Char(')'));
}

void TfmTempTableColums::btnRefreshGridClick() {
    TableColumnGrig->load();
}

void ShowTempTableColumns(QWidget* parent, db::Connection& connection, const QString& schema,
                          const QString& name, double handle) {
    if (schema.isEmpty() && !name.isEmpty())
        return;
    TfmTempTableColums window(connection, parent);
    window.TabSchema = schema;
    window.TabName = name;
    window.appHandle = handle;
    window.ColumGrigInitalize();
    {
        HourglassGuard hourglass;
        window.btnRefreshGridClick();
    }
    Dialogs().exec(&window);
}
