#include "objects/TfmModifyObject.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/SqlText.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"
#include "storage/ReduceCommandBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const QString kModifyExecuted = QStringLiteral("Successfully executed");

QComboBox* ModifyUnitBox(const QString& objectName, const QStringList& units, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(units);
    box->setCurrentText(QStringLiteral("M"));
    return box;
}

QPushButton* ModifyButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QLineEdit* ModifyEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

QCheckBox* ModifySwitch(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

// One labelled row of the tablespace panel: caption, edit, optional unit box, Apply.
void ModifySizeRow(QGridLayout* grid, int row, QLabel* caption, QLineEdit* edit, QComboBox* unit,
                   QPushButton* apply) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (unit)
        grid->addWidget(unit, row, 2);
    grid->addWidget(apply, row, 3);
}

} // namespace

TfmModifyObject::TfmModifyObject(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmModifyObject"));
    setWindowTitle(QStringLiteral("Object Properties "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    txtObjecteName = new QLabel(this);
    txtObjecteName->setObjectName(QStringLiteral("txtObjecteName"));
    layout->addWidget(txtObjecteName);
    BuildTablespacePanel();
    BuildTablePanel();
    layout->addWidget(PanelTablespace, 1);
    layout->addWidget(RectangleTables, 1);
}

TfmModifyObject::~TfmModifyObject() = default;

void TfmModifyObject::BuildTablespacePanel() {
    PanelTablespace = new QWidget(this);
    PanelTablespace->setObjectName(QStringLiteral("PanelTablespace"));
    PanelTablespace->hide();
    auto* layout = new QVBoxLayout(PanelTablespace);
    SwitcAutoResizing = ModifySwitch(QStringLiteral("SwitcAutoResizing"),
                                     QStringLiteral("Automatic Resizing:"), PanelTablespace);
    SwitchFSCaching = ModifySwitch(QStringLiteral("SwitchFSCaching"),
                                   QStringLiteral("File Sistem Caching:"), PanelTablespace);
    auto* switches = new QHBoxLayout;
    switches->addWidget(SwitcAutoResizing);
    switches->addWidget(SwitchFSCaching);
    switches->addStretch();
    layout->addLayout(switches);

    const QStringList sizes = {QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("G")};
    auto* grid = new QGridLayout;
    edtNewmaxSize = ModifyEdit(QStringLiteral("edtNewmaxSize"), PanelTablespace);
    PopMaxSize = ModifyUnitBox(QStringLiteral("PopMaxSize"), sizes, PanelTablespace);
    ButtonMaxSize =
        ModifyButton(QStringLiteral("ButtonMaxSize"), QStringLiteral("Apply"), PanelTablespace);
    ModifySizeRow(grid, 0, new QLabel(QStringLiteral("New MAX Size per Node:"), PanelTablespace),
                  edtNewmaxSize, PopMaxSize, ButtonMaxSize);
    edtNewINCREASESIZE = ModifyEdit(QStringLiteral("edtNewINCREASESIZE"), PanelTablespace);
    PopIncreaseSize = ModifyUnitBox(QStringLiteral("PopIncreaseSize"),
                                    sizes + QStringList{QStringLiteral("%")}, PanelTablespace);
    btnIncreaseSize =
        ModifyButton(QStringLiteral("btnIncreaseSize"), QStringLiteral("Apply"), PanelTablespace);
    ModifySizeRow(grid, 1,
                  new QLabel(QStringLiteral("New Size to Increase  per Node:"), PanelTablespace),
                  edtNewINCREASESIZE, PopIncreaseSize, btnIncreaseSize);
    EditNewPrefetchSize = ModifyEdit(QStringLiteral("EditNewPrefetchSize"), PanelTablespace);
    btnPrefetchSize =
        ModifyButton(QStringLiteral("btnPrefetchSize"), QStringLiteral("Apply"), PanelTablespace);
    ModifySizeRow(grid, 2, new QLabel(QStringLiteral("New Prefetch Size:"), PanelTablespace),
                  EditNewPrefetchSize, nullptr, btnPrefetchSize);
    txtExtendAll = new QLabel(QStringLiteral("Extend all cointainers by:"), PanelTablespace);
    txtExtendAll->setObjectName(QStringLiteral("txtExtendAll"));
    EditbtnExtendAll = ModifyEdit(QStringLiteral("EditbtnExtendAll"), PanelTablespace);
    popExtendAll = ModifyUnitBox(QStringLiteral("popExtendAll"), sizes, PanelTablespace);
    btnExtendAll =
        ModifyButton(QStringLiteral("btnExtendAll"), QStringLiteral("Apply"), PanelTablespace);
    ModifySizeRow(grid, 3, txtExtendAll, EditbtnExtendAll, popExtendAll, btnExtendAll);
    layout->addLayout(grid);

    auto* actions =
        new QGroupBox(QStringLiteral("Complementary Actions on this Tablespace"), PanelTablespace);
    auto* actionsLayout = new QHBoxLayout(actions);
    btnLowerHWM = ModifyButton(QStringLiteral("btnLowerHWM"),
                               QStringLiteral("Lower High Watermark"), actions);
    btNRebalance = ModifyButton(QStringLiteral("btNRebalance"),
                                QStringLiteral("Rebalance Tablespace"), actions);
    btnGetReductionCommand = ModifyButton(QStringLiteral("btnGetReductionCommand"),
                                          QStringLiteral("Alter Reduce (ALL ...)"), actions);
    actionsLayout->addWidget(btnLowerHWM);
    actionsLayout->addWidget(btNRebalance);
    actionsLayout->addWidget(btnGetReductionCommand);
    layout->addWidget(actions);

    grReclaimNewSize = new QGroupBox(QStringLiteral("Tablespace release space"), PanelTablespace);
    grReclaimNewSize->setObjectName(QStringLiteral("grReclaimNewSize"));
    auto* reclaim = new QHBoxLayout(grReclaimNewSize);
    edtReduceBy = ModifyEdit(QStringLiteral("edtReduceBy"), grReclaimNewSize);
    edtReduceBy->setText(QStringLiteral("2"));
    reclaim->addWidget(
        new QLabel(QStringLiteral("Decrease the size to release by:"), grReclaimNewSize));
    reclaim->addWidget(edtReduceBy);
    reclaim->addWidget(new QLabel(QStringLiteral("extents"), grReclaimNewSize));
    reclaim->addStretch();
    // Hidden until a first REDUCE fails, without the panel moving when it appears.
    QSizePolicy keep = grReclaimNewSize->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    grReclaimNewSize->setSizePolicy(keep);
    grReclaimNewSize->hide();
    layout->addWidget(grReclaimNewSize);
    layout->addStretch();

    connect(SwitcAutoResizing, &QCheckBox::toggled, this,
            Guarded(this, &TfmModifyObject::SwitcAutoResizingSwitch));
    connect(SwitchFSCaching, &QCheckBox::toggled, this,
            Guarded(this, &TfmModifyObject::SwitchFSCachingSwitch));
    const std::pair<QPushButton*, void (TfmModifyObject::*)()> buttons[] = {
        {btNRebalance, &TfmModifyObject::btNRebalanceClick},
        {ButtonMaxSize, &TfmModifyObject::ButtonMaxSizeClick},
        {btnIncreaseSize, &TfmModifyObject::btnIncreaseSizeClick},
        {btnPrefetchSize, &TfmModifyObject::btnPrefetchSizeClick},
        {btnExtendAll, &TfmModifyObject::btnExtendAllClick},
        {btnLowerHWM, &TfmModifyObject::btnLowerHWMClick},
        {btnGetReductionCommand, &TfmModifyObject::btnGetReductionCommandClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
}

void TfmModifyObject::BuildTablePanel() {
    RectangleTables = new QWidget(this);
    RectangleTables->setObjectName(QStringLiteral("RectangleTables"));
    RectangleTables->hide();
    auto* layout = new QVBoxLayout(RectangleTables);
    SwitchVolatile = ModifySwitch(QStringLiteral("SwitchVolatile"), QStringLiteral("Volatile:"),
                                  RectangleTables);
    SwitchAPPEND_MODE = ModifySwitch(QStringLiteral("SwitchAPPEND_MODE"),
                                     QStringLiteral("Append Mode:"), RectangleTables);
    for (QCheckBox* aSwitch : {SwitchVolatile, SwitchAPPEND_MODE}) {
        auto* row = new QHBoxLayout;
        row->addWidget(aSwitch);
        row->addStretch();
        layout->addLayout(row);
    }
    auto* compression = new QGroupBox(QStringLiteral("Compression "), RectangleTables);
    auto* compressionLayout = new QHBoxLayout(compression);
    SwithcCompress =
        ModifySwitch(QStringLiteral("SwithcCompress"), QStringLiteral("Compress:"), compression);
    rdbClssicCompress = new QRadioButton(QStringLiteral("Static"), compression);
    rdbClssicCompress->setObjectName(QStringLiteral("rdbClssicCompress"));
    rdbAdaptiveCompress = new QRadioButton(QStringLiteral("Adaptive"), compression);
    rdbAdaptiveCompress->setObjectName(QStringLiteral("rdbAdaptiveCompress"));
    compressionLayout->addWidget(SwithcCompress);
    compressionLayout->addWidget(rdbClssicCompress);
    compressionLayout->addWidget(rdbAdaptiveCompress);
    compressionLayout->addStretch();
    layout->addWidget(compression);
    layout->addStretch();

    connect(SwitchVolatile, &QCheckBox::toggled, this,
            Guarded(this, &TfmModifyObject::SwitchVolatileSwitch));
    connect(SwitchAPPEND_MODE, &QCheckBox::toggled, this,
            Guarded(this, &TfmModifyObject::SwitchAPPEND_MODESwitch));
    connect(SwithcCompress, &QCheckBox::toggled, this,
            Guarded(this, &TfmModifyObject::SwithcCompressSwitch));
    for (QRadioButton* radio : {rdbClssicCompress, rdbAdaptiveCompress})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            RunHandler(this, [&] { CompressTypeChange(radio, checked); });
        });
}

void TfmModifyObject::InitializeTableSpaceObjectButtons(bool AutoResize, bool FileSystemCaching,
                                                        bool usingAutostrage, double maxSize,
                                                        double SizeToIncrease, double PrefetchSize,
                                                        double ExtendContainersBy) {
    if (ObjectType != QLatin1String("TableSpace"))
        return;
    txtObjecteName->setText(ObjectType + QStringLiteral(": ") + DisplayName());
    PanelTablespace->show();
    resize(640, 340);
    SwitcAutoResizing->setChecked(AutoResize);
    edtNewmaxSize->setText(sql::Decimal(maxSize));
    edtNewINCREASESIZE->setText(sql::Decimal(SizeToIncrease));
    EditNewPrefetchSize->setText(sql::Decimal(PrefetchSize));
    EditbtnExtendAll->setText(sql::Decimal(ExtendContainersBy));
    for (QWidget* w : std::initializer_list<QWidget*>{EditbtnExtendAll, popExtendAll, btnExtendAll,
                                                      txtExtendAll})
        w->setEnabled(!usingAutostrage);
    SwitchFSCaching->setChecked(!FileSystemCaching);
    skip_Switch_Event = false;
}

void TfmModifyObject::InitializeTableObjectButtons(bool Compress, bool Volatile, bool AppendMode,
                                                   const QString& Compresstype) {
    if (ObjectType != QLatin1String("Table"))
        return;
    txtObjecteName->setText(ObjectType + QStringLiteral(": ") + DisplayName());
    RectangleTables->show();
    resize(440, 200);
    SwitchAPPEND_MODE->setChecked(AppendMode);
    SwitchVolatile->setChecked(Volatile);
    SwithcCompress->setChecked(Compress);
    rdbClssicCompress->setChecked(Compresstype == QLatin1String("STATIC"));
    rdbAdaptiveCompress->setChecked(Compresstype == QLatin1String("ADAPTIVE"));
    rdbClssicCompress->setEnabled(!Compresstype.isEmpty());
    rdbAdaptiveCompress->setEnabled(!Compresstype.isEmpty());
    skip_Switch_Event = false;
}

QString TfmModifyObject::StatementName() const {
    if (ObjectType == QLatin1String("Table"))
        return sql::QualifiedName(ObjectSchema, ObjectName);
    return sql::Identifier(ObjectName.trimmed());
}

QString TfmModifyObject::DisplayName() const {
    return ObjectSchema.isEmpty() ? ObjectName
                                  : ObjectSchema.trimmed() + QLatin1Char('.') + ObjectName;
}

QString TfmModifyObject::TablespaceStatement(const QString& clause) const {
    return QStringLiteral("alter tablespace ") + StatementName() + clause;
}

bool TfmModifyObject::RunAlterCommand(const QString& statement) {
    // The road shows the hourglass while the statement runs; the report comes after it.
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result == statement)
        return true;
    Dialogs().message(this, QStringLiteral("Command:\n") + statement +
                                QStringLiteral("\nerros out:\n") + result);
    return false;
}

std::optional<qint64> TfmModifyObject::WholeNumberIn(QLineEdit* edit, const QString& field,
                                                     qint64 minimum) {
    bool ok = false;
    const qint64 value = edit->text().trimmed().toLongLong(&ok);
    if (ok && value >= minimum)
        return value;
    Dialogs().message(
        this,
        QStringLiteral("%1 takes a whole number%2; \"%3\" is not one.")
            .arg(field, minimum >= 0 ? QStringLiteral(" of 0 or more") : QString(), edit->text()));
    return std::nullopt;
}

std::optional<double> TfmModifyObject::NumberIn(QLineEdit* edit, const QString& field) {
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (ok && value >= 0 && std::isfinite(value))
        return value;
    Dialogs().message(this, QStringLiteral("%1 takes a number of 0 or more; \"%2\" is not one.")
                                .arg(field, edit->text()));
    return std::nullopt;
}

void TfmModifyObject::btNRebalanceClick() {
    const QString s = TablespaceStatement(QStringLiteral(" REBALANCE "));
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
    btNRebalance->setEnabled(false);
}

void TfmModifyObject::ButtonMaxSizeClick() {
    const auto size = WholeNumberIn(edtNewmaxSize, QStringLiteral("New MAX Size per Node"),
                                    std::numeric_limits<qint64>::min());
    if (!size)
        return;
    const QString s =
        *size <= 0 ? TablespaceStatement(QStringLiteral(" MAXSIZE NONE"))
                   : TablespaceStatement(QStringLiteral(" MAXSIZE ") + QString::number(*size) +
                                         QLatin1Char(' ') + PopMaxSize->currentText());
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
}

void TfmModifyObject::btnIncreaseSizeClick() {
    const auto size =
        WholeNumberIn(edtNewINCREASESIZE, QStringLiteral("New Size to Increase per Node"), 0);
    if (!size)
        return;
    const QString unit = PopIncreaseSize->currentText();
    const QString amount = QStringLiteral(" INCREASESIZE  ") + QString::number(*size);
    const QString s = unit == QLatin1String("%")
                          ? TablespaceStatement(amount + QStringLiteral("  PERCENT"))
                          : TablespaceStatement(amount + QLatin1Char(' ') + unit);
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
}

void TfmModifyObject::btnPrefetchSizeClick() {
    // AUTOMATIC lets DB2 size the prefetch from the containers.
    QString value = QStringLiteral("AUTOMATIC");
    if (EditNewPrefetchSize->text().trimmed().compare(value, Qt::CaseInsensitive) != 0) {
        const auto size =
            WholeNumberIn(EditNewPrefetchSize, QStringLiteral("New Prefetch Size"), 0);
        if (!size)
            return;
        value = QString::number(*size);
    }
    const QString s = TablespaceStatement(QStringLiteral(" PREFETCHSIZE ") + value);
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
}

void TfmModifyObject::btnExtendAllClick() {
    if (tbspaceUsingAutoStorage) {
        Dialogs().message(this, QStringLiteral("This operation is not allowed in Tablespaces using "
                                               "AUTOSTORAGE"));
        return;
    }
    const auto size =
        WholeNumberIn(EditbtnExtendAll, QStringLiteral("Extend all cointainers by"), 0);
    if (!size)
        return;
    const QString s =
        TablespaceStatement(QStringLiteral(" EXTEND (ALL ") + QString::number(*size) +
                            QLatin1Char(' ') + popExtendAll->currentText() + QLatin1Char(')'));
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted);
}

void TfmModifyObject::btnLowerHWMClick() {
    const QString s = TablespaceStatement(QStringLiteral(" lower high water mark"));
    if (!RunAlterCommand(s))
        return;
    hasChanged = true;
    Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted);
    btnLowerHWM->setEnabled(false);
}

void TfmModifyObject::btnGetReductionCommandClick() {
    ReduceCommand reduce;
    if (tbspaceUsingAutoStorage) {
        // The amount the command window gives: what every member can give back.
        HourglassGuard hourglass;
        reduce = ReduceAutoStorageCommand(connection_, ObjectName);
    } else {
        // After a first failure the administrator may change how much to keep back.
        if (!grReclaimNewSize->isHidden()) {
            const auto filler =
                NumberIn(edtReduceBy, QStringLiteral("Decrease the size to release by"));
            if (!filler)
                return;
            requestedFiller = *filler;
        }
        HourglassGuard hourglass;
        reduce = ReduceAllCommand(connection_, ObjectName, 2.0 + requestedFiller);
    }
    // The builder's answer as data: a name holding ';' or "REDUCIBLE" changes nothing.
    if (!reduce.reducible()) {
        Dialogs().message(this, QStringLiteral("--") + reduce.nothing);
        return;
    }
    const QString s = reduce.statement;
    if (RunAlterCommand(s)) {
        hasChanged = true;
        Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted);
        return;
    }
    if (!tablespaceFirstReclaimSpace)
        return;
    Dialogs().message(this, QStringLiteral("Tablespace ") + ObjectName +
                                QStringLiteral(" did not allow to reclaim the maximum amount of "
                                               "free space. \nBy decreasing the free space to "
                                               "reduce, you can try the command again until it "
                                               "succeeds"));
    tablespaceFirstReclaimSpace = false;
    grReclaimNewSize->show();
    if (const auto filler =
            NumberIn(edtReduceBy, QStringLiteral("Decrease the size to release by")))
        requestedFiller += *filler;
}

// Every statement a switch runs is reported, whichever way it was turned.
void TfmModifyObject::RunSwitchCommand(QCheckBox* aSwitch, const QString& statement) {
    if (RunAlterCommand(statement)) {
        hasChanged = true;
        Dialogs().message(this, statement + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
        return;
    }
    const QSignalBlocker blocker(aSwitch);
    aSwitch->setChecked(!aSwitch->isChecked());
}

void TfmModifyObject::SwitcAutoResizingSwitch() {
    if (skip_Switch_Event)
        return;
    RunSwitchCommand(SwitcAutoResizing,
                     TablespaceStatement(SwitcAutoResizing->isChecked()
                                             ? QStringLiteral(" AUTORESIZE YES")
                                             : QStringLiteral(" AUTORESIZE NO")));
}

void TfmModifyObject::SwitchFSCachingSwitch() {
    if (skip_Switch_Event)
        return;
    RunSwitchCommand(SwitchFSCaching,
                     TablespaceStatement(SwitchFSCaching->isChecked()
                                             ? QStringLiteral(" file system caching")
                                             : QStringLiteral(" NO file system caching")));
}

void TfmModifyObject::SwitchAPPEND_MODESwitch() {
    if (skip_Switch_Event)
        return;
    RunSwitchCommand(SwitchAPPEND_MODE,
                     QStringLiteral("alter table ") + StatementName() +
                         (SwitchAPPEND_MODE->isChecked() ? QStringLiteral(" APPEND ON")
                                                         : QStringLiteral(" APPEND OFF")));
}

void TfmModifyObject::SwitchVolatileSwitch() {
    if (skip_Switch_Event)
        return;
    RunSwitchCommand(SwitchVolatile,
                     QStringLiteral("ALTER TABLE ") + StatementName() +
                         (SwitchVolatile->isChecked() ? QStringLiteral(" VOLATILE ")
                                                      : QStringLiteral(" NOT VOLATILE ")));
}

QString TfmModifyObject::CompressType() const {
    if (App().Db2Release <= 10)
        return {};
    return rdbClssicCompress->isChecked() ? QStringLiteral("STATIC") : QStringLiteral("ADAPTIVE");
}

void TfmModifyObject::SwithcCompressSwitch() {
    if (skip_Switch_Event)
        return;
    RunSwitchCommand(SwithcCompress, QStringLiteral("ALTER TABLE ") + StatementName() +
                                         (SwithcCompress->isChecked()
                                              ? QStringLiteral(" COMPRESS YES ") + CompressType()
                                              : QStringLiteral(" COMPRESS NO ")));
}

// The radio button losing its check runs the statement once for the new type; a failure
// turns the choice back.
void TfmModifyObject::CompressTypeChange(QRadioButton* radio, bool checked) {
    if (skip_Switch_Event || checked || !SwithcCompress->isChecked())
        return;
    const QString s = QStringLiteral("ALTER TABLE ") + StatementName() +
                      QStringLiteral(" COMPRESS YES ") + CompressType();
    if (RunAlterCommand(s)) {
        hasChanged = true;
        Dialogs().message(this, s + QLatin1Char('\n') + kModifyExecuted + QLatin1Char('.'));
        return;
    }
    const QSignalBlocker staticBlocker(rdbClssicCompress);
    const QSignalBlocker adaptiveBlocker(rdbAdaptiveCompress);
    radio->setChecked(true);
}
