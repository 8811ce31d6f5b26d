/*
 * Builds the work-class page: a tool bar with More, Refresh and Copy, a grid of work classes with
 * a count label and a search edit, and the handlers that join them. The grid reads rows through
 * GetWorkClassList with the search text, and FilterWorkClassList narrows the loaded rows in memory
 * as the edit changes. After each grid refresh, RefreshWorkClassesGrid enables copying only while
 * rows are on display, and the copied notice is hidden. "More" reads the selected class again by
 * id and exact name before opening its window. When that window reports a change, the grid is
 * reloaded and keeps the selection.
 */
#include "wlm/WorkClassesPage.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/grid/GridReselect.h"
#include "wlm/TfmWorkClassProperties.h"
#include "wlm/WlmTexts.h"
#include "wlm/WorkloadReaders.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using WC = TWorkClass;

// Each column has an object name, a header, a third name, a member pointer or a lambda, and a
// width. The id and the evaluation order are formatted with QString::number. Work type, range
// units and the from and to values go through text helpers rather than being shown raw.
std::vector<Column<WC>> WorkClassColumns() {
    return {
        TextColumn<WC>(
            "WorkClassID", "W.Class ID", "WorkClassID",
            [](const WC& r) { return QString::number(r.WORKCLASSID); }, 62),
        TextColumn<WC>("WorkClassName", "W.Class Name", "WorkClassName", &WC::WORKCLASSNAME, 230),
        DateTimeColumn<WC>("WorkClassCreatetime", "Create Time", "WorkClassCreateTime",
                           &WC::CREATE_TIME, 130),
        DateTimeColumn<WC>("WorkClassAlterTime", "Alter Time", "WorkClassAlterTime",
                           &WC::ALTER_TIME, 130),
        TextColumn<WC>(
            "WorkClassWorkType", "Work Type", "WorkClassType",
            [](const WC& r) { return WorkTypeText(r.WORKTYPE); }, 70),
        TextColumn<WC>(
            "WorkClassRangeUnits", "Range Units", "WorkClassRangeUnits",
            [](const WC& r) { return RangeUnitsGridText(r.RANGEUNITS); }, 100),
        TextColumn<WC>(
            "WorkClassFromValue", "From Value", "WorkClassFromValue",
            [](const WC& r) { return WorkClassValueText(r.FROMVALUE); }, 100),
        TextColumn<WC>(
            "WorkClassToValue", "To Value", "WorkClassToValue",
            [](const WC& r) { return WorkClassToValueText(r.TOVALUE); }, 100),
        TextColumn<WC>(
            "WorkClassEvaluationOrder", "Evaluation Order", "WorkClassEvaluationOrder",
            [](const WC& r) { return QString::number(r.EVALUATIONORDER); }, 90),
    };
}

// TOVALUE alone gets a FieldAccess with two lambdas. One gives its display text and the other
// gives WorkClassToValueOrder, so its sort order need not follow the shown text. Every other key
// reads its member directly.
std::vector<SortField<WC>> WorkClassSortFields() {
    return SortFieldsFor<WC>(
        u"WorkClass",
        {Field<WC>("WORKCLASSID", &WC::WORKCLASSID), Field<WC>("WORKTYPE", &WC::WORKTYPE),
         Field<WC>("EVALUATIONORDER", &WC::EVALUATIONORDER),
         Field<WC>("WORKCLASSNAME", &WC::WORKCLASSNAME), Field<WC>("RANGEUNITS", &WC::RANGEUNITS),
         Field<WC>("CREATE_TIME", &WC::CREATE_TIME), Field<WC>("ALTER_TIME", &WC::ALTER_TIME),
         Field<WC>("FROMVALUE", &WC::FROMVALUE),
         FieldAccess<WC>{QStringLiteral("TOVALUE"),
                         [](const WC& r) { return WorkClassToValueText(r.TOVALUE); },
                         [](const WC& r) { return WorkClassToValueOrder(r.TOVALUE); }}});
}

// Every field whatever the release.
std::vector<CopyColumn<WC>> WorkClassCopyColumns() {
    // Wraps a Latin-1 header and a text function into one CopyColumn, so the list below stays one
    // line per column.
    auto copy = [](const char* header, std::function<QString(const WC&)> text) {
        return CopyColumn<WC>{QString::fromLatin1(header), std::move(text)};
    };
    // The copied text differs from the grid. It starts with the set name, has no id column, and
    // gives range units raw instead of through RangeUnitsGridText.
    return {
        copy("Work Class Set Name", [](const WC& r) { return r.WORKCLASSSETNAME; }),
        copy("Work Class Name", [](const WC& r) { return r.WORKCLASSNAME; }),
        copy("Create Time", [](const WC& r) { return FormatDateTime(r.CREATE_TIME); }),
        copy("Alter Time", [](const WC& r) { return FormatDateTime(r.ALTER_TIME); }),
        copy("Work Type", [](const WC& r) { return WorkTypeText(r.WORKTYPE); }),
        copy("Range Units", [](const WC& r) { return r.RANGEUNITS; }),
        copy("Value From", [](const WC& r) { return WorkClassValueText(r.FROMVALUE); }),
        copy("Value to", [](const WC& r) { return WorkClassToValueText(r.TOVALUE); }),
        copy("Evaluation Order", [](const WC& r) { return QString::number(r.EVALUATIONORDER); })};
}

// Keeps the rows whose name contains the text, with both upper-cased. For example, "cl" keeps
// "MyClass" because both become upper case. An empty text is contained in every name, so all
// loaded rows stay.
DisplayList<WC> FilterWorkClassList(const RowList<WC>& loaded, const QString& text) {
    const QString wanted = text.toUpper();
    return RowsWhere(loaded,
                     [&](const WC& r) { return r.WORKCLASSNAME.toUpper().contains(wanted); });
}

} // namespace

// The order matters. The buttons, the grid and the edit must exist before they are laid out and
// connected. RefreshWorkClassesGrid is called last so the copy button matches the grid before any
// refreshed signal arrives.
WorkClassesPage::WorkClassesPage(WlmPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("WorkClassesPage"));
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    btnWorkClassProperty = WlmButton("btnWorkClassProperty", "More", bar);
    btnGetWorClasses = WlmButton("btnGetWorClasses", "Refresh", bar);
    btnWorkClassCopyResult = WlmButton("btnWorkClassCopyResult", "Copy Result", bar);
    txtCopyWorkClassGridInfo = WlmCopyInfo("txtCopyWorkClassGridInfo", bar);
    barLayout->addWidget(WlmGroup("Information", {btnWorkClassProperty}, bar));
    barLayout->addWidget(WlmGroup("Refresh", {btnGetWorClasses}, bar));
    barLayout->addWidget(WlmGroup("Copy", {btnWorkClassCopyResult, txtCopyWorkClassGridInfo}, bar));
    barLayout->addWidget(WlmGroup("Actions", {}, bar));
    barLayout->addStretch();

    GridSetup<WC> setup;
    setup.names =
        NamesFor<WC>(QStringLiteral("GridWorkClasses"), QStringLiteral("edtWorkClassFound"));
    setup.columns = WorkClassColumns();
    setup.sortFields = WorkClassSortFields();
    // The sort state is taken from the host rather than created by the page.
    setup.sortState = host_.sortState;
    GridWorkClasses = new Grid<WC>(std::move(setup), this);
    GridWorkClasses->setCopyColumns(WorkClassCopyColumns());
    // Reads with id 0 and exact false, so the text becomes a case-insensitive LIKE condition
    // instead of an exact name. The application's release decides which work-class columns the
    // query selects.
    GridWorkClasses->setLoader([this](const QString& text) {
        return GetWorkClassList(WlmConnection(host_), 0, text, false, App().Db2Release);
    });
    GridWorkClasses->setFilter(FilterWorkClassList);
    ClearingEditWorkClassName = WlmSearchEdit("ClearingEditWorkClassName", this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    auto* band = new QHBoxLayout;
    band->addWidget(GridWorkClasses->countLabel());
    band->addWidget(ClearingEditWorkClassName);
    band->addStretch();
    layout->addLayout(band);
    layout->addWidget(GridWorkClasses, 1);

    connect(btnGetWorClasses, &QPushButton::clicked, this,
            Guarded(this, &WorkClassesPage::btnGetWorClassesClick));
    connect(btnWorkClassCopyResult, &QPushButton::clicked, this,
            Guarded(this, &WorkClassesPage::btnWorkClassCopyResultClick));
    connect(btnWorkClassProperty, &QPushButton::clicked, this,
            Guarded(this, &WorkClassesPage::btnWorkClassPropertyClick));
    GridWorkClasses->bindSearchEdit(ClearingEditWorkClassName, false);
    // Enter in the search edit reads from the database, just as Refresh does.
    connect(ClearingEditWorkClassName, &QLineEdit::returnPressed, this,
            Guarded(this, &WorkClassesPage::btnGetWorClassesClick));
    // Without this, eventFilter would never see the edit's focus-in events.
    ClearingEditWorkClassName->installEventFilter(this);
    // Two handlers run on each refresh: this one sets the copy button from the displayed count,
    // and the one below hides the copied notice so it never outlives the rows it refers to.
    connect(GridWorkClasses, &GridView::refreshed, this, &WorkClassesPage::RefreshWorkClassesGrid);
    GridWorkClasses->bindRowActions({btnWorkClassProperty});
    connect(GridWorkClasses, &GridView::refreshed, txtCopyWorkClassGridInfo, &QLabel::hide);
    RefreshWorkClassesGrid();
}

// When the edit gains focus after a load that left no rows on display, the filter runs again with
// the current text. The event is then passed to the base handler rather than consumed here.
bool WorkClassesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditWorkClassName && event->type() == QEvent::FocusIn &&
        GridWorkClasses->lists().hasLoaded() && GridWorkClasses->lists().displayCount() == 0)
        RunRefresh(this, [this] { GridWorkClasses->filter(ClearingEditWorkClassName->text()); });
    return QWidget::eventFilter(watched, event);
}

// Reads with the text exactly as typed, untrimmed, unlike the workload page.
void WorkClassesPage::btnGetWorClassesClick() {
    GridWorkClasses->load(ClearingEditWorkClassName->text());
}

void WorkClassesPage::RefreshWorkClassesGrid() {
    btnWorkClassCopyResult->setEnabled(GridWorkClasses->lists().displayCount() > 0);
}

// copyText is split into lines with empty ones dropped, so a trailing newline adds no blank line
// to the clipboard. The notice then stays visible until the next grid refresh hides it.
void WorkClassesPage::btnWorkClassCopyResultClick() {
    CopyLinesToClipboard(GridWorkClasses->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    txtCopyWorkClassGridInfo->setText(kWlmCopiedText);
    txtCopyWorkClassGridInfo->show();
}

// With no selected row, nothing happens.
void WorkClassesPage::btnWorkClassPropertyClick() {
    const WC* row = GridWorkClasses->selectedDisplayRow();
    if (!row)
        return;
    // The row is read again by its id and trimmed name as an exact match. The window therefore
    // gets current catalog data rather than the grid's row.
    RowList<WC> again = GetWorkClassList(WlmConnection(host_), row->WORKCLASSID,
                                         row->WORKCLASSNAME.trimmed(), true, App().Db2Release);
    // Dropped meanwhile: no window.
    if (again.empty())
        return;
    // The window takes the re-read list. Its hasChanged flag is checked only after exec returns.
    TfmWorkClassProperties properties(WlmConnection(host_), window());
    properties.MyWorkClassData = std::move(again);
    properties.InitializeData();
    Dialogs().exec(&properties);
    if (!properties.hasChanged)
        return;
    // Reloads the grid and selects again the row whose id, as text, matches the one chosen before.
    ReloadKeepingChoice(GridWorkClasses,
                        [](const WC& shown) { return QString::number(shown.WORKCLASSID); });
}

// The refresh after freeing re-runs RefreshWorkClassesGrid through the refreshed signal, so the
// copy button follows the freed lists.
void WorkClassesPage::releaseLists() {
    GridWorkClasses->freeLists();
    GridWorkClasses->refresh();
}
