#include "shell/Preferences.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"

#include <QSettings>

namespace {

struct PreferenceField {
    const QString& name;
    bool defaultValue;
    bool UserPreferences::*field;
};

// The preferences kept program-wide, in the order start-up reads them.
const PreferenceField LoadedPreferences[] = {
    {pref::showApplicationAtStartup, false, &UserPreferences::showApplicationAtStartup},
    {pref::usedb2clpsyntax, true, &UserPreferences::usedb2clpsyntax},
    {pref::showActiveDefault, true, &UserPreferences::showActiveDefault},
    {pref::useOneAgentIdPerApplication, true, &UserPreferences::useOneAgentIdPerApplication},
};

// The order shut-down writes them.
const PreferenceField SavedPreferences[] = {LoadedPreferences[2], LoadedPreferences[1],
                                            LoadedPreferences[3], LoadedPreferences[0]};

bool ReadInteger(const QVariant& value, int& result) {
    if (!value.isValid())
        return false;
#ifdef Q_OS_WIN
    // The registry keeps value types: text is not an integer even when it reads like one.
    if (value.typeId() == QMetaType::QString)
        return false;
#endif
    bool ok = false;
    result = value.toInt(&ok);
    return ok;
}

// Writes one value and reports whether the store took it.
bool WriteValue(QSettings& settings, const QString& name, int value) {
    settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Norvane"), QStringLiteral("velquar"));
}

bool GetBoolParameter(const QString& name, bool defaultValue) {
    auto settings = OpenUserSettings();
    if (settings->status() != QSettings::NoError)
        return defaultValue; // the store cannot be read: write nothing
    settings->beginGroup(ParametersGroup);
    int stored = 0;
    if (ReadInteger(settings->value(name), stored))
        return stored != 0;
    WriteValue(*settings, name, defaultValue ? 1 : 0);
    return defaultValue;
}

void SetBoolParameter(const QString& name, bool value, QWidget* parent) {
    auto settings = OpenUserSettings();
    settings->beginGroup(ParametersGroup);
    if (!WriteValue(*settings, name, value ? 1 : 0))
        Dialogs().message(parent, RegistryWriteFailedText);
}

void LoadUserPreferences() {
    UserPreferences& preferences = App().preferences;
    for (const PreferenceField& p : LoadedPreferences)
        preferences.*p.field = GetBoolParameter(p.name, p.defaultValue);
}

void SaveUserPreferences(QWidget* parent) {
    const UserPreferences& preferences = App().preferences;
    for (const PreferenceField& p : SavedPreferences)
        SetBoolParameter(p.name, preferences.*p.field, parent);
}
