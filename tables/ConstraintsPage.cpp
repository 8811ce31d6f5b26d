#include "tables/ConstraintsPage.h"

#include "objects/ObjectSearch.h"

#include "objects/SchemaObjectPage.h"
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

using Con = TConstraint;
using Props = TfmConstraintProperties;

QString CheckDataText(const Con& row) {
    const QString text = Props::CheckExistingDataText(row.CHECKEXISTINGDATA);
    return text.isEmpty() ? QStringLiteral("Other than D, I, N") : text;
}

std::vector<SortField<Con>> ConstraintSortFields() {
    return SortFieldsFor<Con>(
        u"Constraint",
        {Field<Con>("CONSTNAME", &Con::CONSTNAME), Field<Con>("TABSCHEMA", &Con::TABSCHEMA),
         Field<Con>("TABNAME", &Con::TABNAME), Field<Con>("OWNERTYPE", &Con::OWNERTYPE),
         Field<Con>("CONSTRAINTTYPE", &Con::CONSTRAINTTYPE), Field<Con>("ENFORCED", &Con::ENFORCED),
         Field<Con>("ENABLEQUERYOPT", &Con::ENABLEQUERYOPT),
         Field<Con>("CHECKEXISTINGDATA", &Con::CHECKEXISTINGDATA)});
}

std::vector<CopyColumn<Con>> ConstraintCopyColumns() {
    auto text = [](const char* header, QString Con::*field) {
        return CopyColumn<Con>{QString::fromLatin1(header),
                               [field](const Con& r) { return r.*field; }};
    };
    return {
        text("Constraint Name", &Con::CONSTNAME),
        text("Table Schema", &Con::TABSCHEMA),
        text("Table Name", &Con::TABNAME),
        {QStringLiteral("Owner Type"),
         [](const Con& r) { return r.OWNERTYPE + QLatin1Char('(') + r.OWNER + QLatin1Char(')'); }},
        text("Constraint Type", &Con::CONSTRAINTTYPE),
        text("Enforced", &Con::ENFORCED),
        text("Query Opt. Enabled", &Con::ENABLEQUERYOPT),
        text("Check Existing Data", &Con::CHECKEXISTINGDATA)};
}

QCheckBox* TypeBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

} // namespace

std::vector<Column<Con>> ConstraintColumns() {
    return {
        TextColumn<Con>("ConstrainName", "Constraint Name", "ConstraintName", &Con::CONSTNAME, 220),
        ImageColumn<Con>(
            "ConstratintType", "Type", "ConstraintType",
            [](const Con& r) { return Props::ConstraintTypeImage(r.CONSTRAINTTYPE); }, 45),
        TextColumn<Con>("ConstrainTableSchema", "Table Schema", "ConstraintTableSchema",
                        &Con::TABSCHEMA, 110),
        TextColumn<Con>("CopnstraintTableName", "Table Name", "ConstraintTableName", &Con::TABNAME,
                        180),
        ImageColumn<Con>(
            "ConstratintOwner", "Owner", "ConstraintOwnerType",
            [](const Con& r) { return Props::OwnerTypeImage(r.OWNERTYPE); }, 50),
        ImageColumn<Con>(
            "ConstratintEnforced", "Enforced", "ConstraintEnforced",
            [](const Con& r) { return Props::EnabledImage(r.ENFORCED); }, 65),
        TextColumn<Con>("ConstratintCheckExistingData", "Check  Data", "ConstraintCheckData",
                        CheckDataText, 210),
        ImageColumn<Con>(
            "ConstratintEnabled4QOpt", "Query Opt.", "ConstraintQueryOpt",
            [](const Con& r) { return Props::EnabledImage(r.ENABLEQUERYOPT); }, 70),
    };
}

void ShowConstraintCodesAsTips(Grid<Con>& grid) {
    for (const auto& [column, tip] : {std::pair{"ConstratintType", &Con::CONSTRAINTTYPE},
                                      {"ConstratintOwner", &Con::OWNERTYPE},
                                      {"ConstratintEnforced", &Con::ENFORCED},
                                      {"ConstratintEnabled4QOpt", &Con::ENABLEQUERYOPT}})
        grid.setCellToolTip(QLatin1String(column),
                            [field = tip](const Con& r) { return r.*field; });
}

DisplayList<Con> FilterConstraintList(const RowList<Con>& loaded, const QString& schema,
                                      const QString& name) {
    return FilterBySchemaAndNames(loaded, schema, name, &Con::TABSCHEMA,
                                  {&Con::TABNAME, &Con::CONSTNAME});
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

    GridSetup<Con> setup;
    setup.names = NamesFor<Con>(QStringLiteral("GridContraints"),
                                QStringLiteral("txtShownCountOfConstraintcFound"));
    setup.columns = ConstraintColumns();
    setup.sortFields = ConstraintSortFields();
    setup.sortState = host_.sortState;
    GridContraints = new Grid<Con>(std::move(setup), this);
    GridContraints->setCopyColumns(ConstraintCopyColumns());
    GridContraints->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetConstraintList(connection(), QString(), schema, name, false);
    });
    GridContraints->setFilter([this](const RowList<Con>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterConstraintsByType(FilterConstraintList(loaded, schema, name));
    });
    ShowConstraintCodesAsTips(*GridContraints);
    GridContraints->bindSearchEdit(ClearingEditContraintName);
    connect(ClearingEditContraintName, &QLineEdit::textChanged, this,
            [this] { RunHandler(this, [this] { txtConstraintInfoCopied->clear(); }); });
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

DisplayList<Con> ConstraintsPage::FilterConstraintsByType(const DisplayList<Con>& rows) const {
    // Grouped by type in the order P, F, K, U; other types are never shown.
    const std::pair<QCheckBox*, const char*> passes[] = {
        {chkShowPK, "P"}, {chkShowFK, "F"}, {chkShowCheckConstraint, "K"}, {chkShowUniqueKey, "U"}};
    DisplayList<Con> shown;
    for (const auto& [box, type] : passes)
        if (box->isChecked())
            for (Con* row : rows)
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
    if (const Con* row = GridContraints->selectedDisplayRow())
        ShowConstraintProperties(this, connection(), row->CONSTNAME, row->TABSCHEMA, row->TABNAME);
}

void ConstraintsPage::btnConstraintResultCopiedClick() {
    CopyLinesToClipboard(GridContraints->copyLines());
    txtConstraintInfoCopied->setText(kTableObjectCopiedText);
}

void ConstraintsPage::releaseLists() {
    txtConstraintInfoCopied->clear();
    GridContraints->freeLists();
    GridContraints->refresh();
}
