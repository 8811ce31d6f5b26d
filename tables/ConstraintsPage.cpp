#include "tables/ConstraintsPage.h"

#include "objects/SchemaObjectPage.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "tables/TableObjectPageParts.h"
#include "tables/TableObjectReaders.h"
#include "tables/TfmConstraintProperties.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

using C = TConstraint;
using Props = TfmConstraintProperties;

QString CheckDataText(const C& row) {
    const QString text = Props::CheckExistingDataText(row.CHECKEXISTINGDATA);
    return text.isEmpty() ? QStringLiteral("Other than D, I, N") : text;
}

std::vector<Column<C>> ConstraintColumns() {
    return {
        TextColumn<C>("ConstrainName", "Constraint Name", "ConstraintName", &C::CONSTNAME, 220),
        ImageColumn<C>(
            "ConstratintType", "Type", "ConstraintType",
            [](const C& r) { return Props::ConstraintTypeImage(r.CONSTRAINTTYPE); }, 45),
        TextColumn<C>("ConstrainTableSchema", "Table Schema", "ConstraintTableSchema",
                      &C::TABSCHEMA, 110),
        TextColumn<C>("CopnstraintTableName", "Table Name", "ConstraintTableName", &C::TABNAME,
                      180),
        ImageColumn<C>(
            "ConstratintOwner", "Owner", "ConstraintOwnerType",
            [](const C& r) { return Props::OwnerTypeImage(r.OWNERTYPE); }, 50),
        ImageColumn<C>(
            "ConstratintEnforced", "Enforced", "ConstraintEnforced",
            [](const C& r) { return Props::EnabledImage(r.ENFORCED); }, 65),
        TextColumn<C>("ConstratintCheckExistingData", "Check  Data", "ConstraintCheckData",
                      CheckDataText, 210),
        ImageColumn<C>(
            "ConstratintEnabled4QOpt", "Query Opt.", "ConstraintQueryOpt",
            [](const C& r) { return Props::EnabledImage(r.ENABLEQUERYOPT); }, 70),
    };
}

std::vector<SortField<C>> ConstraintSortFields() {
    return SortFieldsFor<C>(
        u"Constraint",
        {Field<C>("CONSTNAME", &C::CONSTNAME), Field<C>("TABSCHEMA", &C::TABSCHEMA),
         Field<C>("TABNAME", &C::TABNAME), Field<C>("OWNERTYPE", &C::OWNERTYPE),
         Field<C>("CONSTRAINTTYPE", &C::CONSTRAINTTYPE), Field<C>("ENFORCED", &C::ENFORCED),
         Field<C>("ENABLEQUERYOPT", &C::ENABLEQUERYOPT),
         Field<C>("CHECKEXISTINGDATA", &C::CHECKEXISTINGDATA)});
}

std::vector<CopyColumn<C>> ConstraintCopyColumns() {
    auto text = [](const char* header, QString C::*field) {
        return CopyColumn<C>{QString::fromLatin1(header), [field](const C& r) { return r.*field; }};
    };
    return {
        text("Constraint Name", &C::CONSTNAME),
        text("Table Schema", &C::TABSCHEMA),
        text("Table Name", &C::TABNAME),
        {QStringLiteral("Owner Type"),
         [](const C& r) { return r.OWNERTYPE + QLatin1Char('(') + r.OWNER + QLatin1Char(')'); }},
        text("Constraint Type", &C::CONSTRAINTTYPE),
        text("Enforced", &C::ENFORCED),
        text("Query Opt. Enabled", &C::ENABLEQUERYOPT),
        text("Check Existing Data", &C::CHECKEXISTINGDATA)};
}

QCheckBox* TypeBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

} // namespace

DisplayList<C> FilterConstraintList(const RowList<C>& loaded, const QString& schema,
                                    const QString& name) {
    const TextSearch inSchema(schema), inName(name);
    return RowsWhere(loaded, [&](const C& row) {
        if (inSchema.isEmpty() && inName.isEmpty())
            return true;
        if (inName.isEmpty())
            return inSchema.foundIn(row.TABSCHEMA);
        if (inSchema.isEmpty())
            return inName.foundInAny(row.TABSCHEMA, row.TABNAME, row.CONSTNAME);
        return inSchema.foundIn(row.TABSCHEMA) && inName.foundInAny(row.TABNAME, row.CONSTNAME);
    });
}

ConstraintsPage::ConstraintsPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("ConstraintsPage"));
    btnGetConstraints = ObjectPageButton("btnGetConstraints", "Refresh", this);
    btnConstraintProperties = ObjectPageButton("btnConstraintProperties", "More", this);
    btnConstraintResultCopied = ObjectPageButton("btnConstraintResultCopied", "Copy Result", this);
    txtConstraintInfoCopied = ObjectPageLabel("txtConstraintInfoCopied", this);
    chkShowPK = TypeBox("chkShowPK", "Primary Key", this);
    chkShowFK = TypeBox("chkShowFK", "Foreign Key", this);
    chkShowCheckConstraint = TypeBox("chkShowCheckConstraint", "Check Constraint", this);
    chkShowUniqueKey = TypeBox("chkShowUniqueKey", "Unique Key", this);
    ClearingEditContraintName = objpage::SearchEdit("ClearingEditContraintName", this);

    GridSetup<C> setup;
    setup.names = NamesFor<C>(QStringLiteral("GridContraints"),
                              QStringLiteral("txtShownCountOfConstraintcFound"));
    setup.columns = ConstraintColumns();
    setup.sortFields = ConstraintSortFields();
    setup.sortState = host_.sortState;
    GridContraints = new Grid<C>(std::move(setup), this);
    GridContraints->setCopyColumns(ConstraintCopyColumns());
    GridContraints->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetConstraintList(connection(), QString(), schema, name, false);
    });
    GridContraints->setFilter([this](const RowList<C>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterConstraintsByType(FilterConstraintList(loaded, schema, name));
    });
    for (const auto& [column, tip] : {std::pair{"ConstratintType", &C::CONSTRAINTTYPE},
                                      {"ConstratintOwner", &C::OWNERTYPE},
                                      {"ConstratintEnforced", &C::ENFORCED},
                                      {"ConstratintEnabled4QOpt", &C::ENABLEQUERYOPT}})
        GridContraints->setCellToolTip(QLatin1String(column),
                                       [field = tip](const C& r) { return r.*field; });
    GridContraints->bindSearchEdit(ClearingEditContraintName);
    connect(ClearingEditContraintName, &QLineEdit::textChanged, txtConstraintInfoCopied,
            &QLabel::clear);
    RefilterOnFocus(ClearingEditContraintName, [this] { ClearingEditContraintNameEnter(); });

    // No marks here: the search edit leads the tool bar.
    LayOutObjectPage(this,
                     {ClearingEditContraintName, btnGetConstraints, btnConstraintProperties,
                      btnConstraintResultCopied, chkShowPK, chkShowFK, chkShowCheckConstraint,
                      chkShowUniqueKey, txtConstraintInfoCopied},
                     GridContraints);

    const std::pair<QPushButton*, void (ConstraintsPage::*)()> buttons[] = {
        {btnGetConstraints, &ConstraintsPage::btnGetConstraintsClick},
        {btnConstraintProperties, &ConstraintsPage::btnConstraintPropertiesClick},
        {btnConstraintResultCopied, &ConstraintsPage::btnConstraintResultCopiedClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    for (QCheckBox* box : {chkShowPK, chkShowFK, chkShowCheckConstraint, chkShowUniqueKey})
        connect(box, &QCheckBox::toggled, this,
                Guarded(this, &ConstraintsPage::ClearingEditContraintNameTyping));
    connect(GridContraints, &GridView::refreshed, this, &ConstraintsPage::RefreshConstraintsGrid);
    GridContraints->bindRowActions({btnConstraintProperties});
    RefreshConstraintsGrid();
}

ConstraintsPage::~ConstraintsPage() = default;

db::Connection& ConstraintsPage::connection() const {
    return PageConnection(host_);
}

DisplayList<C> ConstraintsPage::FilterConstraintsByType(const DisplayList<C>& rows) const {
    // Grouped by type in the order P, F, K, U; other types are never shown.
    const std::pair<QCheckBox*, const char*> passes[] = {
        {chkShowPK, "P"}, {chkShowFK, "F"}, {chkShowCheckConstraint, "K"}, {chkShowUniqueKey, "U"}};
    DisplayList<C> shown;
    for (const auto& [box, type] : passes)
        if (box->isChecked())
            for (C* row : rows)
                if (row->CONSTRAINTTYPE == QLatin1String(type))
                    shown.push_back(row);
    return shown;
}

void ConstraintsPage::btnGetConstraintsClick() {
    GridContraints->load(ClearingEditContraintName->text());
    txtConstraintInfoCopied->clear();
}

void ConstraintsPage::ClearingEditContraintNameTyping() {
    GridContraints->filter(ClearingEditContraintName->text());
    txtConstraintInfoCopied->clear();
}

void ConstraintsPage::ClearingEditContraintNameEnter() {
    if (GridContraints->lists().hasLoaded() && GridContraints->lists().displayCount() == 0)
        ClearingEditContraintNameTyping();
}

void ConstraintsPage::RefreshConstraintsGrid() {
    btnConstraintResultCopied->setEnabled(GridContraints->lists().displayCount() > 0);
}

void ConstraintsPage::btnConstraintPropertiesClick() {
    const C* row = GridContraints->selectedDisplayRow();
    if (!row)
        return;
    TfmConstraintProperties window(this);
    window.MyConstraintList = GetConstraintList(connection(), row->CONSTNAME,
                                                row->TABSCHEMA.trimmed(), row->TABNAME, true);
    if (window.MyConstraintList.empty()) {
        Dialogs().message(this, QStringLiteral("The constraint ") + row->CONSTNAME +
                                    QStringLiteral(" was not found. Refresh the list."));
        return;
    }
    window.InitializeData();
    Dialogs().exec(&window);
}

void ConstraintsPage::btnConstraintResultCopiedClick() {
    CopyLinesToClipboard(GridContraints->copyLines());
    txtConstraintInfoCopied->setText(kTableObjectCopiedText);
}

void ConstraintsPage::releaseLists() {
    GridContraints->freeLists();
    GridContraints->refresh();
}
