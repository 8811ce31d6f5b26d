#include "objects/TfmDDL.h"

#include "objects/DdlBuilders.h"
#include "objects/GeneratedTextFile.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "shell/ScriptText.h"

#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString kDdlRule = QString(45, QLatin1Char('-'));
const QString kDdlAuthorizationHead =
    QStringLiteral("---------------------------------- A U T H O R I Z A T I O N   S T A T E M E N "
                   "T S  -----");
const QString kDdlAliasHead = QStringLiteral(
    "---------------------------------- S T A T E M E N T S   F O R    A L I A S E S   -----");

bool ddlIsTableType(const QString& type) {
    return type == QLatin1String("TABLE") || type == QLatin1String("TEMP TABLE") ||
           type == QLatin1String("MQT TABLE");
}

QLabel* ddlLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* ddlButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TfmDDL::TfmDDL(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmDDL"));
    setWindowTitle(QStringLiteral(" Object DDL"));
    setModal(true);
    FitWindowOnScreen(this, QSize(980, 680));

    auto* layout = new QVBoxLayout(this);
    textTablespacename =
        ddlLabel(QStringLiteral("textTablespacename"), QStringLiteral("Table DDL"), this);
    QFont title = textTablespacename->font();
    title.setBold(true);
    textTablespacename->setFont(title);
    layout->addWidget(textTablespacename);

    auto* body = new QHBoxLayout;
    DDlMemo = new QPlainTextEdit(this);
    DDlMemo->setObjectName(QStringLiteral("DDlMemo"));
    DDlMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    DDlMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    body->addWidget(DDlMemo, 1);

    auto* actions = new QVBoxLayout;
    actions->addWidget(ddlLabel(QStringLiteral("txtActions"), QStringLiteral("Actions"), this));
    actions->addWidget(ddlLabel(QStringLiteral("txtAction"), QStringLiteral("Action"), this));
    btnCopy = ddlButton(QStringLiteral("btnCopy"), QStringLiteral("Copy "), this);
    btnSave = ddlButton(QStringLiteral("btnSave"), QStringLiteral("Save  to  File"), this);
    actions->addWidget(btnCopy);
    actions->addWidget(btnSave);
    actions->addStretch();
    body->addLayout(actions);
    layout->addLayout(body, 1);

    Text5 = ddlLabel(QStringLiteral("Text5"), QString(), this);
    // Room for the longest count, so nothing moves when it is written.
    Text5->setMinimumWidth(
        Text5->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999 lines written")));
    layout->addWidget(Text5);

    connect(btnCopy, &QPushButton::clicked, this, Guarded(this, &TfmDDL::btnCopyClick));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, &TfmDDL::btnSaveClick));
    // Also filling the memo changes it: the buttons follow it, unguarded.
    connect(DDlMemo, &QPlainTextEdit::textChanged, this, &TfmDDL::memoChanged);
    DDlMemo->clear();
    DDlMemo->document()->setModified(false);
    memoChanged();
}

TfmDDL::~TfmDDL() = default;

// Every memo line ends with a line break, so an empty line still counts as a line.
// Counted on the document's blocks, not its text: a window holds the DDL of thousands of
// objects and is counted after each one.
int TfmDDL::memoLineCount() const {
    const QTextDocument* document = DDlMemo->document();
    if (document->isEmpty())
        return 0;
    return document->blockCount() - (document->lastBlock().text().isEmpty() ? 1 : 0);
}

void TfmDDL::appendLines(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    QTextCursor cursor(DDlMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    built_ += lines;
    // The memo as filled: an edit (and only an edit, until undone) marks it modified.
    DDlMemo->document()->setModified(false);
}

bool TfmDDL::memoEdited() const {
    return DDlMemo->document()->isModified();
}

// The memo's text as it stands, no-break spaces and U+2028 kept.
QString TfmDDL::memoText() const {
    QString text = DDlMemo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TfmDDL::showLineCount() {
    Text5->setText(FormatCount(qint64(memoLineCount())) + QStringLiteral(" lines written"));
}

void TfmDDL::scrollToTop() {
    DDlMemo->moveCursor(QTextCursor::Start);
    DDlMemo->verticalScrollBar()->setValue(0);
}

void TfmDDL::memoChanged() {
    const bool any = !DDlMemo->document()->isEmpty();
    btnSave->setEnabled(any);
    btnCopy->setEnabled(any);
}

void TfmDDL::DisplayDDL(const QString& objectType, const QString& tableSchema,
                        const QString& tableName, const QString&, bool cplFormat) {
    const script::Form& form = script::FormFor(cplFormat);
    const QString qualified = QuotedQualified(tableSchema, tableName);
    QStringList lines;
    if (ddlIsTableType(objectType)) {
        // Commented out: the administrator runs it on purpose, after removing the mark.
        const QString drop = QStringLiteral("DROP TABLE ") + qualified;
        lines << form.comment(kDdlRule + QStringLiteral("Start of DDL for ") + objectType +
                              QLatin1Char(' ') + qualified)
              << QString()
              << form.comment(QLatin1Char(' ') +
                              (form.commandLine ? form.statement(drop) : drop + QLatin1Char(';')))
              << QString();
        lines << GetTableDDL(connection_, tableSchema, tableName, cplFormat);
    } else if (objectType == QLatin1String("VIEW")) {
        lines << form.comment(kDdlRule + QStringLiteral("Start of DDL for View ") + qualified);
        lines << GetViewDefinition(connection_, tableSchema, tableName, cplFormat);
        lines << QString() << form.comment(kDdlAuthorizationHead);
        lines << GetTableAuthoritation(connection_, tableSchema, tableName, cplFormat);
        lines << QString() << form.comment(kDdlAliasHead);
        lines << GetTableAliases(connection_, tableSchema, tableName, cplFormat, false);
        lines << form.comment(kDdlRule + QStringLiteral("End of DDL for View ") + qualified)
              << QString();
    } else if (objectType == QLatin1String("ALIAS")) {
        lines << form.comment(kDdlRule + QStringLiteral("Start of DDL for Alias ") + qualified);
        lines << GetTableAliases(connection_, tableSchema, tableName, cplFormat, true);
        lines << form.comment(kDdlRule + QStringLiteral("End of DDL for Alias ") + qualified)
              << QString();
    } else if (objectType == QLatin1String("PACKAGE")) {
        const QString package = tableSchema + QLatin1Char('.') + tableName;
        lines << form.comment(kDdlRule + QStringLiteral("Start of DDL for Package ") + package)
              << form.comment(QStringLiteral(" No DDl is available for Packages"))
              << form.comment(kDdlRule + QStringLiteral("End of DDL for Package ") + package)
              << QString();
    }
    appendLines(lines);
    scrollToTop();
    showLineCount();
}

void TfmDDL::DisplayRoutineDDl(const QString&, const QString& specificName,
                               const QString& procschema, const QString& ProcName) {
    const bool cplFormat = App().preferences.usedb2clpsyntax;
    QStringList lines{GetProcedureDDL(connection_, specificName, procschema, ProcName, cplFormat),
                      QString()};
    lines << GetProcedureAuthorities(connection_, procschema, specificName, cplFormat) << QString();
    appendLines(lines);
    showLineCount();
    scrollToTop();
}

void TfmDDL::DisplaySequenceDDl(const QString&, const QString& SeqSchema, const QString& SeqName) {
    appendLines(
        {GetSequenceDLL(connection_, SeqSchema, SeqName, App().preferences.usedb2clpsyntax)});
    scrollToTop();
}

void TfmDDL::btnCopyClick() {
    DDlMemo->selectAll();
    if (memoEdited()) {
        QGuiApplication::clipboard()->setText(memoText());
        return;
    }
    QString text;
    for (const QString& line : built_)
        text += line + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

void TfmDDL::btnSaveClick() {
    if (!memoEdited()) {
        SaveGeneratedText(this, built_);
        return;
    }
    // Every memo line ends with a line break; the lines are what precedes each.
    QString text = memoText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    SaveGeneratedText(this, text.isEmpty() && DDlMemo->document()->isEmpty()
                                ? QStringList()
                                : text.split(QLatin1Char('\n')));
}
