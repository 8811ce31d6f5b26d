#include "tables/TfmAdminTabInfo.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/SizeUnitGroup.h"
#include "tables/TableStatusReaders.h"
#include "tables/TfmTableColums.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <array>

namespace {

using TI = TAdmintTabInfo;
using TS = TTableSize;

constexpr int kStatusWindowWidth = 1460;
constexpr int kStatusWindowHeight = 660;
const char* const kCopiedNote = "Grid Content copied to the Clipboard in a tab delimited format";

// Sizes are KB: each unit divides one step below the main window's.
const data_Unit kStatusKB{QStringLiteral("KB"), 1};
const data_Unit kStatusMB{QStringLiteral("MB"), 1024};
const data_Unit kStatusGB{QStringLiteral("GB"), 1048576};
const data_Unit kStatusTB{QStringLiteral("TB"), 1073741824};

QString yesNoImage(const QString& flag, const char* yes, const char* no) {
    if (flag == QLatin1String("Y"))
        return QLatin1String(yes);
    if (flag == QLatin1String("N"))
        return QLatin1String(no);
    return {};
}

QString reorgImage(const QString& flag) {
    return yesNoImage(flag, "ImageReorgYes", "ImageReorgNo");
}

std::vector<Column<TI>> statusColumns() {
    return {
        CountColumn<TI>("node", "Node", "node", &TI::DBPARTITIONNUM, 50),
        ImageColumn<TI>(
            "state", "Available", "state",
            [](const TI& r) { return yesNoImage(r.AVAILABLE, "ImageYesGreen", "ImageNoRed"); }, 70),
        TextColumn<TI>(
            "loadStatus", "Load Status", "loadStatus",
            [](const TI& r) {
                return r.LOAD_STATUS.isEmpty() ? QStringLiteral("No loading") : r.LOAD_STATUS;
            },
            100),
        ImageColumn<TI>(
            "pendingReorg", "Reorg Pending", "pendingReorg",
            [](const TI& r) { return reorgImage(r.REORG_PENDING); }, 95),
        TextColumn<TI>("reorgStatus", "Reorg Status", "reorgStatus", &TI::INPLACE_REORG_STATUS,
                       100),
        ImageColumn<TI>(
            "partialLoad", "Partially Loaded", "partialLoad",
            [](const TI& r) { return reorgImage(r.NO_LOAD_RESTART); }, 105),
        CountColumn<TI>("reorgAlterOperarion", "Reorg Alter Operations", "reorgAlterOperarion",
                        &TI::NUM_REORG_REC_ALTERS, 150),
        ImageColumn<TI>(
            "requeresRebulid", "Index Req. Rebuild", "requeresRebulid",
            [](const TI& r) { return reorgImage(r.INDEXES_REQUIRE_REBUILD); }, 120),
        TextColumn<TI>(
            "largeRID", "Using Large RIDs", "largeRID",
            [](const TI& r) {
                return r.LARGE_RIDS == QLatin1String("Y") ? QStringLiteral("Yes")
                                                          : QStringLiteral("No");
            },
            110),
        SizeColumn<TI>("dataP", "Data(Physical)", "dataP", &TI::DATA_OBJECT_P_SIZE, 0, 105),
        SizeColumn<TI>("IndexP", "Index(Physical)", "IndexP", &TI::INDEX_OBJECT_P_SIZE, 0, 105),
        SizeColumn<TI>("LobP", "LOB(Physical)", "LobP", &TI::LOB_OBJECT_P_SIZE, 0, 100),
        SizeColumn<TI>("xmlP", "XML(Physical)", "xmlP", &TI::XML_OBJECT_P_SIZE, 0, 100),
        SizeColumn<TI>("longP", "Long(Physical)", "longP", &TI::LONG_OBJECT_P_SIZE, 0, 105),
    };
}

std::vector<SortField<TI>> statusSortFields() {
    return {SortByNumber<TI>("node", &TI::DBPARTITIONNUM),
            SortByText<TI>("state", &TI::AVAILABLE),
            SortByText<TI>("loadStatus", &TI::LOAD_STATUS),
            SortByText<TI>("pendingReorg", &TI::REORG_PENDING),
            SortByText<TI>("reorgStatus", &TI::INPLACE_REORG_STATUS),
            SortByText<TI>("partialLoad", &TI::NO_LOAD_RESTART),
            SortByNumber<TI>("reorgAlterOperarion", &TI::NUM_REORG_REC_ALTERS),
            SortByText<TI>("requeresRebulid", &TI::INDEXES_REQUIRE_REBUILD),
            SortByText<TI>("largeRID", &TI::LARGE_RIDS),
            SortByNumber<TI>("dataP", &TI::DATA_OBJECT_P_SIZE),
            SortByNumber<TI>("IndexP", &TI::INDEX_OBJECT_P_SIZE),
            SortByNumber<TI>("LobP", &TI::LOB_OBJECT_P_SIZE),
            SortByNumber<TI>("xmlP", &TI::XML_OBJECT_P_SIZE),
            SortByNumber<TI>("longP", &TI::LONG_OBJECT_P_SIZE)};
}

std::vector<Column<TS>> sizeColumns() {
    return {
        TextColumn<TS>("tabschema", "Table Schema", "tabschema", &TS::TABSCHEMA, 140),
        TextColumn<TS>("tabname", "Table Name", "tabname", &TS::TABNAME, 200),
        TextColumn<TS>("dbpartname", "DB Partition Name", "dbpartname", &TS::DBPARTITIONNAME, 130),
        TextColumn<TS>("tabletype", "Table Type", "tabletype", &TS::TABLETYPE, 100),
        SizeColumn<TS>("datasize", "Data Size", "datasize", &TS::DATASIZE, 0, 110),
        SizeColumn<TS>("indexsize", "Index Size", "indexsize", &TS::INDEXSIZE, 0, 110),
        SizeColumn<TS>("blobsize", "LOB Size", "blobsize", &TS::LOBSIZE, 0, 110),
        SizeColumn<TS>("longsize", "Long Size", "longsize", &TS::LONGSIZE, 0, 110),
        SizeColumn<TS>("xmlsize", "XML Size", "xmlsize", &TS::XMLSIZE, 0, 110),
    };
}

std::vector<SortField<TS>> sizeSortFields() {
    return {SortByText<TS>("tabschema", &TS::TABSCHEMA),
            SortByText<TS>("tabname", &TS::TABNAME),
            SortByText<TS>("dbpartname", &TS::DBPARTITIONNAME),
            SortByText<TS>("tabletype", &TS::TABLETYPE),
            SortByNumber<TS>("datasize", &TS::DATASIZE),
            SortByNumber<TS>("indexsize", &TS::INDEXSIZE),
            SortByNumber<TS>("blobsize", &TS::LOBSIZE),
            SortByNumber<TS>("longsize", &TS::LONGSIZE),
            SortByNumber<TS>("xmlsize", &TS::XMLSIZE)};
}

// The five sizes of the total boxes, physical then logical: data, index, XML, LOB, long.
using FiveSizes = std::array<double, 5>;
FiveSizes physicalOf(const TI& r) {
    return {r.DATA_OBJECT_P_SIZE, r.INDEX_OBJECT_P_SIZE, r.XML_OBJECT_P_SIZE, r.LOB_OBJECT_P_SIZE,
            r.LONG_OBJECT_P_SIZE};
}
FiveSizes logicalOf(const TI& r) {
    return {r.DATA_OBJECT_L_SIZE, r.INDEX_OBJECT_L_SIZE, r.XML_OBJECT_L_SIZE, r.LOB_OBJECT_L_SIZE,
            r.LONG_OBJECT_L_SIZE};
}
FiveSizes physicalOf(const TS& r) {
    return {r.DATASIZE, r.INDEXSIZE, r.XMLSIZE, r.LOBSIZE, r.LONGSIZE};
}
FiveSizes logicalOf(const TS& r) {
    return {r.DATALSIZE, r.INDEXLSIZE, r.XMLLSIZE, r.LOBLSIZE, r.LONGLSIZE};
}

// The edits of the two total boxes, in the order of FiveSizes, then the total.
constexpr const char* kPhysicalEdits[] = {"edtPData", "edtPIndex", "edtpXml",
                                          "edtPLOB",  "edtPLong",  "edtPTotal"};
constexpr const char* kLogicalEdits[] = {"edtLData", "edtLIndex", "edtLXml",
                                         "edtLLOB",  "edtLLong",  "edtLTotal"};
constexpr const char* kTotalLabels[] = {"Data:", "Index:", "XML:", "LOB:", "Long:", "Total:"};

// The labelled edits of the head: label, objectName.
constexpr std::pair<const char*, const char*> kHeadEdits[] = {
    {"Table Schema:", "edtModuleSchema"},
    {"Table Name:", "edtModuleName"},
    {"Type:", "edtType"},
    {"Data partition ID:", "edtPartId"},
    {"Data Partition Name:", "edDatapartName"},
};

QString tableTypeText(const QString& code) {
    if (code == QLatin1String("T"))
        return QStringLiteral("Table");
    if (code == QLatin1String("S"))
        return QStringLiteral("MQT");
    if (code == QLatin1String("H"))
        return QStringLiteral("Hierarchy Table");
    return {};
}

template <class Row>
void addSizes(const DisplayList<Row>* rows, FiveSizes& physical, FiveSizes& logical) {
    if (!rows)
        return;
    for (const Row* row : *rows) {
        const FiveSizes p = physicalOf(*row), l = logicalOf(*row);
        for (size_t i = 0; i < 5; ++i) {
            physical[i] += p[i];
            logical[i] += l[i];
        }
    }
}

} // namespace

QString TableSizeCopyHeader() {
    return QStringLiteral("Table Schema\tTable Name\tDb Part. Name\tTable Type\tData Disk "
                          "Size(KB)\tIndex Disk Size(KB)\tLOB Disk Size(KB)\tLong Disk "
                          "Size(KB)\tXML Disk Size(KB)");
}

TfmAdminTabInfo::TfmAdminTabInfo(db::Connection& connection, QWidget* parent)
    : QDialog(parent), factor(kStatusMB), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmAdminTabInfo"),
                        QStringLiteral("Table Actual Status "), kStatusWindowWidth,
                        kStatusWindowHeight);
    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = PropertyLabel("txtTableSpaceName", this);
    AddPropertyTitleStrip(layout, txtTableSpaceName);

    auto* headRow = new QHBoxLayout;
    auto* fields = new QGridLayout;
    int line = 0;
    for (const auto& [label, name] : kHeadEdits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setMinimumWidth(220);
        head_[QLatin1String(name)] = edit;
        fields->addWidget(new QLabel(QLatin1String(label), this), line, 0);
        fields->addWidget(edit, line++, 1);
    }
    headRow->addLayout(fields);
    auto totalBox = [&](const char* title, const char* const(&names)[6]) {
        auto* box = new QGroupBox(QLatin1String(title), this);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 6; ++i) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QLatin1String(names[i]));
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight);
            edit->setMinimumWidth(110);
            head_[QLatin1String(names[i])] = edit;
            grid->addWidget(new QLabel(QLatin1String(kTotalLabels[i]), box), i % 3, (i / 3) * 2);
            grid->addWidget(edit, i % 3, (i / 3) * 2 + 1);
        }
        headRow->addWidget(box);
    };
    totalBox("Physical Size", kPhysicalEdits);
    totalBox("Logical Size", kLogicalEdits);
    units_ = new SizeUnitGroup(&factor, this);
    headRow->addWidget(NumberFormatBox(*units_,
                                       {{"rdMegaByte", "MB", kStatusMB},
                                        {"rdGB", "GB", kStatusGB},
                                        {"rdKB", "KB", kStatusKB},
                                        {"rdTB", "TB", kStatusTB}},
                                       this));
    headRow->addStretch();
    layout->addLayout(headRow);

    auto* bar = new QHBoxLayout;
    SearchTableName = new QLineEdit(this);
    SearchTableName->setObjectName(QStringLiteral("SearchTableName"));
    SearchTableName->setClearButtonEnabled(true);
    SearchTableName->setEnabled(false);
    btnCoppyResult = PropertyButton("btnCoppyResult", "Copy Result", this);
    btnCoppyResult->hide();
    txtApplicationInformationCopied = PropertyLabel("txtApplicationInformationCopied", this);
    // Room for the note, so that nothing beside it moves when it appears.
    txtApplicationInformationCopied->setMinimumWidth(
        txtApplicationInformationCopied->fontMetrics().horizontalAdvance(
            QLatin1String(kCopiedNote)));
    btnColumns = PropertyButton("btnColumns", "Columns", this);
    btnColumns->hide();
    btnColumns->setEnabled(false);

    GridSetup<TI> status;
    status.names = GridNames{QStringLiteral("Grid"), {}, {}, QStringLiteral("txtStatusCount")};
    status.columns = statusColumns();
    status.sortFields = statusSortFields();
    StatusGrid = new ::Grid<TI>(std::move(status), this);
    StatusGrid->setSizeUnit(&factor);
    StatusGrid->countLabel()->hide();

    GridSetup<TS> sizes;
    sizes.names = GridNames{QStringLiteral("GridSizes"),
                            {},
                            {},
                            QStringLiteral("txtShownCountOfTableSpacesFoundSkedView")};
    sizes.columns = sizeColumns();
    sizes.sortFields = sizeSortFields();
    GridSizes = new ::Grid<TS>(std::move(sizes), this);
    GridSizes->setSizeUnit(&factor);
    GridSizes->hide();
    txtShownCountOfTableSpacesFoundSkedView = GridSizes->countLabel();
    txtShownCountOfTableSpacesFoundSkedView->setMinimumWidth(170);
    // The status view writes no record count.
    txtShownCountOfTableSpacesFoundSkedView->hide();

    for (QWidget* w : std::initializer_list<QWidget*>{
             SearchTableName, txtShownCountOfTableSpacesFoundSkedView, btnCoppyResult, btnColumns,
             txtApplicationInformationCopied})
        bar->addWidget(w);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(StatusGrid, 1);
    layout->addWidget(GridSizes, 1);

    connect(units_, &SizeUnitGroup::unitChanged, this, &TfmAdminTabInfo::redrawSizes);
    connect(btnCoppyResult, &QPushButton::clicked, this,
            Guarded(this, &TfmAdminTabInfo::btnCoppyResultClick));
    connect(btnColumns, &QPushButton::clicked, this,
            Guarded(this, &TfmAdminTabInfo::btnColumnsClick));
    GridSizes->bindRowActions({btnColumns});
    DisplayTotals();
}

QLineEdit* TfmAdminTabInfo::headEdit(const char* name) const {
    return head_.at(QLatin1String(name));
}

void TfmAdminTabInfo::GetTableInfo(const QString& aTabSchema, const QString& aTabName,
                                   int aDataPartNo, const QString& aDataPartName) {
    DataPartName = aDataPartName;
    StatusGrid->setLoader([&](const QString&) {
        return GetAdminTabInfo(connection_, aTabSchema, aTabName, aDataPartName, aDataPartNo);
    });
    StatusGrid->load(QString());
    StatusGrid->setLoader({});
    const TI* first = StatusGrid->lists().displayed(0);
    if (!first) {
        // Nothing to fill the head from: it stays empty.
        DisplayTotals();
        Dialogs().message(this, QStringLiteral("No Status for this type of object was found"));
        return;
    }
    txtTableSpaceName->setText(QStringLiteral("Table: ") + first->TABSCHEMA.trimmed() +
                               QLatin1Char('.') + first->TABNAME);
    headEdit("edtModuleSchema")->setText(first->TABSCHEMA.trimmed());
    headEdit("edtModuleName")->setText(first->TABNAME);
    headEdit("edtPartId")
        ->setText(DataPartName.isEmpty() ? QStringLiteral("N/A")
                                         : QString::number(first->DATA_PARTITION_ID));
    headEdit("edDatapartName")->setText(DataPartName);
    headEdit("edtType")->setText(tableTypeText(first->TABTYPE));
    DisplayTotals();
}

void TfmAdminTabInfo::continueProcess(RowList<TTableSize> sizes) {
    txtTableSpaceName->setText(QStringLiteral("Multiple Table Selection"));
    StatusGrid->hide();
    GridSizes->show();
    GridSizes->lists().setLoaded(std::move(sizes));
    GridSizes->filter(QString());
    btnCoppyResult->show();
    btnColumns->show();
    txtShownCountOfTableSpacesFoundSkedView->show();
    GridSizes->selectRow(0);
    DisplayTotals();
}

void TfmAdminTabInfo::DisplayTotals() {
    FiveSizes physical{}, logical{};
    addSizes(StatusGrid->lists().display(), physical, logical);
    addSizes(GridSizes->lists().display(), physical, logical);
    auto write = [this](const char* const(&names)[6], const FiveSizes& sums) {
        double total = 0;
        for (size_t i = 0; i < 5; ++i) {
            headEdit(names[i])->setText(FormatInUnit(sums[i], factor, 0));
            total += sums[i];
        }
        headEdit(names[5])->setText(FormatInUnit(total, factor, 0));
    };
    write(kPhysicalEdits, physical);
    write(kLogicalEdits, logical);
}

void TfmAdminTabInfo::redrawSizes() {
    StatusGrid->table()->viewport()->update();
    GridSizes->table()->viewport()->update();
    DisplayTotals();
}

void TfmAdminTabInfo::btnCoppyResultClick() {
    QStringList lines{TableSizeCopyHeader()};
    if (const DisplayList<TS>* rows = GridSizes->lists().display())
        for (const TS* r : *rows)
            lines << QStringList{r->TABSCHEMA,
                                 r->TABNAME,
                                 r->DBPARTITIONNAME,
                                 r->TABLETYPE,
                                 FormatGeneral(r->DATASIZE),
                                 FormatGeneral(r->INDEXSIZE),
                                 FormatGeneral(r->LOBSIZE),
                                 FormatGeneral(r->LONGSIZE),
                                 FormatGeneral(r->XMLSIZE)}
                         .join(QLatin1Char('\t'));
    CopyLinesToClipboard(lines);
    txtApplicationInformationCopied->setText(QLatin1String(kCopiedNote));
}

void TfmAdminTabInfo::btnColumnsClick() {
    const TS* row = GridSizes->selectedDisplayRow();
    if (!row)
        return;
    ShowTableColumns(this, connection_, row->TABSCHEMA, row->TABNAME, row->TABLETYPE,
                     QStringLiteral("where 1 = 1 "));
}
