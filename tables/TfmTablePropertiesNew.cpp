/*
 * Shows one table's catalog row (MyTableData) as three columns of read-only fields with the
 * remarks below them. ShowTableProperties reads the row for the current DB2 release before the
 * window opens. InitializeData throws away all fields and builds them again from the row, so it
 * must run after every change to MyTableData. "Refresh" reads the row again in place. "Modify"
 * opens TfmModifyObject with its starting states taken from the row, including those from
 * CompressArgumentsFor, and reads the row again only if something was changed.
 */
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

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These sizes are passed to SetUpFixedPropertyWindow.
constexpr int kWindowWidth = 1240;
constexpr int kWindowHeight = 720;

// The code is trimmed and compared exactly, and the first matching letter wins. For example,
// STATUS "N " gives "ImageNormal". A code not in the list gives an empty string.
QString ImageByCode(const QString& code,
                    std::initializer_list<std::pair<const char*, const char*>> images) {
    for (const auto& [letter, image] : images)
        if (code.trimmed() == QLatin1StringView(letter))
            return QString::fromLatin1(image);
    return {};
}

// integer writes plain digits, while count and moment go through the shared number and date-time
// formatting.
PanelField integer(const char* label, const char* name, qint64 value) {
    return TextField(label, name, QString::number(value));
}
PanelField count(const char* label, const char* name, double value) {
    return TextField(label, name, FormatCount(value));
}
PanelField moment(const char* label, const char* name, const QDateTime& value) {
    return TextField(label, name, FormatDateTime(value));
}

// Items are taken from index 0 until the grid is empty, and each widget is deleted along with its
// item. Without this, each refresh would lay new fields over the old ones.
void clearGrid(QGridLayout* grid) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// For release 10 or lower, only an exact "ROW" turns compression on, and no mode text is given.
// Above 10 (for example 11.5), "ROW" or "VALUE & ROW" pass true with the row's ROWCOMPMODE, and
// any other value, such as "VALUE", gives false with "db2version10". The comparisons are exact, so
// padded values do not match.
TableCompressArguments CompressArgumentsFor(const TTable& t, double db2Release) {
    if (db2Release <= 10)
        return {t.COMPRESSION == QLatin1String("ROW"), QString()};
    // Row compression (alone or with value compression) opens with its mode chosen;
    // anything else opens with compression off and both modes offered.
    if (t.COMPRESSION == QLatin1String("ROW") || t.COMPRESSION == QLatin1String("VALUE & ROW"))
        return {true, t.ROWCOMPMODE};
    return {false, QStringLiteral("db2version10")};
}

// The panel supplies the title label, the Modify button and the field grid.
TfmTablePropertiesNew::TfmTablePropertiesNew(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmTablePropertiesNew"),
                             QStringLiteral("Table Properties"), kWindowWidth, kWindowHeight);
    const ModifiablePanel panel = AddModifiablePanel(this, QStringLiteral("txtTableSpaceName"));
    txtTableSpaceName = panel.title;
    btnUnlockModify = panel.modify;
    fields_ = panel.fields;
    // Only column 5 stretches, so any extra width goes to the rightmost column.
    fields_->setColumnStretch(5, 1);
    // static_cast does no check: this relies on AddModifiablePanel having installed a QVBoxLayout
    // on the window.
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

// Reads only MyTableData and TableModifyeble, so both must be set before this is called; calling
// it again rebuilds everything.
void TfmTablePropertiesNew::InitializeData() {
    const TTable& t = MyTableData;
    clearGrid(fields_);
    txtTableSpaceName->setText(QStringLiteral("Table: ") + t.TABSCHEMA + QLatin1Char('.') +
                               t.TABNAME + QStringLiteral(" (") + t.T_TYPE + QLatin1Char(')'));
    // Codes that are not in these lists leave the image field with an empty image name.
    const QString status = ImageByCode(
        t.STATUS, {{"N", "ImageNormal"}, {"C", "image_checkIPending"}, {"X", "imageInoperative"}});
    const QString access = ImageByCode(t.ACCESS_MODE, {{"D", "Table_Status_noData_Movement"},
                                                       {"F", "table_accessFull_Access"},
                                                       {"N", "ImageTable_Access_No_access"},
                                                       {"R", "Imagetable_access_Read_Only"}});
    // The owner type is trimmed and upper-cased before the image lookup, so "u " and "U" give the
    // same image.
    AddPropertyColumn(
        fields_, 0,
        {TextField("Owner:", "edtOwner", t.OWNER),
         ImageField("Owner Type:", "imgOwnerType", OwnerTypeImage(t.OWNERTYPE.trimmed().toUpper())),
         TextField("Type:", "edtType", t.T_TYPE),
         ImageField("Table Status:", "imgTableStatus", status),
         ImageField("Access Mode:", "imgAccessMode", access),
         TextField("Base Table Schema:", "edtBaseTabSchema", t.BASE_TABSCHEMA),
         TextField("Base Table Name:", "edtBaseTabName", t.BASE_TABNAME),
         TextField("Row Type Schema:", "edtRowTypeSchema", t.ROWTYPESCHEMA),
         TextField("Row Type Name", "edtRowTypeName", t.ROWTYPENAME),
         moment("Create Time:", "edtCreateTime", t.CREATE_TIME),
         moment("Alter Time:", "edtAlterTime", t.ALTER_TIME),
         moment("Invalidated Time:", "edtInvalidateTime", t.INVALIDATE_TIME),
         integer("Column Count:", "edtColCount", t.COLCOUNT),
         TextField("Long Table Space:", "edtLongTbspace", t.LONG_TBSPACE),
         integer("Parents:", "edtParents", t.PARENTS),
         integer("Children:", "edtChildren", t.CHILDREN),
         integer("Self Ref:", "edtSelfRefs", t.SELFREFS),
         integer("Key Columns:", "edtKeyColumns", t.KEYCOLUMNS),
         integer("Key Index ID:", "edtKeyIndexId", t.KEYINDEXID),
         integer("Key Unique:", "edtKeyUnique", t.KEYUNIQUE),
         integer("Check Count:", "edtCheckCount", t.CHECKCOUNT),
         TextField("Data Capture:", "edtDataCapture", t.DATACAPTURE),
         TextField("Row Format:", "edtRowFormat", t.ROW_FORMAT),
         TextField("Property:", "edtProperty", t.T_PROPERTY)},
        this);
    // The Compress field joins COMPRESSION and ROWCOMPMODE with two spaces, so a row with no mode
    // shows the compression followed by trailing spaces.
    AddPropertyColumn(
        fields_, 2,
        {TextField("Clustered:", "edtClustered", t.CLUSTERED),
         count("Active Blocks:", "edtActiveBlocks", t.ACTIVE_BLOCKS),
         TextField("Drop Rule:", "edtDropRule", t.DROPRULE),
         integer("Max Free Space Search:", "edtMaxFreeSpaceSearch", t.MAXFREESPACESEARCH),
         TextField("Log Index Build:", "edtLogIndexBuild", t.LOGINDEXBUILD),
         TextField("Protection Granularity:", "edtProtectionGranularity", t.PROTECTIONGRANULARITY),
         integer("Audit Policy ID:", "edtAuditPolicyId", t.AUDITPOLICYID),
         TextField("Audit police Name:", "edtAuditPolicyName", t.AUDITPOLICYNAME),
         TextField("Definer:", "edtDefiner", t.DEFINER),
         TextField("On Commit:", "edtOnCommit", t.ONCOMMIT),
         TextField("Logged:", "edtLogged", t.LOGGED),
         TextField("Last Time Used:", "edtLastUsed", FormatDate(t.LASTUSED.date())),
         moment("Last Stat Time:", "edtStatsTime", t.STATS_TIME),
         TextField("Compress:", "edtCompression",
                   t.COMPRESSION + QStringLiteral("  ") + t.ROWCOMPMODE),
         TextField("Append:", "edtAppendMode", t.APPEND_MODE),
         TextField("Volatile:", "edtVolatile", t.VOLATILE),
         integer("Table ID:", "edtTableId", t.TABLEID),
         integer("Tablespace ID::", "edtTbspaceId", t.TBSPACEID),
         TextField("Tablespace:", "edtTbspace", t.TBSPACE),
         TextField("Index Table Space:", "edtIndexTbspace", t.INDEX_TBSPACE),
         count("NPages:", "edtNPages", t.NPAGES),
         count("FPages:", "edtFPages", t.FPAGES),
         count("Cardinalaty:", "edtCard", t.CARD),
         count("Record Overflow:", "edtOverflow", t.OVERFLOW)},
        this);
    AddPropertyColumn(
        fields_, 4,
        {TextField("Const Check Bite:", "edtConstChecked", t.CONST_CHECKED),
         integer("Partition Map ID:", "edtPmapId", t.PMAP_ID),
         TextField("Partition Mode:", "edtPartitionMode", t.PARTITION_MODE),
         TextField("Log Attribute:", "edtLogAttribute", t.LOG_ATTRIBUTE),
         integer("PC Tree Free:", "edtPctFree", t.PCTFREE),
         TextField("Refresh:", "edtRefresh", t.REFRESH),
         moment("Refresh Time:", "edtRefreshTime", t.REFRESH_TIME),
         TextField("Lock Size:", "edtLockSize", t.LOCKSIZE),
         integer("AVG Compressed Row Size:", "edtAvgCompressedRowSize", t.AVGCOMPRESSEDROWSIZE),
         integer("AVG Row Size:", "edtAvgRowSize", t.AVGROWSIZE),
         count("AVG Compression Ratio:", "edtAvgRowCompressionRatio", t.AVGROWCOMPRESSIONRATIO),
         count("% Row Compressed:", "edtPctRowsCompressed", t.PCTROWSCOMPRESSED),
         integer("Code Page:", "edtCodePage", t.CODEPAGE),
         TextField("Collation Schema:", "edtCollationSchema", t.COLLATIONSCHEMA),
         TextField("Collation name:", "edtCollationName", t.COLLATIONNAME),
         TextField("Colation Schema Order by:", "edtCollationSchemaOrderBy",
                   t.COLLATIONSCHEMA_ORDERBY),
         TextField("Colation Name Order by:", "edtCollationNameOrderBy", t.COLLATIONNAME_ORDERBY),
         TextField("Encoding Scheme:", "edtEncodingScheme", t.ENCODING_SCHEME),
         integer("% Page saved:", "edtPctPagesSaved", t.PCTPAGESSAVED),
         moment("Last Reneneration Time:", "edtLastRegenTime", t.LAST_REGEN_TIME),
         integer("Security Police ID:", "edtSecPolicyId", t.SECPOLICYID),
         TextField("On Roll Back:", "edtOnRollback", t.ONROLLBACK)},
        this);
    // Remarks get one field across the whole width, below the three columns.
    AddWidePanelField(fields_, TextField("Remarks:", "edtRemarks", t.REMARKS), this);
    // Modify stays disabled unless the opener allowed changes.
    btnUnlockModify->setEnabled(TableModifyeble);
}

// Reads again with the schema and name held in the row itself, for the current release.
void TfmTablePropertiesNew::btnGetTableStatusClick() {
    // The row shown stays until a new one is read: a failed read or a dropped table is
    // reported and the window goes on showing what it had.
    HourglassGuard hourglass;
    MyTableData = LoadTableProperties(connection_, MyTableData.TABSCHEMA, MyTableData.TABNAME,
                                      App().Db2Release);
    InitializeData();
}

// Volatile starts checked only for VOLATILE "C", and append starts checked only for APPEND_MODE
// "Y".
void TfmTablePropertiesNew::btnUnlockModifyClick() {
    TfmModifyObject window(connection_, this);
    window.ObjectType = QStringLiteral("Table");
    window.ObjectSchema = MyTableData.TABSCHEMA;
    window.ObjectName = MyTableData.TABNAME;
    const TableCompressArguments compress = CompressArgumentsFor(MyTableData, App().Db2Release);
    window.InitializeTableObjectButtons(
        compress.compress, MyTableData.VOLATILE == QLatin1String("C"),
        MyTableData.APPEND_MODE == QLatin1String("Y"), compress.compressType);
    Dialogs().exec(&window);
    // Pending events are processed after the modal window closes and before any reread starts.
    LetEventsThrough();
    if (window.hasChanged)
        btnGetTableStatusClick();
}

// TableModifyeble is set before InitializeData, because InitializeData uses it to enable or
// disable Modify. The hourglass covers only the read.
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
