#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
class QWidget;

// Names of the preference values under the Parameters key.
namespace pref {
inline const QString showApplicationAtStartup = QStringLiteral("showApplicationAtStartup");
inline const QString usedb2clpsyntax = QStringLiteral("usedb2clpsyntax");
inline const QString showActiveDefault = QStringLiteral("showActiveDefault");
inline const QString useOneAgentIdPerApplication = QStringLiteral("useOneAgentIdPerApplication");
inline const QString showDB2dbDirTip = QStringLiteral("showDB2dbDirTip");
} // namespace pref

// The user's settings store: on Windows HKCU\Software\Norvane\velquar, elsewhere Qt's
// native settings file for the same names. Tests redirect it with QSettings::setPath.
// Only a regular file (or a link to one) is read or written; for anything else at its place
// the administrator is told once, nothing is read and every write fails.
// A file that cannot be read as written is first reported, kept aside and rewritten
// (RepairSettingsFile), so that no later write puts back less than was there; when it
// cannot be rewritten, a private copy of the rewritten text is read instead. For reading
// only: every write goes through ChangeUserSettings.
std::unique_ptr<QSettings> OpenUserSettings();
// Runs when a copy has read the store's file and is about to check it for repair, for tests
// that hold a copy at that moment; none by default.
void SetBeforeSettingsCheck(std::function<void()> observer);
// The store's file, named without reading it.
QString UserSettingsFileName();
// Applies the change to the store and writes it; false when nothing was written. A file is
// written whole or not at all (ChangeSettingsFile), and never when it could not be
// rewritten, as a write would put back only what the reader reads of it.
bool ChangeUserSettings(const std::function<void(QSettings&)>& change);
// Groups inside the store for the preferences and the stored connections.
inline const QString ParametersGroup = QStringLiteral("101/Parameters");
inline const QString DatabasesGroup = QStringLiteral("101/Databases");

// Shown when the store refuses a write.
inline const QString RegistryWriteFailedText = QStringLiteral("Could not write to the registry");

// Reads a preference; a missing value, or one that is not an integer, is replaced by the
// default, which is returned.
bool GetBoolParameter(const QString& name, bool defaultValue);
struct BoolParameter {
    QString name;
    bool value;
};
// Writes the preferences as 1 or 0 in one write; values the store already holds so are not
// written again. A failed write is reported in one message box; false then.
bool SetBoolParameters(const std::vector<BoolParameter>& values, QWidget* parent = nullptr);
bool SetBoolParameter(const QString& name, bool value, QWidget* parent = nullptr);

// Start-up: four preferences into App().preferences (a first run writes their defaults).
void LoadUserPreferences();
// Shut-down: those of the same four that this copy changed since start-up read them (or since
// it last stored them) back to the store, in one write; the others stay as the store holds
// them, as another copy of the program may have changed them. The main window copies the
// state of its "Show Only Active Sessions" box into App().preferences.showActiveDefault first.
void SaveUserPreferences(QWidget* parent = nullptr);
// Records preferences just written elsewhere (the preferences window), so that shut-down does
// not write them again over what another copy stored since.
void PreferencesStored(const std::vector<BoolParameter>& values);
