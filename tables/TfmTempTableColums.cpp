#include "tables/TfmTempTableColums.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "tables/TempTableReaders.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using TempColumnRow = TTempTableColumn;

constexpr int kTempColumnsWidth = 760;
constexpr int kTempColumnsHeight = 420;

std::vector<Column<TempColumnRow>> TempColumnColumns() {
    return {
        CountColumn<TempColumnRow>("ColNo", "Col No.", "COLNO", &TempColumnRow::COLNO, 55),
        TextColumn<TempColumnRow>("ColumnName", "Column Name", "COLNAME", &TempColumnRow::COLNAME,
                                  180),
        TextColumn<TempColumnRow>("DataType", "Data Type", "DATATYPE", &TempColumnRow::TYPENAME,
                                  100),
        CountColumn<TempColumnRow>("Length", "Length", "LENGTH", &TempColumnRow::LENGTH, 75),
        CountColumn<TempColumnRow>("Scale", "Scale", "SCALE", &TempColumnRow::SCALE, 50),
        TextColumn<TempColumnRow>("Identity", "Identity", "IDENTITY", &TempColumnRow::IDENTITY, 60),
        TextColumn<TempColumnRow>("Nullable", "Nullable", "NULLABLE", &TempColumnRow::NULLS, 60),
        TextColumn<TempColumnRow>("Default", "Default", "DEFAULT", &TempColumnRow::DEFAULT_, 140),
    };
}

std::vector<SortField<TempColumnRow>> TempColumnSortFields() {
    return {SortByNumber<TempColumnRow>("COLNO", &TempColumnRow::COLNO),
            SortByText<TempColumnRow>("COLNAME", &TempColumnRow::COLNAME),
            SortByText<TempColumnRow>("DATATYPE", &TempColumnRow::TYPENAME),
            SortByNumber<TempColumnRow>("LENGTH", &TempColumnRow::LENGTH),
            SortByNumber<TempColumnRow>("SCALE", &TempColumnRow::SCALE),
            SortByText<TempColumnRow>("IDENTITY", &TempColumnRow::IDENTITY),
            SortByText<TempColumnRow>("NULLABLE", &TempColumnRow::NULLS),
            SortByText<TempColumnRow>("DEFAULT", &TempColumnRow::DEFAULT_)};
}

} // namespace

DisplayList<TempColumnRow> FilterTempTableColumns(const RowList<TempColumnRow>& rows,
                                                  const QString& text) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows, [&](const TempColumnRow& c) {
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

    GridSetup<TempColumnRow> setup;
    setup.names =
        GridNames{QStringLiteral("TableColumnGrig"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = TempColumnColumns();
    setup.sortFields = TempColumnSortFields();
    TableColumnGrig = new Grid<TempColumnRow>(std::move(setup), this);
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
    FitWindowOnScreen(this, QSize(kTempColumnsWidth, kTempColumnsHeight), true);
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
