/*
 * Builds the popup menus from a constant dispatch table and gives each one a "Selected Record"
 * item, a separator and a "Marked Multiple Records" item; each item runs a launcher named in its
 * entry, with the entry's option text. The launchers live in one program-wide registry and are
 * looked up by name only when an item fires, so a subsystem can register them after the menus
 * exist. Buttons bound through BindButton either pop their menu when rows are marked or run the
 * selected-record launcher directly. A second table maps the application-state image names to
 * drawings served by TfmResources.
 */
#include "shell/Resource2.h"

#include "shell/Handler.h"
#include "shell/Resources.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <array>

namespace {

// clang-format off
constexpr std::array<PopupMenuEntry, 30> kPopupMenus{{
    {"PopupApplicationProceses", "Force App.", "Snapshots / Applications", "KillOneApplication", "KillMultipleApplication", nullptr},
    {"PopupActivity", "Cancel Activity", "Snapshots / Activities", "KillOneActivity", "KillMultipleActivities", nullptr},
    {"PopupTableDLL", " DDL", "Tables / Permanent", "ShowOneObjectDLL", "ShowMultipleDDl", "ShowAll"},
    {"PopupProcedureDLL", "DDL", "Routines / Procedures", "DisplayProcedureOneDDl", "DisplayProcedureMultipleDDl", nullptr},
    {"PopupFunctionDLL", "DDL", "Routines / Functions", "DisplayFunctionOneDLL", "DisplayfunctionMultipleDDl", nullptr},
    {"PopupSequenceDLL", " DDL", "Sequences", "DisplayOneSequenceDll", "DisplayMultipleSequenceDll", nullptr},
    {"PopupTableStatusButtons", "Status/Size", "Tables / Permanent", "DisplayOneTableStatus", "DisplayMultipleTableStatus", nullptr},
    {"PopupTableDistribution", "Distribution", "Tables / Permanent", "DataDistributionAnalysisOneTable", "DataDistributionAnalysisMultipleTable", nullptr},
    {"PopupTempTableStatus", "Status/Size", "Tables / Temporary", "DisplayOneTempTableStatus", "DisplayMultipleTempTableStatus", nullptr},
    {"PopupTableAuthorization", "Authorization", "Tables / Permanent", "DisplayOneTableAutyhorization", "DisplayMultipleTableAuthorization", nullptr},
    {"PopupTableSpaceListSimple", "Authorization", "Tablespaces / List View", "TablespacesOneAuthoritation", "TablespacesMultipleAuthoritation", nullptr},
    {"PopupProcedureAuthorization", "Authorization", "Routines / Procedures", "ProcedureOneAuthorization", "ProcedureMultipleAuthorization", nullptr},
    {"PopupFunctionAuthorization", "Authorization", "Routines / Functions", "FunctionOneAuthorization", "FunctionMultipleAuthorization", nullptr},
    {"PopupPackageAuthorization", "Authorization", "Packages", "DisplayOnePackageAuthorization", "DisplayMultiplePackageAuthorization", nullptr},
    {"PopupIndexAuthorization", "Authorization", "Indexes", "DisplayOneIndexAuthorization", "DisplayMultipleIndexAuthorization", nullptr},
    {"PopupModuleAuthorization", "Authorization", "Modules", "DisplayOneModuleAuthorization", "DisplayMultipleModuleAuthorization", nullptr},
    {"PopupRoleAuthorization", "Authorization", "Roles", "DisplayOneRoleAuthorization", "DisplayMultipleRoleAuthorization", nullptr},
    {"PopupSequenceAuthorization", "Authorization", "Sequences", "displayOneSequenceAuthorization", "displayMultipleSequenceAuthorization", nullptr},
    {"PopupSchemaAuthorization", "Authorization", "Schemas", "DisplayOneSchemaAuthorization", "DisplayMultipleSchemaAuthorization", nullptr},
    {"PopupWLMuthorization", "Authorization", "WLM / Work Loads", "DisplayOneWLMAuthorization", "DisplayMultipleWLMAuthorization", nullptr},
    {"PopupAuthorizationTable", "Modify", "Users / Tables", "ChangeAuthorizationOneTable", "ChangeAuthorizationMultipleTable", nullptr},
    {"PopupAuthorizationTableSpace", "Modify", "Users / Tablespaces", "ChangeAuthorizationOneTableSpace", "ChangeAuthorizationMultipleTableSpace", nullptr},
    {"PopupAuthorizationRoutine", "Modify", "Users / Routines", "ChangeAuthorizationOneRoutine", "ChangeAuthorizationMultipleRoutine", nullptr},
    {"PopupAuthorizationSchema", "Modify", "Users / Schemas", "ChangeAuthorizationOneSchema", "ChangeAuthorizationMultipleSchema", nullptr},
    {"PopupAuthorizationSequence", "Modify", "Users / Sequences", "ChangeAuthorizationOneSequence", "ChangeAuthorizationMultipleSequence", nullptr},
    {"PopupAuthorizationIndex", "Modify", "Users / Indexes", "ChangeAuthorizationOneIndex", "ChangeAuthorizationMultipleIndex", nullptr},
    {"PopupAuthorizationModule", "Modify", "Users / Modules", "ChangeAuthorizationOneModule", "ChangeAuthorizationMultipleModule", nullptr},
    {"PopupAuthorizationPackage", "Modify", "Users / Packages", "ChangeAuthorizationOnePackage", "ChangeAuthorizationMultiplePackage", nullptr},
    {"PopupAuthorizationWLM", "Modify", "Users / WLM", "ChangeAuthorizationOneWLM", "ChangeAuthorizationMultipleWLM", nullptr},
    {"PopupAuthorizationRole", "Modify", "Users / Roles", "ChangeAuthorizationOneRole", "ChangeAuthorizationMultipleRole", nullptr},
}};
// clang-format on

struct StateImage {
    // The key that callers pass to TfmResource2::image; the lookup compares it exactly and is
    // case-sensitive.
    const char* name;
    const char* drawing; // in :/icons
};
// Searched linearly on every lookup, and the first entry with a matching name wins.
constexpr StateImage kStateImages[] = {
    {"Image_appl_connectComplete", "appl-connect-complete"},
    {"Image_appl_connectPending", "appl-connect-pending"},
    {"Image_appl_Executing", "appl-executing"},
    {"Image_appl_Waiting", "appl-waiting"},
    {"Image_appl_Locked", "appl-locked"},
    {"Image_appl_waiting4RemoteNode", "appl-waiting-remote-node"},
    {"Image_appl_Backup", "appl-backup"},
    {"Image_appl_Restore", "appl-restore"},
    {"Image_appl_RollbackActive", "appl-rollback-active"},
    {"Image_appl_Rollback2SavePoint", "appl-rollback-savepoint"},
    {"Image_appl_Decoupled", "appl-decoupled"},
    {"Image_appl_Disconnect_Pending", "appl-disconnect-pending"},
    {"Image_appl_Fast_Load", "appl-fast-load"},
    {"Image_appl_Compile", "appl-compile"},
    {"Image_appl_Request_interrupted", "appl-request-interrupted"},
    {"Image_appl_recompiling", "appl-recompiling"},
    {"Image_appl_remote_Request", "appl-remote-request"},
    {"Image_appl_Transaction_ended", "appl-transaction-ended"},
    {"Image_applTransaction_heuristically_rolled_back", "appl-heuristic-rollback"},
    {"Image_applTransaction_heuristically_commited", "appl-heuristic-commit"},
    {"Image_applTransaction_Prepared", "appl-prepared"},
    {"Image_appl_ActiveCommit", "appl-active-commit"},
    {"Image_appl_IO_error", "appl-io-error"},
    {"Image_appl_fast_unload", "appl-fast-unload"},
    {"Image_applTransaction_quescing_tablespace", "appl-quiescing-tablespace"},
};

// Linear, case-sensitive search of the dispatch table by menu name. The nullptr it returns for an
// unknown name makes ActOnSelectedOrPopup do nothing.
const PopupMenuEntry* FindEntry(const QString& menu) {
    for (const PopupMenuEntry& entry : kPopupMenus)
        if (menu == QLatin1StringView(entry.menu))
            return &entry;
    return nullptr;
}

} // namespace

// Assigning through operator[] replaces any launcher already registered under the same name, so
// the last registration wins.
void LauncherRegistry::Register(const QString& name, Launcher launcher) {
    launchers_[name] = std::move(launcher);
}

// Wraps a launcher that takes no argument in one that ignores the option text, so Run can always
// pass an option whichever overload registered the name.
void LauncherRegistry::Register(const QString& name, std::function<void()> launcher) {
    launchers_[name] = [launcher = std::move(launcher)](const QString&) { launcher(); };
}

// Erasing a name that was never registered leaves the map unchanged.
void LauncherRegistry::Unregister(const QString& name) {
    launchers_.erase(name);
}

bool LauncherRegistry::IsRegistered(const QString& name) const {
    return launchers_.count(name) != 0;
}

// Looks the name up at call time. A missing name only logs a warning and returns, so a menu item
// or button whose subsystem has not registered yet does nothing visible.
void LauncherRegistry::Run(const QString& name, const QString& option) const {
    const auto found = launchers_.find(name);
    if (found == launchers_.end()) {
        qWarning("launcher %s is not installed yet", qPrintable(name));
        return;
    }
    found->second(option);
}

// Function-local static: the registry is created on the first call, and its initialisation is
// thread-safe under the language rules. Menus, buttons and subsystems all share this one instance.
LauncherRegistry& Launchers() {
    static LauncherRegistry registry;
    return registry;
}

// Makes one menu per table entry, in table order. The objectName is set to the entry's menu name
// because menu() and ActOnSelectedOrPopup find menus by that name.
TfmResource2::TfmResource2(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("TfmResource2"));
    for (const PopupMenuEntry& entry : kPopupMenus) {
        auto menu = std::make_unique<QMenu>();
        menu->setObjectName(QLatin1StringView(entry.menu));
        // A null option in the table becomes a null QString, and that same value goes to both
        // launchers of the entry.
        const QString option = entry.option ? QString::fromLatin1(entry.option) : QString();
        auto addItem = [&](const char* text, const char* launcher) {
            QAction* action = menu->addAction(QString::fromLatin1(text));
            const QString name = QString::fromLatin1(launcher);
            // name and option are captured by value and the menu by raw pointer. The pointer stays
            // valid after the unique_ptr moves into menus_, because moving the unique_ptr does not
            // move the QMenu. Passing this as the context ends the connection when TfmResource2 is
            // destroyed.
            connect(action, &QAction::triggered, this, [name, option, menu = menu.get()] {
                // The launcher is looked up only when the item fires, so a registration made after
                // construction still takes effect.
                RunHandler(menu->parentWidget(), [&] { Launchers().Run(name, option); });
            });
        };
        addItem("Selected Record", entry.selectedLauncher);
        menu->addSeparator();
        addItem("Marked Multiple Records", entry.multipleLauncher);
        // Moved only after both items are added, because addItem uses the local unique_ptr.
        menus_.push_back(std::move(menu));
    }
}

// Defined here rather than in the header, where QMenu is only forward-declared; destroying a
// unique_ptr<QMenu> needs the complete type.
TfmResource2::~TfmResource2() = default;

// An unknown name returns a null icon. The status-image provider installed by TfmResources relies
// on that to tell a miss from a hit.
QIcon TfmResource2::image(const QString& name) {
    for (const StateImage& image : kStateImages)
        if (name == QLatin1StringView(image.name))
            return TfmResources::drawing(QLatin1StringView(image.drawing));
    return {};
}

// The names come back in table order.
QStringList TfmResource2::imageNames() {
    QStringList names;
    for (const StateImage& image : kStateImages)
        names << QString::fromLatin1(image.name);
    return names;
}

// The span views the constexpr array, which has static storage, so it stays valid for the whole
// run.
std::span<const PopupMenuEntry> TfmResource2::DispatchTable() {
    return kPopupMenus;
}

// Linear search by objectName. Because the constructor names every menu after its table entry,
// each name that FindEntry accepts has a menu here.
QMenu* TfmResource2::menu(const QString& name) const {
    for (const auto& menu : menus_)
        if (menu->objectName() == name)
            return menu.get();
    return nullptr;
}

// For example, with a button 24 pixels high, the local point (0, 24) is its bottom-left corner;
// mapToGlobal turns it into screen coordinates, so the menu opens just below the button.
void TfmResource2::ActOnSelectedOrPopup(QAbstractButton* button, const QString& menuName,
                                        bool anyMarked) const {
    const PopupMenuEntry* entry = FindEntry(menuName);
    if (!entry)
        return;
    if (anyMarked) {
        // This cannot be null: FindEntry has already matched the entry, and the constructor made a
        // menu with that exact name.
        menu(menuName)->popup(button->mapToGlobal(QPoint(0, button->height())));
        return;
    }
    // Uses the same null-or-text option rule as the constructor, so a direct run and a menu pick
    // pass the same option.
    Launchers().Run(QString::fromLatin1(entry->selectedLauncher),
                    entry->option ? QString::fromLatin1(entry->option) : QString());
}

void TfmResource2::BindButton(QAbstractButton* button, const QString& menuName,
                              std::function<bool()> anyMarked) const {
    // button, menuName and anyMarked are captured by value, so the predicate is called again at
    // each click and nothing is cached.
    connect(button, &QAbstractButton::clicked, this, [this, button, menuName, anyMarked] {
        // An empty std::function counts as "nothing marked", so the selected-record launcher runs
        // directly.
        RunHandler(button->window(),
                   [&] { ActOnSelectedOrPopup(button, menuName, anyMarked && anyMarked()); });
    });
}
