#include "monitoring/TfmActivityAppHandleSnapshotDetail.h"

#include "monitoring/ActivityReaders.h"
#include "monitoring/DetailFields.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <functional>

namespace {

using ActRow = TActivitieMetrics;

struct ActivityDetailField {
    const char* label;
    const char* edit;
    std::function<QString(const ActRow&)> value;
};

std::function<QString(const ActRow&)> ActivityInt(int ActRow::*field) {
    return [field](const ActRow& r) { return QString::number(r.*field); };
}
std::function<QString(const ActRow&)> ActivityText(QString ActRow::*field) {
    return [field](const ActRow& r) { return r.*field; };
}

const std::vector<ActivityDetailField>& ActivityDetailFields() {
    static const std::vector<ActivityDetailField> fields = {
        {"Activity ID:", "edtActivityId", ActivityInt(&ActRow::ACTIVITY_ID)},
        {"UOW ID:", "edtUowId", ActivityInt(&ActRow::OUW_ID)},
        {"Activity TYpe:", "edtActivityType", ActivityText(&ActRow::ACTIVITY_TYPE)},
        {"Total Activity Time(ms):", "edtTotalActTime",
         [](const ActRow& r) { return FormatCount(r.TOTAL_ACT_TIME); }},
        {"Total Time Waiting(ms):", "edtTotalActWaitTime",
         [](const ActRow& r) { return FormatCount(r.TOTAL_ACT_WAIT_TIME); }},
        {"% of Time Waiting:", "edtPercentageWaitTime",
         [](const ActRow& r) { return FormatCount(r.PERCENTAGE_WAIT_TIME) + QStringLiteral("%"); }},
        {"Package Schema:", "edtPackageSchema", ActivityText(&ActRow::PACKAGE_SCHEMA)},
        {"Package Name:", "edtPackageName", ActivityText(&ActRow::PACKAGE_NAME)},
        {"Activity State:", "edtActivityState", ActivityText(&ActRow::ACTIVITY_STATE)},
        {"Service Class ID:", "edtServiceClassId", ActivityInt(&ActRow::SERVICE_CLASS_ID)},
        {"Serv. Class Work Class ID:", "edtWorkClassId",
         ActivityInt(&ActRow::SERVICE_CLASS_WORK_CLASS_ID)},
        {"Work Action Set ID:", "edtWorkActionSetId",
         ActivityInt(&ActRow::SERVICE_CLASS_WORK_ACTION_SET_ID)},
        {"DB Partition No.:", "edtDbPartition", ActivityInt(&ActRow::DBPARTITIONNUM)},
        {"Member", "edtMember", ActivityInt(&ActRow::MEMBER)},
    };
    return fields;
}

} // namespace

TfmActivityAppHandleSnapshotDetail::TfmActivityAppHandleSnapshotDetail(db::Connection& connection,
                                                                       QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmActivityAppHandleSnapshotDetail"));
    setWindowTitle(QStringLiteral("Activity Snapshot Agent"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    btnGetAplications =
        NamedButton(QStringLiteral("btnGetAplications"), QStringLiteral("Refresh"), this);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    ReserveTextWidth(txtTableSpaceName,
                     QStringLiteral("Activity Application Handle: 999999999999"));
    AddStrip(layout, {btnGetAplications, txtTableSpaceName});

    layout->addLayout(AddReadOnlyFieldColumns(ActivityDetailFields(), fields_));
    layout->addWidget(new QLabel(QStringLiteral("Activity UOW Statment"), this));
    memoStatement = new QPlainTextEdit(this);
    memoStatement->setObjectName(QStringLiteral("memoStatement"));
    memoStatement->setReadOnly(true);
    memoStatement->setMinimumHeight(140);
    layout->addWidget(memoStatement, 1);

    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &TfmActivityAppHandleSnapshotDetail::btnGetAplicationsClick));
}

QLineEdit* TfmActivityAppHandleSnapshotDetail::valueEdit(const QString& objectName) const {
    const auto it = fields_.find(objectName);
    return it == fields_.end() ? nullptr : it->second;
}

bool TfmActivityAppHandleSnapshotDetail::InitializeData() {
    std::optional<TActivitieMetrics> thisActivity;
    {
        HourglassGuard hourglass;
        thisActivity =
            GetActivityDetail(connection_, applicationHandle, ActivityUOFID, activityID, dbNode);
    }
    if (!thisActivity) {
        Dialogs().message(this, QStringLiteral("This activity is not longer running or it's its "
                                               "own dead process"));
        return false;
    }
    for (const ActivityDetailField& f : ActivityDetailFields())
        valueEdit(QString::fromLatin1(f.edit))->setText(f.value(*thisActivity));
    memoStatement->setPlainText(QStringLiteral("\n") + thisActivity->STMT_TEXT);
    memoStatement->moveCursor(QTextCursor::Start);
    if (!isVisible()) {
        FitFieldsToText(this);
        FitDetailWindow(this, true);
    }
    return true;
}

void TfmActivityAppHandleSnapshotDetail::btnGetAplicationsClick() {
    InitializeData();
}
