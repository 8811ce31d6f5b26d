/*
 * Writes administrative statements, one per marked table, index or tablespace, into a read-only
 * memo; nothing is executed. A static kind table maps each kind name to its placeholder word, its
 * template list, whether REDUCE applies, and the grid columns. PrepareWindow looks up the kind,
 * fills the command combo, shows the REDUCE group only for tablespace kinds, and builds the object
 * grid from a copy of List, so List must be filled first. Both generate buttons write a header and
 * then collect one line per row under a progress bar. memoLines_ mirrors the memo and is what copy
 * and save use; it also enables those buttons.
 */
#include "objects/TfmGenericCommands.h"

#include "objects/GeneratedTextFile.h"
#include "shell/AppState.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/ScriptText.h"
#include "shell/SqlText.h"
#include "storage/ReduceCommandBuilders.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

using GenericCmdObject = TGenericCommandObject;

// $TABLE is replaced by the schema-qualified table name of each row.
const QStringList kGenericTableTemplates = {QStringLiteral("ALTER TABLE $TABLE COMPRESS YES"),
                                            QStringLiteral("ALTER TABLE $TABLE COMPRESS NO"),
                                            QStringLiteral("ALTER TABLE $TABLE APPEND ON"),
                                            QStringLiteral("ALTER TABLE $TABLE APPEND OFF"),
                                            QStringLiteral("ALTER TABLE $TABLE NOT VOLATILE"),
                                            QStringLiteral("ALTER TABLE $TABLE VOLATILE"),
                                            QStringLiteral("TRUNCATE TABLE $TABLE IMMEDIATE"),
                                            QStringLiteral("DROP TABLE $TABLE")};

// Only $TABLESPACE is replaced; $your_value stays literally in the output for the administrator to
// edit.
const QStringList kGenericTablespaceTemplates = {
    QStringLiteral("alter tablespace $TABLESPACE lower high water mark"),
    QStringLiteral("alter tablespace $TABLESPACE PREFETCHSIZE $your_value"),
    QStringLiteral("alter tablespace $TABLESPACE REBALANCE"),
    QStringLiteral("alter tablespace $TABLESPACE EXTEND (ALL $your_value M)"),
    QStringLiteral("alter tablespace $TABLESPACE INCREASESIZE $your_value  PERCENT"),
    QStringLiteral("alter tablespace $TABLESPACE INCREASESIZE $your_value M"),
    QStringLiteral("alter tablespace $TABLESPACE MAXSIZE $your_value M"),
    QStringLiteral("alter tablespace $TABLESPACE MAXSIZE NONE"),
    QStringLiteral("alter tablespace $TABLESPACE AUTORESIZE YES"),
    QStringLiteral("alter tablespace $TABLESPACE AUTORESIZE NO"),
    QStringLiteral("alter tablespace $TABLESPACE file system caching"),
    QStringLiteral("alter tablespace $TABLESPACE NO file system caching"),
    QStringLiteral("drop tablespace $TABLESPACE")};

// Words such as bpname, intValue and column-name are not placeholders and are left in the
// generated text as written.
const QStringList kGenericIndexTemplates = {
    QStringLiteral("alter index $INDEX COMPRESS YES"),
    QStringLiteral("alter index $INDEX COMPRESS NO"),
    QStringLiteral("alter index $INDEX REGENERATE"),
    QStringLiteral("alter index $INDEX BUFFERPOOL bpname"),
    QStringLiteral("alter index $INDEX FREEPAGE intValue"),
    QStringLiteral("alter index $INDEX PCTFREE intValue"),
    QStringLiteral("alter index $INDEX CLUSTER "),
    QStringLiteral("alter index $INDEX NOT CLUSTER "),
    QStringLiteral("alter index $INDEX ADD COLUMN column-name"),
    QStringLiteral("alter index $INDEX ADD INCLUDE  column-name"),
    QStringLiteral("alter index $INDEX CLOSE NO"),
    QStringLiteral("alter index $INDEX CLOSE YES"),
    QStringLiteral("DROP index $INDEX")};

// One kind of marked rows: its placeholder, templates and grid columns.
struct GenericCommandKind {
    // The name callers pass to PrepareWindow and currentObject holds.
    QString kind;
    // Replaced case-insensitively in the command text by each row's object name.
    QString placeholder;
    // Points at one of the static lists above, which outlive every kind.
    const QStringList* templates;
    // Whether the REDUCE group is shown and btnGetReduceCommandClick does anything.
    bool tablespaces;
    std::vector<Column<GenericCmdObject>> columns;
};

// For example, prefix "table", what "Table" and width 220 give columns "tableSchema" and
// "tableName", titled "Table Schema" and "Table Name", 100 and 220 wide.
std::vector<Column<GenericCmdObject>> GenericSchemaNameColumns(const char* prefix, const char* what,
                                                               int nameWidth) {
    const QString p = QLatin1String(prefix);
    const QString w = QLatin1String(what);
    return {TextColumn<GenericCmdObject>(p + QStringLiteral("Schema"),
                                         w + QStringLiteral(" Schema"), {},
                                         &GenericCmdObject::SCHEMA, 100),
            TextColumn<GenericCmdObject>(p + QStringLiteral("Name"), w + QStringLiteral(" Name"),
                                         {}, &GenericCmdObject::NAME, nameWidth)};
}

std::vector<Column<GenericCmdObject>> GenericTablespaceColumns() {
    return {TextColumn<GenericCmdObject>(QStringLiteral("tablespace"), QStringLiteral("Tablespace"),
                                         {}, &GenericCmdObject::NAME, 200)};
}

const std::vector<GenericCommandKind>& GenericCommandKinds() {
    // Built once on the first call. The three tablespace kinds share templates, placeholder and
    // column; only the row type each is given by callers differs.
    static const std::vector<GenericCommandKind> kinds = {
        {QStringLiteral("Table"), QStringLiteral("$TABLE"), &kGenericTableTemplates, false,
         GenericSchemaNameColumns("table", "Table", 220)},
        {QStringLiteral("Index"), QStringLiteral("$INDEX"), &kGenericIndexTemplates, false,
         GenericSchemaNameColumns("index", "Index", 260)},
        {QStringLiteral("Tablespace"), QStringLiteral("$TABLESPACE"), &kGenericTablespaceTemplates,
         true, GenericTablespaceColumns()},
        {QStringLiteral("TablespaceStatus"), QStringLiteral("$TABLESPACE"),
         &kGenericTablespaceTemplates, true, GenericTablespaceColumns()},
        {QStringLiteral("TablespaceSkew"), QStringLiteral("$TABLESPACE"),
         &kGenericTablespaceTemplates, true, GenericTablespaceColumns()},
    };
    return kinds;
}

// Linear search by exact name. An unknown kind gives nullptr, which callers turn into no
// templates, an empty placeholder and no columns.
const GenericCommandKind* FindGenericCommandKind(const QString& kind) {
    for (const GenericCommandKind& k : GenericCommandKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// Schema and name of a row as read; the schema is empty for tablespaces.
GenericCmdObject GenericObjectAsRead(const GenericCommandRow& row) {
    // One overload per variant alternative, because each row type names its schema and name fields
    // differently; adding an alternative without an overload stops std::visit from compiling.
    struct Visitor {
        GenericCmdObject operator()(const TTable* r) const { return {r->TABSCHEMA, r->TABNAME}; }
        GenericCmdObject operator()(const TIndex* r) const { return {r->INDSCHEMA, r->INDNAME}; }
        GenericCmdObject operator()(const TTableSpace* r) const { return {{}, r->TBSPACE}; }
        GenericCmdObject operator()(const TTableSpaceStatus* r) const { return {{}, r->TBSP_NAME}; }
        GenericCmdObject operator()(const TTableSpaceDiskSkewAnalysis* r) const {
            return {{}, r->TABLESPACE};
        }
    };
    return std::visit(Visitor{}, row);
}

bool GenericRowIsQualified(const GenericCommandRow& row) {
    // Only tables and indexes carry a schema, so only they are named schema.name.
    return std::holds_alternative<const TTable*>(row) || std::holds_alternative<const TIndex*>(row);
}

const script::Form& GenericTextFormNow() {
    // The syntax preference is read at each call, so changing it affects the next generation
    // without reopening the window.
    return script::FormFor(App().preferences.usedb2clpsyntax);
}

} // namespace

QString GenericCommandPlaceholder(const QString& kind) {
    const GenericCommandKind* k = FindGenericCommandKind(kind);
    // Unknown kind: an empty placeholder, so GetAnyCommand writes the command unchanged for every
    // row.
    return k ? k->placeholder : QString();
}

// For example, a table row with schema APP and name T1 goes through sql::QualifiedName(APP, T1). A
// tablespace row's empty schema is ignored, and only its name goes through sql::Identifier.
QString GenericCommandObjectName(const GenericCommandRow& row) {
    const GenericCmdObject object = GenericObjectAsRead(row);
    if (GenericRowIsQualified(row))
        return sql::QualifiedName(object.SCHEMA, object.NAME);
    return sql::Identifier(object.NAME);
}

TfmGenericCommands::TfmGenericCommands(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmGenericCommands"));
    setWindowTitle(QStringLiteral("Generic Command"));
    setModal(true);
    FitWindowOnScreen(this, QSize(1100, 680));
    auto* layout = new QVBoxLayout(this);

    auto* custom = new QGroupBox(QStringLiteral("Custom Command"), this);
    auto* customLayout = new QVBoxLayout(custom);
    txtInformation = new QLabel(custom);
    txtInformation->setObjectName(QStringLiteral("txtInformation"));
    txtCommand2Generate = new QComboBox(custom);
    txtCommand2Generate->setObjectName(QStringLiteral("txtCommand2Generate"));
    // Editable with NoInsert: a typed command is used through currentText but never added to the
    // template list.
    txtCommand2Generate->setEditable(true);
    txtCommand2Generate->setInsertPolicy(QComboBox::NoInsert);
    txtCommand2Generate->setMinimumWidth(560);
    btnGenerateGenericCommand = new QPushButton(QStringLiteral("Generate"), custom);
    btnGenerateGenericCommand->setObjectName(QStringLiteral("btnGenerateGenericCommand"));
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(txtCommand2Generate, 1);
    commandRow->addWidget(btnGenerateGenericCommand);
    customLayout->addWidget(txtInformation);
    customLayout->addLayout(commandRow);

    auto* reduce = new QGroupBox(QStringLiteral("Reduce Command"), this);
    rectangleCompressionTablespaceButtonHolder = reduce;
    reduce->setObjectName(QStringLiteral("rectangleCompressionTablespaceButtonHolder"));
    auto* reduceLayout = new QHBoxLayout(reduce);
    btnGetReduceCommand = new QPushButton(QStringLiteral("Generate"), reduce);
    btnGetReduceCommand->setObjectName(QStringLiteral("btnGetReduceCommand"));
    reduceLayout->addWidget(btnGetReduceCommand);

    auto* top = new QHBoxLayout;
    top->addWidget(custom, 1);
    top->addWidget(reduce);
    layout->addLayout(top);

    auto* results = new QGroupBox(QStringLiteral("Results"), this);
    auto* resultsLayout = new QVBoxLayout(results);
    btnCopy = new QPushButton(QStringLiteral("Copy "), results);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnSave = new QPushButton(QStringLiteral("Save  to  File"), results);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addWidget(btnCopy);
    resultButtons->addWidget(btnSave);
    resultButtons->addStretch();
    DDlMemo = new QPlainTextEdit(results);
    DDlMemo->setObjectName(QStringLiteral("DDlMemo"));
    DDlMemo->setReadOnly(true);
    DDlMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ProgressBar1 = new QProgressBar(results);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Hidden but keeping its place: nothing moves while commands are generated.
    QSizePolicy keep = ProgressBar1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keep);
    ProgressBar1->hide();
    resultsLayout->addLayout(resultButtons);
    resultsLayout->addWidget(DDlMemo, 1);
    resultsLayout->addWidget(ProgressBar1);

    // Empty here; PrepareWindow adds the grid and its count label once the kind is known.
    objectsLayout_ = new QVBoxLayout;
    auto* body = new QHBoxLayout;
    body->addLayout(objectsLayout_);
    body->addWidget(results, 1);
    layout->addLayout(body, 1);

    // Copy and save stay disabled until the memo holds lines; DDlMemoChange keeps them in step
    // afterwards.
    btnCopy->setEnabled(false);
    btnSave->setEnabled(false);
    connect(btnGenerateGenericCommand, &QPushButton::clicked, this,
            Guarded(this, &TfmGenericCommands::btnGenerateGenericCommandClick));
    connect(btnGetReduceCommand, &QPushButton::clicked, this,
            Guarded(this, &TfmGenericCommands::btnGetReduceCommandClick));
    connect(btnCopy, &QPushButton::clicked, this, Guarded(this, &TfmGenericCommands::btnCopyClick));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, &TfmGenericCommands::btnSaveClick));
}

TfmGenericCommands::~TfmGenericCommands() = default;

void TfmGenericCommands::done(int result) {
    // List only borrows the caller's rows, so it is emptied on every way of closing; the rows
    // themselves stay with the caller.
    List.clear();
    QDialog::done(result);
}

void TfmGenericCommands::PrepareWindow(const QString& anAobject) {
    currentObject = anAobject;
    const GenericCommandKind* kind = FindGenericCommandKind(anAobject);
    // Cleared first so a repeated PrepareWindow does not pile up templates. The index is 0 when
    // templates were added and -1 (empty text) for an unknown kind.
    txtCommand2Generate->clear();
    if (kind)
        txtCommand2Generate->addItems(*kind->templates);
    txtCommand2Generate->setCurrentIndex(txtCommand2Generate->count() > 0 ? 0 : -1);
    txtInformation->setText(QStringLiteral("Choose a command from the list or type your own "
                                           "custom command using the key word ") +
                            (kind ? kind->placeholder : QString()));
    rectangleCompressionTablespaceButtonHolder->setVisible(kind && kind->tablespaces);

    BuildObjectGrid(kind ? kind->columns : std::vector<Column<GenericCmdObject>>{});

    // The generate buttons are enabled only when List already has rows at this point.
    const bool any = !List.empty();
    btnGenerateGenericCommand->setEnabled(any);
    btnGetReduceCommand->setEnabled(any);
}

// The grid's columns follow the kind, so the grid is built when the kind is known; its
// panel is as wide as its columns plus 12.
void TfmGenericCommands::BuildObjectGrid(std::vector<Column<GenericCmdObject>> columns) {
    // For the Table kind: 12 + 100 + 220 = 332, plus the vertical header's width.
    int width = 12;
    for (const Column<GenericCmdObject>& c : columns)
        width += c.spec.width;
    // Deleting nullptr on the first call does nothing; on later calls the previous grid goes
    // before its replacement is built.
    delete GridObjects;
    GridSetup<GenericCmdObject> setup;
    setup.names = {QStringLiteral("GridObjects"), {}, {}, QStringLiteral("txtTableSpacesFound")};
    setup.columns = std::move(columns);
    GridObjects = new Grid<GenericCmdObject>(std::move(setup), this);
    GridObjects->setFixedWidth(width + GridObjects->table()->verticalHeader()->sizeHint().width());
    objectsLayout_->addWidget(GridObjects->countLabel());
    objectsLayout_->addWidget(GridObjects, 1);
    // The loader captures a copy of the pointers, not List, so clearing List in done does not
    // affect it; the rows pointed to must still be alive whenever it loads.
    const std::vector<GenericCommandRow> rows = List;
    GridObjects->setLoader([rows](const QString&) {
        RowList<GenericCmdObject> objects;
        for (const GenericCommandRow& row : rows)
            objects.push_back(std::make_unique<GenericCmdObject>(GenericObjectAsRead(row)));
        return objects;
    });
    // Loads with an empty filter, so every row of the copy is shown.
    GridObjects->load(QString());
}

int TfmGenericCommands::NumOfMarkedItems(const std::vector<GenericCommandRow>& aList) const {
    // Every row in aList counts as marked; callers put only marked rows into it.
    return int(aList.size());
}

void TfmGenericCommands::WriteHeader() {
    const script::Form& form = GenericTextFormNow();
    // The memo and memoLines_ are cleared together so they stay equal.
    DDlMemo->clear();
    memoLines_.clear();
    // Two comment lines in the current syntax, then two blank lines.
    AppendMemoLines({form.comment(QStringLiteral("  To execute the generated commands copy and "
                                                 "paste them into a db2 client or create a "
                                                 "script")),
                     form.comment(QStringLiteral("  Generated at: ") +
                                  FormatDateTime(QDateTime::currentDateTime())),
                     QString(), QString()});
    // Repaints now so the header shows before a possibly long loop of per-row work.
    RepaintNow();
}

void TfmGenericCommands::CollectLines(
    const std::vector<GenericCommandRow>& aList,
    const std::function<QString(const GenericCommandRow&)>& lineFor) {
    QStringList lines;
    // One progress step per row; the bar keeps its place while hidden.
    ProgressBar1->setMaximum(int(aList.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Captures by reference, so it appends whatever lines were collected before it runs.
    auto finish = [&] {
        AppendMemoLines(lines);
        ProgressBar1->hide();
        DDlMemo->moveCursor(QTextCursor::Start);
        DDlMemo->ensureCursorVisible();
    };
    try {
        for (const GenericCommandRow& row : aList) {
            lines << lineFor(row);
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            RepaintNow();
        }
    } catch (...) {
        // On a failing row, the lines so far are still appended and the bar is hidden before the
        // error goes on to the caller.
        finish();
        throw;
    }
    finish();
}

void TfmGenericCommands::GetAnyCommand(const std::vector<GenericCommandRow>& aList) {
    const script::Form& form = GenericTextFormNow();
    // Looked up once per run; an empty result leaves each command as typed.
    const QString placeholder = GenericCommandPlaceholder(currentObject);
    CollectLines(aList, [&](const GenericCommandRow& row) {
        // Read per row, so every row gets the same text with only its object name differing.
        QString command = txtCommand2Generate->currentText();
        if (!placeholder.isEmpty())
            command.replace(placeholder, GenericCommandObjectName(row), Qt::CaseInsensitive);
        return form.statement(command);
    });
}

void TfmGenericCommands::btnGenerateGenericCommandClick() {
    WriteHeader();
    GetAnyCommand(List);
}

void TfmGenericCommands::btnGetReduceCommandClick() {
    const GenericCommandKind* kind = FindGenericCommandKind(currentObject);
    // Non-tablespace or unknown kinds return without touching the memo.
    if (!kind || !kind->tablespaces)
        return;
    WriteHeader();
    const bool clp = App().preferences.usedb2clpsyntax;
    CollectLines(List, [&](const GenericCommandRow& row) {
        const QString name = GenericObjectAsRead(row).NAME;
        // Asks the connection per row whether the tablespace uses automatic storage and builds the
        // matching REDUCE command; these reads can throw, and CollectLines then keeps the lines
        // made so far.
        return ReduceCommandLine(IsAutoStorageTableSpace(connection_, name)
                                     ? ReduceAutoStorageCommand(connection_, name)
                                     : ReduceAllCommand(connection_, name, 2.0),
                                 clp);
    });
}

void TfmGenericCommands::AppendMemoLines(const QStringList& lines) {
    // Appended line by line to the memo, then to the mirror, so both hold the same lines in the
    // same order.
    for (const QString& line : lines)
        DDlMemo->appendPlainText(line);
    memoLines_ += lines;
    DDlMemoChange();
}

void TfmGenericCommands::DDlMemoChange() {
    // Save follows copy: both are enabled exactly when the mirror has lines.
    btnCopy->setEnabled(!memoLines_.isEmpty());
    btnSave->setEnabled(btnCopy->isEnabled());
}

void TfmGenericCommands::btnCopyClick() {
    // Selecting all only shows what is copied; the clipboard gets memoLines_, not the memo's text.
    DDlMemo->selectAll();
    CopyLinesToClipboard(memoLines_);
}

void TfmGenericCommands::btnSaveClick() {
    SaveGeneratedText(this, memoLines_);
}
