#include "tables/TfmDataSkewMultipleTable.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmDataSkewAnalysis.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using SS = TSimpleDataSkewAnalysis;

constexpr int kReportWindowWidth = 1000;
constexpr int kReportWindowHeight = 580;

const char* const kFilterPositive = "Total Records in Table > 0";
const char* const kFilterUneven = "Nodes with Data <> Table Defined Nodes";

QString numberOrNA(double value) {
    return value == kSkewFailed ? QStringLiteral("N/A") : FormatCount(value);
}

std::vector<Column<SS>> reportColumns() {
    return {
        TextColumn<SS>("TableSchema", "Table Schema", "TableSchema", &SS::TABSCHEMA, 130),
        TextColumn<SS>("TableName", "Table name", "TableName", &SS::TABNAME, 200),
        TextColumn<SS>("TableType", "Table Type", "TableType", &SS::TABLE_TYPE, 100),
        TextColumn<SS>("dbpartName", "Data Partition Name", "DBPartName", &SS::DATAPARTITIONNAME,
                       140),
        TextColumn<SS>(
            "PGNodes", "P.G. Nodes", "PGNodes",
            [](const SS& r) { return numberOrNA(r.NODESINTABLEPARTGROUP); }, 90),
        TextColumn<SS>(
            "DataNodes", "Data Nodes", "nodewithdata",
            [](const SS& r) { return numberOrNA(r.NODESINTABLE); }, 90),
        TextColumn<SS>(
            "recInTable", "Total Records", "Totalrecord",
            [](const SS& r) { return numberOrNA(r.TOTALRECORDCOUNT); }, 130),
    };
}

std::vector<SortField<SS>> reportSortFields() {
    return {SortByText<SS>("TableSchema", &SS::TABSCHEMA),
            SortByText<SS>("TableName", &SS::TABNAME),
            SortByText<SS>("TableType", &SS::TABLE_TYPE),
            SortByText<SS>("DBPartName", &SS::DATAPARTITIONNAME),
            SortByNumber<SS>("PGNodes", &SS::NODESINTABLEPARTGROUP),
            SortByNumber<SS>("nodewithdata", &SS::NODESINTABLE),
            SortByNumber<SS>("Totalrecord", &SS::TOTALRECORDCOUNT)};
}

} // namespace

DisplayList<SS> FilterSkewTableList(const RowList<SS>& rows, const QString& item) {
    if (item.isEmpty())
        return AllRows(rows);
    if (item == QLatin1String(kFilterPositive))
        return RowsWhere(rows, [](const SS& r) { return r.TOTALRECORDCOUNT > 0; });
    if (item == QLatin1String(kFilterUneven))
        return RowsWhere(rows,
                         [](const SS& r) { return r.NODESINTABLE != r.NODESINTABLEPARTGROUP; });
    return {};
}

TfmDataSkewMultipleTable::TfmDataSkewMultipleTable(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmDataSkewMultipleTable"),
                        QStringLiteral("Data Skew Report"), kReportWindowWidth,
                        kReportWindowHeight);
    auto* layout = new QVBoxLayout(this);
    auto* title = PropertyLabel("txtTitle", this);
    title->setText(QStringLiteral("Data Skew Report for Multiple Tables"));
    AddPropertyTitleStrip(layout, title);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Filtered by:"), this));
    ppProcessFiltered = new QComboBox(this);
    ppProcessFiltered->setObjectName(QStringLiteral("ppProcessFiltered"));
    // "-" is an item that can be chosen (and keeps nothing), not a separator.
    ppProcessFiltered->addItems({QString(), QStringLiteral("-"), QLatin1String(kFilterPositive),
                                 QLatin1String(kFilterUneven)});
    ppProcessFiltered->setCurrentIndex(-1);
    ppProcessFiltered->setMinimumContentsLength(36);
    top->addWidget(ppProcessFiltered);
    auto* actions = new QGroupBox(QStringLiteral("Actions"), this);
    auto* actionRow = new QHBoxLayout(actions);
    btnDetailedDataSkew = PropertyButton("btnDetailedDataSkew", "Detaled", actions);
    btnTableActualStatus = PropertyButton("btnTableActualStatus", "Status", actions);
    actionRow->addWidget(btnDetailedDataSkew);
    actionRow->addWidget(btnTableActualStatus);
    auto* resultBox = new QGroupBox(QStringLiteral("Result"), this);
    auto* resultRow = new QHBoxLayout(resultBox);
    btnCopyResult = PropertyButton("btnCopyResult", "Copy Results", resultBox);
    resultRow->addWidget(btnCopyResult);
    top->addStretch();
    top->addWidget(actions);
    top->addWidget(resultBox);
    layout->addLayout(top);

    GridSetup<SS> setup;
    setup.names = GridNames{QStringLiteral("GridSkew"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = reportColumns();
    setup.sortFields = reportSortFields();
    GridSkew = new Grid<SS>(std::move(setup), this);
    GridSkew->setFilter([this](const RowList<SS>& rows, const QString&) {
        return FilterSkewTableList(rows, ppProcessFiltered->currentText());
    });
    // The reason a row holds no count.
    GridSkew->setCellToolTip(QStringLiteral("DataNodes"), [](const SS& r) {
        return r.NODESINTABLE == kSkewFailed || r.NODESINTABLEPARTGROUP < 0 ? r.THEQUERY
                                                                            : QString();
    });
    GridSkew->setCellToolTip(QStringLiteral("PGNodes"), [](const SS& r) {
        return r.NODESINTABLEPARTGROUP < 0 ? r.THEQUERY : QString();
    });
    layout->addWidget(GridSkew->countLabel());
    layout->addWidget(GridSkew, 1);
    GridSkew->bindRowActions({btnDetailedDataSkew, btnTableActualStatus});

    connect(ppProcessFiltered, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler(this, [&] { FillSimpleskewAnalysisGrid(); }); });
    connect(btnDetailedDataSkew, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewMultipleTable::btnDetailedDataSkewClick));
    connect(btnTableActualStatus, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewMultipleTable::btnTableActualStatusClick));
    connect(btnCopyResult, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewMultipleTable::btnCopyResultClick));
}

void TfmDataSkewMultipleTable::InitializeSkewGrid() {
    GridSkew->lists().setLoaded(std::move(OriginalSkewTableList));
    OriginalSkewTableList.clear();
}

void TfmDataSkewMultipleTable::FillSimpleskewAnalysisGrid() {
    GridSkew->filter(QString());
    GridSkew->selectRow(0);
}

void TfmDataSkewMultipleTable::btnDetailedDataSkewClick() {
    if (const SS* row = GridSkew->selectedDisplayRow())
        ShowDataSkewAnalysis(this, connection_, row->TABSCHEMA, row->TABNAME,
                             row->DATAPARTITIONNAME);
}

void TfmDataSkewMultipleTable::btnTableActualStatusClick() {
    const SS* row = GridSkew->selectedDisplayRow();
    if (!row)
        return;
    TfmAdminTabInfo window(connection_, this);
    window.GetTableInfo(row->TABSCHEMA, row->TABNAME, row->DATAPARTNO, row->DATAPARTITIONNAME);
    Dialogs().exec(&window);
}

void TfmDataSkewMultipleTable::btnCopyResultClick() {
    QStringList lines{QStringLiteral("Table Schema\tTable Name\tTable Type\tData Partition "
                                     "Name\tNodes in PG\tNodes in Table\tTotal Reoord Count")};
    for (int i = 0; i < GridSkew->lists().displayCount(); ++i) {
        const SS& r = *GridSkew->lists().displayed(i);
        lines << QStringList{r.TABSCHEMA,
                             r.TABNAME,
                             r.TABLE_TYPE,
                             r.DATAPARTITIONNAME,
                             QString::number(r.NODESINTABLEPARTGROUP),
                             QString::number(r.NODESINTABLE),
                             FormatCount(r.TOTALRECORDCOUNT)}
                     .join(QLatin1Char('\t'));
    }
    CopyLinesToClipboard(lines);
}
