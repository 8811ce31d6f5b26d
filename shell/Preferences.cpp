#include "shell/Preferences.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsRepair.h"
#include "shell/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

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

#ifndef Q_OS_WIN
// The store holds the scrambled passwords: its file is readable by its owner only. It is
// made so before the first write; later writes replace it with the same permissions.
void KeepSettingsFilePrivate(const QString& fileName) {
    if (fileName.isEmpty() || !QDir::isAbsolutePath(fileName))
        return;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(fileName);
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner))
            return;
        file.close();
    }
    // Only a file of its own holds the store: a folder or a device there (a link to /dev/null
    // keeps nothing) belongs to others too.
    if (!QFileInfo(fileName).isFile())
        return;
    // Group and others lose their rights; a file its owner made read-only stays so. (The
    // "User" flags tell what this process may do, and would be set as the owner's.)
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if ((file.permissions() & others) != 0)
        file.setPermissions(file.permissions() & owner);
}
#endif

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

// Whether the store already holds the value as a write would put it.
bool StoredAs(const QVariant& stored, bool value) {
    int number = 0;
    return ReadInteger(stored, number) && number == (value ? 1 : 0);
}

#ifdef Q_OS_WIN
std::unique_ptr<QSettings> NewUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Norvane"), QStringLiteral("velquar"));
}
#else
// The store alone, without the organisation's and the system's files the settings class
// would read beside it.
std::unique_ptr<QSettings> NewUserSettings() {
    return std::make_unique<QSettings>(UserSettingsFileName(), QSettings::IniFormat);
}

// Says once per file and run that the store cannot be used, and why.
void TellUnusable(const QString& fileName, const QString& why) {
    static QStringList told;
    if (told.contains(fileName))
        return;
    told << fileName;
    Dialogs().message(nullptr,
                      QStringLiteral("The settings file \"%1\" %2: no preference or stored "
                                     "connection can be read from it or kept in it.")
                          .arg(QDir::toNativeSeparators(fileName), why));
}

// Why the store cannot be used, or an empty text: not a file, or a file this user may not
// read (one a save made as the superuser left to root, say), which a write must not replace
// with the defaults.
QString UnusableBecause(const QString& fileName) {
    if (!SettingsFileUsable(fileName))
        return QStringLiteral("is not a file");
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? QString() // none there yet
                   : QStringLiteral("cannot be read (%1)")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return {};
}

// The store read again after another copy replaced it during the read, its time moved so that
// the settings class drops the old text it keeps under the new file's stamp. Under the store's
// lock: a writer that took the file's time just before the move would give its next text,
// maybe of the same size, the moved time, and that text would pass for the one read here.
// While a writer holds the lock past the wait, the time stays: its text brings a time of its
// own.
std::unique_ptr<QSettings> ReadAgainAfterReplace(const QString& fileName,
                                                 const SettingsFileStamp& seen) {
    std::unique_ptr<QSettings> settings;
    const auto readAgain = [&](const QString& file) {
        MakeSettingsReadAgain(file, seen);
        settings = NewUserSettings();
    };
    if (WithSettingsFileLocked(fileName, readAgain) == SettingsLock::Unavailable)
        readAgain(LinkedFile(fileName)); // no lock can be made beside it: nobody writes it
    if (!settings)
        settings = NewUserSettings();
    return settings;
}
#endif

std::function<void()>& BeforeCheck() {
    static std::function<void()> observer;
    return observer;
}

// The store; true in unwritable when it is a file that could not be repaired (what is read
// is then the private copy of its rewritten text, when that could be made), or no file at all
// (nothing is read then).
std::unique_ptr<QSettings> OpenStore(bool& unwritable) {
    unwritable = false;
#ifdef Q_OS_WIN // the registry keeps each user's keys to that user
    return NewUserSettings();
#else
    const QString fileName = UserSettingsFileName();
    if (const QString why = UnusableBecause(fileName); !why.isEmpty()) {
        TellUnusable(fileName, why);
        unwritable = true;
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    KeepSettingsFilePrivate(fileName);
    const SettingsFileStamp read = StampSettingsFile(fileName);
    auto settings = NewUserSettings();
    // The settings class takes the file's size and time after reading it: a file another copy
    // renamed into place meanwhile is kept as the old text under the new file's time.
    const SettingsFileStamp seen = StampSettingsFile(fileName);
    const bool replacedWhileRead = seen != read;
    if (BeforeCheck())
        BeforeCheck()();
    // Before anything is written: a write puts back only what the reader could read.
    const SettingsFileCheck check =
        RepairSettingsFile(fileName, settings->status() == QSettings::FormatError);
    unwritable = check.unwritable;
    if (!check.readableCopy.isEmpty())
        return std::make_unique<QSettings>(check.readableCopy, QSettings::IniFormat);
    if (replacedWhileRead)
        return ReadAgainAfterReplace(fileName, seen);
    // Also when another copy repaired or wrote the file since the read.
    if (check.replaced || StampSettingsFile(fileName) != read)
        settings = NewUserSettings();
    return settings;
#endif
}

} // namespace

QString UserSettingsFileName() {
    // The name the settings class gives the organisation's application file, found without
    // reading the file itself: one made up for a name that holds no file.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral(".velquar-settings-probe"), QStringLiteral("probe"));
    const QFileInfo probed(probe.fileName());
    return QFileInfo(probed.absolutePath()).absolutePath() + QStringLiteral("/Norvane/velquar.") +
           probed.suffix();
}

void SetBeforeSettingsCheck(std::function<void()> observer) {
    BeforeCheck() = std::move(observer);
}

std::unique_ptr<QSettings> OpenUserSettings() {
    bool unwritable = false;
    return OpenStore(unwritable);
}

bool ChangeUserSettings(const std::function<void(QSettings&)>& change) {
    bool unwritable = false;
    auto settings = OpenStore(unwritable);
    if (unwritable)
        return false; // a write would put back only what the reader reads of the file
#ifdef Q_OS_WIN
    change(*settings);
    settings->sync();
    return settings->status() == QSettings::NoError;
#else
    settings.reset();
    return ChangeSettingsFile(UserSettingsFileName(), change);
#endif
}

bool GetBoolParameter(const QString& name, bool defaultValue) {
    auto settings = OpenUserSettings();
    if (settings->status() != QSettings::NoError)
        return defaultValue; // the store cannot be read: write nothing
    settings->beginGroup(ParametersGroup);
    int stored = 0;
    if (ReadInteger(settings->value(name), stored))
        return stored != 0;
    ChangeUserSettings([&](QSettings& store) {
        store.setValue(ParametersGroup + QLatin1Char('/') + name, defaultValue ? 1 : 0);
    });
    return defaultValue;
}

bool SetBoolParameters(const std::vector<BoolParameter>& values, QWidget* parent) {
    // Judged on what the store holds under the lock: what a settings object read before may
    // be older than another copy's last write. A change of nothing writes nothing.
    const bool written = ChangeUserSettings([&](QSettings& store) {
        store.beginGroup(ParametersGroup);
        for (const BoolParameter& p : values)
            if (!StoredAs(store.value(p.name), p.value))
                store.setValue(p.name, p.value ? 1 : 0);
        store.endGroup();
    });
    if (!written)
        Dialogs().message(parent, RegistryWriteFailedText);
    return written;
}

bool SetBoolParameter(const QString& name, bool value, QWidget* parent) {
    return SetBoolParameters({{name, value}}, parent);
}

void LoadUserPreferences() {
    UserPreferences& preferences = App().preferences;
    for (const PreferenceField& p : LoadedPreferences)
        preferences.*p.field = GetBoolParameter(p.name, p.defaultValue);
    App().loadedPreferences = preferences;
}

void SaveUserPreferences(QWidget* parent) {
    const UserPreferences& preferences = App().preferences;
    std::optional<UserPreferences>& stored = App().loadedPreferences;
    // Only what this copy changed: another copy may have stored the others since start-up. A
    // default whose first write failed (a full disk) is no change either.
    std::vector<BoolParameter> changed;
    for (const PreferenceField& p : SavedPreferences)
        if (!stored || preferences.*p.field != (*stored).*p.field)
            changed.push_back({p.name, preferences.*p.field});
    if (!changed.empty() && SetBoolParameters(changed, parent))
        stored = preferences;
}

void PreferencesStored(const std::vector<BoolParameter>& values) {
    std::optional<UserPreferences>& stored = App().loadedPreferences;
    if (!stored)
        return;
    for (const BoolParameter& v : values)
        for (const PreferenceField& p : LoadedPreferences)
            if (p.name == v.name)
                (*stored).*p.field = v.value;
}
