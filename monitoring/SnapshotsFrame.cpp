#include "monitoring/SnapshotsFrame.h"

#include "monitoring/ActivitiesPage.h"
#include "monitoring/ApplicationsPage.h"
#include "monitoring/DatabaseSnapshotPage.h"
#include "monitoring/DynamicStatementsPage.h"
#include "monitoring/HadrPage.h"
#include "monitoring/HistoryPage.h"
#include "monitoring/LogUtilizationPage.h"
#include "monitoring/MembersPage.h"
#include "monitoring/MemoryPoolsPage.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "shell/WaitGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const kHistoryObjects[] = {"<All Objects>", "Full Database",   "Index",
                                       "Tablespace",    "Range Partition", "Table"};
const char* const kHistoryOperations[] = {"<All operations>", "Add Tablespace", "Backup",
                                          "Load Copy",        "Dropped Table",  "Rollforward",
                                          "Reorg Table",      "Load",           "Rename Tablespace",
                                          "Drop Tablespace",  "Quiesce",        "Restore",
                                          "Alter Tablespace", "Unload",         "Archive Logs"};

// The hourglass is up and the screen repainted before a sub-tab loads.
void snapshotsRepaint() {
    RepaintNow();
}

QGroupBox* newPartitionBox(const char* name, QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Database Partition"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(140);
    new QHBoxLayout(box);
    return box;
}

} // namespace

SnapshotsFrame::SnapshotsFrame(SnapshotsFrameHost host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("SnapshotsFrame"));
    const SnapshotPageHost pageHost{host_.connection, host_.snapshot, host_.partitionCombo};
    auto addPage = [this](const char* name, QWidget* content) {
        subTab(name)->layout()->addWidget(content);
    };
    databasePage_ = new DatabaseSnapshotPage(pageHost, subTab("TabItemDBSnap"));
    addPage("TabItemDBSnap", databasePage_);
    logPage_ = new LogUtilizationPage(pageHost, subTab("TabItemDBLogging"));
    addPage("TabItemDBLogging", logPage_);
    hadrPage_ = new HadrPage(host_.connection, subTab("TabItemHADR"));
    addPage("TabItemHADR", hadrPage_);
    buildUsagePages();
    buildHistoryFilters();
    buildHistoryPage();
    host_.partitionCombo->setMinimumWidth(110);
    moveCombo(databasePage_->RectangleDBPartitionBox_DB);
    connectHandlers();
}

void SnapshotsFrame::buildUsagePages() {
    // The frame without a main window (tests) keeps the units and the combo itself.
    if (!host_.dynStmPartitionCombo)
        host_.dynStmPartitionCombo = new QComboBox(subTab("TabItemDynamicStatements"));
    if (!host_.factorGroup)
        host_.factorGroup = new SizeUnitGroup(&ownUnits_[0], this);
    if (!host_.instanceMemoryUnit)
        host_.instanceMemoryUnit = &ownUnits_[1];
    if (!host_.dataPoolUnit)
        host_.dataPoolUnit = &ownUnits_[2];
    auto addPage = [this](const char* name, QWidget* content) {
        subTab(name)->layout()->addWidget(content);
    };
    QComboBox* dynamicCombo = host_.dynStmPartitionCombo;
    dynamicStatementsPage_ =
        new DynamicStatementsPage({host_.connection, host_.sortState, dynamicCombo,
                                   [this, dynamicCombo] { fillEmptyPageCombo(dynamicCombo); }},
                                  subTab("TabItemDynamicStatements"));
    addPage("TabItemDynamicStatements", dynamicStatementsPage_);
    membersPage_ = new MembersPage({host_.connection, host_.sortState, host_.factorGroup},
                                   subTab("TabItemMembers"));
    addPage("TabItemMembers", membersPage_);
    memoryPoolsPage_ =
        new MemoryPoolsPage({host_.connection, host_.instanceMemoryUnit, host_.dataPoolUnit},
                            subTab("TabItemInstanceMemory"));
    addPage("TabItemInstanceMemory", memoryPoolsPage_);
}

void SnapshotsFrame::buildApplicationsPage() {
    QWidget* applications = subTab("TabItemApplicationRunning");
    ApplicationsPageHost pageHost;
    pageHost.connection = host_.connection;
    pageHost.setCaptionStatus = host_.setCaptionStatus;
    pageHost.sortState = host_.sortState;
    pageHost.resources2 = host_.resources2 ? host_.resources2() : nullptr;
    // Read when a member combo fills, so it follows the list as loaded then.
    pageHost.partitions = [this] {
        QStringList numbers;
        for (const auto& partition : partitions())
            numbers << QString::number(partition->PARTITION_NUMBER);
        return numbers;
    };
    applicationsPage_ = new ApplicationsPage(std::move(pageHost), applications);
    applications->layout()->addWidget(applicationsPage_);
}

void SnapshotsFrame::buildActivitiesPage() {
    QWidget* activities = subTab("TabItemActivityRunning");
    // The frame without a main window (tests) keeps the combo itself.
    if (!host_.activitiesPartitionCombo)
        host_.activitiesPartitionCombo = new QComboBox(activities);
    ActivitiesPageHost pageHost;
    pageHost.connection = host_.connection;
    pageHost.sortState = host_.sortState;
    pageHost.resources2 = host_.resources2 ? host_.resources2() : nullptr;
    pageHost.partitionCombo = host_.activitiesPartitionCombo;
    pageHost.fillEmptyPartitionCombo = [this, combo = host_.activitiesPartitionCombo] {
        fillEmptyPageCombo(combo);
    };
    activitiesPage_ = new ActivitiesPage(std::move(pageHost), activities);
    activities->layout()->addWidget(activitiesPage_);
}

QWidget* SnapshotsFrame::subTab(const char* name) const {
    return host_.tabs->findChild<QWidget*>(QString::fromLatin1(name));
}

QString SnapshotsFrame::activeSubTab() const {
    return host_.tabs->currentWidget() ? host_.tabs->currentWidget()->objectName() : QString();
}

void SnapshotsFrame::buildHistoryFilters() {
    QWidget* history = subTab("TabItemHistory");
    auto* row = new QHBoxLayout;
    RectangleDBPartitionBox_History = newPartitionBox("RectangleDBPartitionBox_History", history);
    CmbHistoryObject = new QComboBox(history);
    CmbHistoryObject->setObjectName(QStringLiteral("CmbHistoryObject"));
    CmbHistoryOperation = new QComboBox(history);
    CmbHistoryOperation->setObjectName(QStringLiteral("CmbHistoryOperation"));
    for (QComboBox* combo : {CmbHistoryObject, CmbHistoryOperation})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(RectangleDBPartitionBox_History);
    row->addWidget(new QLabel(QStringLiteral("Object:"), history));
    row->addWidget(CmbHistoryObject);
    row->addWidget(new QLabel(QStringLiteral("Operation:"), history));
    row->addWidget(CmbHistoryOperation);
    row->addStretch();
    // Below the history range, above what the History page adds.
    auto* layout = static_cast<QVBoxLayout*>(history->layout());
    layout->insertLayout(qMin(1, layout->count()), row);
}

void SnapshotsFrame::buildHistoryPage() {
    QWidget* history = subTab("TabItemHistory");
    HistoryPageHost pageHost;
    pageHost.connection = host_.connection;
    pageHost.sortState = host_.sortState;
    pageHost.edtHistoryFrom = history->findChild<QLineEdit*>(QStringLiteral("edtHistoryFrom"));
    pageHost.edtHistoryto = history->findChild<QLineEdit*>(QStringLiteral("edtHistoryto"));
    pageHost.CalendarHistoryFrom =
        history->findChild<QDateEdit*>(QStringLiteral("CalendarHistoryFrom"));
    pageHost.CalendarHistoryTo =
        history->findChild<QDateEdit*>(QStringLiteral("CalendarHistoryTo"));
    pageHost.CmbHistoryObject = CmbHistoryObject;
    pageHost.CmbHistoryOperation = CmbHistoryOperation;
    pageHost.CbDbPartition = host_.partitionCombo;
    historyPage_ = new HistoryPage(std::move(pageHost), history);
    // Below the range and the filters; the grid takes the room.
    auto* layout = static_cast<QVBoxLayout*>(history->layout());
    layout->insertWidget(qMin(2, layout->count()), historyPage_, 1);
}

void SnapshotsFrame::CmbHistoryObjectChange() {
    historyPage_->CmbHistoryObjectChange();
}

void SnapshotsFrame::CmbHistoryOperationChange() {
    historyPage_->CmbHistoryOperationChange();
}

void SnapshotsFrame::HistoryPartitionChange() {
    historyPage_->HistoryPartitionChange();
}

void SnapshotsFrame::connectHandlers() {
    QWidget* owner = host_.tabs;
    auto guarded = [this, owner](void (SnapshotsFrame::*handler)()) {
        return [this, owner, handler] { RunHandler(owner, [&] { (this->*handler)(); }); };
    };
    connect(host_.tabs, &QTabWidget::currentChanged, this,
            guarded(&SnapshotsFrame::TabControlRealTimeInfoChange));
    // A pick runs the handler also when the picked item was already selected.
    connect(host_.partitionCombo, &QComboBox::activated, this,
            guarded(&SnapshotsFrame::CbDbPartitionChange));
    connect(databasePage_->btnGetDBSnapInfo, &QPushButton::clicked, this,
            guarded(&SnapshotsFrame::databaseRefreshClick));
    connect(logPage_->btnGetDBLogInfo, &QPushButton::clicked, this,
            guarded(&SnapshotsFrame::btnGetDBLogInfoClick));
    connect(logPage_->btnLogUtilization, &QPushButton::clicked, this,
            [this, owner] { RunHandler(owner, [this] { logPage_->btnLogUtilizationClick(); }); });
    connect(CmbHistoryObject, &QComboBox::activated, this,
            guarded(&SnapshotsFrame::CmbHistoryObjectChange));
    connect(CmbHistoryOperation, &QComboBox::activated, this,
            guarded(&SnapshotsFrame::CmbHistoryOperationChange));
}

void SnapshotsFrame::moveCombo(QGroupBox* box) {
    if (host_.partitionCombo->parentWidget() == box)
        return;
    box->layout()->addWidget(host_.partitionCombo);
    host_.partitionCombo->show();
}

const RowList<TDB_Partition>& SnapshotsFrame::partitions() {
    static const RowList<TDB_Partition> none;
    if (!host_.partitions)
        return none;
    if (host_.partitions->empty() && host_.readPartitions)
        host_.readPartitions();
    return *host_.partitions;
}

void SnapshotsFrame::addPartitionItems(QComboBox* combo) {
    combo->addItem(QStringLiteral("<Global>"));
    for (const auto& partition : partitions())
        combo->addItem(QString::number(partition->PARTITION_NUMBER));
}

void SnapshotsFrame::fillSharedCombo() {
    QComboBox* combo = host_.partitionCombo;
    {
        const QSignalBlocker blocker(combo);
        addPartitionItems(combo);
        combo->setCurrentIndex(0);
        combo->setMaxVisibleItems(20);
    }
    CbDbPartitionChange();
}

void SnapshotsFrame::fillEmptyPageCombo(QComboBox* combo) {
    if (combo->count() > 0)
        return;
    const QSignalBlocker blocker(combo);
    addPartitionItems(combo);
    combo->setCurrentIndex(std::min(1, combo->count() - 1));
}

void SnapshotsFrame::TabControlRealTimeInfoChange() {
    const QString tab = activeSubTab();
    if (tab == QLatin1String("TabItemInstanceMemory"))
        MemoryPoolsVisit();
    else if (tab == QLatin1String("TabItemDBSnap"))
        visitDatabase();
    else if (tab == QLatin1String("TabItemDBLogging"))
        visitLogUtilization();
    else if (tab == QLatin1String("TabItemMembers"))
        visitMembers();
    else if (tab == QLatin1String("TabItemHistory"))
        visitHistory();
    else if (tab == QLatin1String("TabItemHADR"))
        visitHadr();
}

void SnapshotsFrame::visitDatabase() {
    HourglassGuard hourglass;
    snapshotsRepaint();
    moveCombo(databasePage_->RectangleDBPartitionBox_DB);
    if (host_.partitionCombo->count() == 0) {
        fillSharedCombo();
        return;
    }
    if (!databasePage_->snapshotShown()) {
        readSnapshot();
        showSnapshot();
    }
}

void SnapshotsFrame::visitLogUtilization() {
    HourglassGuard hourglass;
    snapshotsRepaint();
    moveCombo(logPage_->RectangleDBPartitionBox_Log);
    if (host_.partitionCombo->count() == 0)
        fillSharedCombo();
    readSnapshot();
    logPage_->btnLogUtilizationClick();
    showSnapshot();
}

void SnapshotsFrame::visitMembers() {
    HourglassGuard hourglass;
    snapshotsRepaint();
    btnMemberRefreshClick();
}

void SnapshotsFrame::MemoryPoolsVisit() {
    memoryPoolsPage_->MemoryPoolsVisit();
}

void SnapshotsFrame::btnMemberRefreshClick() {
    membersPage_->btnMemberRefreshClick();
}

void SnapshotsFrame::visitHistory() {
    moveCombo(RectangleDBPartitionBox_History);
    if (host_.partitionCombo->count() == 0)
        fillSharedCombo();
    auto resetFilter = [](QComboBox* combo, const auto& items) {
        const QSignalBlocker blocker(combo);
        if (combo->count() == 0)
            for (const char* item : items)
                combo->addItem(QString::fromUtf8(item));
        combo->setCurrentIndex(0);
    };
    resetFilter(CmbHistoryObject, kHistoryObjects);
    CmbHistoryObjectChange();
    resetFilter(CmbHistoryOperation, kHistoryOperations);
    CmbHistoryOperationChange();
}

void SnapshotsFrame::visitHadr() {
    if (hadrPage_->principalRoleText().isEmpty() && host_.refreshHadr)
        host_.refreshHadr();
}

void SnapshotsFrame::CbDbPartitionChange() {
    const QString tab = activeSubTab();
    if (tab == QLatin1String("TabItemDBSnap")) {
        readSnapshot();
        showSnapshotOrReportNoData();
    } else if (tab == QLatin1String("TabItemHistory")) {
        HistoryPartitionChange();
    }
}

void SnapshotsFrame::databaseRefreshClick() {
    // Emptied by "Free Memory from All Lists": filled again, which reads as a visit does.
    if (host_.partitionCombo->count() == 0) {
        fillSharedCombo();
        return;
    }
    readSnapshot();
    showSnapshotOrReportNoData();
}

void SnapshotsFrame::btnGetDBLogInfoClick() {
    // The Database sub-tab shows the same snapshot: leaving it emptied by the read would
    // show it blank on its next visit.
    readSnapshot();
    showSnapshot();
}

// The values shown are emptied first: a read that fails leaves none of the previous
// partition's values standing.
void SnapshotsFrame::readSnapshot() {
    host_.snapshot->clear();
    showSnapshot();
    databasePage_->btnGetDBSnapInfoClick();
}

void SnapshotsFrame::showSnapshotOrReportNoData() {
    if (host_.snapshot->empty()) {
        // The message waits for the administrator: no hourglass over it.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        Dialogs().message(host_.tabs, QStringLiteral("No data was retreived for node ") +
                                          host_.partitionCombo->currentText() +
                                          QStringLiteral(" from the dbsnapshot table function"));
        QApplication::restoreOverrideCursor();
    }
    showSnapshot();
}

void SnapshotsFrame::showSnapshot() {
    databasePage_->ShowDatabaseSnapshotDetails();
    logPage_->ShowDatabaseSnapshotSummary();
}
