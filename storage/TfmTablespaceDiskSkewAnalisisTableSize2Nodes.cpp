#include "storage/TfmTablespaceDiskSkewAnalisisTableSize2Nodes.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/TableSizeReaders.h"
#include "storage/TablespaceWindowParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TS2 = TTablePhysicalSize2Nodes;

const QString kSizeMissing = QStringLiteral("-");
// Rows, totals and copy alike: a size of 0.4 MB never reads 0 over a total of 0.40.
constexpr int kSizeDecimals = 2;

std::vector<SortField<TS2>> SizeSortFields() {
    return {SortByText<TS2>(QStringLiteral("objectSchema"), &TS2::TABLESCHEMA),
            SortByText<TS2>(QStringLiteral("objectName"), &TS2::TABLENAME),
            SortByText<TS2>(QStringLiteral("objectPartName"), &TS2::DATA_PARTITION_NAME),
            SortByNumber<TS2>(QStringLiteral("objectMINNOde"), &TS2::NODEMIN),
            SortByNumber<TS2>(QStringLiteral("objectMinAssignedSpace"), &TS2::DATASIZEMIN),
            SortByNumber<TS2>(QStringLiteral("objectMAXNOde"), &TS2::NODEMAX),
            SortByNumber<TS2>(QStringLiteral("objectMaxAssignedSpace"), &TS2::DATASIZEMAX),
            SortByNumber<TS2>(QStringLiteral("objectDiff"), &TS2::DIFFERENCE)};
}

// Rows whose schema, then whose name, contains the text (upper-cased; empty: every row).
DisplayList<TS2> FilterSizeList(const RowList<TS2>& loaded, const QString& schema,
                                const QString& name) {
    const QString wantedSchema = schema.toUpper(), wantedName = name.toUpper();
    return RowsWhere(loaded, [&](const TS2& r) {
        return r.TABLESCHEMA.toUpper().contains(wantedSchema) &&
               r.TABLENAME.toUpper().contains(wantedName);
    });
}

QLineEdit* SizeSearchEdit(QWidget* parent, const char* name, const char* placeholder) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    edit->setPlaceholderText(QString::fromLatin1(placeholder));
    return edit;
}

} // namespace

TfmTablespaceDiskSkewAnalisisTableSize2Nodes::TfmTablespaceDiskSkewAnalisisTableSize2Nodes(
    db::Connection& connection, ShowTableWindowFn showTableWindow, QWidget* parent)
    : QDialog(parent), connection_(connection), showTableWindow_(std::move(showTableWindow)),
      units_(new SizeUnitGroup(&factor, this)) {
    txtTableSpaceName = SetUpTablespaceWindow(this, "TfmTablespaceDiskSkewAnalisisTableSize2Nodes",
                                              "Table Disk Skew Report in 2 Nodes");
    txtTableSpaceName->setObjectName(QStringLiteral("txtTableSpaceName"));
    for (auto [name, caption] :
         {std::pair{"btnGetTableSpaces", "Refresh"}, std::pair{"btnProperties", "Properties"},
          std::pair{"btnTables", "Status"}, std::pair{"btnDetailedDataSkew", "Data Skew"},
          std::pair{"btnCopy", "Copy Result"}})
        buttons_[QString::fromLatin1(name)] = WindowButton(this, name, caption);

    // A size the database did not report reads as missing, not as 0.
    auto size = [this](const char* name, const char* header, const char* key, double TS2::*field,
                       bool TS2::*present) {
        return TextColumn<TS2>(
            name, header, key,
            [this, field, present](const TS2& r) {
                return r.*present ? FormatNumber(shown(r.*field), kSizeDecimals) : kSizeMissing;
            },
            150);
    };
    auto node = [](const char* name, const char* header, const char* key, int TS2::*field) {
        return TextColumn<TS2>(
            name, header, key, [field](const TS2& r) { return QString::number(r.*field); }, 120);
    };
    GridSetup<TS2> setup;
    setup.names = {QStringLiteral("Grid"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = {
        TextColumn<TS2>("TableSchema", "Table Schema", "objectSchema", &TS2::TABLESCHEMA, 110),
        TextColumn<TS2>("TableName", "Table Name", "objectName", &TS2::TABLENAME, 160),
        TextColumn<TS2>("Datapartitonname", "Data Partition name", "objectPartName",
                        &TS2::DATA_PARTITION_NAME, 120),
        node("tbspEmptierNode", "Tablespace Smallest Node", "objectMINNOde", &TS2::NODEMIN),
        size("tbspMinSize", "Smallest Node Assigned Space", "objectMinAssignedSpace",
             &TS2::DATASIZEMIN, &TS2::HAS_DATASIZEMIN),
        node("tbspFullestNode", "Tablespace Largest Node", "objectMAXNOde", &TS2::NODEMAX),
        size("tbspMaxSize", "Largest Node Assigned Space", "objectMaxAssignedSpace",
             &TS2::DATASIZEMAX, &TS2::HAS_DATASIZEMAX),
        TextColumn<TS2>(
            "tbspDifference", "Difference", "objectDiff",
            [this](const TS2& r) {
                return r.HAS_DATASIZEMIN && r.HAS_DATASIZEMAX
                           ? FormatNumber(shown(r.DIFFERENCE), kSizeDecimals)
                           : kSizeMissing;
            },
            110),
    };
    setup.sortFields = SizeSortFields();
    Grid2Nodes = new Grid<TS2>(std::move(setup), this);
    Grid2Nodes->setLoader([this](const QString&) {
        return GetTableSizeOnTwoPartitions(connection_, formTableSpace, formMinNode, formMaxNode);
    });
    SearchTableSchema = SizeSearchEdit(this, "SearchTableSchema", "Schema");
    SearchTableName = SizeSearchEdit(this, "SearchTableName", "Table name");
    Grid2Nodes->setFilter([this](const RowList<TS2>& loaded, const QString&) {
        return FilterSizeList(loaded, SearchTableSchema->text(), SearchTableName->text());
    });
    for (QLineEdit* edit : {SearchTableSchema, SearchTableName})
        connect(edit, &QLineEdit::textChanged, this,
                [this] { RunHandler(this, [this] { Grid2Nodes->filter(); }); });
    txtInfroNothingFound = new QLabel(QStringLiteral("NoTable Found"), Grid2Nodes);
    txtInfroNothingFound->setObjectName(QStringLiteral("txtInfroNothingFound"));
    txtInfroNothingFound->setAlignment(Qt::AlignCenter);
    txtInfroNothingFound->hide();
    txtInfoCopied = new QLabel(this);
    txtInfoCopied->setObjectName(QStringLiteral("txtInfoCopied"));

    QBoxLayout* layout = LayOutListWindow(this, txtTableSpaceName,
                                          {buttons_.at(QStringLiteral("btnGetTableSpaces")),
                                           buttons_.at(QStringLiteral("btnProperties")),
                                           buttons_.at(QStringLiteral("btnTables")),
                                           buttons_.at(QStringLiteral("btnDetailedDataSkew")),
                                           buttons_.at(QStringLiteral("btnCopy"))},
                                          Grid2Nodes);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    tools->addWidget(SearchTableSchema);
    tools->addWidget(SearchTableName, 1);
    QGroupBox* unitBox = NumberFormatBox(*units_,
                                         {{"rdKB", "KB", {QStringLiteral("KB"), 1}},
                                          {"rdMegaByte", "MB", {QStringLiteral("MB"), 1024}},
                                          {"rdGB", "GB", {QStringLiteral("GB"), 1048576}}},
                                         this);
    unitBox->setObjectName(QStringLiteral("GroupNumberFormat"));
    tools->addWidget(unitBox);
    tools->addWidget(txtInfoCopied);
    layout->insertLayout(1, tools);
    auto* totals = new QHBoxLayout;
    for (auto [label, name] : {std::pair{"Small Node Size Total:", "edtSmallNodeSizeTotal"},
                               std::pair{"Large Node Size Total:", "edtLargeNodeSizeTotal"},
                               std::pair{"Difference Total:", "edtDifferenceTotal"}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(label), this));
        totals->addWidget(NumberEdit(this, name));
    }
    totals->addStretch();
    layout->addLayout(totals);

    for (const char* name : {"btnProperties", "btnTables", "btnDetailedDataSkew"})
        Grid2Nodes->bindRowAction(buttons_.at(QString::fromLatin1(name)),
                                  [this](const TS2&) { return bool(showTableWindow_); });
    connect(Grid2Nodes, &GridView::refreshed, this,
            &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::RefreshSizeGrid);
    connect(units_, &SizeUnitGroup::unitChanged, this, [this] {
        RunHandler(this, [this] {
            if (Grid2Nodes->lists().hasDisplay())
                Grid2Nodes->refresh();
        });
    });
    auto on = [this](const char* name, void (TfmTablespaceDiskSkewAnalisisTableSize2Nodes::*h)()) {
        connect(buttons_.at(QString::fromLatin1(name)), &QPushButton::clicked, this,
                Guarded(this, h));
    };
    on("btnGetTableSpaces", &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnGetTableSpacesClick);
    on("btnProperties", &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnPropertiesClick);
    on("btnTables", &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnTablesClick);
    on("btnDetailedDataSkew",
       &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnDetailedDataSkewClick);
    on("btnCopy", &TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnCopyClick);
    RefreshSizeGrid();
    FitWindowToGrid(this, Grid2Nodes, 460);
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnGetTableSpacesClick() {
    Grid2Nodes->load(QString());
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::RefreshSizeGrid() {
    const bool rows = Grid2Nodes->lists().displayCount() > 0;
    buttons_.at(QStringLiteral("btnCopy"))->setEnabled(rows);
    findChild<QGroupBox*>(QStringLiteral("GroupNumberFormat"))->setEnabled(rows);
    txtInfoCopied->clear();
    const RowList<TS2>* loaded = Grid2Nodes->lists().loaded();
    txtInfroNothingFound->setVisible(loaded && loaded->empty());
    txtInfroNothingFound->setGeometry(Grid2Nodes->rect());
    ShowSizeTotals();
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::ShowSizeTotals() {
    double small = 0, large = 0, difference = 0;
    if (const DisplayList<TS2>* rows = Grid2Nodes->lists().display())
        for (const TS2* r : *rows) {
            small += r->HAS_DATASIZEMIN ? r->DATASIZEMIN : 0;
            large += r->HAS_DATASIZEMAX ? r->DATASIZEMAX : 0;
            difference += r->HAS_DATASIZEMIN && r->HAS_DATASIZEMAX ? r->DIFFERENCE : 0;
        }
    findChild<QLineEdit*>(QStringLiteral("edtSmallNodeSizeTotal"))
        ->setText(FormatNumber(shown(small), kSizeDecimals));
    findChild<QLineEdit*>(QStringLiteral("edtLargeNodeSizeTotal"))
        ->setText(FormatNumber(shown(large), kSizeDecimals));
    findChild<QLineEdit*>(QStringLiteral("edtDifferenceTotal"))
        ->setText(FormatNumber(shown(difference), kSizeDecimals));
}

// The selected row's table, its names as the catalog stores them.
void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::openForSelected(TableWindow which) {
    const TS2* row = Grid2Nodes->selectedDisplayRow();
    if (row && showTableWindow_)
        showTableWindow_(this, connection_, which, row->TABLESCHEMA, row->TABLENAME,
                         row->DATA_PARTITION_ID, row->DATA_PARTITION_NAME);
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnPropertiesClick() {
    openForSelected(TableWindow::Properties);
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnTablesClick() {
    openForSelected(TableWindow::Status);
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnDetailedDataSkewClick() {
    openForSelected(TableWindow::DataSkew);
}

void TfmTablespaceDiskSkewAnalisisTableSize2Nodes::btnCopyClick() {
    const QString unit = factor.name;
    auto sizeText = [this](bool present, double bytes) {
        return present ? FormatNumber(shown(bytes), kSizeDecimals) : kSizeMissing;
    };
    // The data partition tells the rows of one partitioned table apart.
    QStringList lines{QStringLiteral("Table. Schema\tTable Name\tData Partition name\tNode with "
                                     "Less Space\tMinimun Assigmed Space(") +
                      unit + QStringLiteral(")\tNode with More  Space\tMaximun Assigned Space(") +
                      unit + QStringLiteral(")\tDifference(") + unit + QLatin1Char(')')};
    if (const DisplayList<TS2>* rows = Grid2Nodes->lists().display())
        for (const TS2* r : *rows) {
            const bool both = r->HAS_DATASIZEMIN && r->HAS_DATASIZEMAX;
            lines << QStringList{r->TABLESCHEMA,
                                 r->TABLENAME,
                                 r->DATA_PARTITION_NAME,
                                 QString::number(r->NODEMIN),
                                 sizeText(r->HAS_DATASIZEMIN, r->DATASIZEMIN),
                                 QString::number(r->NODEMAX),
                                 sizeText(r->HAS_DATASIZEMAX, r->DATASIZEMAX),
                                 sizeText(both, r->DIFFERENCE)}
                         .join(QLatin1Char('\t'));
        }
    PutOnClipboard(lines.join(QLatin1Char('\n')));
    txtInfoCopied->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void ShowTableSizeOnTwoPartitions(QWidget* owner, db::Connection& connection,
                                  const TTableSpaceDiskSkewAnalysis& row,
                                  ShowTableWindowFn showTableWindow) {
    TfmTablespaceDiskSkewAnalisisTableSize2Nodes window(connection, std::move(showTableWindow),
                                                        owner);
    window.formTableSpace = row.TABLESPACE;
    window.formMinNode = row.MIN_ASIGNED_NODE;
    window.formMaxNode = row.MAX_ASSIGNED_NODE;
    window.txtTableSpaceName->setText(QStringLiteral("Tablespace: ") + window.formTableSpace +
                                      QStringLiteral(" Disk Skew Report"));
    RunHandler(&window, [&] { window.btnGetTableSpacesClick(); });
    Dialogs().exec(&window);
}
