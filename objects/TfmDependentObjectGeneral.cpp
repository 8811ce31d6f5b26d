#include "objects/TfmDependentObjectGeneral.h"

#include "objects/DependencyReaders.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"
#include "shell/grid/Grid.h"
#include "wlm/WorkloadReaders.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

namespace depmode = dependent_mode;

enum class DepLayout {
    ThreeColumns,
    TwoColumns,
    TableWithRefresh,
    Table,
    Routine,
    Package,
    Workload
};

// What the window's title names after the mode text.
enum class DepTitle { SchemaAndName, Owner, Schema, Name };

struct DepModeInfo {
    const QString* text;
    DepLayout layout;
    DepTitle title;
};

const DepModeInfo kDepModes[] = {
    {&depmode::Trigger, DepLayout::ThreeColumns, DepTitle::SchemaAndName},
    {&depmode::Index, DepLayout::ThreeColumns, DepTitle::SchemaAndName},
    {&depmode::TableDependants, DepLayout::TableWithRefresh, DepTitle::SchemaAndName},
    {&depmode::BaseTable, DepLayout::Table, DepTitle::SchemaAndName},
    {&depmode::TableDetached, DepLayout::TwoColumns, DepTitle::SchemaAndName},
    {&depmode::Package, DepLayout::Package, DepTitle::SchemaAndName},
    {&depmode::Routine, DepLayout::Routine, DepTitle::SchemaAndName},
    {&depmode::OwnershipByOwner, DepLayout::ThreeColumns, DepTitle::Owner},
    {&depmode::SchemaObjects, DepLayout::ThreeColumns, DepTitle::Schema},
    {&depmode::WorkloadConnAttributes, DepLayout::Workload, DepTitle::Name},
};

const DepModeInfo* depModeInfo(const QString& text) {
    for (const DepModeInfo& info : kDepModes)
        if (*info.text == text)
            return &info;
    return nullptr;
}

bool depHasMarks(DepLayout layout) {
    return layout == DepLayout::TableWithRefresh || layout == DepLayout::Table ||
           layout == DepLayout::Routine;
}

// The column keys the header clicks sort by.
const QString kDepSchemaKey = QStringLiteral("objectSchema");
const QString kDepNameKey = QStringLiteral("objectName");
const QString kDepTypeKey = QStringLiteral("objectType");
const QString kDepFourthKey = QStringLiteral("objectModuleName");
const QString kDepRefreshTimeKey = QStringLiteral("objectRefershTime");
const QString kDepStatsTimeKey = QStringLiteral("objectStatsTime");

template <class Row> using DepText = std::function<QString(const Row&)>;

template <class Row> DepText<Row> depField(QString Row::*field) {
    return [field](const Row& r) { return r.*field; };
}

// Everything one mode needs of its row class.
template <class Row> struct DepSpec {
    std::function<RowList<Row>()> read;
    std::vector<Column<Row>> columns;
    std::vector<SortField<Row>> sortFields;
    // Search: the schema part must be in schemaField; a name part alone in any of
    // nameOnlyFields; both parts in schemaField and nameField.
    QString Row::*schemaField = nullptr;
    std::vector<QString Row::*> nameOnlyFields;
    QString Row::*nameField = nullptr;
    std::vector<DepText<Row>> copyFields; // four
    std::function<DependentDdlObject(const Row&)> ddlObject;
};

// The refresh-method picture of an MQT.
template <class Row> QString depRefreshImage(const Row& row) {
    const QString& method = row.MQTREFRESHMETHOD;
    if (method == QLatin1String("I"))
        return QStringLiteral("ImageImmediateRefresh");
    if (method == QLatin1String("D"))
        return QStringLiteral("ImageDeferredRefresh");
    if (method == QLatin1String("O"))
        return QStringLiteral("ImageOnceRefresh");
    return {};
}

// The three text columns every layout but the workload's starts with.
template <class Row>
void depBasicColumns(DepSpec<Row>& spec, const QString& schemaHeader, QString Row::*schema,
                     QString Row::*name, QString Row::*type, int typeWidth) {
    spec.columns.push_back(
        TextColumn<Row>(QStringLiteral("objectSchema"), schemaHeader, kDepSchemaKey, schema, 120));
    spec.columns.push_back(TextColumn<Row>(QStringLiteral("objectName"),
                                           QStringLiteral("Object Name"), kDepNameKey, name, 240));
    spec.sortFields.push_back(SortByText<Row>(kDepSchemaKey, schema));
    spec.sortFields.push_back(SortByText<Row>(kDepNameKey, name));
    if (type) {
        spec.columns.push_back(TextColumn<Row>(QStringLiteral("objectType"),
                                               QStringLiteral("Object Type"), kDepTypeKey, type,
                                               typeWidth));
        spec.sortFields.push_back(SortByText<Row>(kDepTypeKey, type));
    }
}

template <class Row> void depModuleColumn(DepSpec<Row>& spec) {
    spec.columns.push_back(TextColumn<Row>(QStringLiteral("modulename"),
                                           QStringLiteral("Module Name"), kDepFourthKey,
                                           &Row::BMODULENAME, 220));
}

// Modes whose rows name a base object (B... columns).
template <class Row> void depBaseObjectSearch(DepSpec<Row>& spec) {
    spec.schemaField = &Row::BSCHEMA;
    spec.nameOnlyFields = {&Row::BSCHEMA, &Row::BNAME};
    spec.nameField = &Row::BNAME;
}

template <class Row> void depBaseObjectCopy(DepSpec<Row>& spec) {
    spec.copyFields = {depField(&Row::BSCHEMA), depField(&Row::BNAME), depField(&Row::BTYPEDESC),
                       depField(&Row::BMODULENAME)};
}

struct DepArgs {
    db::Connection* connection;
    QString schema;
    QString name;
    QString owner;
    const DepModeInfo* mode;
};

DepSpec<TTriggerDep> depTriggerSpec(const DepArgs& a) {
    DepSpec<TTriggerDep> spec;
    spec.read = [a] { return GetTriggerDependencies(*a.connection, a.schema, a.name); };
    depBasicColumns(spec, QStringLiteral("Object Schema"), &TTriggerDep::BSCHEMA,
                    &TTriggerDep::BNAME, &TTriggerDep::BTYPEDESC, 160);
    depBaseObjectSearch(spec);
    depBaseObjectCopy(spec);
    return spec;
}

DepSpec<TIndexDep> depIndexSpec(const DepArgs& a) {
    DepSpec<TIndexDep> spec;
    spec.read = [a] {
        HourglassGuard hourglass;
        return GetIndexDependencies(*a.connection, a.schema, a.name);
    };
    depBasicColumns(spec, QStringLiteral("Object Schema"), &TIndexDep::BSCHEMA, &TIndexDep::BNAME,
                    &TIndexDep::BTYPEDESC, 160);
    spec.sortFields.push_back(SortByText<TIndexDep>(kDepFourthKey, &TIndexDep::BMODULENAME));
    depBaseObjectSearch(spec);
    depBaseObjectCopy(spec);
    return spec;
}

// "Dependants of Table" (with the refresh time) and "BaseTable".
DepSpec<TTableDep> depTableSpec(const DepArgs& a) {
    const bool dependants = a.mode->layout == DepLayout::TableWithRefresh;
    using T = TTableDep;
    DepSpec<T> spec;
    spec.read = [a, dependants] {
        return dependants ? GetTableDependents(*a.connection, a.schema, a.name)
                          : GetTableBaseObjects(*a.connection, a.schema, a.name);
    };
    QString T::*schema = dependants ? &T::TABSCHEMA : &T::BSCHEMA;
    QString T::*name = dependants ? &T::TABNAME : &T::BNAME;
    QString T::*code = dependants ? &T::DTYPE : &T::BTYPE;
    spec.columns.push_back(CheckColumn<T>(QStringLiteral("checkcolumn"), 20));
    depBasicColumns(spec, QStringLiteral("Object Schema"), schema, name, &T::DTYPEDESC, 100);
    spec.columns.push_back(ImageColumn<T>(QStringLiteral("refreshMethod"),
                                          QStringLiteral("Refresh Method"), kDepFourthKey,
                                          depRefreshImage<T>, 135));
    spec.sortFields.push_back(SortByText<T>(kDepFourthKey, &T::MQTREFRESHMETHOD));
    // Times sort by their point in time, whatever the locale's date format.
    if (dependants) {
        spec.columns.push_back(DateTimeColumn<T>(QStringLiteral("LastRefresh"),
                                                 QStringLiteral("Refresh Time"), kDepRefreshTimeKey,
                                                 &T::MQTREFRESHTIME, 120));
        spec.sortFields.push_back(SortByDateTime<T>(kDepRefreshTimeKey, &T::MQTREFRESHTIME));
    }
    spec.columns.push_back(DateTimeColumn<T>(QStringLiteral("objectLastStat"),
                                             QStringLiteral("Stats Time"), kDepStatsTimeKey,
                                             &T::STATSTIME, 160));
    spec.sortFields.push_back(SortByDateTime<T>(kDepStatsTimeKey, &T::STATSTIME));
    spec.schemaField = schema;
    spec.nameOnlyFields = {schema, name};
    spec.nameField = name;
    spec.copyFields = {depField(schema), depField(name), depField(&T::DTYPEDESC),
                       depField(&T::MQTREFRESHMETHOD)};
    spec.ddlObject = [schema, name, code](const T& r) {
        return DependentDdlObject{r.*code, r.*schema, r.*name};
    };
    return spec;
}

DepSpec<TTableDetachedDep> depDetachedSpec(const DepArgs& a) {
    using T = TTableDetachedDep;
    DepSpec<T> spec;
    spec.read = [a] { return GetTableDetachedDependents(*a.connection, a.schema, a.name); };
    depBasicColumns(spec, QStringLiteral("Object Schema"), &T::DEPTABSCHEMA, &T::DEPTABNAME,
                    static_cast<QString T::*>(nullptr), 0);
    spec.schemaField = &T::DEPTABSCHEMA;
    spec.nameOnlyFields = {&T::DEPTABSCHEMA, &T::DEPTABNAME};
    spec.nameField = &T::DEPTABNAME;
    const DepText<T> notApplicable = [](const T&) { return QStringLiteral("N/A"); };
    spec.copyFields = {depField(&T::DEPTABSCHEMA), depField(&T::DEPTABNAME), notApplicable,
                       notApplicable};
    return spec;
}

DepSpec<TPackageDep> depPackageSpec(const DepArgs& a) {
    DepSpec<TPackageDep> spec;
    spec.read = [a] { return GetPackageDependencies(*a.connection, a.schema, a.name); };
    depBasicColumns(spec, QStringLiteral("Object Schema"), &TPackageDep::BSCHEMA,
                    &TPackageDep::BNAME, &TPackageDep::BTYPEDESC, 160);
    depModuleColumn(spec);
    spec.sortFields.push_back(SortByText<TPackageDep>(kDepFourthKey, &TPackageDep::BMODULENAME));
    depBaseObjectSearch(spec);
    depBaseObjectCopy(spec);
    return spec;
}

DepSpec<TRoutineDep> depRoutineSpec(const DepArgs& a) {
    using T = TRoutineDep;
    DepSpec<T> spec;
    spec.read = [a] { return GetRoutineDependencies(*a.connection, a.schema, a.name); };
    spec.columns.push_back(CheckColumn<T>(QStringLiteral("checkcolumn"), 20));
    depBasicColumns(spec, QStringLiteral("Object Schema"), &T::BSCHEMA, &T::BNAME, &T::BTYPEDESC,
                    160);
    depModuleColumn(spec);
    spec.sortFields.push_back(SortByText<T>(kDepFourthKey, &T::BMODULENAME));
    depBaseObjectSearch(spec);
    depBaseObjectCopy(spec);
    spec.ddlObject = [](const T& r) { return DependentDdlObject{r.BTYPE, r.BSCHEMA, r.BNAME}; };
    return spec;
}

// "Ownership By Owner" and "Schema Objects".
DepSpec<TObjectOwnership> depOwnershipSpec(const DepArgs& a) {
    using T = TObjectOwnership;
    const bool bySchema = a.mode->title == DepTitle::Schema;
    DepSpec<T> spec;
    spec.read = [a] { return GetObjectOwnerships(*a.connection, a.owner, a.schema); };
    depBasicColumns(spec,
                    bySchema ? QStringLiteral("Object Owner") : QStringLiteral("Object Schema"),
                    bySchema ? &T::OWNER : &T::OBJECTSCHEMA, &T::OBJECTNAME, &T::OBJECTTYPE, 160);
    spec.schemaField = &T::OBJECTSCHEMA;
    spec.nameOnlyFields = {&T::OBJECTSCHEMA, &T::OBJECTNAME};
    if (!bySchema)
        spec.nameOnlyFields.push_back(&T::OBJECTTYPE);
    spec.nameField = &T::OBJECTNAME;
    spec.copyFields = {depField(&T::OBJECTSCHEMA), depField(&T::OBJECTNAME),
                       depField(&T::OBJECTTYPE), depField(&T::OWNER)};
    return spec;
}

DepSpec<TWorkloadConnAttr> depWorkloadSpec(const DepArgs& a) {
    using T = TWorkloadConnAttr;
    DepSpec<T> spec;
    spec.read = [a] {
        return GetWorkloadConnAttributes(*a.connection, a.schema.toInt(), a.name, true);
    };
    const DepText<T> id = [](const T& r) { return QString::number(r.WORKLOADID); };
    spec.columns = {
        TextColumn<T>(QStringLiteral("objectSchema"), QStringLiteral("Workload ID"), kDepSchemaKey,
                      id, 120),
        TextColumn<T>(QStringLiteral("objectName"), QStringLiteral("Workload Name"), kDepNameKey,
                      &T::WORKLOADNAME, 240),
        TextColumn<T>(QStringLiteral("objectType"), QStringLiteral("Attr. Type"), kDepTypeKey,
                      &T::CONNATTRTYPE, 260),
        TextColumn<T>(QStringLiteral("objectTypeAttr"), QStringLiteral("Attr. Value"),
                      kDepFourthKey, &T::CONNATTRVALUE, 160),
    };
    spec.sortFields = {SortByText<T>(kDepSchemaKey, id),
                       SortByText<T>(kDepNameKey, &T::WORKLOADNAME),
                       SortByText<T>(kDepTypeKey, &T::CONNATTRTYPE),
                       SortByText<T>(kDepFourthKey, &T::CONNATTRVALUE)};
    return spec;
}

// The rows of one mode in a Grid<Row>.
template <class Row> class DepRows final : public DependentRows {
public:
    DepRows(DepSpec<Row> spec, QWidget* parent) : spec_(std::move(spec)) {
        // Read first: a failing read leaves no grid behind.
        RowList<Row> rows = spec_.read();
        GridSetup<Row> setup;
        setup.names = {QStringLiteral("Grid"), QStringLiteral("chkMarkObject"),
                       QStringLiteral("chkShowMarkedOnly"), QStringLiteral("txtShownCount")};
        setup.columns = spec_.columns;
        setup.sortFields = spec_.sortFields;
        grid_ = new Grid<Row>(std::move(setup), parent);
        grid_->table()->setShowGrid(false);
        grid_->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (grid_->markedOnlyBox())
            grid_->markedOnlyBox()->hide();
        grid_->setFilter([this](const RowList<Row>& loaded, const QString& text) {
            return filtered(loaded, text);
        });
        grid_->lists().setLoaded(std::move(rows));
    }
    ~DepRows() override { delete grid_; }
    DepRows(const DepRows&) = delete;
    DepRows& operator=(const DepRows&) = delete;

    GridView* widget() override { return grid_; }
    QTableView* table() override { return grid_->table(); }
    QLabel* countText() override { return grid_->countLabel(); }
    bool isEmpty() const override {
        const RowList<Row>* loaded = grid_->lists().loaded();
        return !loaded || loaded->empty();
    }
    int displayCount() const override { return grid_->lists().displayCount(); }
    void filter(const QString& text) override { grid_->filter(text); }
    bool anyMarked() const override { return grid_->anyMarked(); }

    QStringList copyLines() const override {
        QStringList lines;
        if (const DisplayList<Row>* display = grid_->lists().display())
            for (const Row* row : *display) {
                QStringList fields;
                for (const DepText<Row>& field : spec_.copyFields)
                    fields << field(*row);
                lines << fields.join(QLatin1Char('\t'));
            }
        return lines;
    }

    std::optional<DependentDdlObject> selectedObject() const override {
        const Row* row = grid_->selectedDisplayRow();
        if (!row || !spec_.ddlObject)
            return std::nullopt;
        return spec_.ddlObject(*row);
    }

    std::vector<DependentDdlObject> markedObjects() const override {
        std::vector<DependentDdlObject> objects;
        if (spec_.ddlObject)
            for (const Row* row : grid_->markedRows())
                objects.push_back(spec_.ddlObject(*row));
        return objects;
    }

private:
    DisplayList<Row> filtered(const RowList<Row>& loaded, const QString& text) const {
        if (!spec_.schemaField)
            return AllRows(loaded);
        QString schemaPart;
        QString namePart;
        SplitQualifiedName(text, schemaPart, namePart);
        const TextSearch schema(schemaPart);
        const TextSearch name(namePart);
        return RowsWhere(loaded, [&](const Row& row) {
            if (!schema.isEmpty() && !schema.foundIn(row.*spec_.schemaField))
                return false;
            if (name.isEmpty())
                return true;
            if (!schema.isEmpty())
                return name.foundIn(row.*spec_.nameField);
            for (QString Row::*field : spec_.nameOnlyFields)
                if (name.foundIn(row.*field))
                    return true;
            return false;
        });
    }

    DepSpec<Row> spec_;
    Grid<Row>* grid_;
};

template <class Row> std::unique_ptr<DependentRows> depRows(DepSpec<Row> spec, QWidget* parent) {
    return std::make_unique<DepRows<Row>>(std::move(spec), parent);
}

std::unique_ptr<DependentRows> depRowsFor(const DepArgs& a, QWidget* parent) {
    const QString& m = *a.mode->text;
    if (m == depmode::Trigger)
        return depRows(depTriggerSpec(a), parent);
    if (m == depmode::Index)
        return depRows(depIndexSpec(a), parent);
    if (m == depmode::TableDependants || m == depmode::BaseTable)
        return depRows(depTableSpec(a), parent);
    if (m == depmode::TableDetached)
        return depRows(depDetachedSpec(a), parent);
    if (m == depmode::Package)
        return depRows(depPackageSpec(a), parent);
    if (m == depmode::Routine)
        return depRows(depRoutineSpec(a), parent);
    if (m == depmode::OwnershipByOwner || m == depmode::SchemaObjects)
        return depRows(depOwnershipSpec(a), parent);
    return depRows(depWorkloadSpec(a), parent);
}

// A catalog type code as the DDL window's type word; no word for an index.
struct DepDdlKind {
    const char* code;
    const char* typeWord;
    enum { Object, Routine, Skip } action;
};
const DepDdlKind kDepDdlKinds[] = {
    {"V", "VIEW", DepDdlKind::Object},  {"S", "MQT TABLE", DepDdlKind::Object},
    {"T", "TABLE", DepDdlKind::Object}, {"K", "PACKAGE", DepDdlKind::Object},
    {"I", "INDEX", DepDdlKind::Skip},   {"F", "ROUTINE", DepDdlKind::Routine},
};

DepDdlKind depDdlKind(const QString& code) {
    const QString trimmed = code.trimmed();
    for (const DepDdlKind& kind : kDepDdlKinds)
        if (trimmed == QLatin1String(kind.code))
            return kind;
    return {"", "", DepDdlKind::Object};
}

void depRepaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const QString kDepShowAll = QStringLiteral("ShowAll");
const QString kDepMultipleSelection = QStringLiteral("Multiple Selection");

} // namespace

TfmDependentObjectGeneral::TfmDependentObjectGeneral(db::Connection& connection,
                                                     DependentDdlWindowFactory ddlWindows,
                                                     QWidget* parent)
    : QDialog(parent), connection_(connection), ddlWindows_(std::move(ddlWindows)) {
    if (!ddlWindows_)
        ddlWindows_ = [this](QWidget* owner) {
            return OpenDdlWindowForDependents(owner, connection_);
        };
    setObjectName(QStringLiteral("TfmDependentObjectGeneral"));
    setWindowTitle(QStringLiteral("Dependent Objects"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(945, 756);

    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = new QLabel(QStringLiteral("Something is wrong"), this);
    txtTableSpaceName->setObjectName(QStringLiteral("txtTableSpaceName"));
    QFont titleFont = txtTableSpaceName->font();
    titleFont.setBold(true);
    txtTableSpaceName->setFont(titleFont);
    layout->addWidget(txtTableSpaceName);

    searchRow_ = new QWidget(this);
    searchRow_->setObjectName(QStringLiteral("RectangleSearch"));
    auto* search = new QHBoxLayout(searchRow_);
    search->setContentsMargins(0, 0, 0, 0);
    edtObjectSchema = new QLineEdit(searchRow_);
    edtObjectSchema->setObjectName(QStringLiteral("edtObjectSchema"));
    edtObjectSchema->setClearButtonEnabled(true);
    edtObjectSchema->setPlaceholderText(QStringLiteral("schema.name"));
    search->addWidget(edtObjectSchema, 1);
    search->addStretch();
    layout->addWidget(searchRow_);

    // The grid and, over it, the "No Object Found" text share one cell.
    gridArea_ = new QGridLayout;
    gridArea_->setContentsMargins(0, 0, 0, 0);
    txtInfroNothingFound = new QLabel(QStringLiteral("No Object Found"), this);
    txtInfroNothingFound->setObjectName(QStringLiteral("txtInfroNothingFound"));
    txtInfroNothingFound->setAlignment(Qt::AlignCenter);
    QFont faint = txtInfroNothingFound->font();
    faint.setPointSize(faint.pointSize() * 2);
    txtInfroNothingFound->setFont(faint);
    txtInfroNothingFound->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    txtInfroNothingFound->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtInfroNothingFound->hide();
    gridArea_->addWidget(txtInfroNothingFound, 0, 0);
    layout->addLayout(gridArea_, 1);

    RectangleResult = new QWidget(this);
    RectangleResult->setObjectName(QStringLiteral("RectangleResult"));
    auto* result = new QHBoxLayout(RectangleResult);
    result->setContentsMargins(0, 0, 0, 0);
    result->addWidget(new QLabel(QStringLiteral("Result"), RectangleResult));
    btnCopy = new QPushButton(QStringLiteral("Copy Result"), RectangleResult);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setEnabled(false);
    btnMultipleDDL = new QPushButton(QStringLiteral(" DDL"), RectangleResult);
    btnMultipleDDL->setObjectName(QStringLiteral("btnMultipleDDL"));
    btnMultipleDDL->setEnabled(false);
    result->addWidget(btnCopy);
    result->addWidget(btnMultipleDDL);
    txtInfoCopied = new QLabel(RectangleResult);
    txtInfoCopied->setObjectName(QStringLiteral("txtInfoCopied"));
    result->addWidget(txtInfoCopied, 1);
    textWait = new QLabel(QStringLiteral("wait ...."), RectangleResult);
    textWait->setObjectName(QStringLiteral("textWait"));
    textWait->hide();
    result->addWidget(textWait);
    layout->addWidget(RectangleResult);

    // Escape closes the window through this hidden cancel button.
    btnCLose = new QPushButton(QStringLiteral("Close"), this);
    btnCLose->setObjectName(QStringLiteral("btnCLose"));
    btnCLose->hide();
    connect(btnCLose, &QPushButton::clicked, this, &QDialog::reject);

    PopupObjectDDL = new QMenu(this);
    PopupObjectDDL->setObjectName(QStringLiteral("PopupObjectDDL"));
    QAction* selected = PopupObjectDDL->addAction(QStringLiteral("Selected Record"));
    PopupObjectDDL->addSeparator();
    QAction* marked = PopupObjectDDL->addAction(QStringLiteral("Marked Multiple Records"));
    connect(selected, &QAction::triggered, this,
            Guarded(this, &TfmDependentObjectGeneral::ShowDDL4SelectedObject));
    connect(marked, &QAction::triggered, this,
            Guarded(this, &TfmDependentObjectGeneral::ShowDDL4MarkedObjects));

    connect(btnCopy, &QPushButton::clicked, this,
            Guarded(this, &TfmDependentObjectGeneral::btnCopyClick));
    connect(btnMultipleDDL, &QPushButton::clicked, this,
            Guarded(this, &TfmDependentObjectGeneral::btnMultipleDDLClick));
    connect(edtObjectSchema, &QLineEdit::textChanged, this, [this](const QString& text) {
        RunHandler(this, [&] {
            if (rows_ && !rows_->isEmpty())
                rows_->filter(text);
        });
    });
}

TfmDependentObjectGeneral::~TfmDependentObjectGeneral() = default;

void TfmDependentObjectGeneral::InitializeDependancy(const QString& anObjectSchema,
                                                     const QString& anObjectName,
                                                     const QString& anObjectType,
                                                     const QString& anObjectOwner) {
    ObjectSchema = anObjectSchema;
    objectName_ = anObjectName;
    ObjectType = anObjectType;
    ObjectOwner = anObjectOwner;
    const DepModeInfo* info = depModeInfo(anObjectType);
    if (!info)
        throw std::invalid_argument("unknown dependent-objects mode");
    rows_.reset();
    rows_ = depRowsFor({&connection_, anObjectSchema, anObjectName, anObjectOwner, info}, this);
    gridArea_->addWidget(rows_->widget(), 0, 0);
    txtInfroNothingFound->raise();
    qobject_cast<QHBoxLayout*>(searchRow_->layout())->insertWidget(0, rows_->countText());
    // Room for the longest count text, so the search edit never moves.
    rows_->countText()->setMinimumWidth(rows_->countText()->fontMetrics().horizontalAdvance(
        QStringLiteral("9,999,999 Records Found")));
    rows_->countText()->clear();
    rows_->table()->horizontalHeader()->setEnabled(false);
    ddlModes_ = depHasMarks(info->layout);

    switch (info->title) {
    case DepTitle::SchemaAndName:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectSchema +
                                   QLatin1Char('.') + anObjectName);
        break;
    case DepTitle::Owner:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectOwner);
        break;
    case DepTitle::Schema:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectSchema);
        break;
    case DepTitle::Name:
        txtTableSpaceName->setText(anObjectType + QStringLiteral(": ") + anObjectName);
        break;
    }
    if (info->layout == DepLayout::Workload) {
        edtObjectSchema->hide();
        RectangleResult->hide();
    }

    if (rows_->isEmpty()) {
        txtInfroNothingFound->show();
        return;
    }
    // Each refresh (filter, mark-all) and each mark sets the buttons and the flag.
    connect(rows_->widget(), &GridView::refreshed, this,
            &TfmDependentObjectGeneral::FillObjectGrid);
    connect(rows_->widget(), &GridView::markChanged, this,
            &TfmDependentObjectGeneral::FillObjectGrid);
    rows_->filter(QString());
    // Columns widen to their values (date-times, long names), never below the layout's.
    QTableView* table = rows_->table();
    const QAbstractItemView* view = table; // the size hint is public there
    for (int column = 0; column < table->model()->columnCount(); ++column)
        table->setColumnWidth(
            column, std::max(table->columnWidth(column), view->sizeHintForColumn(column)));
}

void TfmDependentObjectGeneral::FillObjectGrid() {
    if (!rows_)
        return;
    const bool shown = rows_->displayCount() > 0;
    btnCopy->setEnabled(shown);
    btnMultipleDDL->setEnabled(shown && ddlModes_);
    if (ddlModes_)
        someObjectsAreMarked = rows_->anyMarked();
    rows_->table()->horizontalHeader()->setEnabled(shown);
}

void TfmDependentObjectGeneral::btnCopyClick() {
    if (!rows_)
        return;
    QStringList lines;
    lines << (ObjectType == depmode::OwnershipByOwner
                  ? QStringLiteral("List of Objects ") + ObjectOwner + QStringLiteral(" owns:")
                  : QStringLiteral("List of Objects ") + txtTableSpaceName->text() +
                        QStringLiteral(" depends on:"));
    lines << QStringLiteral("Object Schema\tObject Name\tObject Type\tModule Name");
    lines << rows_->copyLines();
    CopyLinesToClipboard(lines);
    txtInfoCopied->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void TfmDependentObjectGeneral::btnMultipleDDLClick() {
    if (someObjectsAreMarked) {
        PopupObjectDDL->popup(btnMultipleDDL->mapToGlobal(QPoint(0, btnMultipleDDL->height())));
        return;
    }
    ShowDDL4SelectedObject();
}

QString TfmDependentObjectGeneral::titleFor(const QString& schema, const QString& name) const {
    return schema.trimmed() + QLatin1Char('.') + name.trimmed();
}

// Names come from catalog rows and go to the DDL window as stored, only trimmed.
void TfmDependentObjectGeneral::runDdl(DependentDdlWindow& ddl, const DependentDdlObject& object) {
    const DepDdlKind kind = depDdlKind(object.typeCode);
    switch (kind.action) {
    case DepDdlKind::Skip:
        return;
    case DepDdlKind::Routine:
        ddl.DisplayRoutineDDl(QStringLiteral("PROCEDURE"), object.name.trimmed(),
                              object.schema.trimmed(), QString());
        return;
    case DepDdlKind::Object:
        ddl.DisplayDDL(QLatin1String(kind.typeWord), object.schema.trimmed(), object.name.trimmed(),
                       kDepShowAll, App().preferences.usedb2clpsyntax);
        return;
    }
}

namespace {
// The wait text and the hourglass for the life of a DDL run, gone also when it fails.
class DepWaitText {
public:
    explicit DepWaitText(QLabel* text) : text_(text) {
        text_->setText(QStringLiteral("wait ..."));
        text_->show();
        depRepaint();
    }
    ~DepWaitText() { text_->hide(); }
    DepWaitText(const DepWaitText&) = delete;
    DepWaitText& operator=(const DepWaitText&) = delete;

private:
    QLabel* text_;
    HourglassGuard hourglass_;
};
} // namespace

void TfmDependentObjectGeneral::ShowDDL4SelectedObject() {
    if (!rows_)
        return;
    const std::optional<DependentDdlObject> object = rows_->selectedObject();
    if (!object)
        return;
    DepWaitText wait(textWait);
    std::unique_ptr<DependentDdlWindow> ddl = ddlWindows_(this);
    if (!ddl)
        return;
    ddl->setTitle(kDepMultipleSelection);
    ddl->setTitle(QLatin1String(depDdlKind(object->typeCode).typeWord) + QStringLiteral(": ") +
                  titleFor(object->schema, object->name));
    runDdl(*ddl, *object);
    depRepaint();
    Dialogs().exec(ddl->window());
}

void TfmDependentObjectGeneral::ShowDDL4MarkedObjects() {
    if (!rows_)
        return;
    const std::vector<DependentDdlObject> marked = rows_->markedObjects();
    if (marked.empty()) {
        ShowDDL4SelectedObject();
        return;
    }
    DepWaitText wait(textWait);
    std::unique_ptr<DependentDdlWindow> ddl = ddlWindows_(this);
    if (!ddl)
        return;
    ddl->setTitle(kDepMultipleSelection);
    const QString count = QString::number(marked.size());
    int done = 0;
    for (const DependentDdlObject& object : marked) {
        textWait->setText(QStringLiteral("wait ... Processing ") + QString::number(++done) +
                          QStringLiteral(" of ") + count);
        depRepaint();
        runDdl(*ddl, object);
    }
    depRepaint();
    Dialogs().exec(ddl->window());
}

void ShowDependentObjects(QWidget* owner, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& mode, const QString& objectOwner) {
    TfmDependentObjectGeneral window(connection, {}, owner);
    window.InitializeDependancy(schema, name, mode, objectOwner);
    Dialogs().exec(&window);
}
