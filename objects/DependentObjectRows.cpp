#include "objects/DependentObjectRows.h"

#include "objects/DependencyReaders.h"
#include "shell/WaitGuard.h"
#include "shell/grid/Grid.h"
#include "wlm/WorkloadReaders.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

namespace {

const DependentModeInfo kDepModes[] = {
    {&dependent_mode::Trigger, DependentLayout::ThreeColumns, DependentTitle::SchemaAndName},
    {&dependent_mode::Index, DependentLayout::ThreeColumns, DependentTitle::SchemaAndName},
    {&dependent_mode::TableDependants, DependentLayout::TableWithRefresh,
     DependentTitle::SchemaAndName},
    {&dependent_mode::BaseTable, DependentLayout::Table, DependentTitle::SchemaAndName},
    {&dependent_mode::TableDetached, DependentLayout::TwoColumns, DependentTitle::SchemaAndName},
    {&dependent_mode::Package, DependentLayout::Package, DependentTitle::SchemaAndName},
    {&dependent_mode::Routine, DependentLayout::Routine, DependentTitle::SchemaAndName},
    {&dependent_mode::OwnershipByOwner, DependentLayout::ThreeColumns, DependentTitle::Owner},
    {&dependent_mode::SchemaObjects, DependentLayout::ThreeColumns, DependentTitle::Schema},
    {&dependent_mode::WorkloadConnAttributes, DependentLayout::Workload, DependentTitle::Name},
};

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
    const DependentModeInfo* mode;
    std::optional<QString> version; // packages: the one version read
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
    const bool dependants = a.mode->layout == DependentLayout::TableWithRefresh;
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
    spec.read = [a] { return GetPackageDependencies(*a.connection, a.schema, a.name, a.version); };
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
    const bool bySchema = a.mode->title == DependentTitle::Schema;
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
    if (m == dependent_mode::Trigger)
        return depRows(depTriggerSpec(a), parent);
    if (m == dependent_mode::Index)
        return depRows(depIndexSpec(a), parent);
    if (m == dependent_mode::TableDependants || m == dependent_mode::BaseTable)
        return depRows(depTableSpec(a), parent);
    if (m == dependent_mode::TableDetached)
        return depRows(depDetachedSpec(a), parent);
    if (m == dependent_mode::Package)
        return depRows(depPackageSpec(a), parent);
    if (m == dependent_mode::Routine)
        return depRows(depRoutineSpec(a), parent);
    if (m == dependent_mode::OwnershipByOwner || m == dependent_mode::SchemaObjects)
        return depRows(depOwnershipSpec(a), parent);
    return depRows(depWorkloadSpec(a), parent);
}

} // namespace

const DependentModeInfo* FindDependentMode(const QString& text) {
    for (const DependentModeInfo& info : kDepModes)
        if (*info.text == text)
            return &info;
    return nullptr;
}

bool DependentModeInfo::hasMarks() const {
    return layout == DependentLayout::TableWithRefresh || layout == DependentLayout::Table ||
           layout == DependentLayout::Routine;
}

std::unique_ptr<DependentRows> ReadDependentRows(const DependentModeInfo& mode,
                                                 db::Connection& connection, const QString& schema,
                                                 const QString& name, const QString& owner,
                                                 QWidget* parent,
                                                 const std::optional<QString>& version) {
    return depRowsFor({&connection, schema, name, owner, &mode, version}, parent);
}

DependentDdlKind DependentDdlKindOf(const QString& code) {
    struct Entry {
        const char* code;
        const char* typeWord;
        DependentDdlKind::Action action;
    };
    static const Entry kinds[] = {
        {"V", "VIEW", DependentDdlKind::Object},       {"S", "MQT TABLE", DependentDdlKind::Object},
        {"T", "TABLE", DependentDdlKind::Object},      {"K", "PACKAGE", DependentDdlKind::Object},
        {"I", "INDEX", DependentDdlKind::Skip},        {"F", "ROUTINE", DependentDdlKind::Routine},
        {"Q", "SEQUENCE", DependentDdlKind::Sequence},
    };
    const QString trimmed = code.trimmed();
    for (const Entry& kind : kinds)
        if (trimmed == QLatin1String(kind.code))
            return {QLatin1String(kind.typeWord), kind.action};
    return {QString(), DependentDdlKind::Object};
}
