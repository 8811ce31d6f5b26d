#include "monitoring/ActivitiesPage.h"

#include "monitoring/ActivityFilters.h"
#include "monitoring/ActivityReaders.h"
#include "monitoring/DetailFields.h"
#include "monitoring/TfmActivityAppHandleSnapshotDetail.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Resources.h"
#include "shell/StatementRoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using ActRow = TActivitieMetrics;

// A whole number with thousands separators, right-aligned.
Column<ActRow> ActivityCountColumn(const char* name, const char* header, const char* key,
                                   std::function<double(const ActRow&)> value, int width) {
    return NumberColumn<ActRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                                QString::fromLatin1(key), CellKind::Count, std::move(value), width);
}

std::vector<Column<ActRow>> ActivityColumns() {
    const auto text = [](const char* name, const char* header, const char* key,
                         std::function<QString(const ActRow&)> value, int width) {
        return TextColumn<ActRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                                  QString::fromLatin1(key), std::move(value), width);
    };
    const auto number = [](int ActRow::*field) {
        return [field](const ActRow& r) { return QString::number(r.*field); };
    };
    return {
        CheckColumn<ActRow>(QStringLiteral("ActivityMarkAllRecords"), 20),
        text(
            "ActivityAppHandle", "App Handle", "applicationHandle",
            [](const ActRow& r) { return FormatGeneral(r.APPLCATION_HANDLE); }, 70),
        text("ActivityUOWID", "UOW ID", "ActivityOuid", number(&ActRow::OUW_ID), 60),
        text("ActivityId", "Activity ID", "ActivityID", number(&ActRow::ACTIVITY_ID), 70),
        text(
            "ActivityType", "Activity Type", "ActivityType",
            [](const ActRow& r) { return r.ACTIVITY_TYPE; }, 100),
        text("ActivityNestingLevel", "Nest. Level", "ActivityNestingLevel",
             number(&ActRow::NESTING_LEVEL), 64),
        text("ActivityServiceClassId", "S. Class ID", "ActivityServiceClassId",
             number(&ActRow::SERVICE_CLASS_ID), 100),
        ActivityCountColumn(
            "ActivityTotalTime", "Total Activity Time (s)", "ActivityTotalTime",
            [](const ActRow& r) { return r.TOTAL_ACT_TIME / 1000; }, 125),
        ActivityCountColumn(
            "ActivityTotalWaitingTime", "Total Time Waiting (s)", "ActivityTotalWaitingTime",
            [](const ActRow& r) { return r.TOTAL_ACT_WAIT_TIME / 1000; }, 135),
        ActivityCountColumn(
            "ActivityPerWaitingTime", "% of Time Waiting", "ActivityPercentageWaitingTime",
            [](const ActRow& r) { return r.PERCENTAGE_WAIT_TIME; }, 110),
        text(
            "ActivityState", "State", "ActivityState",
            [](const ActRow& r) { return r.ACTIVITY_STATE; }, 140),
        text("ActivityPartitionNum", "Node", "ActivityNode", number(&ActRow::DBPARTITIONNUM), 38),
        text(
            "ActivityStatement", "Statement", "",
            [](const ActRow& r) { return ActivityStatementCell(r.STMT_TEXT); }, 500),
    };
}

std::vector<SortField<ActRow>> ActivitySortFields() {
    return SortFieldsFor<ActRow>(
        u"TActivitieMetrics", {Field<ActRow>("APPLCATION_HANDLE", &ActRow::APPLCATION_HANDLE),
                               Field<ActRow>("DBPARTITIONNUM", &ActRow::DBPARTITIONNUM),
                               Field<ActRow>("PERCENTAGE_WAIT_TIME", &ActRow::PERCENTAGE_WAIT_TIME),
                               Field<ActRow>("SERVICE_CLASS_ID", &ActRow::SERVICE_CLASS_ID),
                               Field<ActRow>("ACTIVITY_STATE", &ActRow::ACTIVITY_STATE),
                               Field<ActRow>("TOTAL_ACT_TIME", &ActRow::TOTAL_ACT_TIME),
                               Field<ActRow>("TOTAL_ACT_WAIT_TIME", &ActRow::TOTAL_ACT_WAIT_TIME),
                               Field<ActRow>("ACTIVITY_TYPE", &ActRow::ACTIVITY_TYPE),
                               Field<ActRow>("ACTIVITY_ID", &ActRow::ACTIVITY_ID),
                               Field<ActRow>("NESTING_LEVEL", &ActRow::NESTING_LEVEL),
                               Field<ActRow>("OUW_ID", &ActRow::OUW_ID)});
}

std::vector<CopyColumn<ActRow>> ActivityCopyColumns() {
    const auto plain = [](const char* header, auto field) {
        return CopyColumn<ActRow>{QString::fromLatin1(header), [field](const ActRow& r) {
                                      return FormatGeneral(double(r.*field));
                                  }};
    };
    const auto text = [](const char* header, QString ActRow::*field) {
        return CopyColumn<ActRow>{QString::fromLatin1(header),
                                  [field](const ActRow& r) { return r.*field; }};
    };
    return {plain("App handle", &ActRow::APPLCATION_HANDLE),
            plain("Act. ID", &ActRow::ACTIVITY_ID),
            plain("UOW ID", &ActRow::OUW_ID),
            text("Activity Type", &ActRow::ACTIVITY_TYPE),
            plain("Nesting Level", &ActRow::NESTING_LEVEL),
            plain("Serv. Class ID", &ActRow::SERVICE_CLASS_ID),
            plain("Total Active Time", &ActRow::TOTAL_ACT_TIME),
            plain("Total Waiting Time", &ActRow::TOTAL_ACT_WAIT_TIME),
            plain("% of Time Waited", &ActRow::PERCENTAGE_WAIT_TIME),
            text("State", &ActRow::ACTIVITY_STATE),
            plain("db Partition ", &ActRow::DBPARTITIONNUM),
            text("Statament", &ActRow::STMT_TEXT)};
}

const QString kActivityKillOne = QStringLiteral("KillOneActivity");
const QString kActivityKillMultiple = QStringLiteral("KillMultipleActivities");
const QString kActivityPopup = QStringLiteral("PopupActivity");

} // namespace

ActivitiesPage::ActivitiesPage(ActivitiesPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("ActivitiesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    btnGetActivities =
        NamedButton(QStringLiteral("btnGetActivities"), QStringLiteral("Refresh"), this);
    btnCopyActivityInfoResults = NamedButton(QStringLiteral("btnCopyActivityInfoResults"),
                                             QStringLiteral("Copy Result"), this);
    btnAgentActivitySnapshot =
        NamedButton(QStringLiteral("btnAgentActivitySnapshot"), QStringLiteral("More"), this);
    btnKillActivity =
        NamedButton(QStringLiteral("btnKillActivity"), QStringLiteral("Cancel Activity"), this);
    txtActivityInformationCopied = NamedLabel(QStringLiteral("txtActivityInformationCopied"), this);
    ReserveTextWidth(
        txtActivityInformationCopied,
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
    bar->addWidget(btnGetActivities);
    bar->addWidget(btnCopyActivityInfoResults);
    bar->addWidget(btnAgentActivitySnapshot);
    bar->addWidget(btnKillActivity);
    bar->addWidget(txtActivityInformationCopied);
    bar->addStretch();
    layout->addLayout(bar);

    buildGrid();
    auto* subHeader = new QHBoxLayout;
    subHeader->addWidget(GridActivities->countLabel());
    subHeader->addWidget(GridActivities->markedOnlyBox());
    subHeader->addStretch();
    ClearingEditActivity = new QLineEdit(this);
    ClearingEditActivity->setObjectName(QStringLiteral("ClearingEditActivity"));
    ClearingEditActivity->setClearButtonEnabled(true);
    ClearingEditActivity->setMinimumWidth(200);
    subHeader->addWidget(ClearingEditActivity);
    layout->addLayout(subHeader);
    layout->addWidget(GridActivities, 1);

    resources2_ = host_.resources2;
    connectHandlers();
    RefreshActivitiesGrid();
}

ActivitiesPage::~ActivitiesPage() {
    Launchers().Unregister(kActivityKillOne);
    Launchers().Unregister(kActivityKillMultiple);
}

void ActivitiesPage::buildGrid() {
    GridSetup<ActRow> setup;
    setup.names =
        NamesFor<ActRow>(QStringLiteral("GridActivities"), QStringLiteral("txtActivitiesFound"));
    setup.columns = ActivityColumns();
    setup.sortFields = ActivitySortFields();
    setup.sortState = host_.sortState;
    GridActivities = new Grid<ActRow>(std::move(setup), this);
    GridActivities->setWaitText(QStringLiteral("wait ..."));
    GridActivities->setCopyColumns(ActivityCopyColumns());
    GridActivities->setLoader([this](const QString&) {
        // An empty combo reads every listed partition (none): never an empty partition text.
        const QString chosen = host_.partitionCombo && host_.partitionCombo->count() > 0
                                   ? host_.partitionCombo->currentText()
                                   : QStringLiteral("<Global>");
        return GetRunningActivities(connection(), listedPartitions(), chosen);
    });
    GridActivities->setFilter(FilterActivityList);
}

QStringList ActivitiesPage::listedPartitions() const {
    QStringList partitions;
    if (host_.partitionCombo)
        for (int i = 1; i < host_.partitionCombo->count(); ++i)
            partitions << host_.partitionCombo->itemText(i);
    return partitions;
}

void ActivitiesPage::connectHandlers() {
    connect(btnGetActivities, &QPushButton::clicked, this,
            Guarded(this, &ActivitiesPage::btnGetActivitiesClick));
    connect(btnCopyActivityInfoResults, &QPushButton::clicked, this,
            Guarded(this, &ActivitiesPage::btnCopyActivityInfoResultsClick));
    connect(btnAgentActivitySnapshot, &QPushButton::clicked, this,
            Guarded(this, &ActivitiesPage::btnAgentActivitySnapshotClick));
    GridActivities->bindSearchEdit(ClearingEditActivity);
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridActivities, signal, this, [this] {
            txtActivityInformationCopied->clear();
            RefreshActivitiesGrid();
        });
    connect(GridActivities, &GridView::selectionChanged, this,
            &ActivitiesPage::RefreshActivitiesGrid);
    GridActivities->bindRowActions(
        {GridActivities->markAllBox(), btnAgentActivitySnapshot, btnKillActivity});

    Launchers().Register(kActivityKillOne,
                         [this] { RunHandler(this, [this] { KillOneActivity(); }); });
    Launchers().Register(kActivityKillMultiple,
                         [this] { RunHandler(this, [this] { KillMultipleActivities(); }); });
    if (resources2_)
        resources2_->BindButton(btnKillActivity, kActivityPopup,
                                [this] { return AnyActivityMarked(); });
}

db::Connection& ActivitiesPage::connection() const {
    return host_.connection ? *host_.connection : SQLConnection();
}

void ActivitiesPage::btnGetActivitiesClick() {
    if (host_.fillEmptyPartitionCombo)
        host_.fillEmptyPartitionCombo();
    GridActivities->load(ClearingEditActivity->text());
}

void ActivitiesPage::RefreshActivitiesGrid() {
    const bool rows = GridActivities->lists().displayCount() > 0;
    btnCopyActivityInfoResults->setEnabled(rows);
    const RowList<ActRow>* loaded = GridActivities->lists().loaded();
    GridActivities->markedOnlyBox()->setEnabled(loaded && !loaded->empty() && AnyActivityMarked());
}

void ActivitiesPage::btnCopyActivityInfoResultsClick() {
    CopyLinesToClipboard(GridActivities->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtActivityInformationCopied->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void ActivitiesPage::btnAgentActivitySnapshotClick() {
    const ActRow* row = GridActivities->selectedDisplayRow();
    if (!row)
        return;
    TfmActivityAppHandleSnapshotDetail window(connection(), this);
    const ActivityKey key = KeyOfActivity(*row);
    window.txtTableSpaceName->setText(QStringLiteral("Activity Application Handle: ") + key.handle);
    window.applicationHandle = key.handle;
    window.ActivityUOFID = key.uowId;
    window.activityID = key.activityId;
    window.dbNode = QString::number(row->DBPARTITIONNUM);
    if (window.InitializeData())
        Dialogs().exec(&window);
}

void ActivitiesPage::btnKillActivityClick() {
    if (resources2_)
        resources2_->ActOnSelectedOrPopup(btnKillActivity, kActivityPopup, AnyActivityMarked());
}

void ActivitiesPage::KillOneActivity() {
    const ActRow* row = GridActivities->selectedDisplayRow();
    if (!row)
        return;
    const ActivityKey key = KeyOfActivity(*row);
    const QString question = QStringLiteral("The following Axtivity will be canceled.\n") +
                             key.handle + QStringLiteral(", ") + key.uowId + QStringLiteral(", ") +
                             key.activityId + QStringLiteral("\nAre you sure you want to proceed?");
    if (!Dialogs().question(this, question))
        return;
    ShowOutcome(this, ExecuteActivityKilling(key.handle, key.uowId, key.activityId, true));
}

void ActivitiesPage::KillMultipleActivities() {
    const RowList<ActRow>* loaded = GridActivities->lists().loaded();
    if (!loaded)
        return;
    const std::vector<ActivityKey> keys = MarkedActivityKeys(*loaded);
    if (keys.empty())
        return;
    const QString question =
        QStringLiteral("The following list of Activities will be canceled.\n") +
        ListMarkedActivities(keys) + QStringLiteral("\nAre you sure you want to proceed?");
    if (!Dialogs().question(this, question))
        return;
    // The rows go with the reload: the keys are copies.
    for (const ActivityKey& key : keys)
        ShowOutcome(this, ExecuteActivityKilling(key.handle, key.uowId, key.activityId, false));
    btnGetActivitiesClick();
}

CommandOutcome ActivitiesPage::ExecuteActivityKilling(const QString& handle, const QString& uowId,
                                                      const QString& activityId,
                                                      bool refreshWindow) {
    TCustomCommand command;
    {
        // The hourglass ends here, also when the cancel fails, before any result is shown.
        HourglassGuard hourglass;
        command = CancelActivity(connection(), handle, uowId, activityId);
    }
    if (!command.EXCEPTIONMSG.isEmpty())
        return {command.EXCEPTIONMSG, true};
    const CommandOutcome done{command.COMMAND + QStringLiteral("\nSuccessfully Executed")};
    if (!refreshWindow)
        return done;
    try {
        btnGetActivitiesClick();
    } catch (...) {
        // The cancel took place: say so before the failed reload is reported.
        ShowOutcome(this, done);
        throw;
    }
    return done;
}

void ActivitiesPage::releaseLists() {
    GridActivities->freeLists();
    GridActivities->refresh();
}
