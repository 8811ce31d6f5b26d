#include "storage/TableSpaceGraphView.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"
#include "storage/TablespaceReaders.h"
#include "storage/TfmTableSpaceContainers.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "storage/TfmTableSpaceTables.h"

#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The four totals of the side panel: the edit's name, its label and what one row adds.
struct GraphTotal {
    const char* edit;
    const char* label;
    double (*bytes)(const TTableSpaceData&);
};
constexpr GraphTotal kGraphTotals[] = {
    {"textSummaryTBAssignedSpace",
     "Total Size:", [](const TTableSpaceData& r) { return r.USABLE_PAGES * r.PAGESIZE; }},
    {"texSummaryTBUsedSpace",
     "Used Space:", [](const TTableSpaceData& r) { return r.USED_PAGES * r.PAGESIZE; }},
    {"textSummaryTBFreeSpace", "Free Size:",
     [](const TTableSpaceData& r) { return (r.FREE_PAGES + r.PENDING_FREE_PAGES) * r.PAGESIZE; }},
    {"textSummaryTBReclaimableSpace", "Reclaimable Space:",
     [](const TTableSpaceData& r) { return (r.USABLE_PAGES - r.HIGH_WATER_MARK) * r.PAGESIZE; }},
};

QRadioButton* GraphRadio(const char* name, const char* caption, QWidget* parent) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption), parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

constexpr qint64 kGraphFrameMs = 15;

QString GraphCountText(int count) {
    if (count == 1)
        return QStringLiteral("1 tablespace found");
    return QString::number(count) + (count == 0 ? QStringLiteral(" tablespace found")
                                                : QStringLiteral(" tablespaces found"));
}

} // namespace

void TablespaceNameCombo::showPopup() {
    if (count() == 0 && fillOnFirstOpen)
        fillOnFirstOpen();
    QComboBox::showPopup();
}

TableSpaceGraphView::TableSpaceGraphView(TablespacePageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("TableSpaceGraphView"));
    ListBoxTableSpaces = new QListView(this);
    ListBoxTableSpaces->setObjectName(QStringLiteral("ListBoxTableSpaces"));
    model_ = new TablespaceGraphModel(ListBoxTableSpaces);
    ListBoxTableSpaces->setModel(model_);
    delegate_ = new TablespaceGraphDelegate(ListBoxTableSpaces, model_);
    ListBoxTableSpaces->setItemDelegate(delegate_);
    ListBoxTableSpaces->setUniformItemSizes(true);
    ListBoxTableSpaces->setResizeMode(QListView::Adjust);
    ListBoxTableSpaces->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListBoxTableSpaces->setSpacing(2);
    ListBoxTableSpaces->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxTableSpaces->setMouseTracking(true);
    delegate_->setButtonEnabled(GraphButton::Users, bool(host_.showTablespaceGrantees));

    infoText_Processed_Tablespace = new QLabel(this);
    infoText_Processed_Tablespace->setObjectName(QStringLiteral("infoText_Processed_Tablespace"));
    btnCancelProcess = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancelProcess->setObjectName(QStringLiteral("btnCancelProcess"));
    btnCancelProcess->hide();
    auto* progress = new QHBoxLayout;
    progress->addWidget(infoText_Processed_Tablespace, 1);
    progress->addWidget(btnCancelProcess);

    auto* top = new QHBoxLayout;
    top->addWidget(buildOptions(), 1);
    top->addWidget(buildSummary());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progress);
    layout->addWidget(ListBoxTableSpaces, 1);

    connect(btnFindTablespaces, &QPushButton::clicked, this,
            Guarded(this, &TableSpaceGraphView::btnFindTablespacesClick));
    connect(editTableSpacename, &QLineEdit::returnPressed, this,
            Guarded(this, &TableSpaceGraphView::btnFindTablespacesClick));
    connect(btnCancelProcess, &QPushButton::clicked, this,
            &TableSpaceGraphView::btnCancelProcessClick);
    ComboTableSpaceList->fillOnFirstOpen = [this] {
        RunHandler(this, [this] { FillComboOfTableSpaces(); });
    };
    connect(ComboTableSpaceList, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        RunHandler(this, [&] { editTableSpacename->setText(name); });
    });
    connect(delegate_, &TablespaceGraphDelegate::buttonClicked, this,
            [this](int row, GraphButton button) {
                RunHandler(this, [&] { itemButtonClicked(row, button); });
            });
}

QWidget* TableSpaceGraphView::buildOptions() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("RectangleTopTableSpacesGraphView"));
    multiPartition_ = new QGroupBox(QStringLiteral("Multi-partition View"), panel);
    auto* partitionLayout = new QVBoxLayout(multiPartition_);
    rbtnAllNodeTbsp = GraphRadio("rbtnAllNodeTbsp", "On each Individual db Partition.", panel);
    rbtnSummaryTbsp = GraphRadio("rbtnSummaryTbsp", "Summary Tablespace  Info.", panel);
    rbtnSummaryTbsp->setChecked(true);
    partitionLayout->addWidget(rbtnAllNodeTbsp);
    partitionLayout->addWidget(rbtnSummaryTbsp);
    // The main window enables the group on a database of more than one partition.
    multiPartition_->setObjectName(QStringLiteral("grpTableSpaceGraphMultiPartition"));

    auto* select = new QGroupBox(QStringLiteral("Select Options"), panel);
    auto* selectLayout = new QVBoxLayout(select);
    rbtnUseequalSign = GraphRadio("rbtnUseequalSign", "Equal to the Requested Text.", panel);
    rbtnUseeLikeOption = GraphRadio("rbtnUseeLikeOption", "Like the Requested Text.", panel);
    rbtnUseeLikeOption->setChecked(true);
    selectLayout->addWidget(rbtnUseequalSign);
    selectLayout->addWidget(rbtnUseeLikeOption);

    ComboTableSpaceList = new TablespaceNameCombo(panel);
    ComboTableSpaceList->setObjectName(QStringLiteral("ComboTableSpaceList"));
    ComboTableSpaceList->setMinimumWidth(180);
    editTableSpacename = new QLineEdit(panel);
    editTableSpacename->setObjectName(QStringLiteral("editTableSpacename"));
    editTableSpacename->setClearButtonEnabled(true);
    editTableSpacename->setPlaceholderText(QStringLiteral("Tablespace name"));
    btnFindTablespaces = new QPushButton(QStringLiteral("Refresh"), panel);
    btnFindTablespaces->setObjectName(QStringLiteral("btnFindTablespaces"));
    auto* search = new QHBoxLayout;
    search->addWidget(ComboTableSpaceList);
    search->addWidget(editTableSpacename, 1);
    search->addWidget(btnFindTablespaces);

    auto* groups = new QHBoxLayout;
    groups->addWidget(multiPartition_);
    groups->addWidget(select);
    groups->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(groups);
    layout->addLayout(search);
    return panel;
}

QGroupBox* TableSpaceGraphView::buildSummary() {
    auto* group = new QGroupBox(QStringLiteral("General Information"), this);
    auto* form = new QFormLayout(group);
    QLineEdit** edits[] = {&textSummaryTBAssignedSpace, &texSummaryTBUsedSpace,
                           &textSummaryTBFreeSpace, &textSummaryTBReclaimableSpace};
    for (size_t i = 0; i < std::size(kGraphTotals); ++i) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(kGraphTotals[i].edit));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("9,999.9 GB  ")));
        form->addRow(QString::fromLatin1(kGraphTotals[i].label), edit);
        *edits[i] = edit;
    }
    return group;
}

void TableSpaceGraphView::FillComboOfTableSpaces() {
    HourglassGuard hourglass;
    const int remembered = ComboTableSpaceList->currentIndex();
    RowList<TTableSpaceName> names = GetTableSpaceNames(TablespaceConnection(host_));
    const QSignalBlocker quiet(ComboTableSpaceList);
    ComboTableSpaceList->clear();
    ComboTableSpaceList->addItem(QString());
    for (const auto& name : names)
        ComboTableSpaceList->addItem(name->TABLESPACENAME);
    ComboTableSpaceList->setCurrentIndex(remembered > 0 ? remembered : 0);
}

void TableSpaceGraphView::btnFindTablespacesClick() {
    if (filling_)
        return;
    const QString text = editTableSpacename->text().trimmed();
    if (text.isEmpty()) {
        if (!Dialogs().question(window(),
                                QStringLiteral("This will retreive information for all existing "
                                               "Tablespaces . Are you sure you want to do that ?")))
            return;
        editTableSpacename->clear();
    }
    // Read first: a failed read keeps the items and the count shown, and its error.
    const QString shownCount = infoText_Processed_Tablespace->text();
    infoText_Processed_Tablespace->setText(QStringLiteral("wait..."));
    std::shared_ptr<const RowList<TTableSpaceData>> fresh;
    {
        HourglassGuard hourglass;
        // The read waits on the server: the view's own controls and what waits beside it
        // show so, however it ends. The fill disables them again for itself.
        setControlsForRun(true);
        enableBesideTheRun(false);
        const auto enableAfter = qScopeGuard([this] {
            setControlsForRun(false);
            enableBesideTheRun(true);
        });
        auto keepCount = qScopeGuard([&] {
            if (!fresh)
                infoText_Processed_Tablespace->setText(shownCount);
        });
        RepaintNow();
        fresh = std::make_shared<const RowList<TTableSpaceData>>(
            GetTableSpaceDataList(TablespaceConnection(host_), text, rbtnSummaryTbsp->isChecked(),
                                  rbtnUseequalSign->isChecked()));
    }
    loaded_ = std::move(fresh);
    FillTableSpaceGraph(loaded_);
}

void TableSpaceGraphView::btnCancelProcessClick() {
    CancelProcess = true;
}

void TableSpaceGraphView::setControlsForRun(bool running) {
    if (running) {
        disabledForRun_.clear();
        for (QWidget* control : findChildren<QWidget*>()) {
            if (control == btnCancelProcess || control == ListBoxTableSpaces ||
                control->parentWidget() == ListBoxTableSpaces || !control->isEnabled() ||
                control->isWindow())
                continue;
            if (qobject_cast<QLabel*>(control) || control->objectName().startsWith(u"qt_"))
                continue;
            control->setEnabled(false);
            disabledForRun_.push_back(control);
        }
    } else {
        for (QWidget* control : disabledForRun_)
            control->setEnabled(true);
        disabledForRun_.clear();
    }
    // The items and their buttons wait as well, and show so.
    ListBoxTableSpaces->viewport()->setEnabled(!running);
    model_->setItemsEnabled(!running);
}

void TableSpaceGraphView::enableBesideTheRun(bool enabled) {
    if (host_.enableBesideTheRun)
        host_.enableBesideTheRun(this, enabled);
}

// Draws the rows one by one, letting the event loop run after each so that Cancel is
// heard. The rows are held here for the whole loop: freeing the view's lists meanwhile
// cannot pull them away, and every other control waits until the loop ends.
void TableSpaceGraphView::FillTableSpaceGraph(
    std::shared_ptr<const RowList<TTableSpaceData>> rows) {
    if (filling_ || !rows)
        return;
    QPointer<TableSpaceGraphView> alive(this);
    filling_ = true;
    CancelProcess = false;
    CancelOffer offer(btnCancelProcess, [this] { CancelProcess = true; });
    setControlsForRun(true);
    enableBesideTheRun(false);
    infoText_Processed_Tablespace->setText(QStringLiteral("No tablespace processed"));
    infoText_Processed_Tablespace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = infoText_Processed_Tablespace->font();
    font.setBold(false);
    infoText_Processed_Tablespace->setFont(font);
    btnCancelProcess->show();
    model_->clear();
    for (const GraphTotal& total : kGraphTotals)
        findChild<QLineEdit*>(QString::fromLatin1(total.edit))->setText(QStringLiteral("wait ..."));
    double sums[std::size(kGraphTotals)] = {};
    QString firstName, lastName;
    auto finish = qScopeGuard([&] {
        if (!alive)
            return;
        const int drawn = model_->rowCount();
        QString count = GraphCountText(drawn);
        const bool different = firstName != lastName;
        if (different)
            count += QStringLiteral(" with different names");
        QFont countFont = infoText_Processed_Tablespace->font();
        countFont.setBold(different);
        infoText_Processed_Tablespace->setFont(countFont);
        infoText_Processed_Tablespace->setText(count);
        infoText_Processed_Tablespace->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (size_t i = 0; i < std::size(kGraphTotals); ++i)
            findChild<QLineEdit*>(QString::fromLatin1(kGraphTotals[i].edit))
                ->setText(FormatSize(QStringLiteral("bytes"), 1, sums[i]));
        btnCancelProcess->hide();
        setControlsForRun(false);
        enableBesideTheRun(true);
        filling_ = false;
    });
    if (rows->empty()) {
        Dialogs().message(window(), QStringLiteral("No tablespace found with this criteria: ") +
                                        editTableSpacename->text());
        return;
    }
    // The items drawn since the event loop last ran join the list together: the loop runs
    // about every frame, often enough for Cancel and cheap enough for thousands of items.
    const int total = int(rows->size());
    std::vector<GraphItem> pending;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    auto letEventsRun = [&] {
        model_->append(std::move(pending));
        pending.clear();
        LetEventsThrough();
        sinceEvents.restart();
    };
    for (int i = 0; i < total; ++i) {
        const TTableSpaceData& row = *(*rows)[size_t(i)];
        if (i == 0)
            firstName = row.TABLESPACE_NAME;
        lastName = row.TABLESPACE_NAME;
        pending.push_back(MakeGraphItem(row));
        for (size_t t = 0; t < std::size(kGraphTotals); ++t)
            sums[t] += kGraphTotals[t].bytes(row);
        if (afterItem)
            afterItem(i + 1);
        if (CancelProcess || i + 1 == total || sinceEvents.elapsed() >= kGraphFrameMs) {
            infoText_Processed_Tablespace->setText(
                QStringLiteral("Processing %1 of %2 Tablespaces").arg(i + 1).arg(total));
            letEventsRun();
        }
        if (!alive || CancelProcess)
            break;
    }
}

QRect TableSpaceGraphView::itemButtonRect(int row, GraphButton button) const {
    const QRect item = ListBoxTableSpaces->visualRect(model_->index(row));
    return delegate_->buttonRect(item, button);
}

// The button acts on the item that holds it, never on another selected one.
void TableSpaceGraphView::itemButtonClicked(int row, GraphButton button) {
    if (filling_ || row < 0 || row >= model_->rowCount())
        return;
    const GraphItem item = model_->item(row);
    switch (button) {
    case GraphButton::Containers:
        ShowTableSpaceContainers(window(), TablespaceConnection(host_), TablespacePartitions(host_),
                                 item.name);
        break;
    case GraphButton::Status:
        ShowTableSpaceStatusWindow(window(), host_, item.name,
                                   item.partition >= 0 ? item.partition : -1);
        break;
    case GraphButton::Snapshot:
        Dialogs().message(window(), item.name);
        break;
    case GraphButton::Users:
        if (host_.showTablespaceGrantees)
            host_.showTablespaceGrantees(window(), TablespaceConnection(host_), item.name);
        break;
    case GraphButton::Tables:
        ShowTablespaceTables(window(), TablespaceConnection(host_), host_.tables, item.name);
        break;
    }
}

void TableSpaceGraphView::releaseLists() {
    // A running fill keeps its own rows; it stops at the next item.
    CancelProcess = true;
    loaded_.reset();
    if (filling_)
        return;
    model_->clear();
    // No count or totals over items that are gone.
    infoText_Processed_Tablespace->clear();
    for (const GraphTotal& total : kGraphTotals)
        findChild<QLineEdit*>(QString::fromLatin1(total.edit))->clear();
}
