#include "storage/TfmbufferPooPerformance.h"

#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "storage/BufferPoolReaders.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/TablespaceWindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace {

using HR = TBP_HITRATIO;

Column<HR> ReadsColumn(const char* name, const char* header, double HR::*field, int width) {
    return NumberColumn<HR>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString(), CellKind::Count,
        [field](const HR& r) { return r.*field; }, width);
}

Column<HR> RatioColumn(const char* name, double HR::*logical, double HR::*physical) {
    return TextColumn<HR>(
        QString::fromLatin1(name), QStringLiteral("Hit Ratio"), QString(),
        [logical, physical](const HR& r) {
            return HitRatioText(HitRatio(r.*logical, r.*physical));
        },
        80);
}

std::vector<Column<HR>> PerformanceColumns() {
    return {
        TextColumn<HR>(
            "Member", "Member", QString(), [](const HR& r) { return QString::number(r.MEMBER); },
            60),
        ReadsColumn("TotalPhysicalRead", "Total Physical Reads", &HR::TOTAL_PHYSICAL_READS, 130),
        RatioColumn("TotalPhysicalRatio", &HR::TOTAL_LOGICAL_READS, &HR::TOTAL_PHYSICAL_READS),
        ReadsColumn("TotalPhysicalDataRead", "Total Data Reads", &HR::TOTAL_DATA_PHYSICAL_READS,
                    120),
        RatioColumn("TotalPhysicalDataReadRatio", &HR::TOTAL_DATA_LOGICAL_READS,
                    &HR::TOTAL_DATA_PHYSICAL_READS),
        ReadsColumn("TotalPhysicalIndexRead", "Total Index Read", &HR::TOTAL_INDEX_PHYSICAL_READS,
                    120),
        RatioColumn("TotalPhysicalIndexRatio", &HR::TOTAL_INDEX_LOGICAL_READS,
                    &HR::TOTAL_INDEX_PHYSICAL_READS),
        ReadsColumn("TotalPhysicalXDARead", "Total XDA Read", &HR::TOTAL_XDA_PHYSICAL_READS, 110),
        RatioColumn("TotalPhysicalXDARatio", &HR::TOTAL_XDA_LOGICAL_READS,
                    &HR::TOTAL_XDA_PHYSICAL_READS),
    };
}

} // namespace

TfmbufferPooPerformance::TfmbufferPooPerformance(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    bufferPoolName =
        SetUpTablespaceWindow(this, "TfmbufferPooPerformance", "Buffer Pool Performance");
    bufferPoolName->setObjectName(QStringLiteral("bufferPoolName"));
    btnEnvVar = WindowButton(this, "btnEnvVar", "Refresh");
    btnReset = WindowButton(this, "btnReset", "Reset Values");
    btnUnreset = WindowButton(this, "btnUnreset", "Reset Back");
    btnTableSpaceProperty = WindowButton(this, "btnTableSpaceProperty", "More");

    GridSetup<HR> setup;
    setup.names = {QStringLiteral("GridEnvVar"), {}, {}, QStringLiteral("txtShownCountOfEnvVar")};
    setup.columns = PerformanceColumns();
    GridEnvVar = new Grid<HR>(std::move(setup), this);
    GridEnvVar->setLoader([this](const QString&) {
        return listOfBufferPoolPerformanceReset.differences(listOfBufferPoolPerformance);
    });
    LayOutListWindow(this, bufferPoolName, {btnEnvVar, btnReset, btnUnreset, btnTableSpaceProperty},
                     GridEnvVar);
    GridEnvVar->bindRowActions({btnTableSpaceProperty});

    connect(btnEnvVar, &QPushButton::clicked, this,
            Guarded(this, &TfmbufferPooPerformance::btnEnvVarClick));
    connect(btnReset, &QPushButton::clicked, this,
            Guarded(this, &TfmbufferPooPerformance::btnResetClick));
    connect(btnUnreset, &QPushButton::clicked, this,
            Guarded(this, &TfmbufferPooPerformance::btnUnresetClick));
    connect(btnTableSpaceProperty, &QPushButton::clicked, this,
            Guarded(this, &TfmbufferPooPerformance::btnTableSpacePropertyClick));
    FitWindowToGrid(this, GridEnvVar, 300);
}

void TfmbufferPooPerformance::LoadFirsTime() {
    listOfBufferPoolPerformanceReset.clear();
    readAndShow();
}

void TfmbufferPooPerformance::btnEnvVarClick() {
    readAndShow();
}

void TfmbufferPooPerformance::btnResetClick() {
    listOfBufferPoolPerformanceReset.resetTo(listOfBufferPoolPerformance);
    readAndShow();
}

void TfmbufferPooPerformance::btnUnresetClick() {
    listOfBufferPoolPerformanceReset.clear();
    readAndShow();
}

void TfmbufferPooPerformance::readAndShow() {
    RowList<HR> fresh;
    try {
        WaitGuard wait(GridEnvVar->countLabel());
        fresh = GetBufferPoolHitRatios(connection_, thisBufferPool, -1);
    } catch (...) {
        // The rows shown stay, with their count.
        GridEnvVar->refresh();
        throw;
    }
    listOfBufferPoolPerformance = std::move(fresh);
    showDifferences();
}

void TfmbufferPooPerformance::showDifferences() {
    // The selected member stays selected across the new rows.
    const HR* selected = GridEnvVar->selectedDisplayRow();
    const int member = selected ? selected->MEMBER : -1;
    GridEnvVar->load(QString());
    if (member < 0)
        return;
    for (int row = 0; row < GridEnvVar->lists().displayCount(); ++row)
        if (GridEnvVar->lists().displayed(row)->MEMBER == member)
            GridEnvVar->selectRow(row);
}

void TfmbufferPooPerformance::btnTableSpacePropertyClick() {
    if (const HR* row = GridEnvVar->selectedDisplayRow())
        ShowBufferPoolPerformanceDetail(this, connection_, thisBufferPool, row->MEMBER);
}
