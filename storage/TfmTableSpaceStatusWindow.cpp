#include "storage/TfmTableSpaceStatusWindow.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "storage/TablespaceReaders.h"
#include "storage/TablespaceViewParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using TD = TTableSpaceData;

// The value a field shows; nothing leaves the field as it was.
using FieldText = std::function<std::optional<QString>(const TD&)>;
struct StatusFieldValue {
    const char* name;
    FieldText text;
};

QString sizeOf(double bytes) {
    return FormatSize(QStringLiteral("bytes"), 1, bytes);
}
QString wholeNumber(double value) {
    return FormatNumber(value, 0);
}
// An empty field for the zero date (a never-set time).
QString dateOf(const QDateTime& value) {
    if (!value.isValid() || value.date().year() == 1899)
        return {};
    return FormatDateTime(value);
}
bool isSms(const TD& r) {
    return r.TABLESPACE_TYPE.trimmed().toUpper() == QLatin1String("SMS");
}
// Pages as bytes; "N/A" for what an SMS tablespace does not report.
FieldText pagesSize(double TD::*pages, bool naForSms) {
    return [pages, naForSms](const TD& r) -> std::optional<QString> {
        if (naForSms && isSms(r))
            return QStringLiteral("N/A");
        return sizeOf(r.*pages * r.PAGESIZE);
    };
}

std::optional<QString> increaseSizeText(const TD& r) {
    if (r.TBSP_AUTO_RESIZE_ENABLED != QLatin1String("Yes"))
        return QStringLiteral("N/A");
    if (r.TBSP_INCREASE_SIZE_PERCENT > 0)
        return QString::number(r.TBSP_INCREASE_SIZE_PERCENT) + QStringLiteral(" %");
    if (r.TBSP_INCREASE_SIZE > 0)
        return sizeOf(r.TBSP_INCREASE_SIZE);
    if (r.TBSP_INCREASE_SIZE == -1)
        return QStringLiteral("NONE");
    return std::nullopt;
}

const std::vector<WindowField> kStatusLeftFields{
    {"Owner:", "edtOwner"},
    {"Owner type:", "imgOwnerType", true},
    {"Data Base partition Group:", "edtPartitionGroup"},
    {"Type:", "edtType"},
    {"State:", "edtState"},
    {"Page Size:", "edtPageSize"},
    {"Content Type:", "edtContentType"},
    {"Rebalancer Mode:", "edtRebalancerMode"},
    {"Automatic Resizing:", "edtAutoResize"},
    {"Effective Prefetch Size:", "edtPrefetchSize"},
    {"File System Cashing:", "edtFSCaching"},
    {"Buffer Pool Name:", "edtBufferPool"},
    {"Storage Group:", "edtStorageGroup"},
    {"Extent Size:", "edtExtentSize"},
    {"Is Using Auto Storage?", "edtAutoStorage"},
    {"Size to Increase  per Node:", "edtIncreaseSize"},
    {"Is Space Reclamable?", "edtReclaimable"},
    {"Number of Ranges:", "edtNumRanges"},
    {"Number of Containers:", "edtNumContainers"},
    {"Initial Size:", "edtInitialSize"},
};
const std::vector<WindowField> kStatusRightFields{
    {"Tracking Modification State:", "imgTrackMod", true},
    {"Maximun Size:", "edtMaxSize"},
    {"Number of Quiescers:", "edtQuiescers"},
    {"State Change Obj. ID:", "edtStateChangeObjId"},
    {"State Change Obj. Name:", "edtStateChangeObjName"},
    {"State Change Tablespace ID:", "edtStateChangeTbspId"},
    {"State Change Tablespace:", "edtStateChangeTbsp"},
    {"Minimum Recovery Time:", "edtMinRecoveryTime"},
    {"Rebal. Extents Remaining:", "edtRebalRemaining"},
    {"Rebal. Extents Processed:", "edtRebalProcessed"},
    {"Rebalancer Priority:", "edtRebalPriority"},
    {"Rebalancer start Time:", "edtRebalStart"},
    {"Rebalancer Restart Time:", "edtRebalRestart"},
    {"Rebalancer Last Extent Moved:", "edtRebalLastExtent"},
};
const std::vector<WindowField> kStatusSpaceFields{
    {"High Watermark:", "edtHighWatermark"}, {"Reclaimable Space:", "edtReclaimableSpace"},
    {"Assigned Space:", "edtAssignedSpace"}, {"Used Space:", "edtUsedSpace"},
    {"Free Space:", "edtFreeSpace"},         {"Pending Free Space:", "edtPendingFreeSpace"},
};

const std::vector<StatusFieldValue>& statusFieldValues() {
    static const std::vector<StatusFieldValue> values{
        {"edtOwner", [](const TD& r) { return r.OWNER.trimmed(); }},
        {"edtPartitionGroup", [](const TD& r) { return r.DBPGNAME; }},
        {"edtType", [](const TD& r) { return r.TABLESPACE_TYPE; }},
        {"edtState", [](const TD& r) { return r.TABLESPACE_STATE; }},
        {"edtPageSize",
         [](const TD& r) { return FormatSize(QStringLiteral("bytes"), 0, r.PAGESIZE); }},
        {"edtContentType", [](const TD& r) { return r.TBSP_CONTENT_TYPE; }},
        {"edtRebalancerMode", [](const TD& r) { return r.REBALANCER_MODE; }},
        {"edtAutoResize",
         [](const TD& r) {
             return r.TBSP_AUTO_RESIZE_ENABLED == QLatin1String("Yes") ? QStringLiteral("ENABLE")
                                                                       : QStringLiteral("DISABLE");
         }},
        {"edtPrefetchSize", [](const TD& r) { return wholeNumber(r.PREFETCH_SIZE); }},
        {"edtFSCaching",
         [](const TD& r) {
             return FileSystemCachingEnabled(r.FS_CACHING) ? QStringLiteral("ENABLE")
                                                           : QStringLiteral("DISABLE");
         }},
        {"edtBufferPool", [](const TD& r) { return r.BPNAME; }},
        {"edtStorageGroup",
         [](const TD& r) {
             return r.TBSP_USING_AUTO_STORAGE != 0 ? r.SGNAME : QStringLiteral("N/A");
         }},
        {"edtExtentSize", [](const TD& r) { return wholeNumber(r.EXTENT_SIZE); }},
        {"edtAutoStorage",
         [](const TD& r) {
             return r.TBSP_USING_AUTO_STORAGE == 1 ? QStringLiteral("Yes") : QStringLiteral("NO");
         }},
        {"edtIncreaseSize", increaseSizeText},
        {"edtReclaimable",
         [](const TD& r) {
             return r.RECLAIMABLE_SPACE_ENABLED == 1 ? QStringLiteral("YES") : QStringLiteral("NO");
         }},
        {"edtNumRanges", [](const TD& r) { return wholeNumber(r.TBSP_NUM_RANGES); }},
        {"edtNumContainers", [](const TD& r) { return QString::number(r.TBSP_NUM_CONTAINERS); }},
        {"edtInitialSize", [](const TD& r) { return sizeOf(r.TBSP_INITIAL_SIZE); }},
        {"edtMaxSize",
         [](const TD& r) {
             return r.TBSP_MAX_SIZE > -1 ? sizeOf(r.TBSP_MAX_SIZE) : QStringLiteral("NONE");
         }},
        {"edtQuiescers", [](const TD& r) { return wholeNumber(r.TBSP_NUM_QUIESCERS); }},
        {"edtStateChangeObjId",
         [](const TD& r) { return FormatGeneral(r.TBSP_STATE_CHANGE_OBJECT_ID); }},
        {"edtStateChangeObjName", [](const TD& r) { return r.TBSP_STATE_CHANGE_OBJECT_ID_DESC; }},
        {"edtStateChangeTbspId",
         [](const TD& r) { return FormatGeneral(r.TBSP_STATE_CHANGE_TBSP_ID); }},
        {"edtStateChangeTbsp", [](const TD& r) { return r.TBSP_STATE_CHANGE_TBSP_ID_DESC; }},
        {"edtMinRecoveryTime", [](const TD& r) { return dateOf(r.TBSP_MIN_RECOVERY_TIME); }},
        {"edtRebalRemaining",
         [](const TD& r) { return wholeNumber(r.REBALANCER_EXTENTS_REMAINING); }},
        {"edtRebalProcessed",
         [](const TD& r) { return wholeNumber(r.REBALANCER_EXTENTS_PROCESSED); }},
        {"edtRebalPriority", [](const TD& r) { return FormatGeneral(r.REBALANCER_PRIORITY); }},
        {"edtRebalStart", [](const TD& r) { return dateOf(r.REBALANCER_START_TIME); }},
        {"edtRebalRestart", [](const TD& r) { return dateOf(r.REBALANCER_RESTART_TIME); }},
        {"edtRebalLastExtent",
         [](const TD& r) { return FormatGeneral(r.REBALANCER_LAST_EXTENT_MOVED); }},
        {"edtHighWatermark", pagesSize(&TD::HIGH_WATER_MARK, true)},
        {"edtReclaimableSpace",
         [](const TD& r) -> std::optional<QString> {
             if (isSms(r))
                 return QStringLiteral("N/A");
             return sizeOf((r.USABLE_PAGES - r.HIGH_WATER_MARK) * r.PAGESIZE);
         }},
        {"edtAssignedSpace", pagesSize(&TD::USABLE_PAGES, false)},
        {"edtUsedSpace", pagesSize(&TD::USED_PAGES, false)},
        {"edtFreeSpace", pagesSize(&TD::FREE_PAGES, true)},
        {"edtPendingFreeSpace", pagesSize(&TD::PENDING_FREE_PAGES, true)},
    };
    return values;
}

// Megabytes rounded half to even, as the modification window's edits take them.
double megabytes(double bytes) {
    return std::nearbyint(bytes / 1024 / 1024);
}

} // namespace

TfmTableSpaceStatusWindow::TfmTableSpaceStatusWindow(TablespacePageHost host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
    txtTitle = SetUpTablespaceWindow(this, "TfmTableSpaceStatusWindow", "Tablespace Properties");
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    txtPartition = new QLabel(this);
    txtPartition->setObjectName(QStringLiteral("txtPartition"));
    btnGetTableSpacesStatusView = new QPushButton(QStringLiteral("Refresh"), this);
    btnGetTableSpacesStatusView->setObjectName(QStringLiteral("btnGetTableSpacesStatusView"));
    btnGetTableSpacesStatusView->setAutoDefault(false);
    btnUnlockModify = new QPushButton(QStringLiteral("Modify"), this);
    btnUnlockModify->setObjectName(QStringLiteral("btnUnlockModify"));
    btnUnlockModify->setAutoDefault(false);
    btnUnlockModify->setCheckable(true);
    btnUnlockModify->setEnabled(bool(host_.modifyTablespace));
    head->addWidget(txtTitle);
    head->addSpacing(20);
    head->addWidget(txtPartition);
    head->addStretch();
    head->addWidget(btnGetTableSpacesStatusView);
    head->addWidget(btnUnlockModify);
    layout->addLayout(head);
    txtMembersDiffer = new QLabel(this);
    txtMembersDiffer->setObjectName(QStringLiteral("txtMembersDiffer"));
    txtMembersDiffer->setWordWrap(true);
    txtMembersDiffer->setStyleSheet(QStringLiteral("color: #F62121;"));
    txtMembersDiffer->hide();
    layout->addWidget(txtMembersDiffer);

    layout->addLayout(FieldColumns(kStatusLeftFields, kStatusRightFields, fields, this));
    auto* space = new QGroupBox(QStringLiteral("Space"), this);
    space->setObjectName(QStringLiteral("grpSpace"));
    auto* spaceGrid = new QGridLayout(space);
    AddWindowFields(spaceGrid, 0, {kStatusSpaceFields.begin(), kStatusSpaceFields.begin() + 3},
                    fields, space);
    AddWindowFields(spaceGrid, 2, {kStatusSpaceFields.begin() + 3, kStatusSpaceFields.end()},
                    fields, space);
    layout->addWidget(space);
    layout->addStretch();

    connect(btnGetTableSpacesStatusView, &QPushButton::clicked, this,
            Guarded(this, &TfmTableSpaceStatusWindow::btnGetTableSpacesStatusViewClick));
    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmTableSpaceStatusWindow::btnUnlockModifyClick));
}

void TfmTableSpaceStatusWindow::highlight(const char* field, bool on) {
    // A highlight stays through later fills; a fill only sets it again.
    if (!on)
        return;
    QLabel* label = fields.labels.at(QString::fromLatin1(field));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #F62121;"));
}

void TfmTableSpaceStatusWindow::InitializeData() {
    const TD& r = TableSpaceData2Display;
    txtTitle->setText(QStringLiteral("Tablespace: ") + r.TABLESPACE_NAME.trimmed());
    txtPartition->setText(r.DBPARTITIONNUM < 0 ? QStringLiteral("db Parttion: Global")
                                               : QStringLiteral("db Parttion: ") +
                                                     QString::number(r.DBPARTITIONNUM));
    txtMembersDiffer->setText(r.MEMBERS_DIFFER.isEmpty()
                                  ? QString()
                                  : QStringLiteral("The members differ in: ") + r.MEMBERS_DIFFER);
    txtMembersDiffer->setVisible(!r.MEMBERS_DIFFER.isEmpty());
    for (const StatusFieldValue& value : statusFieldValues())
        if (const std::optional<QString> text = value.text(r))
            fields.edits.at(QString::fromLatin1(value.name))->setText(*text);
    ShowFieldImage(fields.images.at(QStringLiteral("imgOwnerType")),
                   OwnerTypeImageName(r.OWNERTYPE));
    const QString trackMod = TrackModImageName(r.TBSP_TRACKMOD_STATE);
    if (!trackMod.isEmpty())
        ShowFieldImage(fields.images.at(QStringLiteral("imgTrackMod")), trackMod);
    highlight("edtState", r.TABLESPACE_STATE != QLatin1String("NORMAL"));
    highlight("edtRebalancerMode", fields.edits.at(QStringLiteral("edtRebalancerMode"))->text() !=
                                       QLatin1String("NO_REBAL"));
    FitWindowToFields(this, fields);
}

void TfmTableSpaceStatusWindow::btnGetTableSpacesStatusViewClick() {
    HourglassGuard hourglass;
    // Read first: a failed read keeps the row shown and the error reaches the error box.
    TTableSpaceData fresh = GetTableSpaceData(TablespaceConnection(host_), TablesPaceName, true,
                                              dbPartitionNum, App().Db2Release);
    TableSpaceData2Display = std::move(fresh);
    InitializeData();
}

// MAXSIZE applies per partition: the global row's sum is no value for a per-node field.
double TfmTableSpaceStatusWindow::PerNodeMaxSize() {
    const TD& r = TableSpaceData2Display;
    if (dbPartitionNum >= 0)
        return r.TBSP_MAX_SIZE;
    const TableSpaceMaxSizes sizes =
        GetTableSpaceMaxSizes(TablespaceConnection(host_), TablesPaceName);
    if (sizes.members == 0)
        return r.TBSP_MAX_SIZE;
    if (sizes.smallest != sizes.largest)
        Dialogs().message(this, QStringLiteral("The partitions of ") + TablesPaceName +
                                    QStringLiteral(" have different maximum sizes; \"New MAX "
                                                   "Size per Node\" starts at the largest."));
    return sizes.largest;
}

TablespaceModifyRequest TfmTableSpaceStatusWindow::ModifyRequest(double perNodeMaxSize) const {
    const TD& r = TableSpaceData2Display;
    TablespaceModifyRequest request;
    request.name = TablesPaceName;
    request.usedPages = r.USED_PAGES;
    request.freePages = r.FREE_PAGES;
    request.pageSize = r.PAGESIZE;
    request.highWaterMark = r.HIGH_WATER_MARK;
    request.usingAutoStorage = r.TBSP_USING_AUTO_STORAGE == 1;
    request.autoResize = r.TBSP_AUTO_RESIZE_ENABLED.toUpper() == QLatin1String("YES");
    request.fileSystemCaching = FileSystemCachingEnabled(r.FS_CACHING);
    request.maxSize = perNodeMaxSize > -1 ? megabytes(perNodeMaxSize) : -1;
    request.sizeToIncrease = megabytes(r.TBSP_INCREASE_SIZE);
    request.prefetchSize = r.PREFETCH_SIZE;
    request.extendContainersBy = request.sizeToIncrease;
    return request;
}

void TfmTableSpaceStatusWindow::btnUnlockModifyClick() {
    btnUnlockModify->setChecked(true);
    if (!host_.modifyTablespace)
        return;
    const TablespaceModifyRequest request = ModifyRequest(PerNodeMaxSize());
    const bool changed = host_.modifyTablespace(this, TablespaceConnection(host_), request);
    LetEventsThrough();
    if (changed)
        btnGetTableSpacesStatusViewClick();
}

void ShowTableSpaceStatusWindow(QWidget* owner, const TablespacePageHost& host, const QString& name,
                                int partition) {
    TfmTableSpaceStatusWindow window(host, owner);
    {
        HourglassGuard hourglass;
        window.TablesPaceName = name;
        window.dbPartitionNum = partition;
        window.TableSpaceData2Display =
            GetTableSpaceData(TablespaceConnection(host), name, true, partition, App().Db2Release);
        window.InitializeData();
    }
    Dialogs().exec(&window);
}
