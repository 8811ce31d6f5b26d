#pragma once

#include "shell/ReaderTemplate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

// The kinds of object whose grants the grant windows change, what each kind's privileges
// are, and the statements that grant and revoke them. Every name from the catalog enters a
// statement as a delimited identifier (inner double quotes doubled), never upper-cased;
// PUBLIC stays the keyword.

enum class GrantKind {
    Table,
    TableSpace,
    Routine,
    Schema,
    Sequence,
    Index,
    Module,
    Package,
    WLM,
    Role,
    RoleUser,
    DataBase,
};

// One privilege of a kind: its buttons, caption words and statement words.
struct PrivilegeSpec {
    const char* changeButton; // in the window for one grantee
    const char* changeWord;   // its captions: "Grant " / "Revoke " and this word
    const char* keyword;      // the statement's word after Grant / Revoke there
    const char* objectButton; // in the all-grantees window; nullptr: not there
    const char* objectWord;   // its captions there
    const char* sqlWord;      // the privilege in the all-grantees statements
};

struct KindSpec {
    GrantKind kind;
    const char* changeGroup;  // the button group in the window for one grantee
    int changeHeight;         // that window's height for the kind
    const char* changeOption; // its option box; nullptr: none
    const char* changeOptionText;
    const char* objectGroup; // the group box in the all-grantees window; nullptr: not there
    const char* objectOption;
    const char* objectOptionText;
    std::vector<PrivilegeSpec> privileges;
};

const KindSpec& Spec(GrantKind kind);

// The object whose grants are read and changed.
struct GrantObject {
    QString schema{};      // empty for tablespaces, schemas, workloads, roles
    QString name{};        // routines: the specific name; RoleUser: the role
    QString routineType{}; // "P", "F" or "M"
    int id = 0;            // workload or role id
    QString holder{};      // RoleUser: the role's holder, and its type letter
    QString holderType{};
};

// One grant on the object as the windows show it, whatever its view: FLAGS in the order of
// the kind's privileges (roles: ADMIN, then the held role itself).
struct TObjectGrant {
    int RECORDNO{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QStringList FLAGS;
    QDateTime GRANTTIME; // routines only
};

template <> struct RowTraits<TObjectGrant> {
    static constexpr auto recordNumber = &TObjectGrant::RECORDNO;
};

// Every grant on the object (DataBase: every database authority row of the grantee, any
// grantor; placeholder rows of "*" flags included).
RowList<TObjectGrant> ReadObjectGrants(db::Connection& connection, GrantKind kind,
                                       const GrantObject& object, const QString& grantee = {},
                                       const QString& granteeType = {});

// A catalog name as a delimited identifier: in double quotes, inner ones doubled.
QString Delimited(const QString& name);
// "user", "group" or "role" for a type letter; empty for another letter.
QString TypeWord(const QString& typeLetter);
// "ImageUser", "ImageGroup" or "ImageRole" for a type letter; empty for another letter.
QString IdTypeImage(const QString& typeLetter);

// What a privilege button does: grant or revoke, to whom, with which options.
struct GrantRequest {
    bool grant = true;
    QString grantee{};     // as stored; "PUBLIC" is the keyword
    QString granteeType{}; // "U", "G" or "R"
    bool option = false;   // grant option (roles: admin option) ticked
    bool byAll = false;    // roles: BY ALL ticked
};

// A role granted to PUBLIC with the admin option (ticked, or the privilege is the admin
// option itself), which the database refuses: the windows refuse it with the message below
// rather than send the grant without the option.
bool AdminOptionForPublic(GrantKind kind, const GrantRequest& request, bool adminOption);
extern const QString kNoAdminOptionForPublic;
// Whether the privilege is a role's admin option (the one-grantee window's "Admin" button).
bool IsAdminOption(const PrivilegeSpec& privilege);

// The statement of the window for one grantee: the pressed privilege of the kind.
QString OneGranteeStatement(GrantKind kind, int privilege, const GrantObject& object,
                            const GrantRequest& request);
// The statement of the all-grantees window.
QString AllGranteesStatement(GrantKind kind, int privilege, const GrantObject& object,
                             const GrantRequest& request);
// The statement of the table privileges window: the caption as the head.
QString TablePrivilegeStatement(const QString& caption, const GrantObject& table,
                                const GrantRequest& request);
