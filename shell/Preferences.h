#pragma once

#include <QString>
#include <memory>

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
// A file that cannot be read as written is first reported, kept aside and rewritten
// (RepairSettingsFile), so that no later write puts back less than was there; when it
// cannot be rewritten, a private copy of the rewritten text is read instead.
std::unique_ptr<QSettings> OpenUserSettings();
// The store to write to; nullptr when the file could not be rewritten, as a write would
// put back only what the reader reads of it.
std::unique_ptr<QSettings> OpenUserSettingsForWriting();
// Groups inside the store for the preferences and the stored connections.
inline const QString ParametersGroup = QStringLiteral("101/Parameters");
inline const QString DatabasesGroup = QStringLiteral("101/Databases");

// Shown when the store refuses a write.
inline const QString RegistryWriteFailedText = QStringLiteral("Could not write to the registry");

// Reads a preference; a missing value, or one that is not an integer, is replaced by the
// default, which is returned.
bool GetBoolParameter(const QString& name, bool defaultValue);
// Writes a preference as 1 or 0; a failed write is reported in a message box.
void SetBoolParameter(const QString& name, bool value, QWidget* parent = nullptr);

// Start-up: four preferences into App().preferences (a first run writes their defaults).
void LoadUserPreferences();
// Shut-down: the same four back to the store. The main window copies the state of its
// "Show Only Active Sessions" box into App().preferences.showActiveDefault first.
void SaveUserPreferences(QWidget* parent = nullptr);
