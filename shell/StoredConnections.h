#pragma once

#include "model/ConnectionRows.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

// The stored connections: owned list and a borrowing display list.
using StoredConnectionList = std::vector<std::unique_ptr<TUserInfo>>;
using StoredConnectionView = std::vector<TUserInfo*>;

// Text of the search edit that stands for "no filter".
inline const QString SearchPlaceholder = QStringLiteral("dbAlias");

// Reversible scrambling of a password with a fixed key; the result uses hex digits only,
// so it never contains the "#" and "@" that frame it in the store.
QString ScramblePassword(const QString& password);
QString UnscramblePassword(const QString& scrambled);

// The settings key of an alias and back: "%", "/" and "\\" are written as %25, %2F and
// %5C, so every alias keeps one key of its own; other aliases are their own key.
QString AliasToKey(const QString& alias);
QString KeyToAlias(const QString& key);

// Every stored connection (no Databases key: an empty list). Aliases differing only in
// case count as one: the first one read wins.
StoredConnectionList LoadStoredConnections();
// What came of deleting a stored connection.
enum class DeleteOutcome { Deleted, NotFound, NotWritten };
// Deletes the keys of one alias, in every letter case the store holds it; an empty alias
// deletes the whole Databases key. A store that refuses the write is left as it was.
DeleteOutcome DeleteStoredConnectionKey(const QString& alias);
// Values of a stored connection that a window changed, and a save writes over those stored.
enum StoredField : unsigned {
    UserField = 1,
    PasswordField = 2,
    CommentField = 4,
    NotSavedField = 8,
    LoginFields = UserField | PasswordField | CommentField, // what a connection made sets
    AllFields = LoginFields | NotSavedField,
};
struct StoredConnectionChange {
    const TUserInfo* entry;
    unsigned fields; // StoredField bits
};
// In one locked change of what the store holds then: writes the changed values of each entry
// over those stored for its alias (compared without regard to case), keeping the others as
// stored (an alias not stored takes the whole entry, unless only its "NotSaved" changed: its
// deletion stands), and removes the keys of the deleted aliases. Keys of other aliases stay,
// as another copy of the program may have stored them since the list was read. False when
// the store refused the write.
bool SaveStoredConnectionChanges(const std::vector<StoredConnectionChange>& changes,
                                 const QStringList& deleted = {});
// Every entry of the list, whole, as above.
bool SaveStoredConnections(const StoredConnectionList& list, const QStringList& deleted = {});

// The entries whose upper-cased alias contains the upper-cased text, in list order;
// an empty text (or the placeholder) keeps every entry.
StoredConnectionView FilterStoredConnections(const StoredConnectionList& list, const QString& text);
// Sort keys of the grid's columns.
namespace sortkey {
inline const QString databasealias = QStringLiteral("databasealias");
inline const QString username = QStringLiteral("username");
inline const QString savepassword = QStringLiteral("savepassword");
inline const QString comment = QStringLiteral("comment");
} // namespace sortkey
// -1, 0 or 1 by the column named by the sort key, ordinal and case-sensitive;
// ascending when the direction is true. Unknown keys compare equal.
int CompareStoredConnections(const TUserInfo& a, const TUserInfo& b, const QString& columnToSortBy,
                             bool sortDirection);

// The text by which aliases that differ only in case are one.
QString AliasIdentity(const QString& alias);
// The entry for an alias, compared without regard to case (the store keeps one key per
// alias); nullptr when there is none.
TUserInfo* FindStoredConnection(const StoredConnectionList& list, const QString& alias);
// Records a connection just made: an entry with the same alias takes the new user name,
// password and comment (keeping its "NotSaved"); else the entry is added. True when added.
bool UpdateStoredConnection(StoredConnectionList& list, std::unique_ptr<TUserInfo> entry);
