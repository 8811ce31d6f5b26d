/*
 * Shows one work class read-only and, once Modify is pressed, lets the user change its range or
 * routine schema and its position in the set, each through one ALTER statement. The constructor
 * lays out the read-only grid from kWorkClassFields and builds the hidden modify panel.
 * InitializeData fills both from the first row of MyWorkClassData, then calls
 * CheckBoxUnboundedChange to enable the modify controls that fit the class's work type. Each Apply
 * builds a clause from the controls, refuses bad input before running anything, and on success
 * calls changed(), which re-reads the class by id and name and refills the window.
 */
#include "wlm/TfmWorkClassProperties.h"

#include "shell/AppState.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/SqlText.h"
#include "wlm/WlmStatements.h"
#include "wlm/WlmTexts.h"
#include "wlm/WorkloadReaders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

// Every read-only field starts with this text, so a field that InitializeData leaves unset keeps
// it, e.g. the work type when WorkTypeText gives nothing.
const QString kWorkClassNotThere = QStringLiteral("n/a for this db2 version");

// The two columns of read-only fields, row by row (empty: no field on that side).
constexpr const char* kWorkClassFields[][4] = {
    {"Work Class ID:", "edtWorkClassId", "Create Time:", "edtWorkClassCreateTime"},
    {"Work Class Name:", "edtWorkClassName", "Alter Time:", "edtWorkClassALTER_TIME"},
    {"Work Class Set Name:", "edtWorkClassSetName", "Range Units:", "edtWorkClassRangeUnits"},
    {"Work Class Set ID:", "edtWorkClassSetId", "From Value:", "edtWorkClassFromValue"},
    {"Work Type:", "edtWorkClassWorkType", "To Value:", "edtWorkClassToValue"},
    {"Rotine Schema:", "edtWorkClassRoutineSchema",
     "Initial SQL Data Priority:", "edtWorkClassInitialSQLData"},
    {"Evaluation Order:", "edtWorkClassEvaluationOrder", "", ""},
};

// Read-only edits are display fields and start with the placeholder; editable ones start empty for
// the user to fill.
QLineEdit* WorkClassEdit(const char* name, QWidget* parent, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setText(kWorkClassNotThere);
    return edit;
}

// Returns the same pointer, so a widget can be created, named and stored in one expression.
template <class Widget> Widget* WorkClassNamed(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Work types 2, 3 and 5 take a FROM/TO range. Both the enabling logic and workTypeClause ask this,
// so what the user can edit and what gets sent stay in step.
bool WorkClassHasRange(int workType) {
    return workType == 2 || workType == 3 || workType == 5;
}

} // namespace

TfmWorkClassProperties::TfmWorkClassProperties(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmWorkClassProperties"));
    setWindowTitle(QStringLiteral("Work Load Properties"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    // The title takes the stretch in the top band, which pushes the Modify button to the right
    // edge.
    txtTitle = WorkClassNamed(new QLabel(this), "txtTitle");
    QFont titleFont = txtTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    txtTitle->setFont(titleFont);
    btnUnlockModify =
        WorkClassNamed(new QPushButton(TfmResources::drawing(QStringLiteral("lock-closed")),
                                       QStringLiteral("Modify"), this),
                       "btnUnlockModify");
    band->addWidget(txtTitle, 1);
    band->addWidget(btnUnlockModify);
    layout->addLayout(band);

    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& line : kWorkClassFields) {
        for (int side = 0; side < 2; ++side) {
            // An empty label marks a side with no field, as in the last row, which has only
            // Evaluation Order on the left.
            if (!*line[side * 2])
                continue;
            grid->addWidget(new QLabel(QString::fromLatin1(line[side * 2]), this), row, side * 2);
            grid->addWidget(WorkClassEdit(line[side * 2 + 1], this, true), row, side * 2 + 1);
        }
        // The row advances even for a half row, so the rows stay aligned with the table.
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    // The panel must be built before the connections below, because they use the controls it
    // creates; it stays hidden until Modify is clicked.
    PanelModify = buildLowerPanel();
    PanelModify->hide();
    layout->addWidget(PanelModify);
    layout->addStretch();

    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmWorkClassProperties::btnUnlockModifyClick));
    // Any of these five toggles reruns the enabling logic, e.g. picking Timerons enables Apply and
    // checking Unbounded disables the To field.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             CheckBoxUnbounded, CheckBoxallSchemas, RadioButtonTimerons, RadioButtonCardinalaty,
             RadioButtonAllUnitaUnbouded})
        connect(box, &QAbstractButton::toggled, this,
                Guarded(this, &TfmWorkClassProperties::CheckBoxUnboundedChange));
    connect(btnApplyWorkTypeChange, &QPushButton::clicked, this,
            Guarded(this, &TfmWorkClassProperties::btnApplyWorkTypeChangeClick));
    connect(Button2, &QPushButton::clicked, this,
            Guarded(this, &TfmWorkClassProperties::Button2Click));
    // The edit pointer is captured by value, so each edit reports itself. positionTyped then
    // clears the other position inputs, leaving normally one source for the POSITION clause.
    for (QLineEdit* edit : {EdtPositionBefore, EdiPositionAfter, EdtPositionAtNo})
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { RunHandler(this, [&] { positionTyped(edit); }); });
    // The starting size fits the read-only part; btnUnlockModifyClick makes the window taller when
    // the panel appears.
    FitWindowOnScreen(this, QSize(1100, 340));
}

QWidget* TfmWorkClassProperties::buildLowerPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelModify"));
    auto* layout = new QHBoxLayout(panel);

    auto* workType = new QGroupBox(QStringLiteral("Work Type"), panel);
    auto* workTypeLayout = new QGridLayout(workType);
    // The units radios, from/to values and Unbounded box share this group, so enabling or
    // disabling the group switches the whole range part at once.
    GroupBoxForFromToClause = WorkClassNamed(
        new QGroupBox(QStringLiteral("Units Option/ Values"), workType), "GroupBoxForFromToClause");
    auto* units = new QGridLayout(GroupBoxForFromToClause);
    RadioButtonTimerons =
        WorkClassNamed(new QRadioButton(QStringLiteral("Timerons"), GroupBoxForFromToClause),
                       "RadioButtonTimerons");
    RadioButtonCardinalaty =
        WorkClassNamed(new QRadioButton(QStringLiteral("Cardinalaty"), GroupBoxForFromToClause),
                       "RadioButtonCardinalaty");
    RadioButtonAllUnitaUnbouded = WorkClassNamed(
        new QRadioButton(QStringLiteral("All Units Unbounded"), GroupBoxForFromToClause),
        "RadioButtonAllUnitaUnbouded");
    EditFromValue = WorkClassEdit("EditFromValue", GroupBoxForFromToClause, false);
    EditToValue = WorkClassEdit("EditToValue", GroupBoxForFromToClause, false);
    CheckBoxUnbounded = WorkClassNamed(
        new QCheckBox(QStringLiteral("Unbounded"), GroupBoxForFromToClause), "CheckBoxUnbounded");
    units->addWidget(RadioButtonTimerons, 0, 0);
    units->addWidget(RadioButtonCardinalaty, 0, 1);
    units->addWidget(RadioButtonAllUnitaUnbouded, 0, 2);
    units->addWidget(new QLabel(QStringLiteral("From:"), GroupBoxForFromToClause), 1, 0);
    units->addWidget(EditFromValue, 1, 1);
    units->addWidget(new QLabel(QStringLiteral("To:"), GroupBoxForFromToClause), 2, 0);
    units->addWidget(EditToValue, 2, 1);
    units->addWidget(CheckBoxUnbounded, 2, 2);
    workTypeLayout->addWidget(GroupBoxForFromToClause, 0, 0, 1, 4);
    edtRoutineSchema = WorkClassEdit("edtRoutineSchema", workType, false);
    CheckBoxallSchemas =
        WorkClassNamed(new QCheckBox(QStringLiteral("All"), workType), "CheckBoxallSchemas");
    btnApplyWorkTypeChange = WorkClassNamed(new QPushButton(QStringLiteral("Apply"), workType),
                                            "btnApplyWorkTypeChange");
    workTypeLayout->addWidget(new QLabel(QStringLiteral("Routine in Schema:"), workType), 1, 0);
    workTypeLayout->addWidget(edtRoutineSchema, 1, 1);
    workTypeLayout->addWidget(CheckBoxallSchemas, 1, 2);
    workTypeLayout->addWidget(btnApplyWorkTypeChange, 1, 3);
    // Stretch 2 here against 1 for the position box gives the work-type box about two thirds of
    // the panel's width.
    layout->addWidget(workType, 2);

    auto* position = new QGroupBox(QStringLiteral("Position"), panel);
    auto* positionLayout = new QGridLayout(position);
    EdtPositionBefore = WorkClassEdit("EdtPositionBefore", position, false);
    EdiPositionAfter = WorkClassEdit("EdiPositionAfter", position, false);
    CheckBoxPositionLast =
        WorkClassNamed(new QCheckBox(QStringLiteral("LAST"), position), "CheckBoxPositionLast");
    EdtPositionAtNo = WorkClassEdit("EdtPositionAtNo", position, false);
    Button2 = WorkClassNamed(new QPushButton(QStringLiteral("Apply"), position), "Button2");
    // Label and control pairs, laid out one per row in this order.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Position Before Work Class:", EdtPositionBefore},
        {"Position After Work Class:", EdiPositionAfter},
        {"Position Last:", CheckBoxPositionLast},
        {"Position At:", EdtPositionAtNo}};
    int row = 0;
    for (const auto& [label, widget] : rows) {
        positionLayout->addWidget(new QLabel(QString::fromLatin1(label), position), row, 0);
        // row is used, then advanced; after the four entries it is 4, so Apply goes on the row
        // below them.
        positionLayout->addWidget(widget, row++, 1);
    }
    positionLayout->addWidget(Button2, row, 1, Qt::AlignRight);
    layout->addWidget(position, 1);
    return panel;
}

// findChild returns null when no descendant has this objectName.
QLineEdit* TfmWorkClassProperties::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// Does nothing until MyWorkClassData holds a row; the read-only fields then keep their placeholder
// text.
void TfmWorkClassProperties::InitializeData() {
    if (MyWorkClassData.empty())
        return;
    const TWorkClass& c = *MyWorkClassData.front();
    auto set = [this](const char* name, const QString& text) {
        field(QString::fromLatin1(name))->setText(text);
    };
    txtTitle->setText(QStringLiteral("Work Class: ") + c.WORKCLASSNAME.trimmed());
    set("edtWorkClassId", QString::number(c.WORKCLASSID));
    set("edtWorkClassSetId", QString::number(c.WORKCLASSSETID));
    set("edtWorkClassEvaluationOrder", QString::number(c.EVALUATIONORDER));
    set("edtWorkClassName", c.WORKCLASSNAME);
    set("edtWorkClassSetName", c.WORKCLASSSETNAME);
    set("edtWorkClassRoutineSchema", c.ROUTINESCHEMA);
    set("edtWorkClassInitialSQLData", c.INITIALSQLDATAPRIORITY);
    set("edtWorkClassCreateTime", FormatDateTime(c.CREATE_TIME));
    set("edtWorkClassALTER_TIME", FormatDateTime(c.ALTER_TIME));
    // When WorkTypeText has no text for this work type, the field keeps the placeholder instead of
    // going blank.
    if (!WorkTypeText(c.WORKTYPE).isEmpty())
        set("edtWorkClassWorkType", WorkTypeText(c.WORKTYPE));
    set("edtWorkClassRangeUnits", RangeUnitsWindowText(c.RANGEUNITS));
    set("edtWorkClassFromValue", WorkClassValueText(c.FROMVALUE));
    set("edtWorkClassToValue", WorkClassToValueText(c.TOVALUE));

    // The editable controls start from the class's current values, so Apply without edits would
    // send those same values back.
    edtRoutineSchema->setText(c.ROUTINESCHEMA);
    EditFromValue->setText(FormatGeneral(c.FROMVALUE));
    EditToValue->setText(FormatGeneral(c.TOVALUE));
    // A TOVALUE of -1 is shown as Unbounded; CheckBoxUnboundedChange then disables the To field.
    CheckBoxUnbounded->setChecked(c.TOVALUE == -1);
    EdtPositionAtNo->setText(QString::number(c.EVALUATIONORDER));
    RadioButtonTimerons->setChecked(c.RANGEUNITS == QLatin1String("T"));
    RadioButtonCardinalaty->setChecked(c.RANGEUNITS == QLatin1String("C"));
    // Called directly because setChecked emits toggled only when the state actually changes.
    // Without this, the enabling could be left reflecting the previous class.
    CheckBoxUnboundedChange();
}

void TfmWorkClassProperties::CheckBoxUnboundedChange() {
    // With no row the work type is 0, which is neither a range type nor 4, so every modify control
    // is disabled.
    const int workType = MyWorkClassData.empty() ? 0 : MyWorkClassData.front()->WORKTYPE;
    GroupBoxForFromToClause->setEnabled(WorkClassHasRange(workType));
    edtRoutineSchema->setEnabled(workType == 4);
    CheckBoxallSchemas->setEnabled(workType == 4);
    EditToValue->setEnabled(!CheckBoxUnbounded->isChecked());
    // Apply only when the controls make a clause: a chosen range, or a routine schema.
    const bool rangeChosen = RadioButtonTimerons->isChecked() ||
                             RadioButtonCardinalaty->isChecked() ||
                             RadioButtonAllUnitaUnbouded->isChecked();
    // For example, work type 3 with Cardinalaty checked enables Apply. Type 4 enables it at once,
    // because an empty schema is refused only when Apply is clicked.
    btnApplyWorkTypeChange->setEnabled((WorkClassHasRange(workType) && rangeChosen) ||
                                       workType == 4);
}

void TfmWorkClassProperties::btnUnlockModifyClick() {
    PanelModify->show();
    // Only the height changes, to 508, so the shown panel fits; the width stays as the user left
    // it.
    resize(width(), 508);
}

// The field typed in keeps its text; the other position edits and LAST are cleared.
void TfmWorkClassProperties::positionTyped(QLineEdit* typedIn) {
    for (QLineEdit* edit : {EdtPositionBefore, EdiPositionAfter, EdtPositionAtNo})
        if (edit != typedIn)
            edit->clear();
    CheckBoxPositionLast->setChecked(false);
}

// Gives the units text, then FROM and the decimal of the From value, then either unboundedEnd or
// TO and the To value. The To field is read only when Unbounded is unchecked. A From or To value
// that is not a number is passed to RefuseWlmValue and gives nullopt, so no statement runs.
std::optional<QString> TfmWorkClassProperties::rangeClause(const QString& units,
                                                           const QString& unboundedEnd) {
    const std::optional<double> from = WlmNumber(EditFromValue->text());
    if (!from) {
        RefuseWlmValue(this, QStringLiteral("From:"), EditFromValue->text(),
                       QStringLiteral("a number"));
        return std::nullopt;
    }
    QString clause = units + QStringLiteral(" FROM ") + sql::Decimal(*from);
    if (CheckBoxUnbounded->isChecked())
        return clause + unboundedEnd;
    const std::optional<double> to = WlmNumber(EditToValue->text());
    if (!to) {
        RefuseWlmValue(this, QStringLiteral("To:"), EditToValue->text(),
                       QStringLiteral("a number"));
        return std::nullopt;
    }
    return clause + QStringLiteral(" TO ") + sql::Decimal(*to);
}

// nullopt means input was refused and the caller stops. An empty string means there is nothing to
// add: a range type with no units chosen, or a type that is neither a range type nor 4.
std::optional<QString> TfmWorkClassProperties::workTypeClause(const TWorkClass& c) {
    if (WorkClassHasRange(c.WORKTYPE)) {
        if (RadioButtonTimerons->isChecked())
            return rangeClause(QStringLiteral(" FOR TIMERONCOST "),
                               QStringLiteral(" TO  UNBOUNDED"));
        if (RadioButtonCardinalaty->isChecked())
            return rangeClause(QStringLiteral(" FOR CARDINALITY "),
                               QStringLiteral(" TO  UNBOUNDED "));
        if (RadioButtonAllUnitaUnbouded->isChecked())
            return QStringLiteral(" FOR ALL UNITS UNBOUNDED ");
        return QString();
    }
    if (c.WORKTYPE != 4)
        return QString();
    // ALL takes priority over whatever is typed in the schema field.
    if (CheckBoxallSchemas->isChecked())
        return QStringLiteral(" ROUTINES IN SCHEMA ALL");
    const QString schema = edtRoutineSchema->text().trimmed();
    // A blank or spaces-only schema is refused; the untrimmed text is what gets reported.
    if (schema.isEmpty()) {
        RefuseWlmValue(this, QStringLiteral("Routine in Schema:"), edtRoutineSchema->text(),
                       QStringLiteral("a schema name"));
        return std::nullopt;
    }
    return QStringLiteral(" ROUTINES IN SCHEMA ") + WlmDelimited(sql::TypedName(schema));
}

void TfmWorkClassProperties::btnApplyWorkTypeChangeClick() {
    if (MyWorkClassData.empty())
        return;
    const TWorkClass& c = *MyWorkClassData.front();
    const std::optional<QString> clause = workTypeClause(c);
    if (!clause)
        return;
    // The statement is the class's ALTER prefix, one space, then the clause. Only a run that
    // RunWlmAlter reports as successful re-reads the class.
    if (RunWlmAlter(this, connection_,
                    AlterWorkClassPrefix(c.WORKCLASSSETNAME, c.WORKCLASSNAME) + QLatin1Char(' ') +
                        *clause))
        changed();
}

void TfmWorkClassProperties::Button2Click() {
    if (MyWorkClassData.empty())
        return;
    const TWorkClass& c = *MyWorkClassData.front();
    QString clause;
    // LAST takes priority over every field. Otherwise BEFORE, after and at are added in that
    // order, one for each non-blank field.
    if (CheckBoxPositionLast->isChecked()) {
        clause = QStringLiteral(" LAST ");
    } else {
        if (!EdtPositionBefore->text().trimmed().isEmpty())
            clause += QStringLiteral(" BEFORE ") +
                      WlmDelimited(sql::TypedName(EdtPositionBefore->text()));
        if (!EdiPositionAfter->text().trimmed().isEmpty())
            clause +=
                QStringLiteral(" after ") + WlmDelimited(sql::TypedName(EdiPositionAfter->text()));
        if (!EdtPositionAtNo->text().trimmed().isEmpty()) {
            const std::optional<qint64> at = WlmWholeNumber(EdtPositionAtNo->text());
            // Positions count from 1, so "0", "-2" or a non-number is refused before anything
            // runs.
            if (!at || *at < 1) {
                RefuseWlmValue(this, QStringLiteral("Position At:"), EdtPositionAtNo->text(),
                               QStringLiteral("a whole number from 1 on"));
                return;
            }
            // For example, "3" typed in Position At, with the others empty, gives a statement
            // ending " POSITION  at 3".
            clause += QStringLiteral(" at ") + QString::number(*at);
        }
    }
    if (RunWlmAlter(this, connection_,
                    AlterWorkClassPrefix(c.WORKCLASSSETNAME, c.WORKCLASSNAME) +
                        QStringLiteral(" POSITION ") + clause))
        changed();
}

// hasChanged is set before the re-read, so the opener reloads even when the class can no longer be
// found.
void TfmWorkClassProperties::changed() {
    hasChanged = true;
    const int id = MyWorkClassData.front()->WORKCLASSID;
    const QString name = MyWorkClassData.front()->WORKCLASSNAME;
    // Reads the class again by id and exact name for the current release; only its first row is
    // used.
    RowList<TWorkClass> again = GetWorkClassList(connection_, id, name, true, App().Db2Release);
    // Dropped meanwhile: the window keeps what it showed.
    if (again.empty())
        return;
    MyWorkClassData = std::move(again);
    // The panel as at opening, filled from the class as it is now.
    for (QLineEdit* edit : {EdtPositionBefore, EdiPositionAfter})
        edit->clear();
    CheckBoxPositionLast->setChecked(false);
    InitializeData();
}
