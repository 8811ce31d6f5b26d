/*
 * Shows tablespace containers in a grid filtered by a name text and a database partition combo,
 * with sizes in a chosen unit and the totals of the rows shown. GetContainers stores a name and a
 * type that the grid's loader passes to GetTableSpaceContainers. filterRows narrows both every
 * load and every later filter pass by the text and the combo together. ShowTableSpaceContainers
 * opens the window already loaded with one tablespace and with Refresh disabled.
 * ShowContainerLookup opens it empty so the user can search by container name. CalculateSummary
 * runs on each grid refresh and sums the pages of the displayed rows.
 */
#include "storage/TfmTableSpaceContainers.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/TablespaceReaders.h"
#include "storage/TablespaceWindowParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using CI = TContainerInfo;

// This is the combo's first item, and while it is selected the partition filter is off. filterRows
// compares the combo text against this exact string.
const QString kGlobalPartition = QStringLiteral("<Global>");

// The keys match the third argument of each column, so the two size columns sort on the page
// counts read rather than on the shown text.
std::vector<SortField<CI>> ContainerSortFields() {
    return {SortByText<CI>(QStringLiteral("tbspace"), &CI::TBSP_NAME),
            SortByNumber<CI>(QStringLiteral("ContId"), &CI::CONTAINER_ID),
            SortByNumber<CI>(QStringLiteral("NodeNum"), &CI::DBPARTITIONNUM),
            SortByText<CI>(QStringLiteral("ContName"), &CI::CONTAINER_NAME),
            SortByText<CI>(QStringLiteral("ContType"), &CI::CONTAINER_TYPE),
            SortByNumber<CI>(QStringLiteral("FSSizeTotal"), &CI::TOTAL_PAGES),
            SortByNumber<CI>(QStringLiteral("FSSizeTotalUsed"), &CI::USABLE_PAGES),
            SortByNumber<CI>(QStringLiteral("accesible"), &CI::ACCESSIBLE),
            SortByNumber<CI>(QStringLiteral("stripeSet"), &CI::STRIPE_SET)};
}

} // namespace

TfmTableSpaceContainers::TfmTableSpaceContainers(db::Connection& connection,
                                                 const std::vector<int>& partitions,
                                                 QWidget* parent)
    : QDialog(parent), connection_(connection), units_(new SizeUnitGroup(&factor, this)) {
    textTablespacename =
        SetUpTablespaceWindow(this, "TfmTableSpaceContainers", "Table Space Container");
    textTablespacename->setObjectName(QStringLiteral("textTablespacename"));
    textTablespacename->setText(QStringLiteral("Tablespace: "));
    btnRefreshGrid = WindowButton(this, "btnRefreshGrid", "Refresh");

    // Size cells call the window's shown() conversion at draw time and display one decimal. A unit
    // change therefore needs only a refresh.
    auto size = [this](const char* name, const char* header, const char* key, double CI::*field) {
        return NumberColumn<CI>(
            QString::fromLatin1(name), QString::fromLatin1(header), QString::fromLatin1(key),
            CellKind::Number, [this, field](const CI& r) { return shown(r.*field); }, 130, 1);
    };
    // Accepts a member of any type and prints it through FormatGeneral. It is used for the
    // container ID and the stripe set.
    auto number = [](const char* name, const char* header, const char* key, auto field, int width) {
        return TextColumn<CI>(
            name, header, key, [field](const CI& r) { return FormatGeneral(r.*field); }, width);
    };
    GridSetup<CI> setup;
    setup.names = {QStringLiteral("ContainerGrid"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = {
        TextColumn<CI>("tabspace", "Tablespace Name", "tbspace", &CI::TBSP_NAME, 130),
        number("conId", "Cont. ID", "ContId", &CI::CONTAINER_ID, 60),
        TextColumn<CI>(
            "Node", "Node", "NodeNum",
            [](const CI& r) { return QString::number(r.DBPARTITIONNUM); }, 50),
        TextColumn<CI>("conName", "Container Name", "ContName", &CI::CONTAINER_NAME, 430),
        TextColumn<CI>("conType", "Container Type", "ContType", &CI::CONTAINER_TYPE, 130),
        size("FSTotalSize", "File System Size", "FSSizeTotal", &CI::TOTAL_PAGES),
        size("FSUsedlSize", "File System Used Size", "FSSizeTotalUsed", &CI::USABLE_PAGES),
        TextColumn<CI>(
            "Accessible", "Accessible", "accesible",
            [](const CI& r) { return QString::number(r.ACCESSIBLE); }, 75),
        number("stripeSet", "Stripe Set", "stripeSet", &CI::STRIPE_SET, 70),
    };
    setup.sortFields = ContainerSortFields();
    ContainerGrid = new Grid<CI>(std::move(setup), this);
    // The loader reads loadName_ and loadType_ at load time, so GetContainers must store them
    // before calling load.
    ContainerGrid->setLoader([this](const QString&) {
        return GetTableSpaceContainers(connection_, loadName_, loadType_);
    });
    // Filtering goes through a member function so that every pass reads the combo's current
    // partition.
    ContainerGrid->setFilter([this](const RowList<CI>& loaded, const QString& text) {
        return filterRows(loaded, text);
    });

    edtContainreName = new QLineEdit(this);
    edtContainreName->setObjectName(QStringLiteral("edtContainreName"));
    edtContainreName->setClearButtonEnabled(true);
    edtContainreName->setPlaceholderText(QStringLiteral("Container name"));
    ContainerGrid->bindSearchEdit(edtContainreName, false);
    CbDbPartition = new QComboBox(this);
    CbDbPartition->setObjectName(QStringLiteral("CbDbPartition"));
    // The global entry sits at index 0, followed by the partitions in the order the caller gave
    // them. Index 0 is selected at the start.
    CbDbPartition->addItem(kGlobalPartition);
    for (int partition : partitions)
        CbDbPartition->addItem(QString::number(partition));
    CbDbPartition->setCurrentIndex(0);

    QBoxLayout* layout =
        LayOutListWindow(this, textTablespacename, {btnRefreshGrid}, ContainerGrid);
    auto* tools = new QHBoxLayout;
    tools->addWidget(edtContainreName, 1);
    tools->addWidget(new QLabel(QStringLiteral("db Partition:"), this));
    tools->addWidget(CbDbPartition);
    tools->addWidget(NumberFormatBox(*units_,
                                     {{"rdTableSpaceViewByte", "Bytes", kUnitBytesCapital},
                                      {"rdTableSpaceViewKb", "KB", kUnitKB},
                                      {"rdTableSpaceViewMb", "MB", kUnitMB},
                                      {"rdTableSpaceViewGb", "GB", kUnitGB}},
                                     this));
    layout->insertLayout(1, tools);
    auto* totals = new QHBoxLayout;
    edtTotalSize = NumberEdit(this, "edtTotalSize");
    edtTotalUsableSize = NumberEdit(this, "edtTotalUsableSize");
    for (auto [label, edit] : {std::pair{"Total Size:", edtTotalSize},
                               std::pair{"Total Usable Size:", edtTotalUsableSize}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(label), this));
        totals->addWidget(edit);
    }
    totals->addStretch();
    layout->addLayout(totals);

    connect(ContainerGrid, &GridView::refreshed, this, &TfmTableSpaceContainers::CalculateSummary);
    // The grid is refreshed only when it already has a display list. A lookup window that has not
    // loaded anything yet is left as it is.
    connect(units_, &SizeUnitGroup::unitChanged, this, [this] {
        RunHandler(this, [this] {
            if (ContainerGrid->lists().hasDisplay())
                ContainerGrid->refresh();
        });
    });
    // Changing the partition re-runs the filter over the rows already loaded. The database is not
    // read again.
    connect(CbDbPartition, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler(this, [this] { ContainerGrid->filter(); }); });
    connect(btnRefreshGrid, &QPushButton::clicked, this,
            Guarded(this, &TfmTableSpaceContainers::btnRefreshGridClick));
    // Pressing Return in the name edit reloads the grid. See edtContainreNameKeyUp for which name
    // and type that reload uses.
    connect(edtContainreName, &QLineEdit::returnPressed, this,
            Guarded(this, &TfmTableSpaceContainers::edtContainreNameKeyUp));
    FitWindowToGrid(this, ContainerGrid, 460);
}

// The name filter (tablespace, container name or type), then the partition filter: both
// after every load as well, so the grid and the totals always match the combo.
DisplayList<TContainerInfo> TfmTableSpaceContainers::filterRows(const RowList<CI>& loaded,
                                                                const QString& text) const {
    // Unlike the storage group search, the text is not trimmed, so surrounding spaces must match
    // too. "<Global>".toInt() returns 0, which is why the global flag is checked before the
    // number. Without it, selecting Global would keep only partition 0.
    const QString wanted = text.toUpper();
    const QString partition = CbDbPartition->currentText();
    const bool global = partition == kGlobalPartition;
    const int number = partition.toInt();
    return RowsWhere(loaded, [&](const CI& r) {
        const bool named = wanted.isEmpty() || r.TBSP_NAME.toUpper().contains(wanted) ||
                           r.CONTAINER_NAME.toUpper().contains(wanted) ||
                           r.CONTAINER_TYPE.toUpper().contains(wanted);
        // A row is kept only if it passes both the name match and the partition match.
        return named && (global || r.DBPARTITIONNUM == number);
    });
}

// The name and type are stored before the load because the loader reads them.
void TfmTableSpaceContainers::GetContainers(const QString& objectName, const QString& objectType) {
    loadName_ = objectName;
    loadType_ = objectType;
    // Only a tablespace load is remembered. Once set, oneTablespace_ is never cleared, so every
    // later Return reloads that tablespace.
    if (objectType == QLatin1String("tablespace"))
        oneTablespace_ = objectName;
    ContainerGrid->load(edtContainreName->text());
}

void TfmTableSpaceContainers::btnRefreshGridClick() {
    // The edit text becomes the object name with type "container". The same text then also filters
    // the loaded rows, so a row must match it both ways.
    GetContainers(edtContainreName->text(), QStringLiteral("container"));
}

void TfmTableSpaceContainers::edtContainreNameKeyUp() {
    // A window opened for one tablespace reloads that tablespace, and the text only filters the
    // result. Otherwise the text becomes a container lookup.
    if (oneTablespace_.isEmpty())
        btnRefreshGridClick();
    else
        GetContainers(oneTablespace_, QStringLiteral("tablespace"));
}

void TfmTableSpaceContainers::CalculateSummary() {
    // Page counts of the displayed rows are summed and converted once. A missing display list
    // leaves both sums at 0.
    double total = 0, usable = 0;
    if (const DisplayList<CI>* rows = ContainerGrid->lists().display())
        for (const CI* r : *rows) {
            total += r->TOTAL_PAGES;
            usable += r->USABLE_PAGES;
        }
    // With no display list both totals are left blank rather than showing 0. With a list that has
    // no rows they show 0.0.
    const bool any = ContainerGrid->lists().hasDisplay();
    edtTotalSize->setText(any ? FormatNumber(shown(total), 1) : QString());
    edtTotalUsableSize->setText(any ? FormatNumber(shown(usable), 1) : QString());
}

void ShowTableSpaceContainers(QWidget* owner, db::Connection& connection,
                              const std::vector<int>& partitions, const QString& tablespace) {
    TfmTableSpaceContainers window(connection, partitions, owner);
    // Refresh is disabled because it would replace this tablespace load with a container lookup.
    // Return still works, because GetContainers records the tablespace in oneTablespace_.
    window.textTablespacename->setText(QStringLiteral("Tablespace: ") + tablespace);
    window.btnRefreshGrid->setEnabled(false);
    // The load runs before the window is shown. RunHandler wraps the call the same way the
    // constructor's signal handlers do.
    RunHandler(&window, [&] { window.GetContainers(tablespace, QStringLiteral("tablespace")); });
    Dialogs().exec(&window);
}

void ShowContainerLookup(QWidget* owner, db::Connection& connection,
                         const std::vector<int>& partitions) {
    TfmTableSpaceContainers window(connection, partitions, owner);
    // Nothing is loaded here, so the grid stays empty until the user presses Refresh or Return in
    // the name edit.
    window.textTablespacename->setText(QStringLiteral("Container lookup: "));
    Dialogs().exec(&window);
}
