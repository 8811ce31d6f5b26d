/*
 * Shows one procedure's catalog row together with its body text, and loads that row by schema and
 * specific name. RoutineStatusImage maps a VALID code to an image name. The constructor creates
 * the title strip with a Copy Body button, the status label and the body pane. InitializeData lays
 * the form and status above the body in a vertical splitter, then fetches the body.
 * ShowProcedureProperties refuses a row with an empty specific name, which LoadProcedureProperties
 * returns when its read gives none.
 */
#include "objects/TfmProcedureProperties.h"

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

QString RoutineStatusImage(const QString& valid) {
    // Trimmed and upper-cased like the package status: e.g. " n" gives ImageInvalidRoutine, and an
    // unknown code gives an empty name.
    const QString code = valid.trimmed().toUpper();
    if (code == QLatin1String("Y"))
        return QStringLiteral("ImageValidRoutine");
    if (code == QLatin1String("N"))
        return QStringLiteral("ImageInvalidRoutine");
    if (code == QLatin1String("X"))
        return QStringLiteral("ImageRedFlag");
    return {};
}

TfmProcedureProperties::TfmProcedureProperties(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmProcedureProperties"),
                        QStringLiteral("Procedure Properties"), 886, 687);
    auto* layout = new QVBoxLayout(this);
    btnCopyStatements = PropertyButton("btnCopyStatements", "Copy Body", this);
    txtTitle = PropertyLabel("txtTitle", this);
    AddPropertyTitleStrip(layout, txtTitle, btnCopyStatements);
    imgStatus = PropertyLabel("imgStatus", this);
    MemoBody = PropertyMemo("MemoBody", this);
    // The click reaches btnCopyStatementsClick through Guarded, which copies whatever body_ holds
    // at that moment.
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmProcedureProperties::btnCopyStatementsClick));
}

void TfmProcedureProperties::InitializeData() {
    // MyTableData must be set before this call, since it is dereferenced without a check.
    const TProcedure& r = *MyTableData;
    txtTitle->setText(QStringLiteral("Procedure: ") + r.PROCSCHEMA.trimmed() + QLatin1Char('.') +
                      r.PROCNAME);
    auto number = [](int value) { return QString::number(value); };
    const std::vector<PropertyField> left{
        {"Func Schema:", "PROCSCHEMA", r.PROCSCHEMA},
        {"Func Name:", "PROCNAME", r.PROCNAME},
        {"Specific Name:", "SPECIFICNAME", r.SPECIFICNAME},
        {"Definer:", "DEFINER", r.DEFINER},
        {"Procedure ID:", "PROCEDURE_ID", number(r.PROCEDURE_ID)},
        {"Parm Count:", "PARM_COUNT", number(r.PARM_COUNT)},
        {"Origin:", "ORIGIN", r.ORIGIN},
        {"Deterministic:", "DETERMINISTIC", r.DETERMINISTIC},
        {"Create Time:", "CREATE_TIME", FormatDateTime(r.CREATE_TIME)},
        {"Result Set:", "RESULT_SETS", number(r.RESULT_SETS)},
        {"DB Information:", "DBINFO", r.DBINFO}};
    const std::vector<PropertyField> right{
        {"Fenced:", "FENCED", r.FENCED},
        {"Nullcall:", "NULLCALL", r.NULLCALL},
        {"Language:", "LANGUAGE", r.LANGUAGE},
        {"Implementation:", "P_IMPLEMENTATION", r.P_IMPLEMENTATION},
        {"Program Type:", "PROGRAM_TYPE", r.PROGRAM_TYPE},
        {"Class:", "P_CLASS", r.P_CLASS},
        {"Jar ID:", "JAR_ID", r.JAR_ID},
        {"Raram Style:", "PARM_STYLE", r.PARM_STYLE},
        {"Contains SQL:", "CONTAINS_SQL", r.CONTAINS_SQL},
        {"Body Offset:", "TEXT_BODY_OFFSET", number(r.TEXT_BODY_OFFSET)}};
    // The form is built first and added before the status row, so the status sits under it in the
    // splitter's top pane.
    QScrollArea* form = BuildPropertyForm(this, left, right, {{"Remarks:", "REMARKS", r.REMARKS}});
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status:"), this));
    const QString image = RoutineStatusImage(r.VALID);
    // For an unknown code the pixmap stays unset, while the empty name is still stored on the
    // label.
    if (!image.isEmpty())
        imgStatus->setPixmap(TfmResources::pixmap(image));
    imgStatus->setProperty("imageName", image);
    status->addWidget(imgStatus);
    status->addStretch();

    auto* bottom = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(bottom);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(new QLabel(QStringLiteral("Body:"), bottom));
    bodyLayout->addWidget(MemoBody);
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(form);
    topLayout->addLayout(status);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    // The splitter takes all spare height (stretch 1). The body is read last, once its pane is in
    // place.
    static_cast<QVBoxLayout*>(layout())->addWidget(splitter, 1);
    BringProcedureText();
}

void TfmProcedureProperties::BringProcedureText() {
    const TProcedure& r = *MyTableData;
    // Always the SQL form, whatever the preference says.
    const TProcedureText text =
        GetRoutineText(connection_, r.PROCSCHEMA, r.PROCNAME, r.SPECIFICNAME, false);
    // body_ keeps the fetched text for Copy Body, apart from the pane.
    body_ = text.TEXT;
    MemoBody->setPlainText(body_);
    MemoBody->verticalScrollBar()->setValue(0);
}

void TfmProcedureProperties::btnCopyStatementsClick() {
    CopyLinesToClipboard({body_});
}

void ShowProcedureProperties(QWidget* parent, db::Connection& connection, const TProcedure& row) {
    // An empty specific name is how LoadProcedureProperties marks a procedure it could not read,
    // so no window and no body read happen for it.
    if (row.SPECIFICNAME.isEmpty()) {
        Dialogs().message(
            parent, ObjectGoneMessage(QStringLiteral("procedure"), row.PROCSCHEMA, row.PROCNAME));
        return;
    }
    // The window borrows row through MyTableData, so row must outlive the modal exec.
    TfmProcedureProperties window(connection, parent);
    window.MyTableData = &row;
    window.InitializeData();
    Dialogs().exec(&window);
}

TProcedure LoadProcedureProperties(db::Connection& connection, const QString& schema,
                                   const QString& specificName) {
    HourglassGuard hourglass;
    LetEventsThrough();
    TProcedure row = GetProcedure(connection, schema, specificName);
    // When nothing is read, the requested keys are written back so the message can still name the
    // procedure. E.g. for schema APP and specific name P1, PROCSCHEMA becomes APP and PROCNAME
    // becomes P1, while SPECIFICNAME stays empty.
    if (row.SPECIFICNAME.isEmpty()) {
        row.PROCSCHEMA = schema;
        row.PROCNAME = specificName;
    }
    return row;
}
