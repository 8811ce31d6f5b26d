/*
 * Shows every catalog column of one function row in a read-only window. The constructor builds the
 * title strip, the copy button and the body memo. InitializeData then reads the borrowed row into
 * a two-column property form, placed above the body in a vertical splitter, so MyTableData must be
 * set before it runs. ShowFunctionProperties is the entry point; it shows a message instead of a
 * window for a row whose specific name is empty. LoadFunctionProperties builds exactly such a row
 * when the read finds nothing.
 */
#include "objects/TfmFunctionProperties.h"

#include "objects/PropertyForm.h"
#include "objects/ReRead.h"
#include "objects/RoutineReaders.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <vector>

// The QVBoxLayout made here becomes the window's layout, which InitializeData later fetches
// through layout() to add the splitter. The memo is created here but only placed in
// InitializeData.
TfmFunctionProperties::TfmFunctionProperties(QWidget* parent) : QDialog(parent) {
    SetUpPropertyWindow(this, QStringLiteral("TfmFunctionProperties"),
                        QStringLiteral("Function Properties"), 869, 661);
    auto* layout = new QVBoxLayout(this);
    btnCopyStatements = PropertyButton("btnCopyStatements", "Copy Function Body", this);
    txtTitle = PropertyLabel("txtTitle", this);
    AddPropertyTitleStrip(layout, txtTitle, btnCopyStatements);
    MemoBody = PropertyMemo("MemoBody", this);
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmFunctionProperties::btnCopyStatementsClick));
}

// Precondition: MyTableData is non-null, since it is dereferenced without a check. In the title
// only the schema is trimmed, so schema "SALES   " and name "TOTAL" give "Function: SALES.TOTAL ("
// followed by the type as read and ")".
void TfmFunctionProperties::InitializeData() {
    const TFunction& r = *MyTableData;
    txtTitle->setText(QStringLiteral("Function: ") + r.FUNCSCHEMA.trimmed() + QLatin1Char('.') +
                      r.FUNCNAME + QStringLiteral(" (") + r.T_TYPE + QLatin1Char(')'));
    // Integer columns are shown in plain decimal. The cost estimates go through FormatGeneral,
    // cardinality and selectivity through FormatCount, and the create time through FormatDateTime.
    auto number = [](int value) { return QString::number(value); };
    // Each entry is label, object name and value; the left and right lists become the form's two
    // columns.
    const std::vector<PropertyField> left{
        {"Func Schema:", "FUNCSCHEMA", r.FUNCSCHEMA},
        {"Func Name:", "FUNCNAME", r.FUNCNAME},
        {"Specific Name:", "SPECIFICNAME", r.SPECIFICNAME},
        {"Definer:", "DEFINER", r.DEFINER},
        {"Func ID:", "FUNCID", number(r.FUNCID)},
        {"Return type:", "RETURN_TYPE", number(r.RETURN_TYPE)},
        {"Origin:", "ORIGIN", r.ORIGIN},
        {"Type:", "T_TYPE", r.T_TYPE},
        {"Parm Count:", "PARM_COUNT", number(r.PARM_COUNT)},
        {"Parm Signature:", "PARM_SIGNATURE", r.PARM_SIGNATURE},
        {"Create Time:", "CREATE_TIME", FormatDateTime(r.CREATE_TIME)},
        {"Qualifier:", "QUALIFIER", r.QUALIFIER},
        {"With Func Access:", "WITH_FUNC_ACCESS", r.WITH_FUNC_ACCESS},
        {"Implementation:", "T_IMPLEMENTATION", r.T_IMPLEMENTATION},
        {"Class:", "T_CLASS", r.T_CLASS},
        {"Jar ID:", "JAR_ID", r.JAR_ID},
        {"Parm Style:", "PARM_STYLE", r.PARM_STYLE},
        {"Source Schema:", "SOURCE_SCHEMA", r.SOURCE_SCHEMA},
        {"Source Specific:", "SOURCE_SPECIFIC", r.SOURCE_SPECIFIC},
        {"Ios per Invoc:", "IOS_PER_INVOC", FormatGeneral(r.IOS_PER_INVOC)},
        {"Insts per Invoc:", "INSTS_PER_INVOC", FormatGeneral(r.INSTS_PER_INVOC)},
        {"Ios per Argbyte:", "IOS_PER_ARGBYTE", FormatGeneral(r.IOS_PER_ARGBYTE)},
        {"Func Path:", "FUNC_PATH", r.FUNC_PATH},
        {"Language:", "LANGUAGE", r.LANGUAGE}};
    const std::vector<PropertyField> right{
        {"Type Preserving:", "TYPE_PRESERVING", r.TYPE_PRESERVING},
        {"Variant:", "VARIANT", r.VARIANT},
        {"Fenced:", "FENCED", r.FENCED},
        {"Null Call:", "NULLCALL", r.NULLCALL},
        {"Cast Function:", "CAST_FUNCTION", r.CAST_FUNCTION},
        {"Side Effectrs:", "SIDE_EFFECTS", r.SIDE_EFFECTS},
        {"Assign Function:", "ASSIGN_FUNCTION", r.ASSIGN_FUNCTION},
        {"Scratchpad:", "SCRATCHPAD", r.SCRATCHPAD},
        {"Final Call:", "FINAL_CALL", r.FINAL_CALL},
        {"Parallelizable:", "PARALLELIZABLE", r.PARALLELIZABLE},
        {"Contains SQL:", "CONTAINS_SQL", r.CONTAINS_SQL},
        {"DB Information:", "DBINFO", r.DBINFO},
        {"Result Cols:", "RESULT_COLS", number(r.RESULT_COLS)},
        {"Percent Argbytes:", "PERCENT_ARGBYTES", number(r.PERCENT_ARGBYTES)},
        {"Initial IOS:", "INITIAL_IOS", FormatGeneral(r.INITIAL_IOS)},
        {"Initial Insts:", "INITIAL_INSTS", FormatGeneral(r.INITIAL_INSTS)},
        {"Cardinality:", "CARDINALITY", FormatCount(r.CARDINALITY)},
        {"Implemented:", "IMPLEMENTED", r.IMPLEMENTED},
        {"Selectivity:", "SELECTIVITY", FormatCount(r.SELECTIVITY)},
        {"Overridden Funcid:", "OVERRIDDEN_FUNCID", number(r.OVERRIDDEN_FUNCID)},
        {"Subject Type Schema:", "SUBJECT_TYPESCHEMA", r.SUBJECT_TYPESCHEMA},
        {"Subject Type Name:", "SUBJECT_TYPENAME", r.SUBJECT_TYPENAME},
        {"Method:", "METHOD", r.METHOD},
        {"Effect:", "EFFECT", r.EFFECT}};
    // Remarks are passed to BuildPropertyForm as a separate third list, apart from the two
    // columns.
    QScrollArea* form = BuildPropertyForm(this, left, right, {{"Remarks:", "REMARKS", r.REMARKS}});

    auto* bottom = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(bottom);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(new QLabel(QStringLiteral("Body:"), bottom));
    bodyLayout->addWidget(MemoBody);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(form);
    splitter->addWidget(bottom);
    // The cast relies on the constructor having installed a QVBoxLayout; stretch 1 gives the
    // splitter all the spare height.
    static_cast<QVBoxLayout*>(layout())->addWidget(splitter, 1);
    // The copy button reads body_, not the memo, so it copies the body exactly as the row holds
    // it.
    body_ = r.BODY;
    MemoBody->setPlainText(body_);
    // Starts the memo at the body's first line.
    MemoBody->verticalScrollBar()->setValue(0);
}

void TfmFunctionProperties::btnCopyStatementsClick() {
    CopyLinesToClipboard({body_});
}

void ShowFunctionProperties(QWidget* parent, const TFunction& row) {
    // An empty specific name marks a function that was not found, as LoadFunctionProperties leaves
    // it.
    if (row.SPECIFICNAME.isEmpty()) {
        Dialogs().message(
            parent, ObjectGoneMessage(QStringLiteral("function"), row.FUNCSCHEMA, row.FUNCNAME));
        return;
    }
    // The window lives on the stack and is freed on return; the row it borrows is the caller's
    // reference, which outlives the modal exec.
    TfmFunctionProperties window(parent);
    window.MyTableData = &row;
    window.InitializeData();
    Dialogs().exec(&window);
}

TFunction LoadFunctionProperties(db::Connection& connection, const QString& schema,
                                 const QString& specificName) {
    // The hourglass guard lives for the scope of this function, covering the catalog read.
    HourglassGuard hourglass;
    TFunction row = GetFunction(connection, schema, specificName);
    // Not found: schema and the requested specific name are stored so the message in
    // ShowFunctionProperties can name the object. SPECIFICNAME stays empty, so that function still
    // recognises the row as missing.
    if (row.SPECIFICNAME.isEmpty()) {
        row.FUNCSCHEMA = schema;
        row.FUNCNAME = specificName;
    }
    return row;
}
