#include "tables/TfmDataSkewAnalysis.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"
#include "tables/TableStatusReaders.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

using SK = TDataSkewAnalysis;

constexpr int kSkewWindowWidth = 860;
constexpr int kSkewWindowHeight = 560;

bool failedLine(const SK& line) {
    return line.PARTITIONNUMBER == kSkewFailed;
}

double skewDifference(const SK& line) {
    return std::abs(line.RECORDCOUNT - line.IDEALRECORDSPERNODE);
}

// The ideal is the database's decimal division: a fraction shows with two decimals, so that
// the ideal and the difference are the figures the deviation is computed from.
QString skewFigure(double value) {
    return value == std::floor(value) ? FormatCount(value) : FormatNumber(value, 2);
}

QString countOrNA(double value) {
    return value == kSkewFailed ? QStringLiteral("N/A") : skewFigure(value);
}

std::vector<Column<SK>> skewColumns() {
    return {
        TextColumn<SK>(
            "dbnode", "Node", "Node",
            [](const SK& l) {
                return failedLine(l) ? QStringLiteral("N/A") : QString::number(l.PARTITIONNUMBER);
            },
            60),
        TextColumn<SK>(
            "idealnum", "Ideal Records/Node", QString(),
            [](const SK& l) { return countOrNA(l.IDEALRECORDSPERNODE); }, 130),
        TextColumn<SK>(
            "RecordCount", "Existing Records", "RecordCount",
            [](const SK& l) { return countOrNA(l.RECORDCOUNT); }, 120),
        TextColumn<SK>(
            "difference", "Difference", "difference",
            [](const SK& l) { return skewFigure(skewDifference(l)); }, 100),
        TextColumn<SK>(
            "deviation", "Deviation", "deviation",
            [](const SK& l) {
                return l.IDEALRECORDSPERNODE > 0
                           ? FormatNumber(SkewDeviation(l), 1) + QLatin1Char('%')
                           : QStringLiteral("Undefined");
            },
            100),
        ImageColumn<SK>("skewed", "Skew Consideration", "deviation", SkewImage, 130),
    };
}

std::vector<SortField<SK>> skewSortFields() {
    auto byNumber = [](const char* key, std::function<double(const SK&)> number) {
        return SortField<SK>{QLatin1String(key), SortKind::Number, {}, std::move(number), {}, {}};
    };
    return {SortByNumber<SK>("Node", &SK::PARTITIONNUMBER),
            SortByNumber<SK>("RecordCount", &SK::RECORDCOUNT),
            byNumber("difference", skewDifference),
            // The ideal is the same on every line: the difference orders the percentages too.
            byNumber("deviation", skewDifference)};
}

QLabel* resultValue(const char* name, QWidget* parent) {
    auto* label = PropertyLabel(name, parent);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

double SkewDeviation(const TDataSkewAnalysis& line) {
    return skewDifference(line) / line.IDEALRECORDSPERNODE * 100;
}

QString SkewImage(const TDataSkewAnalysis& line) {
    if (!(line.IDEALRECORDSPERNODE > 0))
        return {};
    const double d = SkewDeviation(line);
    if (d < 1.0)
        return QStringLiteral("ImageSkewGreen");
    if (d < 5.0)
        return QStringLiteral("ImageSkewYellow");
    return QStringLiteral("ImageSkewRed");
}

TfmDataSkewAnalysis::TfmDataSkewAnalysis(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmDataSkewAnalysis"),
                        QStringLiteral("Data Skew Analysis"), kSkewWindowWidth, kSkewWindowHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    textTablespacename->setText(QStringLiteral("Something is wrong"));
    AddPropertyTitleStrip(layout, textTablespacename);

    auto* top = new QHBoxLayout;
    auto* result = new QGroupBox(QStringLiteral("Skew Analysis Result"), this);
    auto* grid = new QGridLayout(result);
    txtNodesInPartitionGroup = resultValue("txtNodesInPartitionGroup", result);
    txtNodesWithRecords = resultValue("txtNodesWithRecords", result);
    txtTotalRecords = resultValue("txtTotalRecords", result);
    txtResult = PropertyLabel("txtResult", result);
    const std::pair<const char*, QLabel*> lines[] = {
        {"Nodes in Partition Group:", txtNodesInPartitionGroup},
        {"Nodes with Records:", txtNodesWithRecords},
        {"Total Records in Table:", txtTotalRecords},
    };
    int row = 0;
    for (const auto& [label, value] : lines) {
        grid->addWidget(new QLabel(QLatin1String(label), result), row, 0);
        grid->addWidget(value, row++, 1);
    }
    grid->addWidget(txtResult, row, 0, 1, 2);
    top->addWidget(result, 1);
    auto* queries = new QGroupBox(QStringLiteral("Queries"), this);
    auto* queryButtons = new QVBoxLayout(queries);
    btnShowQuery = PropertyButton("btnShowQuery", "Show Query", queries);
    btnCopy = PropertyButton("btnCopy", "Copy Query", queries);
    btnCopyResult = PropertyButton("btnCopyResult", "Copy Results", queries);
    for (QPushButton* b : {btnShowQuery, btnCopy, btnCopyResult}) {
        b->setEnabled(false);
        queryButtons->addWidget(b);
    }
    top->addWidget(queries);
    layout->addLayout(top);

    GridSetup<SK> setup;
    setup.names = GridNames{QStringLiteral("dataSkedGrid"), {}, {}, QStringLiteral("txtCount")};
    setup.columns = skewColumns();
    setup.sortFields = skewSortFields();
    dataSkedGrid = new Grid<SK>(std::move(setup), this);
    dataSkedGrid->setCellToolTip(QStringLiteral("skewed"), [](const SK& l) {
        const QString image = SkewImage(l);
        return image.isEmpty() ? QString() : image.mid(9); // "Green", "Yellow", "Red"
    });
    layout->addWidget(dataSkedGrid->countLabel());
    layout->addWidget(dataSkedGrid, 1);

    connect(btnShowQuery, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewAnalysis::btnShowQueryClick));
    connect(btnCopy, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewAnalysis::btnCopyClick));
    connect(btnCopyResult, &QPushButton::clicked, this,
            Guarded(this, &TfmDataSkewAnalysis::btnCopyResultClick));
    connect(dataSkedGrid, &GridView::refreshed, this, &TfmDataSkewAnalysis::FillGrid);
}

void TfmDataSkewAnalysis::InitializeGrid() {
    txtNodesInPartitionGroup->clear();
    totaRecordsinTable = 0;
    {
        HourglassGuard hourglass;
        RowList<SK> lines =
            GetDataSkewAnalysis(connection_, tableSchema, TableName, TableDataPartitionName);
        for (const auto& line : lines) {
            if (txtNodesInPartitionGroup->text().isEmpty())
                txtNodesInPartitionGroup->setText(QString::number(line->NODESINTABLE));
            if (line->NODESINTABLE == kSkewFailed)
                txtNodesInPartitionGroup->setText(QStringLiteral("N/A"));
            totaRecordsinTable += line->RECORDCOUNT;
        }
        dataSkedGrid->lists().setLoaded(std::move(lines));
    }
    txtTotalRecords->setText(totaRecordsinTable == kSkewFailed ? QStringLiteral("N/A")
                                                               : FormatCount(totaRecordsinTable));
}

QString TfmDataSkewAnalysis::noAnalysisReason() const {
    const SK* first = dataSkedGrid->lists().hasLoaded() && !dataSkedGrid->lists().loaded()->empty()
                          ? dataSkedGrid->lists().loaded()->front().get()
                          : nullptr;
    return first ? first->HASHINGEXPRESSION : QString();
}

void TfmDataSkewAnalysis::FillGrid() {
    if (!dataSkedGrid->lists().hasDisplay()) {
        dataSkedGrid->filter(QString()); // refreshes, which comes back here
        return;
    }
    const int count = dataSkedGrid->lists().displayCount();
    for (QPushButton* b : {btnShowQuery, btnCopy, btnCopyResult})
        b->setEnabled(count > 0);
    const SK* first = dataSkedGrid->lists().displayed(0);
    if (!first)
        return;
    txtNodesWithRecords->setText(failedLine(*first) ? QStringLiteral("N/A")
                                                    : QString::number(count));
    QString result = first->NODESINTABLE == count
                         ? QString()
                         : QStringLiteral("This table is wrongly distributed accross nodes");
    if (failedLine(*first))
        result = QStringLiteral("No analysis was performed for this Table");
    txtResult->setText(result);
}

void TfmDataSkewAnalysis::btnShowQueryClick() {
    if (const SK* first = dataSkedGrid->lists().displayed(0))
        Dialogs().message(this, first->QUERY);
}

void TfmDataSkewAnalysis::btnCopyClick() {
    if (const SK* first = dataSkedGrid->lists().displayed(0))
        CopyLinesToClipboard({first->QUERY});
}

void TfmDataSkewAnalysis::btnCopyResultClick() {
    QStringList lines{
        QStringLiteral("DB Node\tIdeal Amount\tExisting Records\tDifference\tDeviation")};
    for (int i = 0; i < dataSkedGrid->lists().displayCount(); ++i) {
        const SK& l = *dataSkedGrid->lists().displayed(i);
        lines << QStringList{QString::number(l.PARTITIONNUMBER),
                             FormatGeneral(l.IDEALRECORDSPERNODE), FormatGeneral(l.RECORDCOUNT),
                             FormatGeneral(skewDifference(l)),
                             l.IDEALRECORDSPERNODE > 0 ? FormatGeneral(SkewDeviation(l))
                                                       : QStringLiteral("Undefined")}
                     .join(QLatin1Char('\t'));
    }
    CopyLinesToClipboard(lines);
}

void ShowDataSkewAnalysis(QWidget* parent, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& dataPartName) {
    TfmDataSkewAnalysis window(connection, parent);
    window.tableSchema = schema;
    window.TableName = name;
    window.TableDataPartitionName = dataPartName;
    QString title = QStringLiteral("Table: ") + schema + QLatin1Char('.') + name;
    if (!dataPartName.isEmpty())
        title += QLatin1Char('(') + dataPartName + QLatin1Char(')');
    window.textTablespacename->setText(title);
    window.InitializeGrid();
    if (window.totaRecordsinTable == 0) {
        // A marker line says why nothing was counted; an empty table has no line.
        const QString reason = window.noAnalysisReason();
        Dialogs().message(parent,
                          reason.isEmpty()
                              ? QStringLiteral("This Table is Empty. The Procedure will exit")
                              : reason);
        return;
    }
    window.FillGrid();
    Dialogs().exec(&window);
}
