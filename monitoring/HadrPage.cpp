#include "monitoring/HadrPage.h"

#include "monitoring/DetailFields.h"
#include "monitoring/HadrReaders.h"
#include "monitoring/SnapshotFields.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QFont>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Edits whose value has an image instead when it is one the images stand for.
const QString kRoleEdit = QStringLiteral("edtRole");
const QString kStatusEdit = QStringLiteral("edtConnStatus");
// Always rewritten by a refresh, so the reset leaves it.
const QString kReadsEnabledEdit = QStringLiteral("edtReadEnabled");

const char* const kPanelTitles[] = {"Principal Standby", "Auxiliary Standby 1",
                                    "Auxiliary Standby 2"};
const char* const kPanelDesignTitles[] = {"Principal Standby.", "Auxiliar Standby 1",
                                          "Auxiliar Standby 2"};

QString hadrWhole(double value) {
    return FormatCount(value);
}
QString hadrSeconds(double milliseconds) {
    return FormatCount(milliseconds / 1000);
}
QString hadrGeneral(double value) {
    return FormatGeneral(value);
}
QString hadrLogPosition(const QString& file, double page, double position) {
    return file + QStringLiteral(" / ") + FormatGeneral(page) + QStringLiteral(" / ") +
           FormatGeneral(position);
}

// One row of a panel, top to bottom; text is null for the two rows with images.
struct HadrField {
    const char* label;
    const char* objectName;
    QString (*text)(const THADR&);
};

const HadrField kHadrFields[] = {
    {"Local Machine HADR Role:", "edtRole", nullptr},
    {"Replay Type:", "edtreplayType", [](const THADR& r) { return r.REPLAY_TYPE; }},
    {"Sync. Mode:", "edtSyncMode", [](const THADR& r) { return r.HADR_SYNCMODE; }},
    {"Standby ID:", "edtStandbyId", [](const THADR& r) { return QString::number(r.STANDBY_ID); }},
    {"Log Stream ID:", "edtLogStreamId",
     [](const THADR& r) { return QString::number(r.LOG_STREAM_ID); }},
    {"HADR State:", "edtState", [](const THADR& r) { return r.HADR_STATE; }},
    {"Primary Member Host:", "edtPrimarymemberHost",
     [](const THADR& r) { return r.PRIMARY_MEMBER_HOST; }},
    {"Standby Instance:", "edtStanbyInstance", [](const THADR& r) { return r.STANDBY_INSTANCE; }},
    {"Standby Member:", "edtStandByMember",
     [](const THADR& r) { return QString::number(r.STANDBY_MEMBER); }},
    {"Standby Member Host:", "edtStanbyHostMember",
     [](const THADR& r) { return r.STANDBY_MEMBER_HOST; }},
    {"HADR Connect Status:", "edtConnStatus", nullptr},
    {"Connect Status Time:", "edtConnectStatusTime",
     [](const THADR& r) { return SnapshotDateTimeText(r.HADR_CONNECT_STATUS_TIME); }},
    {"Heart beat Interval (seconds):", "edtHearbeat",
     [](const THADR& r) { return hadrSeconds(r.HEARTBEAT_INTERVAL); }},
    {"HADR Timeout (seconds):", "edtTimeOut",
     [](const THADR& r) { return hadrSeconds(r.HADR_TIMEOUT); }},
    {"Time since the Lat Receive (seconds):", "edtTimeSinceLastRecv",
     [](const THADR& r) { return hadrSeconds(r.TIME_SINCE_LAST_RECV); }},
    {"Peer Wait Limit (seconds):", "edtpeerwaitLimit",
     [](const THADR& r) { return hadrGeneral(r.PEER_WAIT_LIMIT); }},
    {"Log HADR Wait Current (seconds):", "edtLogWaitCurrent",
     [](const THADR& r) { return hadrGeneral(r.LOG_HADR_WAIT_CUR); }},
    {"Log HADR Wait Accumulated (seconds):", "edtLowWaitAccumulated",
     [](const THADR& r) { return hadrGeneral(r.LOG_HADR_WAIT_TIME / 1000); }},
    {"Log HADR Wait Count:", "edtwaitCount",
     [](const THADR& r) { return hadrGeneral(r.LOG_HADR_WAITS_TOTAL); }},
    {"Sock Sent Buf. Requested, Actual (bytes):", "edtSockSentBuffRequested",
     [](const THADR& r) {
         return hadrGeneral(r.SOCK_SEND_BUF_REQUESTED) + QStringLiteral(" / ") +
                hadrGeneral(r.SOCK_SEND_BUF_ACTUAL);
     }},
    {"Log Recv. Buf. Requested, Actual (bytes):", "edtSockRecvBuffRequested",
     [](const THADR& r) {
         return hadrGeneral(r.SOCK_RECV_BUF_REQUESTED) + QStringLiteral(" / ") +
                hadrGeneral(r.SOCK_RECV_BUF_ACTUAL);
     }},
    {"Primary Log File/ Page/ Pos:", "edtPrimaryLogFile",
     [](const THADR& r) {
         return hadrLogPosition(r.PRIMARY_LOG_FILE, r.PRIMARY_LOG_PAGE, r.PRIMARY_LOG_POS);
     }},
    {"Standby Log File/ Page/ Pos:", "edtStandByLogFile",
     [](const THADR& r) {
         return hadrLogPosition(r.STANDBY_LOG_FILE, r.STANDBY_LOG_PAGE, r.STANDBY_LOG_POS);
     }},
    {"HADR Log Gap (bytes):", "edtLogGap",
     [](const THADR& r) { return hadrWhole(r.HADR_LOG_GAP); }},
    {"Standby Replay Log File/ Page/ Pos:", "edtStandByReplayLogFile",
     [](const THADR& r) {
         return hadrLogPosition(r.STANDBY_REPLAY_LOG_FILE, r.STANDBY_REPLAY_LOG_PAGE,
                                r.STANDBY_REPLAY_LOG_POS);
     }},
    {"Standby Recv. Replay Gap (bytes):", "edtStandbyRecvReplayGap",
     [](const THADR& r) { return hadrGeneral(r.STANDBY_RECV_REPLAY_GAP); }},
    {"Primary Log Time:", "edtPrimaryLogTime",
     [](const THADR& r) { return SnapshotDateTimeText(r.PRIMARY_LOG_TIME); }},
    {"Standby Log Time:", "edtStandbyLogTime",
     [](const THADR& r) { return SnapshotDateTimeText(r.STANDBY_LOG_TIME); }},
    {"Standby Replay Log Time:", "edtStandByreplaylogTime",
     [](const THADR& r) { return SnapshotDateTimeText(r.STANDBY_REPLAY_LOG_TIME); }},
    {"Standby Recv. Buff. Size (pages):", "edtRecvBuffSize",
     [](const THADR& r) { return hadrGeneral(r.STANDBY_RECV_BUF_SIZE); }},
    {"Standby Recv. Buff. Percent:", "edtRecvBuffPercent",
     [](const THADR& r) { return hadrGeneral(r.STANDBY_RECV_BUF_PERCENT); }},
    {"Peer Window (seconds):", "edtpeerWindow",
     [](const THADR& r) { return hadrGeneral(r.PEER_WINDOW); }},
    {"Peer Window End:", "edtPeerWindowEnd",
     [](const THADR& r) { return SnapshotDateTimeText(r.PEER_WINDOW_END); }},
    {"Reads on Standby Enabled:", "edtReadEnabled",
     [](const THADR& r) {
         return r.READS_ON_STANDBY_ENABLED == QLatin1String("Y") ? QStringLiteral("YES")
                                                                 : QStringLiteral("NO");
     }},
    {"Standby Spool Limit (pages):", "edtspoolLimit",
     [](const THADR& r) { return hadrGeneral(r.STANDBY_SPOOL_LIMIT); }},
    {"HADR Flags:", "edtHADRFlags", [](const THADR& r) { return r.HADR_FLAGS; }},
    {"Heart Beat Expected:", "edtHeartbeatsExpexted",
     [](const THADR& r) { return QString::number(r.HEARTBEAT_EXPECTED); }},
    {"Heart beats missed:", "edtHeartbeatsMissed",
     [](const THADR& r) { return QString::number(r.HEARTBEAT_MISSED); }},
    {"Standby Error Time:", "edt_standbyerrortime",
     [](const THADR& r) { return SnapshotDateTimeText(r.STANDBY_ERROR_TIME); }},
    {"Standby Spool Percent:", "edtStandbyPoolPercent",
     [](const THADR& r) { return FormatCount(r.STANDBY_SPOOL_PERCENT); }},
};

QString hadrSuffix(int index) {
    return QStringLiteral("_stb%1").arg(index + 1);
}

// An image over the left part of its edit, hidden until a value it stands for is shown.
QLabel* newHadrImage(const QString& objectName, QLineEdit* edit) {
    auto* image = new QLabel(edit);
    image->setObjectName(objectName);
    image->setGeometry(4, 2, 18, 18);
    image->hide();
    return image;
}

void showHadrImage(QLabel* image, const QString& imageName) {
    image->setPixmap(TfmResources::pixmap(imageName, 16));
    image->setProperty("imageName", imageName);
    image->show();
}

} // namespace

HadrPage::HadrPage(db::Connection* connection, QWidget* parent)
    : QWidget(parent), connection_(connection) {
    setObjectName(QStringLiteral("HadrPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    btnHARD_Refresh =
        NamedButton(QStringLiteral("btnHARD_Refresh"), QStringLiteral("Refresh"), this);
    AddStrip(layout, {btnHARD_Refresh});

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBoxHADR"));
    scroll->setWidgetResizable(true);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    for (int i = 0; i < int(panels_.size()); ++i)
        row->addWidget(buildPanel(i), 1, Qt::AlignTop);
    scroll->setWidget(strip);
    layout->addWidget(scroll, 1);

    connect(btnHARD_Refresh, &QPushButton::clicked, this,
            Guarded(this, &HadrPage::btnHARD_RefreshClick));
    setDimmed(1, true);
    setDimmed(2, true);
}

QFrame* HadrPage::buildPanel(int index) {
    Panel& panel = panels_[size_t(index)];
    const QString suffix = hadrSuffix(index);
    panel.box = new QFrame(this);
    panel.box->setObjectName(QStringLiteral("RectangleHADR") + suffix);
    panel.box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel.box);
    grid->setVerticalSpacing(3);
    panel.title = NamedLabel(QStringLiteral("txtHADRTitle") + suffix, panel.box,
                             QString::fromLatin1(kPanelDesignTitles[index]));
    QFont bold = panel.title->font();
    bold.setBold(true);
    panel.title->setFont(bold);
    grid->addWidget(panel.title, 0, 0, 1, 2);
    int row = 1;
    for (const HadrField& field : kHadrFields) {
        QString label = QString::fromUtf8(field.label);
        if (index == 1 && label == QLatin1String("Heart beats missed:"))
            label = QStringLiteral("Heart beat missed:");
        auto* edit = new QLineEdit(panel.box);
        edit->setObjectName(QString::fromLatin1(field.objectName) + suffix);
        edit->setReadOnly(true);
        edit->setMinimumWidth(200);
        grid->addWidget(new QLabel(label, panel.box), row, 0);
        grid->addWidget(edit, row++, 1);
        panel.edits[QString::fromLatin1(field.objectName)] = edit;
    }
    grid->setColumnStretch(1, 1);
    panel.roleImage =
        newHadrImage(QStringLiteral("ImageHaDRRole") + suffix, panel.edits[kRoleEdit]);
    panel.statusImage =
        newHadrImage(QStringLiteral("ImageHADRStatus") + suffix, panel.edits[kStatusEdit]);
    return panel.box;
}

void HadrPage::setDimmed(int index, bool dimmed) {
    QFrame* box = panels_[size_t(index)].box;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(box->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(box);
        box->setGraphicsEffect(effect);
    }
    effect->setOpacity(dimmed ? 0.1 : 1.0);
}

QString HadrPage::principalRoleText() const {
    return panels_[0].edits.at(kRoleEdit)->text();
}

void HadrPage::ResetHADRPanels() {
    setDimmed(1, true);
    setDimmed(2, true);
    for (size_t i = 0; i < panels_.size(); ++i) {
        Panel& panel = panels_[i];
        panel.title->setText(QString::fromLatin1(kPanelTitles[i]));
        panel.roleImage->hide();
        panel.statusImage->hide();
        // The role and status edits are emptied too, so no earlier text stays beside an image.
        for (const auto& [name, edit] : panel.edits)
            if (name != kReadsEnabledEdit)
                edit->clear();
    }
}

void HadrPage::btnHARD_RefreshClick() {
    HourglassGuard hourglass;
    ResetHADRPanels();
    const int count = GetHADRStandbyCount(*connection_);
    if (count == 1) {
        panels_[1].title->clear();
        panels_[2].title->clear();
    }
    fillPanel(0, GetHADRStandby(*connection_, count == 1 ? -1 : 1));
    if (count >= 2) {
        setDimmed(1, false);
        if (count == 2)
            panels_[2].title->clear();
        fillPanel(1, GetHADRStandby(*connection_, 2));
    }
    if (count == 3) {
        setDimmed(2, false);
        fillPanel(2, GetHADRStandby(*connection_, 3));
    }
}

void HadrPage::fillPanel(int index, const THADR& row) {
    showRole(index, row.HADR_ROLE);
    showConnectStatus(index, row.HADR_CONNECT_STATUS);
    for (const HadrField& field : kHadrFields)
        if (field.text)
            panels_[size_t(index)].edits[QString::fromLatin1(field.objectName)]->setText(
                field.text(row));
}

void HadrPage::showRole(int index, const QString& role) {
    Panel& panel = panels_[size_t(index)];
    const QString upper = role.toUpper().trimmed();
    if (upper == QLatin1String("PRIMARY")) {
        showHadrImage(panel.roleImage, QStringLiteral("ImageHADRPrimary"));
    } else if (upper == QLatin1String("STANDBY")) {
        showHadrImage(panel.roleImage, QStringLiteral("ImageHADRSecondary"));
        if (index == 0)
            panel.title->setText(QStringLiteral("Standby Database"));
    } else {
        panel.roleImage->hide();
        panel.edits[kRoleEdit]->setText(role);
    }
}

void HadrPage::showConnectStatus(int index, const QString& status) {
    Panel& panel = panels_[size_t(index)];
    static const std::pair<const char*, const char*> images[] = {
        {"CONNECTED", "ImageHADRConnected"},
        {"DISCONNECTED", "ImageHADRDisConnected"},
        {"CONGESTED", "ImageHADRConngested"},
    };
    for (const auto& [value, image] : images)
        if (status == QLatin1String(value)) {
            showHadrImage(panel.statusImage, QString::fromLatin1(image));
            return;
        }
    panel.statusImage->hide();
    panel.edits[kStatusEdit]->setText(status);
}
