#include "wlm/TfmWorkLoadProperties.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "wlm/TfmWLMModify.h"
#include "wlm/WlmTexts.h"
#include "wlm/WorkloadReaders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct WorkLoadFieldSpec {
    const char* label;
    const char* name;
};

// The two columns of labelled fields, row by row; Remarks spans both.
constexpr WorkLoadFieldSpec kWorkLoadFields[][2] = {
    {{"Work Load ID:", "edtWORKLOADID"}, {"Create Time:", "edtCREATE_TIME"}},
    {{"Evaluation Order:", "edtEVALUATIONORDER"}, {"Alter Time:", "edtALTER_TIME"}},
    {{"Status:", "EdtEnabled"}, {"DB Access:", "edtALLOWACCESS"}},
    {{"Service Class Name:", "edtSERVICECLASSNAME"},
     {"Collection Partition:", "edtCOLLECTACTPARTITION"}},
    {{"Parent Service Class Name:", "edtPARENTSERVICECLASSNAME"},
     {"Deadlock Events Collection:", "edtCOLLECTDEADLOCK"}},
    {{"Agregated Data Collection:", "edtCOLLECTAGGACTDATA"},
     {"Lock Timeout Collection:", "edtCOLLECTLOCKTIMEOUT"}},
    {{"Activity Data Collection:", "edtCOLLECTACTDATA"},
     {"Wait Collection:", "edtCOLLECTLOCKWAIT"}},
    {{"UOW Data Collection:", "edtCOLLECTUOWDATA"}, {"Lock Wait Value:", "edtLOCKWAITVALUE"}},
    {{"External Name:", "edtEXTERNALNAME"}, {"Activity Metrics:", "edtCOLLECTACTMETRICS"}},
};

struct WorkLoadCollectField {
    const char* name;
    WorkloadCollect column;
    QString TWorkLoad::*code;
};

const WorkLoadCollectField kWorkLoadCollectFields[] = {
    {"edtCOLLECTAGGACTDATA", WorkloadCollect::AggregateActivity, &TWorkLoad::COLLECTAGGACTDATA},
    {"edtCOLLECTACTDATA", WorkloadCollect::ActivityData, &TWorkLoad::COLLECTACTDATA},
    {"edtCOLLECTACTPARTITION", WorkloadCollect::ActivityPartition, &TWorkLoad::COLLECTACTPARTITION},
    {"edtCOLLECTDEADLOCK", WorkloadCollect::Deadlock, &TWorkLoad::COLLECTDEADLOCK},
    {"edtCOLLECTLOCKTIMEOUT", WorkloadCollect::LockTimeout, &TWorkLoad::COLLECTLOCKTIMEOUT},
    {"edtCOLLECTLOCKWAIT", WorkloadCollect::LockWait, &TWorkLoad::COLLECTLOCKWAIT},
    {"edtCOLLECTACTMETRICS", WorkloadCollect::ActivityMetrics, &TWorkLoad::COLLECTACTMETRICS},
    {"edtCOLLECTUOWDATA", WorkloadCollect::UnitOfWork, &TWorkLoad::COLLECTUOWDATA},
};

QLineEdit* WorkLoadField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

// An image over the left end of a field, where its text leaves six blanks.
QLabel* WorkLoadFieldImage(const char* name, QLineEdit* field) {
    auto* image = new QLabel(field);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(4, 3, 16, 16);
    return image;
}

} // namespace

TfmWorkLoadProperties::TfmWorkLoadProperties(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmWorkLoadProperties"));
    setWindowTitle(QStringLiteral("Work Load Properties"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);

    auto* band = new QHBoxLayout;
    txtTitle = new QLabel(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    QFont titleFont = txtTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    txtTitle->setFont(titleFont);
    btnUnlockModify = new QPushButton(TfmResources::drawing(QStringLiteral("lock-closed")),
                                      QStringLiteral("Modify"), this);
    btnUnlockModify->setObjectName(QStringLiteral("btnUnlockModify"));
    band->addWidget(txtTitle, 1);
    band->addWidget(btnUnlockModify);
    layout->addLayout(band);

    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& pair : kWorkLoadFields) {
        for (int side = 0; side < 2; ++side) {
            grid->addWidget(new QLabel(QString::fromLatin1(pair[side].label), this), row, side * 2);
            grid->addWidget(WorkLoadField(pair[side].name, this), row, side * 2 + 1);
        }
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Remarks:"), this), row, 0);
    grid->addWidget(WorkLoadField("EdtRemarks", this), row, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch();
    imageEnabled = WorkLoadFieldImage("imageEnabled", field(QStringLiteral("EdtEnabled")));
    ImageDBAccess = WorkLoadFieldImage("ImageDBAccess", field(QStringLiteral("edtALLOWACCESS")));

    // Escape closes the window as its hidden cancel button did.
    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmWorkLoadProperties::btnUnlockModifyClick));
    FitWindowOnScreen(this, QSize(1176, 420));
}

QLineEdit* TfmWorkLoadProperties::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void TfmWorkLoadProperties::setField(const char* name, const QString& text) {
    if (QLineEdit* edit = field(QString::fromLatin1(name)))
        edit->setText(text);
}

void TfmWorkLoadProperties::InitializeData() {
    if (!MyWorkLoadData)
        return;
    const TWorkLoad& w = *MyWorkLoadData;
    txtTitle->setText(QStringLiteral("Workload: ") + w.WORKLOADNAME.trimmed());
    setField("edtWORKLOADID", QString::number(w.WORKLOADID));
    setField("edtEVALUATIONORDER", QString::number(w.EVALUATIONORDER));
    setField("edtCREATE_TIME", FormatDateTime(w.CREATE_TIME));
    setField("edtALTER_TIME", FormatDateTime(w.ALTER_TIME));
    if (w.ENABLED == QLatin1String("Y")) {
        imageEnabled->setPixmap(TfmResources::pixmap(QStringLiteral("ImageEnable16")));
        setField("EdtEnabled", QStringLiteral("      Enabled"));
    } else if (w.ENABLED == QLatin1String("N")) {
        imageEnabled->setPixmap(TfmResources::pixmap(QStringLiteral("ImageDisable16")));
        setField("EdtEnabled", QStringLiteral("      Disbled"));
    }
    if (w.ALLOWACCESS == QLatin1String("Y")) {
        ImageDBAccess->setPixmap(TfmResources::pixmap(QStringLiteral("ImageYesAuth")));
        setField("edtALLOWACCESS", QStringLiteral("      Associated OUW Allowed"));
    } else if (w.ALLOWACCESS == QLatin1String("N")) {
        ImageDBAccess->setPixmap(TfmResources::pixmap(QStringLiteral("ImageNoAuth")));
        setField("edtALLOWACCESS", QStringLiteral("      Associated OUW  Rejected"));
    }
    setField("edtSERVICECLASSNAME", w.SERVICECLASSNAME);
    setField("edtPARENTSERVICECLASSNAME", w.PARENTSERVICECLASSNAME);
    setField("edtEXTERNALNAME", w.EXTERNALNAME);
    setField("EdtRemarks", w.REMARKS);
    for (const WorkLoadCollectField& f : kWorkLoadCollectFields) {
        const QString text = WorkloadCollectText(f.column, w.*f.code);
        if (!text.isEmpty())
            setField(f.name, text);
    }
    setField("edtLOCKWAITVALUE", w.LOCKWAITVALUE != 0
                                     ? QString::number(qint64(w.LOCKWAITVALUE) * 1000)
                                     : QStringLiteral("0: COLLECTLOCKWAIT = N"));
}

void TfmWorkLoadProperties::btnUnlockModifyClick() {
    if (!MyWorkLoadData)
        return;
    TfmWLMModify modify(connection_, this);
    modify.MyWorkLoadData = MyWorkLoadData;
    modify.InitializeData();
    Dialogs().exec(&modify);
    hasChanged = hasChanged || modify.hasChanged;
    rereadWorkLoad();
}

// What the modification changed is shown, and the next "Modify" starts from it.
void TfmWorkLoadProperties::rereadWorkLoad() {
    RowList<TWorkLoad> rows = GetWorkLoadList(connection_, MyWorkLoadData->WORKLOADID,
                                              MyWorkLoadData->WORKLOADNAME, true);
    if (rows.empty())
        return;
    reread_ = std::move(rows);
    MyWorkLoadData = reread_.front().get();
    InitializeData();
}
