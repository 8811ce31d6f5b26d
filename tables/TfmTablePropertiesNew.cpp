#include "tables/TfmTablePropertiesNew.h"

#include "objects/PropertyPanel.h"
#include "objects/TfmModifyObject.h"
#include "platform/db/DbError.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "tables/TableReaders.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWindowWidth = 1240;
constexpr int kWindowHeight = 720;

QString ImageByCode(const QString& code,
                    std::initializer_list<std::pair<const char*, const char*>> images) {
    for (const auto& [letter, image] : images)
        if (code.trimmed() == QLatin1StringView(letter))
            return QString::fromLatin1(image);
    return {};
}

PanelField text(const char* label, const char* name, const QString& value) {
    return {QString::fromLatin1(label), QString::fromLatin1(name), value};
}
PanelField integer(const char* label, const char* name, qint64 value) {
    return text(label, name, QString::number(value));
}
PanelField count(const char* label, const char* name, double value) {
    return text(label, name, FormatCount(value));
}
PanelField moment(const char* label, const char* name, const QDateTime& value) {
    return text(label, name, FormatDateTime(value));
}
PanelField image(const char* label, const char* name, const QString& imageName) {
    return {QString::fromLatin1(label), QString::fromLatin1(name), imageName, true};
}

void clearGrid(QGridLayout* grid) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

TableCompressArguments CompressArgumentsFor(const TTable& t, double db2Release) {
    if (db2Release <= 10)
        return {t.COMPRESSION == QLatin1String("ROW"), QString()};
    // Row compression (alone or with value compression) opens with its mode chosen;
    // anything else opens with compression off and both modes offered.
    if (t.COMPRESSION == QLatin1String("ROW") || t.COMPRESSION == QLatin1String("VALUE & ROW"))
        return {true, t.ROWCOMPMODE};
    return {false, QStringLiteral("db2version10")};
}

TfmTablePropertiesNew::TfmTablePropertiesNew(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmTablePropertiesNew"),
                             QStringLiteral("Table Properties"), kWindowWidth, kWindowHeight);
    const ModifiablePanel panel = AddModifiablePanel(this, QStringLiteral("txtTableSpaceName"));
    txtTableSpaceName = panel.title;
    btnUnlockModify = panel.modify;
    fields_ = panel.fields;
    fields_->setColumnStretch(5, 1);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* note = new QLabel(
        QStringLiteral("* Most of the data presented for this Table is as old as the last stats "
                       "day."),
        this);
    btnGetTableStatus = new QPushButton(QStringLiteral("Refresh"), this);
    btnGetTableStatus->setObjectName(QStringLiteral("btnGetTableStatus"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note);
    bottom->addStretch();
    bottom->addWidget(btnGetTableStatus);
    layout->addLayout(bottom);
    connect(btnGetTableStatus, &QPushButton::clicked, this,
            Guarded(this, &TfmTablePropertiesNew::btnGetTableStatusClick));
    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmTablePropertiesNew::btnUnlockModifyClick));
}

TfmTablePropertiesNew::~TfmTablePropertiesNew() = default;

void TfmTablePropertiesNew::InitializeData() {
    const TTable& t = MyTableData;
    clearGrid(fields_);
    txtTableSpaceName->setText(QStringLiteral("Table: ") + t.TABSCHEMA.trimmed() +
                               QLatin1Char('.') + t.TABNAME + QStringLiteral(" (") + t.T_TYPE +
                               QLatin1Char(')'));
    const QString status = ImageByCode(
        t.STATUS, {{"N", "ImageNormal"}, {"C", "image_checkIPending"}, {"X", "imageInoperative"}});
    const QString access = ImageByCode(t.ACCESS_MODE, {{"D", "Table_Status_noData_Movement"},
                                                       {"F", "table_accessFull_Access"},
                                                       {"N", "ImageTable_Access_No_access"},
                                                       {"R", "Imagetable_access_Read_Only"}});
    AddPropertyColumn(
        fields_, 0,
        {text("Owner:", "edtOwner", t.OWNER),
         image("Owner Type:", "imgOwnerType", OwnerTypeImage(t.OWNERTYPE.trimmed().toUpper())),
         text("Type:", "edtType", t.T_TYPE),
         image("Table Status:", "imgTableStatus", status),
         image("Access Mode:", "imgAccessMode", access),
         text("Base Table Schema:", "edtBaseTabSchema", t.BASE_TABSCHEMA),
         text("Base Table Name:", "edtBaseTabName", t.BASE_TABNAME),
         text("Row Type Schema:", "edtRowTypeSchema", t.ROWTYPESCHEMA),
         text("Row Type Name", "edtRowTypeName", t.ROWTYPENAME),
         moment("Create Time:", "edtCreateTime", t.CREATE_TIME),
         moment("Alter Time:", "edtAlterTime", t.ALTER_TIME),
         moment("Invalidated Time:", "edtInvalidateTime", t.INVALIDATE_TIME),
         integer("Column Count:", "edtColCount", t.COLCOUNT),
         text("Long Table Space:", "edtLongTbspace", t.LONG_TBSPACE),
         integer("Parents:", "edtParents", t.PARENTS),
         integer("Children:", "edtChildren", t.CHILDREN),
         integer("Self Ref:", "edtSelfRefs", t.SELFREFS),
         integer("Key Columns:", "edtKeyColumns", t.KEYCOLUMNS),
         integer("Key Index ID:", "edtKeyIndexId", t.KEYINDEXID),
         integer("Key Unique:", "edtKeyUnique", t.KEYUNIQUE),
         integer("Check Count:", "edtCheckCount", t.CHECKCOUNT),
         text("Data Capture:", "edtDataCapture", t.DATACAPTURE),
         text("Row Format:", "edtRowFormat", t.ROW_FORMAT),
         text("Property:", "edtProperty", t.T_PROPERTY)},
        this);
    AddPropertyColumn(
        fields_, 2,
        {text("Clustered:", "edtClustered", t.CLUSTERED),
         count("Active Blocks:", "edtActiveBlocks", t.ACTIVE_BLOCKS),
         text("Drop Rule:", "edtDropRule", t.DROPRULE),
         integer("Max Free Space Search:", "edtMaxFreeSpaceSearch", t.MAXFREESPACESEARCH),
         text("Log Index Build:", "edtLogIndexBuild", t.LOGINDEXBUILD),
         text("Protection Granularity:", "edtProtectionGranularity", t.PROTECTIONGRANULARITY),
         integer("Audit Policy ID:", "edtAuditPolicyId", t.AUDITPOLICYID),
         text("Audit police Name:", "edtAuditPolicyName", t.AUDITPOLICYNAME),
         text("Definer:", "edtDefiner", t.DEFINER),
         text("On Commit:", "edtOnCommit", t.ONCOMMIT),
         text("Logged:", "edtLogged", t.LOGGED),
         text("Last Time Used:", "edtLastUsed",
              QLocale().toString(t.LASTUSED.date(), QLocale::ShortFormat)),
         moment("Last Stat Time:", "edtStatsTime", t.STATS_TIME),
         text("Compress:", "edtCompression", t.COMPRESSION + QStringLiteral("  ") + t.ROWCOMPMODE),
         text("Append:", "edtAppendMode", t.APPEND_MODE),
         text("Volatile:", "edtVolatile", t.VOLATILE),
         integer("Table ID:", "edtTableId", t.TABLEID),
         integer("Tablespace ID::", "edtTbspaceId", t.TBSPACEID),
         text("Tablespace:", "edtTbspace", t.TBSPACE),
         text("Index Table Space:", "edtIndexTbspace", t.INDEX_TBSPACE),
         count("NPages:", "edtNPages", t.NPAGES),
         count("FPages:", "edtFPages", t.FPAGES),
         count("Cardinalaty:", "edtCard", t.CARD),
         count("Record Overflow:", "edtOverflow", t.OVERFLOW)},
        this);
    AddPropertyColumn(
        fields_, 4,
        {text("Const Check Bite:", "edtConstChecked", t.CONST_CHECKED),
         integer("Partition Map ID:", "edtPmapId", t.PMAP_ID),
         text("Partition Mode:", "edtPartitionMode", t.PARTITION_MODE),
         text("Log Attribute:", "edtLogAttribute", t.LOG_ATTRIBUTE),
         integer("PC Tree Free:", "edtPctFree", t.PCTFREE),
         text("Refresh:", "edtRefresh", t.REFRESH),
         moment("Refresh Time:", "edtRefreshTime", t.REFRESH_TIME),
         text("Lock Size:", "edtLockSize", t.LOCKSIZE),
         integer("AVG Compressed Row Size:", "edtAvgCompressedRowSize", t.AVGCOMPRESSEDROWSIZE),
         integer("AVG Row Size:", "edtAvgRowSize", t.AVGROWSIZE),
         count("AVG Compression Ratio:", "edtAvgRowCompressionRatio", t.AVGROWCOMPRESSIONRATIO),
         count("% Row Compressed:", "edtPctRowsCompressed", t.PCTROWSCOMPRESSED),
         integer("Code Page:", "edtCodePage", t.CODEPAGE),
         text("Collation Schema:", "edtCollationSchema", t.COLLATIONSCHEMA),
         text("Collation name:", "edtCollationName", t.COLLATIONNAME),
         text("Colation Schema Order by:", "edtCollationSchemaOrderBy", t.COLLATIONSCHEMA_ORDERBY),
         text("Colation Name Order by:", "edtCollationNameOrderBy", t.COLLATIONNAME_ORDERBY),
         text("Encoding Scheme:", "edtEncodingScheme", t.ENCODING_SCHEME),
         integer("% Page saved:", "edtPctPagesSaved", t.PCTPAGESSAVED),
         moment("Last Reneneration Time:", "edtLastRegenTime", t.LAST_REGEN_TIME),
         integer("Security Police ID:", "edtSecPolicyId", t.SECPOLICYID),
         text("On Roll Back:", "edtOnRollback", t.ONROLLBACK)},
        this);
    AddWidePanelField(fields_, text("Remarks:", "edtRemarks", t.REMARKS), this);
    btnUnlockModify->setEnabled(TableModifyeble);
}

void TfmTablePropertiesNew::btnGetTableStatusClick() {
    // The row shown stays until a new one is read: a failed read or a dropped table is
    // reported and the window goes on showing what it had.
    HourglassGuard hourglass;
    MyTableData = LoadTableProperties(connection_, MyTableData.TABSCHEMA, MyTableData.TABNAME,
                                      App().Db2Release);
    InitializeData();
}

void TfmTablePropertiesNew::btnUnlockModifyClick() {
    TfmModifyObject window(connection_, this);
    window.ObjectType = QStringLiteral("Table");
    window.ObjectName = MyTableData.TABSCHEMA + QLatin1Char('.') + MyTableData.TABNAME;
    const TableCompressArguments compress = CompressArgumentsFor(MyTableData, App().Db2Release);
    window.InitializeTableObjectButtons(
        compress.compress, MyTableData.VOLATILE == QLatin1String("C"),
        MyTableData.APPEND_MODE == QLatin1String("Y"), compress.compressType);
    Dialogs().exec(&window);
    QCoreApplication::processEvents();
    if (window.hasChanged)
        btnGetTableStatusClick();
}

void ShowTableProperties(QWidget* parent, db::Connection& connection, const QString& schema,
                         const QString& name, bool modifiable) {
    TfmTablePropertiesNew window(connection, parent);
    window.TableModifyeble = modifiable;
    {
        HourglassGuard hourglass;
        window.MyTableData = LoadTableProperties(connection, schema, name, App().Db2Release);
    }
    window.InitializeData();
    Dialogs().exec(&window);
}
