#include "monitoring/TfmApplicationSnapshotCurrentStatus.h"

#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/DetailFields.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

namespace {

using U = Tmon_get_unit_of_work;

struct UowField {
    const char* label;
    const char* edit;
    int side; // 0 left, 1 right
    std::function<QString(const U&)> value;
};

std::function<QString(const U&)> Text(QString U::*field) {
    return [field](const U& u) { return u.*field; };
}
std::function<QString(const U&)> Number(double U::*field) {
    return [field](const U& u) { return FormatCount(u.*field); };
}
// Milliseconds shown as seconds.
std::function<QString(const U&)> Seconds(double U::*field) {
    return [field](const U& u) { return FormatCount(u.*field / 1000); };
}

const std::vector<UowField>& UowFields() {
    static const std::vector<UowField> fields = {
        {"Service  Class name:", "service_superclass_name", 0, Text(&U::SERVICE_SUPERCLASS_NAME)},
        {"Service Subclass Name:", "service_subclass_name", 0, Text(&U::SERVICE_SUBCLASS_NAME)},
        {"Application ID:", "application_id", 0, Text(&U::APPLICATION_ID)},
        {"Workload Name:", "workload_name", 0, Text(&U::WORKLOAD_NAME)},
        {"Workload Current State:", "workload_occurrence_state", 0,
         Text(&U::WORKLOAD_OCCURRENCE_STATE)},
        {"Client Workstation Name:", "client_wrkstnname", 0, Text(&U::CLIENT_WRKSTNNAME)},
        {"Client Acting:", "client_acctng", 0, Text(&U::CLIENT_ACCTNG)},
        {"Client User ID:", "client_userid", 0, Text(&U::CLIENT_USERID)},
        {"Client Application Name:", "client_applname", 0, Text(&U::CLIENT_APPLNAME)},
        {"Session Authorization ID:", "session_auth_id", 0, Text(&U::SESSION_AUTH_ID)},
        {"Client Host Name:", "client_hostname", 0, Text(&U::CLIENT_HOSTNAME)},
        {"Last Request Type:", "last_request_type", 0, Text(&U::LAST_REQUEST_TYPE)},
        {"Intra-parallel State:", "intra_parallel_state", 0, Text(&U::INTRA_PARALLEL_STATE)},
        {"UOW Start Time:", "uow_start_time", 0,
         [](const U& u) { return FormatDateTime(u.UOW_START_TIME); }},
        {"Coordinator Member:", "coord_member", 0,
         [](const U& u) { return QString::number(u.COORD_MEMBER); }},
        {"Log Disk Wait Time:", "log_disk_wait_time", 0, Seconds(&U::LOG_DISK_WAIT_TIME)},
        {"Num. of Locks Held:", "num_locks_held", 0, Number(&U::NUM_LOCKS_HELD)},
        {"Request Completed Total:", "rqsts_completed_total", 0, Number(&U::RQSTS_COMPLETED_TOTAL)},
        {"Rows Modified:", "rows_modified", 0, Number(&U::ROWS_MODIFIED)},
        {"Rows read:", "rows_read", 0, Number(&U::ROWS_READ)},
        {"Rows Returned:", "rows_returned", 0, Number(&U::ROWS_RETURNED)},
        {"TCPIP Received Volume:", "tcpip_recv_volume", 1, Number(&U::TCPIP_RECV_VOLUME)},
        {"TCPIP Send Volume:", "tcpip_send_volume", 1, Number(&U::TCPIP_SEND_VOLUME)},
        {"Total App. Requested Time (sec):", "total_app_rqst_time", 1,
         Seconds(&U::TOTAL_APP_RQST_TIME)},
        {"Total Requested Time (sec):", "total_rqst_time", 1, Seconds(&U::TOTAL_RQST_TIME)},
        {"Total CPU Time (sec):", "total_cpu_time", 1, Seconds(&U::TOTAL_CPU_TIME)},
        {"Total Wait Time (sec):", "total_wait_time", 1, Seconds(&U::TOTAL_WAIT_TIME)},
        {"Total Section Sort Time (sec):", "total_section_sort_time", 1,
         Seconds(&U::TOTAL_SECTION_SORT_TIME)},
        {"Total Section Sort Proc. Time (sec):", "total_section_sort_proc_time", 1,
         Seconds(&U::TOTAL_SECTION_SORT_PROC_TIME)},
        {"Total Section Sorts:", "total_section_sorts", 1, Number(&U::TOTAL_SECTION_SORTS)},
        {"Total Sorts:", "total_sorts", 1, Number(&U::TOTAL_SORTS)},
        {"Post Threshold Sorts:", "post_threshold_sorts", 1, Number(&U::POST_THRESHOLD_SORTS)},
        {"Sort Overflow:", "sort_overflows", 1, Number(&U::SORT_OVERFLOWS)},
        {"Total Section Time (sec):", "total_section_time", 1, Seconds(&U::TOTAL_SECTION_TIME)},
        {"Total Section Proc. Time (sec):", "total_section_proc_time", 1,
         Seconds(&U::TOTAL_SECTION_PROC_TIME)},
        {"Total Active Time (sec):", "total_act_time", 1, Seconds(&U::TOTAL_ACT_TIME)},
        {"Total Active Wait Time (sec):", "total_act_wait_time", 1,
         Seconds(&U::TOTAL_ACT_WAIT_TIME)},
        {"Active Request Total:", "act_rqsts_total", 1, Number(&U::ACT_RQSTS_TOTAL)},
        {"Total Routine Time (sec):", "total_routine_time", 1, Seconds(&U::TOTAL_ROUTINE_TIME)},
        {"UOW Log Space Used:", "uow_log_space_used", 1,
         [](const U& u) { return FormatSize(QStringLiteral("bytes"), 0, u.UOW_LOG_SPACE_USED); }},
        {"Lock Wait Global:", "lock_waits_global", 1, Number(&U::LOCK_WAITS_GLOBAL)},
        {"Lock Wait Time Global (sec):", "lock_wait_time_global", 1,
         Seconds(&U::LOCK_WAIT_TIME_GLOBAL)},
    };
    return fields;
}

} // namespace

TfmApplicationSnapshotCurrentStatus::TfmApplicationSnapshotCurrentStatus(
    db::Connection& connection, const QStringList& partitions, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmApplicationSnapshotCurrentStatus"));
    setWindowTitle(QStringLiteral("Application Snapshot Agent"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    btnGetAplications =
        NamedButton(QStringLiteral("btnGetAplications"), QStringLiteral("Refresh"), this);
    cB = new QComboBox(this);
    cB->setObjectName(QStringLiteral("cB"));
    member = new QLineEdit(this);
    member->setObjectName(QStringLiteral("member"));
    member->setReadOnly(true);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    ReserveTextWidth(txtTableSpaceName);
    top->addWidget(btnGetAplications);
    top->addWidget(new QLabel(QStringLiteral("Member"), this));
    top->addWidget(cB);
    top->addWidget(member);
    top->addWidget(txtTableSpaceName);
    top->addStretch();
    layout->addLayout(top);

    auto* scroll = new QScrollArea(this);
    auto* box = new QWidget;
    auto* form = new QGridLayout(box);
    int rows[2] = {0, 0};
    for (const UowField& f : UowFields())
        fields_[QString::fromLatin1(f.edit)] =
            AddReadOnlyField(form, rows[f.side]++, f.side, QString::fromLatin1(f.label),
                             QString::fromLatin1(f.edit));
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    FillMemberCombo(partitions);
    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &TfmApplicationSnapshotCurrentStatus::btnGetAplicationsClick));
    connect(cB, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TfmApplicationSnapshotCurrentStatus::cBChange));
}

TfmApplicationSnapshotCurrentStatus::~TfmApplicationSnapshotCurrentStatus() = default;

QLineEdit* TfmApplicationSnapshotCurrentStatus::valueEdit(const QString& objectName) const {
    const auto it = fields_.find(objectName);
    return it == fields_.end() ? nullptr : it->second;
}

void TfmApplicationSnapshotCurrentStatus::FillMemberCombo(const QStringList& partitions) {
    ListIsLoaded = false;
    const QSignalBlocker blocker(cB);
    cB->addItems(partitions);
    cB->setCurrentIndex(partitions.isEmpty() ? -1 : 0);
}

bool TfmApplicationSnapshotCurrentStatus::InitializeData(double handle) {
    // A failed read leaves no value of the previous one on screen.
    statatementList.clear();
    ListIsLoaded = false;
    ClearUnitOfWorkFields();
    thisagentID = handle;
    if (!LoadUnitOfWork(handle)) {
        Dialogs().message(this,
                          QStringLiteral("Application Id ") + FormatGeneral(handle) +
                              QStringLiteral(" seems to be gone. Refresh your application Grid"));
        return false;
    }
    ListIsLoaded = true;
    txtTableSpaceName->setText(QStringLiteral("Application Snapshot for agent id: ") +
                               FormatGeneral(handle));
    chooseCoordinatorMember();
    ShowUnitOfWork();
    if (!isVisible())
        FitDetailWindow(this, false);
    return true;
}

bool TfmApplicationSnapshotCurrentStatus::LoadUnitOfWork(double handle) {
    HourglassGuard hourglass;
    statatementList = GetUnitOfWorkStatus(connection_, -2, handle);
    return !statatementList.empty();
}

// The window opens on the member that coordinates the application, which always has a row.
void TfmApplicationSnapshotCurrentStatus::chooseCoordinatorMember() {
    const int index = cB->findText(QString::number(statatementList.front()->COORD_MEMBER));
    if (index < 0)
        return;
    const QSignalBlocker blocker(cB);
    cB->setCurrentIndex(index);
}

void TfmApplicationSnapshotCurrentStatus::ClearUnitOfWorkFields() {
    for (const auto& [name, edit] : fields_)
        edit->clear();
    member->clear();
}

void TfmApplicationSnapshotCurrentStatus::ShowUnitOfWork() {
    ClearUnitOfWorkFields();
    bool ok = false;
    const int chosen = cB->currentText().toInt(&ok);
    if (!ok)
        return;
    for (const auto& row : statatementList) {
        if (row->MEMBER != chosen)
            continue;
        for (const UowField& f : UowFields())
            fields_.at(QString::fromLatin1(f.edit))->setText(f.value(*row));
        member->setText(QString::number(row->MEMBER));
        FitFieldsToText(this); // another member's values may be longer
        return;
    }
}

void TfmApplicationSnapshotCurrentStatus::btnGetAplicationsClick() {
    InitializeData(thisagentID);
}

void TfmApplicationSnapshotCurrentStatus::cBChange() {
    if (ListIsLoaded)
        ShowUnitOfWork();
}
