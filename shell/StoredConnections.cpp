#include "shell/StoredConnections.h"

#include "shell/Preferences.h"

#include <QSettings>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <iterator>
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

bool PasswordIsStored(const TUserInfo& entry) {
    return !entry.PASSWORD.isEmpty() && entry.NOTSAVED != QLatin1String("YES");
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

void WriteStoredConnection(QSettings& settings, const TUserInfo& entry) {
    settings.beginGroup(AliasToKey(entry.DATABASE));
    settings.setValue(UsernameValue, entry.USERNAME);
    if (PasswordIsStored(entry))
        settings.setValue(PasswordValue, FramedPassword(entry.PASSWORD));
    settings.setValue(CommentValue, entry.COMMENT);
    settings.setValue(NotSavedValue, entry.NOTSAVED);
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
    auto settings = OpenUserSettings();
    settings->beginGroup(DatabasesGroup);
    for (const QString& key : settings->childGroups()) {
        const QString alias = KeyToAlias(key);
        if (alias.isEmpty() || FindStoredConnection(list, alias))
            continue;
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
    QString key = DatabasesGroup;
    if (!alias.isEmpty()) {
        auto settings = OpenUserSettings();
        settings->beginGroup(DatabasesGroup);
        const QStringList keys = settings->childGroups();
        auto found = std::find_if(keys.begin(), keys.end(), [&](const QString& k) {
            return KeyToAlias(k).compare(alias, Qt::CaseInsensitive) == 0;
        });
        if (found == keys.end())
            return DeleteOutcome::NotFound;
        key += QLatin1Char('/') + *found;
    }
    const bool written = ChangeUserSettings([&](QSettings& settings) { settings.remove(key); });
    return written ? DeleteOutcome::Deleted : DeleteOutcome::NotWritten;
}

bool SaveStoredConnections(const StoredConnectionList& list, const QStringList& deleted) {
    return ChangeUserSettings([&](QSettings& settings) {
        settings.beginGroup(DatabasesGroup);
        for (const QString& key : settings.childGroups()) {
            const QString alias = KeyToAlias(key);
            if (FindStoredConnection(list, alias) || deleted.contains(alias, Qt::CaseInsensitive))
                settings.remove(key);
        }
        for (const auto& entry : list)
            WriteStoredConnection(settings, *entry);
        settings.endGroup();
    });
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
