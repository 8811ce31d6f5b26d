/*
 * Builds a read-only dialog for one work action: a large title, a four-column grid of label and
 * field pairs, and a wrapping text box that explains the action type. One table, ActionFields,
 * drives both halves. The constructor makes a label and a named read-only edit for each spec.
 * InitializeData later finds each edit by that name and fills it through the spec's text function,
 * so a row added to the table appears in both places. Set MyWorkClassData before calling
 * InitializeData; if it is empty, the fields stay blank.
 */
#include "wlm/TfmWorkClassActionProperties.h"

#include "shell/Formatting.h"
#include "shell/ScreenFit.h"
#include "wlm/WlmTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using WAP = TWorkAction;

// One grid cell: the label shown, the objectName given to its edit, and how to turn a row into
// that edit's text.
struct ActionFieldSpec {
    const char* label;
    const char* name;
    std::function<QString(const WAP&)> text;
};

// The two columns of fields, row by row.
const std::vector<std::pair<ActionFieldSpec, ActionFieldSpec>>& ActionFields() {
    // A function-local static is built once on first use, so the constructor and InitializeData
    // walk the same rows in the same order.
    static const std::vector<std::pair<ActionFieldSpec, ActionFieldSpec>> fields{
        {{"WorkAction ID:", "edtACTIONID",
          [](const WAP& r) { return QString::number(r.ACTIONID); }},
         {"Create Time:", "edtCREATE_TIME",
          [](const WAP& r) { return FormatDateTime(r.CREATE_TIME); }}},
        {{"Work Action Name:", "edtACTIONNAME", [](const WAP& r) { return r.ACTIONNAME; }},
         {"Alter Time:", "edtALTER_TIME",
          [](const WAP& r) { return FormatDateTime(r.ALTER_TIME); }}},
        {{"Work Action Set Name:", "edtACTIONSETNAME",
          [](const WAP& r) { return r.ACTIONSETNAME; }},
         {"Ref. Object ID:", "edtREFOBJECTID",
          [](const WAP& r) { return QString::number(r.REFOBJECTID); }}},
        {{"Work Action Set ID:", "edtACTIONSETID",
          [](const WAP& r) { return QString::number(r.ACTIONSETID); }},
         {"Ref. Object Type:", "edtREFOBJECTTYPE", [](const WAP& r) { return r.REFOBJECTTYPE; }}},
        {{"Work Class Name:", "edtWORKCLASSNAME", [](const WAP& r) { return r.WORKCLASSNAME; }},
         {"Work Class ID:", "edtWORKCLASSID",
          [](const WAP& r) { return QString::number(r.WORKCLASSID); }}},
    };
    return fields;
}

// The objectName is what field() later searches for, so it must match the spec's name exactly.
QLineEdit* ActionField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfmWorkClassActionProperties::TfmWorkClassActionProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfmWorkClassActionProperties"));
    setWindowTitle(QStringLiteral("Work Load Properties"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    txtTitle = new QLabel(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    QFont titleFont = txtTitle->font();
    // The title grows by 1.4 times, e.g. from 9 pt to 12.6 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    txtTitle->setFont(titleFont);
    layout->addWidget(txtTitle);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each pair fills one grid row: label and edit in columns 0 and 1, then label and edit in
    // columns 2 and 3.
    for (const auto& [left, right] : ActionFields()) {
        grid->addWidget(new QLabel(QString::fromLatin1(left.label), this), row, 0);
        grid->addWidget(ActionField(left.name, this), row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(right.label), this), row, 2);
        grid->addWidget(ActionField(right.name, this), row, 3);
        ++row;
    }
    // After the loop, row equals the number of pairs (5), so the action-type box sits below them
    // and spans columns 1 to 3.
    grid->addWidget(new QLabel(QStringLiteral("Action Type"), this), row, 0, Qt::AlignTop);
    MemoActionType = new QPlainTextEdit(this);
    MemoActionType->setObjectName(QStringLiteral("MemoActionType"));
    MemoActionType->setReadOnly(true);
    MemoActionType->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    grid->addWidget(MemoActionType, row, 1, 1, 3);
    // Only the edit columns stretch; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    FitWindowOnScreen(this, QSize(1152, 340));
}

// findChild searches all descendants by objectName and returns null when none matches.
QLineEdit* TfmWorkClassActionProperties::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void TfmWorkClassActionProperties::InitializeData() {
    if (MyWorkClassData.empty())
        return;
    // Only the first row is shown, even when the list holds more.
    const TWorkAction& a = *MyWorkClassData.front();
    txtTitle->setText(QStringLiteral("Work Action: ") + a.ACTIONNAME.trimmed());
    // Each lookup depends on the names set in the constructor; a spec name with no matching edit
    // would give null here.
    for (const auto& [left, right] : ActionFields())
        for (const ActionFieldSpec* spec : {&left, &right})
            field(QString::fromLatin1(spec->name))->setText(spec->text(a));
    MemoActionType->setPlainText(ActionTypeExplanation(a.ACTIONTYPE));
}
