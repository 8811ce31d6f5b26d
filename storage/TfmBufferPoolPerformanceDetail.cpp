#include "storage/TfmBufferPoolPerformanceDetail.h"

#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "storage/BufferPoolReaders.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/HitRatios.h"
#include "storage/TablespaceWindowParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using HR = TBP_HITRATIO;

// One line of the window: a logical and a physical counter and the bar of their ratio.
struct CounterLine {
    const char* logicalLabel;
    const char* logicalName;
    double HR::*logical;
    const char* physicalLabel;
    const char* physicalName;
    double HR::*physical;
    const char* barName;
};

constexpr CounterLine kLines[] = {
    {"Total Logical Reads:", "edtTotalLogicalReads", &HR::TOTAL_LOGICAL_READS,
     "Total Physical Reads:", "edtTotalPhysicalReads", &HR::TOTAL_PHYSICAL_READS, "pbTotal"},
    {"Total Data Logical Reads:", "edtDataLogicalReads", &HR::TOTAL_DATA_LOGICAL_READS,
     "Total Data PhysicalReads:", "edtDataPhysicalReads", &HR::TOTAL_DATA_PHYSICAL_READS, "pbData"},
    {"Total Index Logical Reads:", "edtIndexLogicalReads", &HR::TOTAL_INDEX_LOGICAL_READS,
     "Total Index PhysicalReads:", "edtIndexPhysicalReads", &HR::TOTAL_INDEX_PHYSICAL_READS,
     "pbIndex"},
    {"Total XDA Logical Reads:", "edtXdaLogicalReads", &HR::TOTAL_XDA_LOGICAL_READS,
     "Total XDA PhysicalReads:", "edtXdaPhysicalReads", &HR::TOTAL_XDA_PHYSICAL_READS, "pbXda"},
};

// A bar of 0 to 100 in tenths, its text the value with 1 decimal and "%" (no ratio: 0.0%).
void ShowRatio(QProgressBar* bar, std::optional<double> ratio) {
    const double value = ratio ? qBound(0.0, *ratio, 100.0) : 0.0;
    bar->setValue(int(value * 10 + 0.5));
    bar->setFormat(FormatNumber(value, 1) + QLatin1Char('%'));
}

} // namespace

TfmBufferPoolPerformanceDetail::TfmBufferPoolPerformanceDetail(db::Connection& connection,
                                                               QWidget* parent)
    : QDialog(parent), connection_(connection) {
    txtTitle =
        SetUpTablespaceWindow(this, "TfmBufferPoolPerformanceDetail", "Buffer pool Performance");
    btnEnvVar = WindowButton(this, "btnEnvVar", "Refresh");
    btnUnreset = WindowButton(this, "btnUnreset", "Reset Values");
    btnReset = WindowButton(this, "btnReset", "Reset Back");

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(txtTitle);
    head->addStretch();
    for (QPushButton* button : {btnEnvVar, btnUnreset, btnReset})
        head->addWidget(button);
    layout->addLayout(head);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const CounterLine& line : kLines) {
        grid->addWidget(new QLabel(QString::fromLatin1(line.logicalLabel), this), row, 0);
        grid->addWidget(counters[QString::fromLatin1(line.logicalName)] =
                            NumberEdit(this, line.logicalName),
                        row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(line.physicalLabel), this), row, 2);
        grid->addWidget(counters[QString::fromLatin1(line.physicalName)] =
                            NumberEdit(this, line.physicalName),
                        row, 3);
        grid->addWidget(new QLabel(QStringLiteral("Performance:"), this), row, 4);
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QString::fromLatin1(line.barName));
        bar->setRange(0, 1000);
        bar->setMinimumWidth(160);
        bars[bar->objectName()] = bar;
        grid->addWidget(bar, row, 5);
        ++row;
    }
    grid->setColumnMinimumWidth(2, 20);
    layout->addLayout(grid);
    layout->addStretch();

    connect(btnEnvVar, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolPerformanceDetail::btnEnvVarClick));
    connect(btnUnreset, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolPerformanceDetail::btnUnresetClick));
    connect(btnReset, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolPerformanceDetail::btnResetClick));
}

void TfmBufferPoolPerformanceDetail::InitialLoad() {
    ResetedValue = TBP_HITRATIO{};
    ResetedValue.MEMBER = qint16(memberNo);
    txtTitle->setText(QStringLiteral("BP Name: ") + bp_name +
                      QStringLiteral(".       Member No. ") + QString::number(memberNo));
    FitWindowOnScreen(this, ContentSize(this));
}

void TfmBufferPoolPerformanceDetail::btnEnvVarClick() {
    HourglassGuard hourglass;
    // Read first: a failed read keeps the last good one shown and as Reset Values' source.
    TBP_HITRATIO fresh = GetBufferPoolHitRatio(connection_, bp_name, memberNo);
    PerformingValue = std::move(fresh);
    showCounters();
}

void TfmBufferPoolPerformanceDetail::btnUnresetClick() {
    if (PerformingValue)
        ResetedValue = *PerformingValue;
    btnEnvVarClick();
}

void TfmBufferPoolPerformanceDetail::btnResetClick() {
    ResetedValue = ZeroCounters(ResetedValue);
    ResetedValue.MEMBER = qint16(memberNo);
    btnEnvVarClick();
}

void TfmBufferPoolPerformanceDetail::showCounters() {
    const TBP_HITRATIO since = CountersSince(*PerformingValue, ResetedValue);
    for (const CounterLine& line : kLines) {
        counters.at(QString::fromLatin1(line.logicalName))
            ->setText(FormatCount(since.*line.logical));
        counters.at(QString::fromLatin1(line.physicalName))
            ->setText(FormatCount(since.*line.physical));
        ShowRatio(bars.at(QString::fromLatin1(line.barName)),
                  HitRatio(since.*line.logical, since.*line.physical));
    }
}
