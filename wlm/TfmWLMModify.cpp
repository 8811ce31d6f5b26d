/*
 * Builds a tool dialog that changes one workload live: each switch toggle or radio choice sends
 * one ALTER WORKLOAD statement through RunWlmAlter at once. A table of group specs drives it, and
 * buttons are built in spec order, so a button's index in its QButtonGroup is its spec's index.
 * InitializeData must run after MyWorkLoadData is set; it checks the buttons that match the
 * catalog codes and records them as confirmed, while filling_ keeps those checks from sending
 * statements. A refused or failed statement puts the control back to its last accepted state, and
 * a success sets hasChanged.
 */
#include "wlm/TfmWLMModify.h"

#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "wlm/WlmStatements.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Named, not anonymous: the window's group type holds these specs.
namespace wlm_modify {

// How a group's checked button becomes a clause.
enum class ModifyClauseKind {
    Fixed,        // the button's own clause
    ActivityData, // the partition phrase and the detail phrase together
    LockWait,     // the threshold typed in the lock-wait edit
};

// A null clause marks a lock-wait history button; clauseFor then builds the statement from the
// typed threshold and the button's code.
struct ModifyRadioSpec {
    const char* name;
    const char* caption;
    const char* code;   // the catalog code that checks it
    const char* clause; // Fixed: the clause; ActivityData: the phrase it adds
};

// code points at the TWorkLoad member whose value picks the checked button. radios lists the
// buttons in the order they are built and indexed.
struct ModifyGroupSpec {
    const char* title; // empty: the partition group inside the activity-data group
    QString TWorkLoad::*code;
    ModifyClauseKind kind;
    std::vector<ModifyRadioSpec> radios;
};

// The empty title is how groupNamed finds the partition group. The other two titles locate the
// groups that the constructor places by hand.
const char* const kPartitionGroup = "";
const char* const kActivityGroup = "Activity Data Collection Options";
const char* const kLockWaitGroup = "Lock Wait Data Collection Options";

// The DB2 syntax for the package list is BASE INCLUDE PACKAGE LIST.
const std::vector<ModifyGroupSpec>& ModifyGroups() {
    // The order matters: groups_ follows it, the activity and partition groups are placed first by
    // title, and the other six fill the grid in this order. The codes are the catalog values that
    // InitializeData compares exactly.
    static const std::vector<ModifyGroupSpec> groups{
        {kActivityGroup,
         &TWorkLoad::COLLECTACTDATA,
         ModifyClauseKind::ActivityData,
         {{"RadioButtonCollectActDataNone", "No Collection", "N", ""},
          {"RadioButtonCollectActDataWithoutDetail", "Without Details", "W", " WITHOUT DETAILS"},
          {"RadioButtonCollectActDataWithDetail", "With Detail", "D", " WITH DETAILS"},
          {"RadioButtonCollectDataDetailSectio", "With Detail & Section", "S",
           " WITH DETAILS, SECTION "},
          {"RadioButtonCollecDatawitDetailSectionValues", "With Detail, Section & Values", "X",
           " WITH DETAILS, SECTION AND VALUES"},
          {"RadioButtonClooectActivityDataWithDetailValue", "With Detail & Values", "V",
           " WITH DETAILS AND VALUES "}}},
        {kPartitionGroup,
         &TWorkLoad::COLLECTACTPARTITION,
         ModifyClauseKind::ActivityData,
         {{"radiobuttonCollectOnTheCoordinatorNode", "Collect on the Coordinator Node", "C",
           " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE PARTITION "},
          {"radiobuttonCollectOnTheAllNode", "Collect on All Database Nodes", "D",
           " COLLECT ACTIVITY DATA ON ALL DATABASE PARTITIONS "}}},
        {"Activity Metric Collection Options",
         &TWorkLoad::COLLECTACTMETRICS,
         ModifyClauseKind::Fixed,
         {{"RadioButtonMetricNoCollection", "No Collection", "N",
           " COLLECT ACTIVITY METRICS NONE "},
          {"RadioButtonMetricBasicCollection", "Base", "B", " COLLECT ACTIVITY METRICS BASE "},
          {"RadioButtonMetricExtendedCollection", "Extended", "E",
           " COLLECT ACTIVITY METRICS EXTENDED  "}}},
        {"Aggregate Activity Collection Options",
         &TWorkLoad::COLLECTAGGACTDATA,
         ModifyClauseKind::Fixed,
         {{"RadioButtonAgregateDataNoCollection", "No Collection", "N",
           " COLLECT AGGREGATE ACTIVITY DATA NONE "},
          {"RadioButtonAgregateDataBasicCollection", "Base", "B",
           " COLLECT AGGREGATE ACTIVITY DATA BASE "},
          {"RadioButtonAgregateDataExtendedCollection", "Extended", "E",
           " COLLECT AGGREGATE ACTIVITY DATA EXTENDED  "}}},
        {"UOW Data Collection Options",
         &TWorkLoad::COLLECTUOWDATA,
         ModifyClauseKind::Fixed,
         {{"RadioButtonUOFCollectionNONE", "No Collection", "N",
           " COLLECT UNIT OF WORK  DATA NONE "},
          {"RadioButtonUOFCollectionBasic", "Base", "B", " COLLECT UNIT OF WORK  DATA BASE "},
          {"RadioButtonUOFCollectionPackageList", "Package List", "P",
           " COLLECT UNIT OF WORK  DATA BASE INCLUDE PACKAGE LIST "}}},
        {"Lock Timeout Data Collection Options",
         &TWorkLoad::COLLECTLOCKTIMEOUT,
         ModifyClauseKind::Fixed,
         {{"RadioButtonLockTimeoutNone", "No Collection", "N", " COLLECT LOCK TIMEOUT DATA  NONE "},
          {"RadioButtonLockTimeoutWithHistoryOnly", "With History Only", "H",
           " COLLECT LOCK TIMEOUT DATA WITH HISTORY"},
          {"RadioButtonLockTimeoutWithHistoryAndValue", "With History & Values", "V",
           " COLLECT LOCK TIMEOUT DATA WITH HISTORY AND VALUES "},
          {"RadioButtonLockTimeoutWithNoHistoryandValue", "With No History & Values", "W",
           " COLLECT LOCK TIMEOUT DATA WITHOUT HISTORY  "}}},
        {"Deadlock Data Collection Options",
         &TWorkLoad::COLLECTDEADLOCK,
         ModifyClauseKind::Fixed,
         {{"RadioButtonDeadLockCollectionHistoryOnly", "With History Only", "H",
           " COLLECT DEADLOCK DATA WITH HISTORY"},
          {"RadioButtonDeadLockCollectionHistoryAndValues", "With History & Values", "V",
           " COLLECT DEADLOCK DATA WITH HISTORY AND VALUES "},
          {"RadioButtonDeadLockCollectionNoHistroyAndValue", "With No History & Values", "W",
           " COLLECT DEADLOCK DATA WITHOUT HISTORY  "}}},
        {kLockWaitGroup,
         &TWorkLoad::COLLECTLOCKWAIT,
         ModifyClauseKind::LockWait,
         {{"RadioButtonWaitDataNONE", "No Collection", "N", " COLLECT LOCK WAIT DATA NONE"},
          {"RadioButtonWaitDatawitHistory", "With History", "H", nullptr},
          {"RadioButtonwaitDataNoHistory", "With No History", "W", nullptr},
          {"RadioButtonwaitDatahistoryandValue", "With History & Values", "V", nullptr}}},
    };
    return groups;
}

// Maps a lock-wait code to its history form. W and V have their own forms, and any other code, H
// among them, gives WithHistory.
LockWaitHistory ModifyLockWaitHistory(const QString& code) {
    if (code == QLatin1String("W"))
        return LockWaitHistory::WithoutHistory;
    if (code == QLatin1String("V"))
        return LockWaitHistory::WithHistoryAndValues;
    return LockWaitHistory::WithHistory;
}

// A caption shown as written: a single "&" would mark a mnemonic instead.
QString Literally(const char* caption) {
    // For example, "With Detail & Section" becomes "With Detail && Section", which Qt draws with a
    // single ampersand.
    return QString::fromLatin1(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace wlm_modify

// One exclusive group of radio buttons and the button the database last accepted.
struct TfmWLMModify::RadioGroup {
    // Points into the static spec table, so it stays valid for the program's life.
    const wlm_modify::ModifyGroupSpec* spec = nullptr;
    // Stays null until buildGroup runs; the constructor uses this to skip the groups it has
    // already placed.
    QButtonGroup* buttons = nullptr;
    // Null when no button is accepted, in which case restore leaves the whole group unchecked.
    QAbstractButton* confirmed = nullptr;
};

TfmWLMModify::TfmWLMModify(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmWLMModify"));
    setWindowTitle(QStringLiteral("Object Modify"));
    setWindowFlag(Qt::Tool);
    // groups_ is filled completely here and never grows afterwards. The pointers from groupNamed
    // and the group references captured in the toggle lambdas therefore stay valid.
    for (const wlm_modify::ModifyGroupSpec& spec : wlm_modify::ModifyGroups())
        groups_.push_back({&spec, nullptr, nullptr});

    auto* layout = new QGridLayout(this);
    // Each switch is a check box alone in a titled group box. Both widgets are returned so the box
    // can be placed and the check box kept.
    auto switchGroup = [this](const char* title, const char* name) {
        auto* group = new QGroupBox(QString::fromLatin1(title), this);
        auto* box = new QCheckBox(group);
        box->setObjectName(QString::fromLatin1(name));
        (new QHBoxLayout(group))->addWidget(box);
        return std::pair{group, box};
    };
    auto [enabledGroup, enabledBox] = switchGroup("Enabled:", "SwtEnabled");
    auto [accessGroup, accessBox] = switchGroup("Allow DB Access:", "SwitcAllowDBAccess");
    SwtEnabled = enabledBox;
    SwitcAllowDBAccess = accessBox;
    auto* switches = new QVBoxLayout;
    switches->addWidget(enabledGroup);
    switches->addWidget(accessGroup);
    switches->addStretch();
    layout->addLayout(switches, 0, 0, 2, 1);

    QWidget* activity = buildGroup(*groupNamed(wlm_modify::kActivityGroup), this);
    // The partition group is built inside the activity group's box and added below its radios, so
    // both phrases are chosen in one section.
    QWidget* partition = buildGroup(*groupNamed(wlm_modify::kPartitionGroup), activity);
    static_cast<QVBoxLayout*>(activity->layout())->addWidget(partition);
    layout->addWidget(activity, 0, 1, 2, 1);
    // The remaining groups fill columns 2 to 4 from left to right, then wrap to the next row; the
    // six remaining groups make two rows of three.
    int column = 2;
    int row = 0;
    for (RadioGroup& group : groups_) {
        if (group.buttons)
            continue;
        QWidget* box = buildGroup(group, this);
        layout->addWidget(box, row, column);
        if (++column == 5) {
            column = 2;
            ++row;
        }
    }
    // The lock-wait group box is found as its first button's parent, and it gets a labelled
    // threshold edit below its radios.
    QWidget* lockWait =
        groupNamed(wlm_modify::kLockWaitGroup)->buttons->buttons().first()->parentWidget();
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Lock Wait Value:"), lockWait));
    EditWaitValue = new QLineEdit(lockWait);
    EditWaitValue->setObjectName(QStringLiteral("EditWaitValue"));
    valueRow->addWidget(EditWaitValue);
    static_cast<QVBoxLayout*>(lockWait->layout())->addLayout(valueRow);

    connect(SwtEnabled, &QCheckBox::toggled, this,
            Guarded(this, &TfmWLMModify::SwtEnabledSwitchXX));
    connect(SwitcAllowDBAccess, &QCheckBox::toggled, this,
            Guarded(this, &TfmWLMModify::SwitcAllowDBAccessSwitchXX));
    connect(EditWaitValue, &QLineEdit::textChanged, this,
            Guarded(this, &TfmWLMModify::EditWaitValueChange));
    for (RadioGroup& group : groups_)
        connect(group.buttons, &QButtonGroup::buttonToggled, this,
                [this, &group](QAbstractButton* button, bool checked) {
                    // Only a button becoming checked acts. The button unchecked in the same
                    // exclusive switch also emits buttonToggled, and checks made while filling_ is
                    // set come from InitializeData or restore.
                    if (checked && !filling_)
                        RunHandler(this, [&] { radioChecked(group, button); });
                });
    // The Part's 1175 x 242; the layout widens it where every option would not show.
    FitWindowOnScreen(this, QSize(1175, 242));
}

TfmWLMModify::~TfmWLMModify() = default;

QWidget* TfmWLMModify::buildGroup(RadioGroup& group, QWidget* parent) {
    auto* box = new QGroupBox(wlm_modify::Literally(group.spec->title), parent);
    auto* layout = new QVBoxLayout(box);
    group.buttons = new QButtonGroup(box);
    for (const wlm_modify::ModifyRadioSpec& spec : group.spec->radios) {
        auto* radio = new QRadioButton(wlm_modify::Literally(spec.caption), box);
        radio->setObjectName(QString::fromLatin1(spec.name));
        group.buttons->addButton(radio);
        layout->addWidget(radio);
    }
    return box;
}

TfmWLMModify::RadioGroup* TfmWLMModify::groupNamed(const char* title) {
    for (RadioGroup& group : groups_)
        if (qstrcmp(group.spec->title, title) == 0)
            return &group;
    return nullptr;
}

// Finds the button by object name anywhere under the dialog. The names are those in the spec
// table, so renaming a spec breaks the lookups in EditWaitValueChange and activityDataClause.
QRadioButton* TfmWLMModify::radio(const QString& name) const {
    return findChild<QRadioButton*>(name);
}

void TfmWLMModify::InitializeData() {
    // Nothing is filled without a workload, and the radio and switch handlers likewise return
    // early without one.
    if (!MyWorkLoadData)
        return;
    const TWorkLoad& w = *MyWorkLoadData;
    filling_ = true;
    {
        // Blocked so that setting the switches from the catalog sends no ENABLE or DISABLE.
        // ENABLED and ALLOWACCESS are trimmed before the comparison; the radio codes are not.
        const QSignalBlocker a(SwtEnabled), b(SwitcAllowDBAccess);
        SwtEnabled->setChecked(w.ENABLED.trimmed() == QLatin1String("Y"));
        SwitcAllowDBAccess->setChecked(w.ALLOWACCESS.trimmed() == QLatin1String("Y"));
    }
    for (RadioGroup& group : groups_) {
        // A code that matches no spec leaves confirmed null, so restore clears the whole group.
        group.confirmed = nullptr;
        const QString code = w.*group.spec->code;
        for (size_t i = 0; i < group.spec->radios.size(); ++i)
            if (code == QLatin1String(group.spec->radios[i].code))
                group.confirmed = group.buttons->buttons().at(qsizetype(i));
        restore(group);
    }
    filling_ = false;
    // The threshold edit enables the history buttons as it is filled.
    EditWaitValue->setText(QString::number(qint64(w.LOCKWAITVALUE) * 1000));
    // The edit shows the catalog LOCKWAITVALUE times 1000, so 30 shows as 30000. The check runs
    // directly here so the history buttons follow that value whether or not textChanged fired.
    EditWaitValueChange();
}

// The group shows the button last accepted (none: nothing checked), running nothing.
void TfmWLMModify::restore(RadioGroup& group) {
    // Saves filling_ rather than clearing it, because InitializeData calls this while already
    // filling and radioChecked calls it after a refused statement.
    const bool wasFilling = filling_;
    filling_ = true;
    // An exclusive group will not uncheck its checked button. Exclusivity is lifted while every
    // button is set, which lets a null confirmed clear them all.
    group.buttons->setExclusive(false);
    for (QAbstractButton* button : group.buttons->buttons())
        button->setChecked(button == group.confirmed);
    group.buttons->setExclusive(true);
    filling_ = wasFilling;
}

void TfmWLMModify::EditWaitValueChange() {
    const std::optional<qint64> value = WlmWholeNumber(EditWaitValue->text());
    // Only No Collection stays usable unless the text is a whole number at or above
    // kLockWaitMinimum, because the three history buttons need a threshold.
    const bool allowed = value && *value >= kLockWaitMinimum;
    for (const char* name : {"RadioButtonWaitDatawitHistory", "RadioButtonwaitDataNoHistory",
                             "RadioButtonwaitDatahistoryandValue"})
        radio(QString::fromLatin1(name))->setEnabled(allowed);
}

QString TfmWLMModify::activityDataClause() const {
    QString clause;
    // The checked partition button gives the partition phrase, and a checked No Collection
    // replaces it with the NONE clause. The checked detail button's phrase is then appended. For
    // example, coordinator plus With Detail gives " COLLECT ACTIVITY DATA ON COORDINATOR DATABASE
    // PARTITION  WITH DETAILS".
    const QString on = QStringLiteral(" COLLECT ACTIVITY DATA ON ");
    if (radio(QStringLiteral("radiobuttonCollectOnTheCoordinatorNode"))->isChecked())
        clause = on + QStringLiteral("COORDINATOR DATABASE PARTITION ");
    if (radio(QStringLiteral("radiobuttonCollectOnTheAllNode"))->isChecked())
        clause = on + QStringLiteral("ALL DATABASE PARTITIONS ");
    if (radio(QStringLiteral("RadioButtonCollectActDataNone"))->isChecked())
        clause = QStringLiteral(" COLLECT ACTIVITY DATA NONE");
    // Appends the phrase of the checked activity-group button, matched by index to its spec; the
    // phrase is empty for No Collection.
    for (const RadioGroup& group : groups_)
        if (qstrcmp(group.spec->title, wlm_modify::kActivityGroup) == 0)
            for (size_t i = 0; i < group.spec->radios.size(); ++i)
                if (group.buttons->buttons().at(qsizetype(i))->isChecked())
                    clause += QLatin1String(group.spec->radios[i].clause);
    return clause;
}

// The clause of the button just checked; empty when a typed value is refused.
QString TfmWLMModify::clauseFor(const RadioGroup& group, QAbstractButton* button) {
    // The button's position in its group is its spec's index, because buildGroup adds the buttons
    // in spec order.
    const qsizetype index = group.buttons->buttons().indexOf(button);
    const wlm_modify::ModifyRadioSpec& spec = group.spec->radios[size_t(index)];
    switch (group.spec->kind) {
    case wlm_modify::ModifyClauseKind::Fixed:
        return QLatin1String(spec.clause);
    case wlm_modify::ModifyClauseKind::ActivityData:
        // A choice in either activity group sends the whole clause, since the statement needs the
        // partition phrase and the detail phrase together.
        return activityDataClause();
    case wlm_modify::ModifyClauseKind::LockWait:
        break;
    }
    // Only the lock-wait No Collection button has a fixed clause. The history buttons build theirs
    // from the typed threshold and the button's code.
    if (spec.clause)
        return QLatin1String(spec.clause);
    const std::optional<qint64> value = WlmWholeNumber(EditWaitValue->text());
    // A missing or too small threshold shows a refusal and returns empty, which makes radioChecked
    // put the group back.
    if (!value || *value < kLockWaitMinimum) {
        RefuseWlmValue(this, QStringLiteral("Lock Wait Value:"), EditWaitValue->text(),
                       QStringLiteral("a whole number of microseconds from 1000 on"));
        return {};
    }
    return LockWaitClause(wlm_modify::ModifyLockWaitHistory(QLatin1String(spec.code)), *value);
}

void TfmWLMModify::radioChecked(RadioGroup& group, QAbstractButton* button) {
    if (!MyWorkLoadData)
        return;
    const QString clause = clauseFor(group, button);
    // The group goes back to its confirmed button when the clause is empty or the statement fails.
    // Only a success moves confirmed and marks the dialog changed.
    if (!clause.isEmpty() &&
        RunWlmAlter(this, connection_,
                    AlterWorkloadStatement(MyWorkLoadData->WORKLOADNAME, clause))) {
        group.confirmed = button;
        hasChanged = true;
        return;
    }
    restore(group);
}

void TfmWLMModify::runSwitch(QCheckBox* box, const QString& onClause, const QString& offClause) {
    if (!MyWorkLoadData)
        return;
    // The check box has already toggled when this runs, so its new state picks the clause.
    const QString clause = box->isChecked() ? onClause : offClause;
    if (RunWlmAlter(this, connection_,
                    AlterWorkloadStatement(MyWorkLoadData->WORKLOADNAME, clause))) {
        hasChanged = true;
        return;
    }
    // On failure the box is flipped back with its signals blocked, so undoing the toggle sends no
    // second statement.
    const QSignalBlocker blocker(box);
    box->setChecked(!box->isChecked());
}

void TfmWLMModify::SwtEnabledSwitchXX() {
    // Sends ENABLE or DISABLE for the workload, matching the state the switch now shows.
    runSwitch(SwtEnabled, QStringLiteral(" ENABLE"), QStringLiteral(" DISABLE"));
}

void TfmWLMModify::SwitcAllowDBAccessSwitchXX() {
    runSwitch(SwitcAllowDBAccess, QStringLiteral(" ALLOW DB ACCESS"),
              QStringLiteral(" DISALLOW DB ACCESS"));
}
