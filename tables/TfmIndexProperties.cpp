#include "tables/TfmIndexProperties.h"

#include "objects/PropertyForm.h"
#include "objects/PropertyPanel.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"
#include "tables/TableObjectReaders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

namespace {

constexpr int kIndexWindowWidth = 1120;
constexpr int kIndexWindowHeight = 610;
constexpr int kIndexWindowModifyHeight = 660;

QString whole(double value) {
    return FormatCount(value);
}

QString oneDecimal(double value) {
    return FormatNumber(value, 1);
}

// One decimal with thousands separators; beyond 7 significant digits, exponent form.
QString shortForm(double value) {
    if (std::fabs(value) >= 1e7)
        return FormatScientific(value, 6);
    return FormatNumber(value, 1);
}

QString uniqueRuleImage(const QString& rule) {
    if (rule == QLatin1String("D"))
        return QStringLiteral("ImageAllowDuplicatesBold");
    if (rule == QLatin1String("U"))
        return QStringLiteral("ImageUniqueIndexBold");
    if (rule == QLatin1String("P"))
        return QStringLiteral("ImagePrimarykeyBold");
    return {};
}

QString indexTypeText(const QString& type) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {"BLOK", "Blok Index"},
        {"CLUS", "Cluster Index "},
        {"DIM", "Dimension Block Index"},
        {"REG", "Regular Index"},
        {"XPTH", "XML path Index"},
        {"XRGN", "XML region Index"},
        {"XVIL", "Index over XML column (logical)"},
        {"XVIP", "Index over XML column (physical)"}};
    for (const auto& [code, text] : kTypes)
        if (type == QLatin1String(code))
            return QLatin1String(text);
    return {};
}

QString entryTypeText(const QString& type) {
    if (type == QLatin1String("H"))
        return QStringLiteral("Index on Hierarchy Table");
    if (type == QLatin1String("L"))
        return QStringLiteral("Logical Index on Typed Table");
    return QStringLiteral("Index on Untyped Table");
}

QString systemRequiredText(int code) {
    if (code == 0)
        return QStringLiteral("Not System Required");
    if (code == 1 || code == 2)
        return QStringLiteral("Required for Key");
    return {};
}

QString pageSplitText(const QString& code) {
    if (code == QLatin1String("H"))
        return QStringLiteral("High");
    if (code == QLatin1String("L"))
        return QStringLiteral("Low");
    if (code == QLatin1String("S"))
        return QStringLiteral("Symmetric");
    return {};
}

QString internalFormatText(int code) {
    if (code == 1)
        return QStringLiteral("No Backward Pointers");
    if (code == 2)
        return QStringLiteral("Have Backward Pointers");
    if (code == 6)
        return QStringLiteral("Composite Block Index");
    return {};
}

QString compressText(const QString& compression) {
    return compression == QLatin1String("N") ? QStringLiteral("Not Active")
                                             : QStringLiteral("Activated");
}

std::vector<PanelField> leftFields(const TIndex& x, const QString& columns) {
    return {
        TextField("Index Schema:", "edtIndexSchema", x.INDSCHEMA),
        TextField("Index Name:", "edtIndexName", x.INDNAME),
        TextField("Owner:", "edtIndexOwner", x.OWNER),
        ImageField("Owner Type:", "imgIndexOwnerType", OwnerTypeImage(x.OWNERTYPE.trimmed())),
        TextField("Table Schema:", "edtIndexTableSchema", x.TABSCHEMA),
        TextField("Table name:", "edtIndexTableName", x.TABNAME),
        TextField("Column List:", "edtIndexColumnList", columns),
        ImageField("Unique Rule:", "imgIndexUniqueRule", uniqueRuleImage(x.UNIQUERULE)),
        TextField("Made Unique:", "edtIndexMadeUnique",
                  x.MADE_UNIQUE == QLatin1String("Y") ? QStringLiteral("Converted to Unique")
                                                      : QStringLiteral("Remains as Created")),
        TextField("Column Count:", "edtIndexColCount", QString::number(x.COLCOUNT)),
        TextField("Unique Column Count:", "edtIndexUniqueColCount",
                  x.UNIQUE_COLCOUNT == -1 ? QStringLiteral("N/A. Permits Duplicates")
                                          : QString::number(x.UNIQUE_COLCOUNT)),
        TextField("Index Type:", "edtIndexType", indexTypeText(x.INDEXTYPE.trimmed())),
        TextField("Entry Type:", "edtIndexEntryType", entryTypeText(x.ENTRYTYPE)),
        TextField("% Free:", "edtIndexPctFree", QString::number(x.PCTFREE)),
        TextField("Index ID:", "edtIndexIid", QString::number(x.IID)),
        TextField("Number of Leaf Pages:", "edtIndexNLeaf", whole(x.NLEAF)),
        TextField("Number of Index Levels:", "edtIndexNLevels", whole(x.NLEVELS)),
        TextField("First Key Card:", "edtIndexFirstKeyCard", whole(x.FIRSTKEYCARD)),
        TextField("First 2 Column Key Card:", "edtIndexFirst2KeyCard", whole(x.FIRST2KEYCARD)),
        TextField("First 3 Column Key Card:", "edtIndexFirst3KeyCard", whole(x.FIRST3KEYCARD)),
        TextField("First 4 Column Key Card:", "edtIndexFirst4KeyCard", whole(x.FIRST4KEYCARD)),
        TextField("Full Key Card:", "edtIndexFullKeyCard", whole(x.FULLKEYCARD)),
        TextField("Cluster Ratio:", "edtIndexClusterRatio", whole(x.CLUSTERRATIO)),
        TextField("Cluster Factor:", "edtIndexClusterFactor", oneDecimal(x.CLUSTERFACTOR)),
        TextField("Sequencial Pages:", "edtIndexSequentialPages", whole(x.SEQUENTIAL_PAGES)),
        TextField("Density:", "edtIndexDensity", whole(x.DENSITY)),
        TextField("User Defined:", "edtIndexUserDefined",
                  x.USER_DEFINED == 1 ? QStringLiteral("User Defined")
                                      : QStringLiteral("System Defined")),
        TextField("Required by System:", "edtIndexSystemRequired",
                  systemRequiredText(x.SYSTEM_REQUIRED)),
        TextField("Create Time:", "edtIndexCreateTime", FormatDateTime(x.CREATE_TIME)),
        TextField("Page First pairs:", "edtIndexPageFetchPairs", x.PAGE_FETCH_PAIRS),
        TextField("Min % of Page Used:", "edtIndexMinPctUsed", QString::number(x.MINPCTUSED)),
        TextField("Reverse Scan:", "edtIndexReverseScans",
                  x.REVERSE_SCANS == QLatin1String("N") ? QStringLiteral("Not Supported")
                                                        : QStringLiteral("Supported")),
        TextField("Remarks:", "edtIndexRemarks", x.REMARKS),
    };
}

std::vector<PanelField> rightFields(const TIndex& x) {
    QString tablespace = QString::number(x.TBSPACEID);
    if (!x.TABLESPACENAME.trimmed().isEmpty())
        tablespace += QStringLiteral(" (") + x.TABLESPACENAME + QLatin1Char(')');
    return {
        TextField("Last Time Used:", "edtIndexLastUsed", FormatDate(x.LASTUSED.date())),
        TextField("Last Stats Time:", "edtIndexStatsTime", FormatDateTime(x.STATS_TIME)),
        TextField("Compress:", "edtIndexCompress", compressText(x.COMPRESSION)),
        TextField("% of Saved Pages:", "edtIndexPctPagesSaved", shortForm(x.PCTPAGESSAVED)),
        TextField("Index Definer:", "edtIndexDefiner", x.DEFINER),
        TextField("AVG Random Fetch Pages:", "edtIndexAvgRandomFetchPages",
                  whole(x.AVERAGE_RANDOM_FETCH_PAGES)),
        TextField("AVG Sequence Gap:", "edtIndexAvgSequenceGap", whole(x.AVERAGE_SEQUENCE_GAP)),
        TextField("AVG Sequence Fetch Gap:", "edtIndexAvgSequenceFetchGap",
                  whole(x.AVERAGE_SEQUENCE_FETCH_GAP)),
        TextField("AVG Sequence Pages:", "edtIndexAvgSequencePages",
                  whole(x.AVERAGE_SEQUENCE_PAGES)),
        TextField("Table Space ID:", "edtIndexTbspaceId", tablespace),
        TextField("Level 2 % Free Pages::", "edtIndexLevel2PctFree", shortForm(x.LEVEL2PCTFREE)),
        TextField("Page Split:", "edtIndexPageSplit", pageSplitText(x.PAGESPLIT)),
        TextField("AVG Data Node Cluster Ratio:", "edtIndexAvgPartitionClusterRatio",
                  whole(x.AVGPARTITION_CLUSTERRATIO)),
        TextField("AVG Data Node Cluster Factor:", "edtIndexAvgPartitionClusterFactor",
                  whole(x.AVGPARTITION_CLUSTERFACTOR)),
        TextField("AVG Data Node Fetch Pairs:", "edtIndexAvgPartitionPageFetchPairs",
                  x.AVGPARTITION_PAGE_FETCH_PAIRS),
        TextField("Marked Row ID for Deletion:", "edtIndexNumRidsDeleted",
                  whole(x.NUMRIDS_DELETED)),
        TextField("AVG Random Pages:", "edtIndexAvgRandomPages", whole(x.AVERAGE_RANDOM_PAGES)),
        TextField("AVG Seq. Random Pages:", "edtIndexAvgSequenceFetchPages",
                  whole(x.AVERAGE_SEQUENCE_FETCH_PAGES)),
        TextField("Data Node Cluster Factor:", "edtIndexDataPartitionClusterFactor",
                  shortForm(x.DATAPARTITION_CLUSTERFACTOR)),
        TextField("Index Cardinalaty:", "edtIndexIndCard", shortForm(x.INDCARD)),
        TextField("AVG Leaf Index Key Size:", "edtIndexAvgLeafKeySize",
                  shortForm(x.AVGLEAFKEYSIZE)),
        TextField("AVG Non-Leaf Index Key Size:", "edtIndexAvgNLeafKeySize",
                  shortForm(x.AVGNLEAFKEYSIZE)),
        TextField("Statistics Collection Type:", "edtIndexCollectStatistics", x.COLLECTSTATISTCS),
        TextField("Empty Leafs:", "edtIndexNumEmptyLeafs", whole(x.NUM_EMPTY_LEAFS)),
        TextField("Index Creation Platform:", "edtIndexOsPtrSize",
                  QString::number(x.OS_PTR_SIZE) + QStringLiteral(" bits")),
        TextField("Index Object ID:", "edtIndexObjectId", QString::number(x.INDEX_OBJECTID)),
        TextField("Number of Row ID:", "edtIndexNumRids", whole(x.NUMRIDS)),
        TextField("Internal Arguments:", "edtIndexIeArguments", x.IEARGUMENTS),
        TextField("Internal Format:", "edtIndexInternalFormat",
                  internalFormatText(x.INTERNAL_FORMAT)),
        TextField("Extension Schema:", "edtIndexIeSchema", x.IESCHEMA),
        TextField("Extension Name:", "edtIndexIeName", x.IENAME),
    };
}

} // namespace

TfmIndexProperties::TfmIndexProperties(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmIndexProperties"),
                        QStringLiteral("Index Properties"), kIndexWindowWidth, kIndexWindowHeight);
    setModal(true);
    setFixedSize(kIndexWindowWidth, kIndexWindowHeight);
    auto* layout = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    txtIndexTitle = AddPropertyTitle(strip, QStringLiteral("txtIndexTitle"), this);
    strip->addStretch();
    btnUnlockModify = new QPushButton(QStringLiteral("Modify"), this);
    btnUnlockModify->setObjectName(QStringLiteral("btnUnlockModify"));
    btnUnlockModify->setCheckable(true);
    btnUnlockModify->setEnabled(false);
    strip->addWidget(btnUnlockModify);
    layout->addLayout(strip);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("IndexValues"));
    scroll->setWidgetResizable(true);
    auto* values = new QWidget(scroll);
    fields_ = new QGridLayout(values);
    fields_->setColumnStretch(1, 1);
    fields_->setColumnStretch(3, 1);
    scroll->setWidget(values);
    layout->addWidget(scroll, 1);
    auto* note =
        new QLabel(QStringLiteral("* Most of the data presented for this index is as old as the "
                                  "last stats day."),
                   this);
    note->setObjectName(QStringLiteral("txtIndexStatsNote"));
    layout->addWidget(note);

    CompressionPanel = new QWidget(this);
    CompressionPanel->setObjectName(QStringLiteral("CompressionPanel"));
    auto* panel = new QHBoxLayout(CompressionPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Compression:"), CompressionPanel));
    SwithcCompress = new QCheckBox(CompressionPanel);
    SwithcCompress->setObjectName(QStringLiteral("SwithcCompress"));
    panel->addWidget(SwithcCompress);
    panel->addStretch();
    CompressionPanel->hide();
    layout->addWidget(CompressionPanel);

    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmIndexProperties::btnUnlockModifyClick));
}

TfmIndexProperties::~TfmIndexProperties() = default;

QString TfmIndexProperties::BuildIndexColumnList(const QString& schema, const QString& name) {
    HourglassGuard hourglass;
    QStringList columns;
    for (const auto& column : GetIndexColUseList(connection_, schema, name))
        columns << column->COLNAME + QStringLiteral(" (") + column->COLORDER.toUpper() +
                       QLatin1Char(')');
    return columns.join(QStringLiteral(", "));
}

void TfmIndexProperties::InitializeData() {
    if (!MyIndexData)
        return;
    columnList_ = BuildIndexColumnList(MyIndexData->INDSCHEMA, MyIndexData->INDNAME);
    fillFields();
    InitializeCompressSwitch();
    TableModifyeble = true;
    btnUnlockModify->setEnabled(true);
}

void TfmIndexProperties::fillFields() {
    const TIndex& x = *MyIndexData;
    txtIndexTitle->setText(QStringLiteral("Index: ") + x.INDSCHEMA + QLatin1Char('.') + x.INDNAME +
                           QStringLiteral(" *"));
    QWidget* values = fields_->parentWidget();
    while (QLayoutItem* item = fields_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    AddPropertyColumn(fields_, 0, leftFields(x, columnList_), values);
    AddPropertyColumn(fields_, 2, rightFields(x), values);
}

void TfmIndexProperties::InitializeCompressSwitch() {
    {
        const QSignalBlocker quiet(SwithcCompress);
        SwithcCompress->setChecked(MyIndexData->COMPRESSION.trimmed() != QLatin1String("N"));
    }
    // Attached after setting it, so that filling the window runs no statement.
    connect(SwithcCompress, &QCheckBox::toggled, this,
            [this](bool on) { RunHandler(this, [&] { SwithcCompressSwitchXX(on); }); });
}

void TfmIndexProperties::btnUnlockModifyClick() {
    btnUnlockModify->setChecked(true); // stays pressed
    if (!TableModifyeble)
        return;
    setFixedHeight(kIndexWindowModifyHeight);
    CompressionPanel->show();
}

bool TfmIndexProperties::ExecuteIndexStatement(const QString& statement) {
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result != statement) {
        ShowOutcome(this, {QStringLiteral("Command:\n") + statement +
                               QStringLiteral("\nerros out:\n") + result,
                           true});
        return false;
    }
    ShowOutcome(this, {statement + QStringLiteral("\nSuccessfully executed."), false});
    return true;
}

void TfmIndexProperties::SwithcCompressSwitchXX(bool on) {
    if (!MyIndexData)
        return;
    const QString statement = AlterIndexCompressSql(MyIndexData->INDSCHEMA, originalIndexName, on);
    if (!ExecuteIndexStatement(statement)) {
        // The switch shows the state the index has, not the one refused.
        const QSignalBlocker quiet(SwithcCompress);
        SwithcCompress->setChecked(!on);
        return;
    }
    readIndexAgain();
}

void TfmIndexProperties::readIndexAgain() {
    const RowList<TIndex> read = GetIndex(connection_, MyIndexData->INDSCHEMA, originalIndexName);
    if (read.empty()) {
        MyIndexData->COMPRESSION =
            SwithcCompress->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    } else {
        // The caller's row keeps its place and its mark.
        const int recordNumber = MyIndexData->RECORDNO;
        const bool marked = MyIndexData->CHECK;
        *MyIndexData = *read.front();
        MyIndexData->RECORDNO = recordNumber;
        MyIndexData->CHECK = marked;
    }
    fillFields();
    emit indexChanged();
}
