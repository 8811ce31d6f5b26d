/*
 * Builds the workload page: a tool bar, a grid of workloads with a mark column, a count label, a
 * search edit, a marked-only box, and the handlers behind them. The constructor runs buildToolBar,
 * then buildGrid, then connectHandlers, because the band and the connections use widgets that the
 * first two create. GetWorkLoadList reads rows with the search text as a case-insensitive pattern,
 * and FilterWorkLoadList narrows them in memory while typing. RefreshWorkLoadsGrid keeps the copy
 * button and both mark boxes in step after each refresh or mark change. The selected row opens the
 * properties window or the connection-attribute window, and marked rows decide whether the
 * authorization popup is offered.
 */
#include "wlm/WorkLoadsPage.h"

#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/grid/GridReselect.h"
#include "wlm/TfmWorkLoadProperties.h"
#include "wlm/WorkloadReaders.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using WL = TWorkLoad;

// Maps ENABLED to an image name: "Y" and "N" each get one, and any other value, empty included,
// gives an empty name.
QString WorkLoadEnabledImage(const WL& r) {
    if (r.ENABLED == QLatin1String("Y"))
        return QStringLiteral("ImageYesGreen");
    if (r.ENABLED == QLatin1String("N"))
        return QStringLiteral("ImageNoRed");
    return {};
}

// Maps ALLOWACCESS the same way: only "Y" and "N" map to images, and anything else gives an empty
// name.
QString WorkLoadAccessImage(const WL& r) {
    if (r.ALLOWACCESS == QLatin1String("Y"))
        return QStringLiteral("table_accessFull_Access");
    if (r.ALLOWACCESS == QLatin1String("N"))
        return QStringLiteral("ImageTable_Access_No_access");
    return {};
}

// The first column is the check column used for marking. Enable and Access to DB show images
// chosen by the two helpers above rather than the Y/N text.
std::vector<Column<WL>> WorkLoadColumns() {
    return {
        CheckColumn<WL>(QStringLiteral("workLoadMarkAllRecords"), 20),
        TextColumn<WL>(
            "workLoadID", "W.Load ID", "WorkLoadID",
            [](const WL& r) { return QString::number(r.WORKLOADID); }, 70),
        TextColumn<WL>("workLoadNameMain", "W.Load Name", "WorkLoadName", &WL::WORKLOADNAME, 220),
        DateTimeColumn<WL>("workLoadCreateTime", "Create Time", "WorkLoadCreateTime",
                           &WL::CREATE_TIME, 120),
        ImageColumn<WL>("workLoadEnable", "Enable", "WorkLoadEnable", WorkLoadEnabledImage, 45),
        DateTimeColumn<WL>("workLoadAlterTime", "Alter Time", "WorkLoadAlterTime", &WL::ALTER_TIME,
                           120),
        ImageColumn<WL>("workLoadAllowAccess", "Access to DB", "WorkLoadAccess",
                        WorkLoadAccessImage, 135),
        TextColumn<WL>("workLoadserviceClassName", "Service Class Name", "WorkLoadSeviceClassName",
                       &WL::SERVICECLASSNAME, 150),
        TextColumn<WL>("workLoadParentServiceClassName", "Parent Service Class Name",
                       "WorkLoadParentServiceClassName", &WL::PARENTSERVICECLASSNAME, 150),
    };
}

// Each key reads its member directly. The check column has no sort field.
std::vector<SortField<WL>> WorkLoadSortFields() {
    return SortFieldsFor<WL>(
        u"WorkLoad",
        {Field<WL>("WORKLOADID", &WL::WORKLOADID), Field<WL>("WORKLOADNAME", &WL::WORKLOADNAME),
         Field<WL>("ENABLED", &WL::ENABLED), Field<WL>("ALLOWACCESS", &WL::ALLOWACCESS),
         Field<WL>("SERVICECLASSNAME", &WL::SERVICECLASSNAME),
         Field<WL>("PARENTSERVICECLASSNAME", &WL::PARENTSERVICECLASSNAME),
         Field<WL>("CREATE_TIME", &WL::CREATE_TIME), Field<WL>("ALTER_TIME", &WL::ALTER_TIME)});
}

// Two helpers build copy columns from member pointers. text returns a QString member unchanged,
// and time formats a QDateTime member with FormatDateTime. The int id needs its own lambda below.
std::vector<CopyColumn<WL>> WorkLoadCopyColumns() {
    auto text = [](const char* header, QString WL::*field) {
        return CopyColumn<WL>{QString::fromLatin1(header),
                              [field](const WL& r) { return r.*field; }};
    };
    auto time = [](const char* header, QDateTime WL::*field) {
        return CopyColumn<WL>{QString::fromLatin1(header),
                              [field](const WL& r) { return FormatDateTime(r.*field); }};
    };
    // ENABLED and ALLOWACCESS are copied as their raw text where the grid shows images. The check
    // marks are not copied.
    return {
        {QStringLiteral("Work Load ID"), [](const WL& r) { return QString::number(r.WORKLOADID); }},
        text("Work Load  Name", &WL::WORKLOADNAME),
        time("Create Time", &WL::CREATE_TIME),
        time("Alter Time", &WL::ALTER_TIME),
        text("Enable", &WL::ENABLED),
        text("Access to DB", &WL::ALLOWACCESS),
        text("Service Class Name", &WL::SERVICECLASSNAME),
        text("Parent Service Class Name", &WL::PARENTSERVICECLASSNAME)};
}

// Names containing the text, both upper-cased; a dot is an ordinary character.
DisplayList<WL> FilterWorkLoadList(const RowList<WL>& loaded, const QString& text) {
    const QString wanted = text.toUpper();
    return RowsWhere(loaded,
                     [&](const WL& r) { return r.WORKLOADNAME.toUpper().contains(wanted); });
}

} // namespace

// Layout and connections depend on the order of the three build steps. The closing
// RefreshWorkLoadsGrid sets the buttons and boxes before any refresh signal.
WorkLoadsPage::WorkLoadsPage(WlmPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("WorkLoadsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buildToolBar also creates the search edit, which the band below needs along with the grid
    // that buildGrid creates.
    layout->addWidget(buildToolBar());
    buildGrid();
    auto* band = new QHBoxLayout;
    band->addWidget(GridWorkLoad->countLabel());
    band->addWidget(ClearingEditWorkLoadName);
    band->addWidget(GridWorkLoad->markedOnlyBox());
    band->addStretch();
    layout->addLayout(band);
    layout->addWidget(GridWorkLoad, 1);
    connectHandlers();
    RefreshWorkLoadsGrid();
}

QWidget* WorkLoadsPage::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    btnworkLoadProperties = WlmButton("btnworkLoadProperties", "More", bar);
    btnWorkloadConnAttr = WlmButton("btnWorkloadConnAttr", "Conn. Attr.", bar);
    btnGetWorload = WlmButton("btnGetWorload", "Refresh", bar);
    btnWorkLoadCopyResults = WlmButton("btnWorkLoadCopyResults", "Copy Result", bar);
    txtCopyWorkLoadGridInfo = WlmCopyInfo("txtCopyWorkLoadGridInfo", bar);
    btnWorkLoadAuthorizations = WlmButton("btnWorkLoadAuthorizations", "Authorization", bar);
    // The edit is parented to the page, not the bar, because it sits in the band under the tool
    // bar rather than in a group.
    ClearingEditWorkLoadName = WlmSearchEdit("ClearingEditWorkLoadName", this);
    layout->addWidget(WlmGroup("Information", {btnworkLoadProperties, btnWorkloadConnAttr}, bar));
    layout->addWidget(WlmGroup("Refresh", {btnGetWorload}, bar));
    layout->addWidget(WlmGroup("Copy", {btnWorkLoadCopyResults, txtCopyWorkLoadGridInfo}, bar));
    layout->addWidget(WlmGroup("Actions", {}, bar));
    layout->addWidget(WlmGroup("Authorization", {btnWorkLoadAuthorizations}, bar));
    layout->addStretch();
    return bar;
}

void WorkLoadsPage::buildGrid() {
    GridSetup<WL> setup;
    setup.names = NamesFor<WL>(QStringLiteral("GridWorkLoad"),
                               QStringLiteral("txtShownCountOfWorkLoadFound"));
    setup.columns = WorkLoadColumns();
    setup.sortFields = WorkLoadSortFields();
    setup.sortState = host_.sortState;
    GridWorkLoad = new Grid<WL>(std::move(setup), this);
    // The default user class every database has, on the default workloads' rows.
    for (int serviceClass : {7, 8})
        GridWorkLoad->widenColumnFor(serviceClass, QStringLiteral("SYSDEFAULTUSERCLASS"));
    // The copy columns and the filter are set on the grid so Copy Result and typing work on the
    // grid's own lists.
    GridWorkLoad->setCopyColumns(WorkLoadCopyColumns());
    // Reads with id 0 and exact false. No release is passed, because the workload query selects
    // the same columns on every release.
    GridWorkLoad->setLoader([this](const QString& text) {
        return GetWorkLoadList(WlmConnection(host_), 0, text, false);
    });
    GridWorkLoad->setFilter(FilterWorkLoadList);
}

void WorkLoadsPage::connectHandlers() {
    connect(btnGetWorload, &QPushButton::clicked, this,
            Guarded(this, &WorkLoadsPage::btnGetWorloadClick));
    connect(btnWorkLoadCopyResults, &QPushButton::clicked, this,
            Guarded(this, &WorkLoadsPage::btnWorkLoadCopyResultsClick));
    connect(btnworkLoadProperties, &QPushButton::clicked, this,
            Guarded(this, &WorkLoadsPage::btnworkLoadPropertiesClick));
    connect(btnWorkloadConnAttr, &QPushButton::clicked, this,
            Guarded(this, &WorkLoadsPage::btnWorkloadConnAttrClick));
    // Typing filters with the text as typed; Enter reads anew.
    GridWorkLoad->bindSearchEdit(ClearingEditWorkLoadName, false);
    connect(ClearingEditWorkLoadName, &QLineEdit::returnPressed, this,
            Guarded(this, &WorkLoadsPage::btnGetWorloadClick));
    ClearingEditWorkLoadName->installEventFilter(this);
    // Unlike the work-class page, mark changes also re-run RefreshWorkLoadsGrid, alongside each
    // refresh.
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridWorkLoad, signal, this, &WorkLoadsPage::RefreshWorkLoadsGrid);
    // All three selected-row buttons are handed to the grid, the authorization button included.
    GridWorkLoad->bindRowActions(
        {btnworkLoadProperties, btnWorkloadConnAttr, btnWorkLoadAuthorizations});
    connect(GridWorkLoad, &GridView::refreshed, txtCopyWorkLoadGridInfo, &QLabel::hide);
    // The authorization popup is bound only when the host supplies a resource helper. The lambda
    // asks whether any row is marked each time it is called.
    if (host_.resources2)
        host_.resources2->BindButton(btnWorkLoadAuthorizations,
                                     QStringLiteral("PopupWLMuthorization"),
                                     [this] { return WorkLoadsAnyMarked(); });
}

bool WorkLoadsPage::eventFilter(QObject* watched, QEvent* event) {
    // Entering the edit shows the rows again when a load left none on display.
    if (watched == ClearingEditWorkLoadName && event->type() == QEvent::FocusIn &&
        GridWorkLoad->lists().hasLoaded() && GridWorkLoad->lists().displayCount() == 0)
        RunRefresh(this, [this] { GridWorkLoad->filter(ClearingEditWorkLoadName->text()); });
    return QWidget::eventFilter(watched, event);
}

void WorkLoadsPage::btnGetWorloadClick() {
    // The trimmed text is read and filtered; both mark boxes start unchecked.
    GridWorkLoad->load(ClearingEditWorkLoadName->text().trimmed());
}

// Copying and mark-all need displayed rows. Marked-only needs only that a load happened, so it
// stays enabled when a load leaves nothing on display.
void WorkLoadsPage::RefreshWorkLoadsGrid() {
    const bool rows = GridWorkLoad->lists().displayCount() > 0;
    btnWorkLoadCopyResults->setEnabled(rows);
    GridWorkLoad->markAllBox()->setEnabled(rows);
    GridWorkLoad->markedOnlyBox()->setEnabled(GridWorkLoad->lists().hasLoaded());
}

// Empty lines are dropped from the copied text. The notice stays visible until the next grid
// refresh hides it.
void WorkLoadsPage::btnWorkLoadCopyResultsClick() {
    CopyLinesToClipboard(GridWorkLoad->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtCopyWorkLoadGridInfo->setText(kWlmCopiedText);
    txtCopyWorkLoadGridInfo->show();
}

void WorkLoadsPage::btnworkLoadPropertiesClick() {
    const WL* row = GridWorkLoad->selectedDisplayRow();
    if (!row)
        return;
    // A copy: the window reads it again after the "Modify" window, and the list may have
    // been read anew meanwhile.
    const WL workload = *row;
    TfmWorkLoadProperties properties(WlmConnection(host_), window());
    // The window gets the grid's row as it was loaded, not a fresh read as on the work-class page.
    // The pointer refers to the local copy, which lives until this method returns.
    properties.MyWorkLoadData = &workload;
    properties.InitializeData();
    Dialogs().exec(&properties);
    if (!properties.hasChanged)
        return;
    // Reloads and selects again the row whose id, as text, matches the one chosen before.
    ReloadKeepingChoice(GridWorkLoad,
                        [](const WL& shown) { return QString::number(shown.WORKLOADID); });
}

// Nothing happens without a selected row or without the host's callback. The callback gets the
// row's id and name as they are at click time.
void WorkLoadsPage::btnWorkloadConnAttrClick() {
    const WL* row = GridWorkLoad->selectedDisplayRow();
    if (!row)
        return;
    if (host_.showConnectionAttributes)
        host_.showConnectionAttributes(window(), WlmConnection(host_), row->WORKLOADID,
                                       row->WORKLOADNAME);
}

// The refresh after freeing re-runs RefreshWorkLoadsGrid through the refreshed signal, so the
// buttons and boxes follow the freed lists.
void WorkLoadsPage::releaseLists() {
    GridWorkLoad->freeLists();
    GridWorkLoad->refresh();
}
