#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"

#include <QString>

class QWidget;
namespace db {
class Connection;
}

// The one-grantee window opened from a row of a Users-tab sub-tab, for the grantee selected
// in the Users tab's list (grantee and type letter; empty: none selected, which is told).
// A routine grant without a specific name: EXECUTE on every routine of its kind in the
// schema (the database's own default grants). No window acts on it; this message says why.
bool IsSchemaWideRoutineGrant(const TUserRoutineAuthorization& row);
QString SchemaWideRoutineGrantMessage(const TUserRoutineAuthorization& row);

void ChangeAuthorizationOneTable(QWidget* owner, db::Connection& connection,
                                 const TUserTableAuthorization& row, const QString& grantee,
                                 const QString& granteeType);
void ChangeAuthorizationOneTableSpace(QWidget* owner, db::Connection& connection,
                                      const TUserTableSpaceAuthorization& row,
                                      const QString& grantee, const QString& granteeType);
void ChangeAuthorizationOneRoutine(QWidget* owner, db::Connection& connection,
                                   const TUserRoutineAuthorization& row, const QString& grantee,
                                   const QString& granteeType);
void ChangeAuthorizationOneSchema(QWidget* owner, db::Connection& connection,
                                  const TUserSchemaAuthorization& row, const QString& grantee,
                                  const QString& granteeType);
void ChangeAuthorizationOneSequence(QWidget* owner, db::Connection& connection,
                                    const TSequenceAuthorization& row, const QString& grantee,
                                    const QString& granteeType);
void ChangeAuthorizationOneIndex(QWidget* owner, db::Connection& connection,
                                 const TIndexAuthorization& row, const QString& grantee,
                                 const QString& granteeType);
void ChangeAuthorizationOneModule(QWidget* owner, db::Connection& connection,
                                  const TModuleAuthorization& row, const QString& grantee,
                                  const QString& granteeType);
void ChangeAuthorizationOnePackage(QWidget* owner, db::Connection& connection,
                                   const TPackageAuthorization& row, const QString& grantee,
                                   const QString& granteeType);
void ChangeAuthorizationOneWLM(QWidget* owner, db::Connection& connection,
                               const TWorkLoadMAuthorization& row, const QString& grantee,
                               const QString& granteeType);
void ChangeAuthorizationOneRole(QWidget* owner, db::Connection& connection,
                                const TRoleAuthorization& row, const QString& grantee,
                                const QString& granteeType);
// The database authorities of the grantee, whoever granted them.
void ChangeAuthorizationDataBase(QWidget* owner, db::Connection& connection, const QString& grantee,
                                 const QString& granteeType);
// The selected role (grantee) and one of its holders (row of the Role Users sub-tab).
void ChangeAuthorizationRoleUser(QWidget* owner, db::Connection& connection, const TRoleUser& row,
                                 const QString& role, const QString& roleType);
