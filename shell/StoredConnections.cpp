#include "shell/StoredConnections.h"

#include "shell/Preferences.h"

#include <QHash>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace {

// Fixed scrambling key; a stored password is only obscured, not encrypted.
constexpr quint16 ScrambleKey = 40217;

const QString UsernameValue = QStringLiteral("Username");
const QString PasswordValue = QStringLiteral("Password");
const QString CommentValue = QStringLiteral("Comment");
const QString NotSavedValue = QStringLiteral("NotSaved");

quint16 KeyAt(qsizetype position) {
    return quint16(ScrambleKey + 131 * position);
}

// "#", the scrambled password and "@"; the reader drops the first and last character.
QString FramedPassword(const QString& password) {
    return QLatin1Char('#') + ScramblePassword(password) + QLatin1Char('@');
}

QString UnframedPassword(const QString& stored) {
    return stored.size() < 2 ? QString() : UnscramblePassword(stored.mid(1, stored.size() - 2));
}

// Characters a settings key cannot hold as they are, and their codes.
constexpr std::pair<char, const char*> kAliasKeyCodes[] = {
    {'%', "%25"}, {'/', "%2F"}, {'\\', "%5C"}};

using StoredValues = std::map<QString, QVariant>;

// The values stored under the key, as they are.
StoredValues ValuesUnder(QSettings& settings, const QString& key) {
    StoredValues values;
    settings.beginGroup(key);
    for (const QString& name : settings.allKeys())
        values[name] = settings.value(name);
    settings.endGroup();
    return values;
}

// Whether the values say the password is not to be kept.
bool KeepsNoPassword(const StoredValues& values) {
    const auto notSaved = values.find(NotSavedValue);
    return notSaved != values.end() && notSaved->second.toString() == QLatin1String("YES");
}

// The password framed, unless the values say not to keep it or it is empty.
void SetPassword(StoredValues& values, const QString& password) {
    if (KeepsNoPassword(values) || password.isEmpty())
        values.erase(PasswordValue);
    else
        values[PasswordValue] = FramedPassword(password);
}

// The entry's changed values over those stored under the keys of its alias (the first one, as
// a load reads it), which give way to one key in the entry's spelling. Values not changed stay
// byte for byte as stored; an alias not stored, or every value changed, takes the whole entry,
// unless only its box changed.
void WriteChangedValues(QSettings& settings, const StoredConnectionChange& change,
                        const QStringList& keys) {
    const TUserInfo& entry = *change.entry;
    const bool stored = !keys.isEmpty();
    // A box changed on an entry another copy deleted since: the deletion stands. A connection
    // made, or an entry new here, is stored again.
    if (!stored && !(change.fields & LoginFields))
        return;
    const unsigned fields = stored ? change.fields : unsigned(AllFields);
    // A whole entry is written afresh: nothing stored under its key needs reading.
    StoredValues values =
        stored && fields != AllFields ? ValuesUnder(settings, keys.first()) : StoredValues();
    for (const QString& key : keys)
        settings.remove(key);
    if (fields & UserField)
        values[UsernameValue] = entry.USERNAME;
    if (fields & CommentField)
        values[CommentValue] = entry.COMMENT;
    if (fields & NotSavedField)
        values[NotSavedValue] = entry.NOTSAVED;
    // A password given here, or one this window holds for a box unticked here, is framed
    // anew; a stored one stays unless the box now says not to keep it.
    if (fields & PasswordField || (fields & NotSavedField && !values.count(PasswordValue)))
        SetPassword(values, entry.PASSWORD);
    else if (KeepsNoPassword(values))
        values.erase(PasswordValue);
    settings.beginGroup(AliasToKey(entry.DATABASE));
    for (const auto& [name, value] : values)
        settings.setValue(name, value);
    settings.endGroup();
}

const QString& StoredSortField(const TUserInfo& entry, const QString& key) {
    static const QString none;
    if (key == sortkey::databasealias)
        return entry.DATABASE;
    if (key == sortkey::username)
        return entry.USERNAME;
    if (key == sortkey::savepassword)
        return entry.NOTSAVED;
    if (key == sortkey::comment)
        return entry.COMMENT;
    return none;
}

} // namespace

QString AliasToKey(const QString& alias) {
    QString key;
    for (const QChar c : alias) {
        const auto code =
            std::find_if(std::begin(kAliasKeyCodes), std::end(kAliasKeyCodes),
                         [c](const auto& pair) { return c == QLatin1Char(pair.first); });
        if (code == std::end(kAliasKeyCodes))
            key += c;
        else
            key += QLatin1StringView(code->second);
    }
    return key;
}

QString KeyToAlias(const QString& key) {
    QString alias;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QStringView rest = QStringView(key).mid(i, 3);
        const auto code = std::find_if(
            std::begin(kAliasKeyCodes), std::end(kAliasKeyCodes), [rest](const auto& pair) {
                return rest.compare(QLatin1StringView(pair.second), Qt::CaseInsensitive) == 0;
            });
        if (code == std::end(kAliasKeyCodes)) {
            alias += key[i];
        } else {
            alias += QLatin1Char(code->first);
            i += 2;
        }
    }
    return alias;
}

QString ScramblePassword(const QString& password) {
    QString result;
    for (qsizetype i = 0; i < password.size(); ++i)
        result +=
            QStringLiteral("%1").arg(password[i].unicode() ^ KeyAt(i), 4, 16, QLatin1Char('0'));
    return result.toUpper();
}

QString UnscramblePassword(const QString& scrambled) {
    QString result;
    for (qsizetype i = 0; i + 4 <= scrambled.size(); i += 4) {
        bool ok = false;
        const uint code = scrambled.mid(i, 4).toUInt(&ok, 16);
        if (!ok)
            return {}; // not written by us: treat as no password
        result += QChar(char16_t(code ^ KeyAt(i / 4)));
    }
    return result;
}

StoredConnectionList LoadStoredConnections() {
    StoredConnectionList list;
    QSet<QString> read; // aliases already read, by identity
    auto settings = OpenUserSettings();
    settings->beginGroup(DatabasesGroup);
    for (const QString& key : settings->childGroups()) {
        const QString alias = KeyToAlias(key);
        if (alias.isEmpty() || read.contains(AliasIdentity(alias)))
            continue;
        read.insert(AliasIdentity(alias));
        settings->beginGroup(key);
        auto entry = std::make_unique<TUserInfo>();
        entry->DATABASE = alias;
        entry->USERNAME = settings->value(UsernameValue).toString();
        entry->PASSWORD = UnframedPassword(settings->value(PasswordValue).toString());
        entry->COMMENT = settings->value(CommentValue).toString();
        entry->NOTSAVED = settings->value(NotSavedValue).toString();
        settings->endGroup();
        list.push_back(std::move(entry));
    }
    return list;
}

DeleteOutcome DeleteStoredConnectionKey(const QString& alias) {
    if (alias.isEmpty())
        return ChangeUserSettings([](QSettings& settings) { settings.remove(DatabasesGroup); })
                   ? DeleteOutcome::Deleted
                   : DeleteOutcome::NotWritten;
    const QString identity = AliasIdentity(alias);
    const auto keysOfAlias = [&](QSettings& settings) {
        settings.beginGroup(DatabasesGroup);
        QStringList keys = settings.childGroups();
        settings.endGroup();
        keys.removeIf(
            [&](const QString& key) { return AliasIdentity(KeyToAlias(key)) != identity; });
        return keys;
    };
    if (keysOfAlias(*OpenUserSettings()).isEmpty())
        return DeleteOutcome::NotFound;
    // Every key of the alias, in whatever case an older version or a hand edit stored it, as
    // the store holds them once the lock is taken: a load reads them all as one entry.
    const bool written = ChangeUserSettings([&](QSettings& settings) {
        for (const QString& key : keysOfAlias(settings))
            settings.remove(DatabasesGroup + QLatin1Char('/') + key);
    });
    return written ? DeleteOutcome::Deleted : DeleteOutcome::NotWritten;
}

bool SaveStoredConnectionChanges(const std::vector<StoredConnectionChange>& changes,
                                 const QStringList& deleted) {
    return ChangeUserSettings([&](QSettings& settings) {
        settings.beginGroup(DatabasesGroup);
        // Each alias's keys, by identity: the store may hold an alias in more than one case.
        QHash<QString, QStringList> keys;
        for (const QString& key : settings.childGroups())
            keys[AliasIdentity(KeyToAlias(key))].append(key);
        for (const QString& alias : deleted)
            for (const QString& key : keys.take(AliasIdentity(alias)))
                settings.remove(key);
        for (const StoredConnectionChange& change : changes)
            WriteChangedValues(settings, change, keys.take(AliasIdentity(change.entry->DATABASE)));
        settings.endGroup();
    });
}

bool SaveStoredConnections(const StoredConnectionList& list, const QStringList& deleted) {
    std::vector<StoredConnectionChange> changes;
    for (const auto& entry : list)
        changes.push_back({entry.get(), AllFields});
    return SaveStoredConnectionChanges(changes, deleted);
}

StoredConnectionView FilterStoredConnections(const StoredConnectionList& list,
                                             const QString& text) {
    const QString search = text == SearchPlaceholder ? QString() : text.toUpper();
    StoredConnectionView shown;
    for (const auto& entry : list)
        if (search.isEmpty() || entry->DATABASE.toUpper().contains(search))
            shown.push_back(entry.get());
    return shown;
}

int CompareStoredConnections(const TUserInfo& a, const TUserInfo& b, const QString& columnToSortBy,
                             bool sortDirection) {
    const int order = QString::compare(StoredSortField(a, columnToSortBy),
                                       StoredSortField(b, columnToSortBy), Qt::CaseSensitive);
    if (order == 0)
        return 0;
    return (order > 0) == sortDirection ? 1 : -1;
}

QString AliasIdentity(const QString& alias) {
    return alias.toCaseFolded(); // as QString::compare without regard to case
}

TUserInfo* FindStoredConnection(const StoredConnectionList& list, const QString& alias) {
    for (const auto& entry : list)
        if (entry->DATABASE.compare(alias, Qt::CaseInsensitive) == 0)
            return entry.get();
    return nullptr;
}

bool UpdateStoredConnection(StoredConnectionList& list, std::unique_ptr<TUserInfo> entry) {
    if (TUserInfo* stored = FindStoredConnection(list, entry->DATABASE)) {
        stored->DATABASE = entry->DATABASE;
        stored->USERNAME = entry->USERNAME;
        stored->PASSWORD = entry->PASSWORD;
        stored->COMMENT = entry->COMMENT;
        return false;
    }
    list.push_back(std::move(entry));
    return true;
}
