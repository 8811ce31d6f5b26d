#pragma once

#include "model/RowTraits.h"

#include <QString>

// What the catalog says about the authorities and privileges of one authorization id or
// on one object. Privilege flags are the catalog's letters: "Y" held, "G" held with grant
// option, "N" not held; grantor and grantee types "U", "G", "R" or "S".
// Member defaults are the factories' defaults, so a reader's fresh row equals a
// factory's row.

// The privileges one grantor gave one grantee on one table (SYSCAT.TABAUTH).
struct TUserTableAuthorization {
    int RECORNUM{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString TABSCHEMA;
    QString TABNAME;
    QString SELECTAUTH;
    QString UPDATEAUTH;
    QString CONTROLAUTH;
    QString ALTERAUTH;
    QString DELETEAUTH;
    QString INDEXAUTH;
    QString INSERTAUTH;
    QString REFAUTH;
    bool CHECKED{};
};

// CONTROL on one index (SYSCAT.INDEXAUTH).
struct TIndexAuthorization {
    int RECORNO{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString INDSCHEMA;
    QString INDNAME;
    QString CONTROLAUTH;
    bool CHECK{};
};

// ALTER and USAGE on one sequence (SYSCAT.SEQUENCEAUTH).
struct TSequenceAuthorization {
    int RECORNUM{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString SEQSCHEMA;
    QString SEQNAME;
    QString ALTERAUTH;
    QString USAGEAUTH;
    bool CHECKED{};
};

// ALTERIN, CREATEIN and DROPIN on one schema (SYSCAT.SCHEMAAUTH).
struct TUserSchemaAuthorization {
    int RECORNUM{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString SCHEMANAME;
    QString ALTERINAUTH;
    QString CREATEINAUTH;
    QString DROPINAUTH;
    bool CHECKED{};
};

// EXECUTE on one module (SYSCAT.MODULEAUTH).
struct TModuleAuthorization {
    int RECORNUM{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    int MODULEID = -1; // -1 until read: no module has it
    QString MODULESCHEMA;
    QString MODULENAME;
    QString EXECUTEAUTH;
    bool CHECKED{};
};

// The database authorities one grantor gave one grantee (SYSCAT.DBAUTH); not markable.
struct TUserDatabaseAuthorization {
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString BINDADDAUTH;
    QString CONNECTAUTH;
    QString CREATETABAUTH;
    QString DBADMAUTH;
    QString EXTERNALROUTINEAUTH;
    QString IMPLSCHEMAAUTH;
    QString LOADAUTH;
    QString NOFENCEAUTH;
    QString QUIESCECONNECTAUTH;
    QString LIBRARYADMAUTH;
    QString SECURITYADMAUTH;
    QString SQLADMAUTH;
    QString WLMADMAUTH;
    QString EXPLAINAUTH;
    QString DATAACCESSAUTH;
    QString ACCESSCTRLAUTH;
};

// EXECUTE on one routine (SYSCAT.ROUTINEAUTH).
struct TUserRoutineAuthorization {
    int RECORNUM{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString ROUTINESCHEMA; // the column SCHEMA
    QString SPECIFICNAME;
    QString EXECUTEAUTH;
    QString ROUTINETYPE;
    bool CHECKED{};
};

// USE of one tablespace (SYSCAT.TBSPACEAUTH).
struct TUserTableSpaceAuthorization {
    int RECORNUM{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString TABLESPACE; // the column TBSPACE
    QString USEAUTH;
    bool CHECKED{};
};

// One operating-system group of an authorization id (AUTH_LIST_GROUPS_FOR_AUTHID).
struct TUserGroup {
    QString USER; // the authorization id asked about
    QString USERGROUP;
};

inline TUserTableAuthorization NewUserTableAuthorization() {
    return {};
}
inline TIndexAuthorization NewIndexAuthorization() {
    return {};
}
inline TSequenceAuthorization NewSequenceAuthorization() {
    return {};
}
inline TUserSchemaAuthorization NewUserSchemaAuthorization() {
    return {};
}
inline TModuleAuthorization NewModuleAuthorization() {
    return {};
}
inline TUserDatabaseAuthorization NewUserDatabaseAuthorization() {
    return {};
}
inline TUserRoutineAuthorization NewUserRoutineAuthorization() {
    return {};
}
inline TUserTableSpaceAuthorization NewUserTableSpaceAuthorization() {
    return {};
}
inline TUserGroup NewUserGroup() {
    return {};
}

VQ_MARKABLE_ROW(TUserTableAuthorization, RECORNUM, CHECKED, "TUserTableAuthorization");
VQ_MARKABLE_ROW(TIndexAuthorization, RECORNO, CHECK, "TIndexAuthorization");
VQ_MARKABLE_ROW(TSequenceAuthorization, RECORNUM, CHECKED, "TSequenceAuthorization");
VQ_MARKABLE_ROW(TUserSchemaAuthorization, RECORNUM, CHECKED, "TUserSchemaAuthorization");
VQ_MARKABLE_ROW(TModuleAuthorization, RECORNUM, CHECKED, "TModuleAuthorization");
VQ_MARKABLE_ROW(TUserRoutineAuthorization, RECORNUM, CHECKED, "TUserRoutineAuthorization");
VQ_MARKABLE_ROW(TUserTableSpaceAuthorization, RECORNUM, CHECKED, "TUserTableSpaceAuthorization");
