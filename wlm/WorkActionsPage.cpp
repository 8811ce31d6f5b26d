#include "wlm/WorkActionsPage.h"

#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "wlm/TfmWorkClassActionProperties.h"
#include "wlm/WorkloadReaders.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using WA = TWorkAction;

QString WorkActionEnabledImage(const WA& r) {
    if (r.ENABLED == QLatin1String("Y"))
        return QStringLiteral("ImageYesGreen");
    if (r.ENABLED == QLatin1String("N"))
        return QStringLiteral("ImageNoRed");
    return {};
}

std::vector<Column<WA>> WorkActionColumns() {
    return {
        TextColumn<WA>("WActionName", "Work Action", "WActionName", &WA::ACTIONNAME, 340),
        TextColumn<WA>("WActionSetName", "Work Action Set Name", "WActionSetName",
                       &WA::ACTIONSETNAME, 240),
        TextColumn<WA>("WActionClassName", "Class Name", "WActionClassName", &WA::WORKCLASSNAME,
                       240),
        DateTimeColumn<WA>("WActionCreateTime", "Create Time", "WActionClassCreateTime",
                           &WA::CREATE_TIME, 130),
        DateTimeColumn<WA>("WActionAlterTime", "Alter Time", "WActionClassAlterTime",
                           &WA::ALTER_TIME, 130),
        ImageColumn<WA>("WActionEnabled", "Enable", "WActionClassEnable", WorkActionEnabledImage,
                        45),
        TextColumn<WA>(
            "WActionType", "Action Type", "WActionClassActionType",
            [](const WA& r) { return r.ACTIONTYPE + QStringLiteral(" (see More)"); }, 130),
        TextColumn<WA>(
            "WActionRefObjectId", "Ref. Obj. ID", "WActionClassActionRefObjId",
            [](const WA& r) { return QString::number(r.REFOBJECTID); }, 67),
        TextColumn<WA>("WActionRefObjType", "Ref. Obj. Type", "WActionRefObjType",
                       &WA::REFOBJECTTYPE, 130),
    };
}

std::vector<SortField<WA>> WorkActionSortFields() {
    return SortFieldsFor<WA>(
        u"WorkAction",
        {Field<WA>("ACTIONNAME", &WA::ACTIONNAME), Field<WA>("WORKCLASSNAME", &WA::WORKCLASSNAME),
         Field<WA>("ACTIONSETNAME", &WA::ACTIONSETNAME), Field<WA>("ENABLED", &WA::ENABLED),
         Field<WA>("ACTIONTYPE", &WA::ACTIONTYPE), Field<WA>("REFOBJECTTYPE", &WA::REFOBJECTTYPE),
         Field<WA>("REFOBJECTID", &WA::REFOBJECTID), Field<WA>("CREATE_TIME", &WA::CREATE_TIME),
         Field<WA>("ALTER_TIME", &WA::ALTER_TIME)});
}

std::vector<CopyColumn<WA>> WorkActionCopyColumns() {
    auto copy = [](const char* header, std::function<QString(const WA&)> text) {
        return CopyColumn<WA>{QString::fromLatin1(header), std::move(text)};
    };
    return {copy("Work Action Name", [](const WA& r) { return r.ACTIONNAME; }),
            copy("Work Action Set Name", [](const WA& r) { return r.ACTIONSETNAME; }),
            copy("Class Name", [](const WA& r) { return r.WORKCLASSNAME; }),
            copy("Create Time", [](const WA& r) { return FormatDateTime(r.CREATE_TIME); }),
            copy("Alter Time", [](const WA& r) { return FormatDateTime(r.ALTER_TIME); }),
            copy("Enable", [](const WA& r) { return r.ENABLED; }),
            copy("Action Type", [](const WA& r) { return r.ACTIONTYPE; }),
            copy("Refernced Obj. ID", [](const WA& r) { return QString::number(r.REFOBJECTID); }),
            copy("Referenced Object Name", [](const WA& r) { return r.REFOBJECTTYPE; })};
}

DisplayList<WA> FilterWorkActionList(const RowList<WA>& loaded, const QString& text) {
    const QString wanted = text.toUpper();
    return RowsWhere(loaded, [&](const WA& r) { return r.ACTIONNAME.toUpper().contains(wanted); });
}

} // namespace

WorkActionsPage::WorkActionsPage(WlmPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("WorkActionsPage"));
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    btnWorkActionProperties = WlmButton("btnWorkActionProperties", "More", bar);
    btnGetWorkActions = WlmButton("btnGetWorkActions", "Refresh", bar);
    btnCopytWorkActions = WlmButton("btnCopytWorkActions", "Copy Result", bar);
    txtCopyWorkactionGridInfo = WlmCopyInfo("txtCopyWorkactionGridInfo", bar);
    barLayout->addWidget(WlmGroup("Information", {btnWorkActionProperties}, bar));
    barLayout->addWidget(WlmGroup("Refresh", {btnGetWorkActions}, bar));
    barLayout->addWidget(WlmGroup("Copy", {btnCopytWorkActions, txtCopyWorkactionGridInfo}, bar));
    barLayout->addWidget(WlmGroup("Actions", {}, bar));
    barLayout->addStretch();

    GridSetup<WA> setup;
    setup.names =
        NamesFor<WA>(QStringLiteral("GridWorkActions"), QStringLiteral("edtWorkActionsFound"));
    setup.columns = WorkActionColumns();
    setup.sortFields = WorkActionSortFields();
    setup.sortState = host_.sortState;
    GridWorkActions = new Grid<WA>(std::move(setup), this);
    GridWorkActions->setCopyColumns(WorkActionCopyColumns());
    GridWorkActions->setLoader([this](const QString& text) {
        return GetWorkActionList(WlmConnection(host_), 0, text, false);
    });
    GridWorkActions->setFilter(FilterWorkActionList);
    ClearingEditWorkActionClassName = WlmSearchEdit("ClearingEditWorkActionClassName", this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    auto* band = new QHBoxLayout;
    band->addWidget(GridWorkActions->countLabel());
    band->addWidget(ClearingEditWorkActionClassName);
    band->addStretch();
    layout->addLayout(band);
    layout->addWidget(GridWorkActions, 1);

    connect(btnGetWorkActions, &QPushButton::clicked, this,
            Guarded(this, &WorkActionsPage::btnGetWorkActionsClick));
    connect(btnCopytWorkActions, &QPushButton::clicked, this,
            Guarded(this, &WorkActionsPage::btnCopytWorkActionsClick));
    connect(btnWorkActionProperties, &QPushButton::clicked, this,
            Guarded(this, &WorkActionsPage::btnWorkActionPropertiesClick));
    GridWorkActions->bindSearchEdit(ClearingEditWorkActionClassName, false);
    connect(ClearingEditWorkActionClassName, &QLineEdit::returnPressed, this,
            Guarded(this, &WorkActionsPage::btnGetWorkActionsClick));
    ClearingEditWorkActionClassName->installEventFilter(this);
    connect(GridWorkActions, &GridView::refreshed, this, &WorkActionsPage::RefreshWorkActionsGrid);
    GridWorkActions->bindRowActions({btnWorkActionProperties});
    connect(GridWorkActions, &GridView::refreshed, txtCopyWorkactionGridInfo, &QLabel::hide);
    RefreshWorkActionsGrid();
}

bool WorkActionsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditWorkActionClassName && event->type() == QEvent::FocusIn &&
        GridWorkActions->lists().hasLoaded() && GridWorkActions->lists().displayCount() == 0)
        RunRefresh(this,
                   [this] { GridWorkActions->filter(ClearingEditWorkActionClassName->text()); });
    return QWidget::eventFilter(watched, event);
}

void WorkActionsPage::btnGetWorkActionsClick() {
    GridWorkActions->load(ClearingEditWorkActionClassName->text());
}

void WorkActionsPage::RefreshWorkActionsGrid() {
    btnCopytWorkActions->setEnabled(GridWorkActions->lists().displayCount() > 0);
}

void WorkActionsPage::btnCopytWorkActionsClick() {
    CopyLinesToClipboard(GridWorkActions->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtCopyWorkactionGridInfo->setText(kWlmCopiedText);
    txtCopyWorkactionGridInfo->show();
}

void WorkActionsPage::btnWorkActionPropertiesClick() {
    const WA* row = GridWorkActions->selectedDisplayRow();
    if (!row)
        return;
    RowList<WA> again =
        GetWorkActionList(WlmConnection(host_), row->ACTIONID, row->ACTIONNAME.trimmed(), true);
    if (again.empty())
        return;
    TfmWorkClassActionProperties properties(window());
    properties.MyWorkClassData = std::move(again);
    properties.InitializeData();
    Dialogs().exec(&properties);
}

void WorkActionsPage::releaseLists() {
    GridWorkActions->freeLists();
    GridWorkActions->refresh();
}
