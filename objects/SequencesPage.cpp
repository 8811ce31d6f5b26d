#include "objects/SequencesPage.h"

#include "objects/SchemaObjectReaders.h"
#include "objects/SequenceChanges.h"
#include "objects/TfmSequenceProperties.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/grid/GridReselect.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Q = TSequence;

QString SequenceDefinerImage(const Q& row) {
    if (row.DEFINERTYPE == QLatin1String("U"))
        return QStringLiteral("ImageUserObject");
    if (row.DEFINERTYPE == QLatin1String("S"))
        return QStringLiteral("ImageSystemObject");
    return {};
}

// Widths as the tab's design gives them, but wide enough for "IDENTITY SEQUENCE" and the
// nineteen digits of a BIGINT limit.
std::vector<Column<Q>> SequenceColumns() {
    return {
        CheckColumn<Q>(QStringLiteral("sequenceMarkAllRecords"), 20),
        TextColumn<Q>(
            "sequenceID", "Seq. Id", "sequenceID",
            [](const Q& r) { return QString::number(r.SEQID); }, 70),
        TextColumn<Q>("sequenceSchema", "Seq. Schema", "sequenceSchema", &Q::SEQSCHEMA, 100),
        TextColumn<Q>("sequenceName", "Seq. Name", "sequenceName", &Q::SEQNAME, 220),
        TextColumn<Q>("sequenceDataType", "Data Type", "sequenceDataType", &Q::DATATYPEIDDESC, 110),
        TextColumn<Q>("sequenceDefiner", "Definer", "sequenceDefiner", &Q::DEFINER, 100),
        ImageColumn<Q>("sequenceDefinerType", "Def. Type", "sequenceDefinerType",
                       SequenceDefinerImage, 75),
        ShowingWhole(TextColumn<Q>("sequenceType", "Seq. Type", "sequenceType", &Q::SEQTYPE, 150),
                     objsql::DecodedTexts(SequenceDecodings(), "SEQTYPE")),
        TextColumn<Q>(
            "sequenceIncrement", "Increment", "sequenceIncrement",
            [](const Q& r) { return FormatGeneral(r.INCREMENT); }, 80),
        CountColumn<Q>("sequenceStartValue", "Start Value", "sequenceStartValue", &Q::START, 100),
        TextColumn<Q>("sequenceMaxValue", "Max Value", "sequenceMaxValue", &Q::MAXVALUE, 165),
        TextColumn<Q>("sequenceMinValue", "Min Value", "sequenceMinValue", &Q::MINVALUE, 165),
        CountColumn<Q>("sequenceCacheValue", "Cache Value", "sequenceCacheValue", &Q::CACHE, 80),
    };
}

std::vector<SortField<Q>> SequenceSortFields() {
    return SortFieldsFor<Q>(
        u"Sequence",
        {Field<Q>("SEQSCHEMA", &Q::SEQSCHEMA), Field<Q>("SEQNAME", &Q::SEQNAME),
         Field<Q>("DEFINER", &Q::DEFINER), Field<Q>("DEFINERTYPE", &Q::DEFINERTYPE),
         Field<Q>("MAXVALUE", &Q::MAXVALUE), Field<Q>("MINVALUE", &Q::MINVALUE),
         Field<Q>("SEQTYPE", &Q::SEQTYPE), Field<Q>("DATATYPEIDDESC", &Q::DATATYPEIDDESC),
         Field<Q>("SEQID", &Q::SEQID), Field<Q>("CACHE", &Q::CACHE),
         Field<Q>("INCREMENT", &Q::INCREMENT), Field<Q>("START", &Q::START)});
}

} // namespace

SequencesPage::SequencesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("SequencesPage"));
    btnGetSequences = ObjectPageButton("btnGetSequences", "Refresh", this);
    btnSequencePropertiesMain = ObjectPageButton("btnSequencePropertiesMain", "More", this);
    btnSequenceCopyResult = ObjectPageButton("btnSequenceCopyResult", "Copy Result", this);
    txtCopySequencesGridInfo = objpage::HiddenInfoText("txtCopySequencesGridInfo", this);
    btnSequenceAuthorizations =
        ObjectPageButton("btnSequenceAuthorizations", "Authorization", this);
    btnGetSequenceDDL = ObjectPageButton("btnGetSequenceDDL", " DDL", this);
    ClearingEditSequenceName = objpage::SearchEdit("ClearingEditSequenceName", this);

    GridSetup<Q> setup;
    setup.names = NamesFor<Q>(QStringLiteral("GridSequences"),
                              QStringLiteral("txtShownCountOfSequencesFound"));
    setup.columns = SequenceColumns();
    setup.sortFields = SequenceSortFields();
    setup.sortState = host_.sortState;
    GridSequences = new Grid<Q>(std::move(setup), this);
    GridSequences->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetSequenceList(connection(), schema, name, false);
    });
    GridSequences->setFilter([](const RowList<Q>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterSequenceList(loaded, schema, name);
    });
    GridSequences->bindSearchEdit(ClearingEditSequenceName);
    ClearingEditSequenceName->installEventFilter(this);

    objpage::LayOut(this,
                    {btnGetSequences, btnSequencePropertiesMain, btnSequenceCopyResult,
                     btnSequenceAuthorizations, btnGetSequenceDDL, txtCopySequencesGridInfo},
                    GridSequences, ClearingEditSequenceName);

    const std::pair<QPushButton*, void (SequencesPage::*)()> buttons[] = {
        {btnGetSequences, &SequencesPage::btnGetSequencesClick},
        {btnSequencePropertiesMain, &SequencesPage::btnSequencePropertiesMainClick},
        {btnSequenceCopyResult, &SequencesPage::btnSequenceCopyResultClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    connect(GridSequences, &GridView::refreshed, this, &SequencesPage::RefreshSequencesGrid);
    connect(&SequenceChanges::instance(), &SequenceChanges::altered, this,
            Guarded(this, &SequencesPage::sequenceAltered));
    GridSequences->bindRowActions({btnSequencePropertiesMain});
    GridSequences->bindRowOrMarkedActions({btnGetSequenceDDL});
    // Identity sequences and DB2's own take no grants of their own.
    GridSequences->bindRowAction(
        btnSequenceAuthorizations,
        [](const Q& row) {
            return row.SEQTYPE != QLatin1String("IDENTITY SEQUENCE") &&
                   row.DEFINER != QLatin1String("SYSIBM");
        },
        true);
    if (host_.resources2) {
        auto anyMarked = [this] { return GridSequences->anyMarked(); };
        host_.resources2->BindButton(btnSequenceAuthorizations,
                                     QStringLiteral("PopupSequenceAuthorization"), anyMarked);
        host_.resources2->BindButton(btnGetSequenceDDL, QStringLiteral("PopupSequenceDLL"),
                                     anyMarked);
    }
    if (!host_.ddl.connection)
        host_.ddl.connection = &connection();
    if (!host_.ddl.owner)
        host_.ddl.owner = this;
    RegisterSequenceDdlLaunchers(
        Launchers(), host_.ddl,
        {[this]() -> const Q* { return GridSequences->selectedDisplayRow(); },
         [this] { return GridSequences->lists().loaded(); }});
    RefreshSequencesGrid();
}

SequencesPage::~SequencesPage() {
    Launchers().Unregister(QStringLiteral("DisplayOneSequenceDll"));
    Launchers().Unregister(QStringLiteral("DisplayMultipleSequenceDll"));
}

db::Connection& SequencesPage::connection() const {
    return PageConnection(host_);
}

void SequencesPage::btnGetSequencesClick() {
    GridSequences->load(ClearingEditSequenceName->text());
    const QSignalBlocker markAll(GridSequences->markAllBox());
    const QSignalBlocker markedOnly(GridSequences->markedOnlyBox());
    GridSequences->markAllBox()->setChecked(false);
    GridSequences->markedOnlyBox()->setChecked(false);
}

void SequencesPage::RefreshSequencesGrid() {
    const bool rows = GridSequences->lists().displayCount() > 0;
    btnSequenceCopyResult->setEnabled(rows);
    GridSequences->markAllBox()->setEnabled(rows);
}

void SequencesPage::ClearingEditSequenceNameEnter() {
    if (GridSequences->lists().hasLoaded() && GridSequences->lists().displayCount() == 0)
        GridSequences->filter(ClearingEditSequenceName->text());
}

bool SequencesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditSequenceName && event->type() == QEvent::FocusIn)
        RunRefresh(this, [this] { ClearingEditSequenceNameEnter(); });
    return QWidget::eventFilter(watched, event);
}

void SequencesPage::btnSequencePropertiesMainClick() {
    const Q* row = GridSequences->selectedDisplayRow();
    if (!row)
        return;
    // A copy: the window reads it again after the "Modify" window, and the list may have
    // been read anew meanwhile.
    const Q sequence = *row;
    TfmSequenceProperties window(connection(), this);
    window.MyTableData = &sequence;
    window.InitializeData();
    Dialogs().exec(&window); // a change made there reaches sequenceAltered
}

// The rows read before a change show old values: read them again, keeping the chosen
// record, the marks and the sort.
void SequencesPage::sequenceAltered() {
    if (!GridSequences->lists().hasLoaded())
        return;
    ReloadKeepingChoice(GridSequences,
                        [](const Q& row) { return row.SEQSCHEMA + QChar(0x1f) + row.SEQNAME; });
}

void SequencesPage::btnSequenceCopyResultClick() {
    Dialogs().message(this,
                      QStringLiteral("Copy to the clipboard is not Implemented for Sequences"));
}

void SequencesPage::releaseLists() {
    GridSequences->freeLists();
    GridSequences->refresh();
}
