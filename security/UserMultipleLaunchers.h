#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

class QWidget;
namespace db {
class Connection;
}

// The window for one grantee on many objects, opened from a Users-tab sub-tab for the
// grantee selected in the tab's list (grantee and type letter; empty: none selected, which
// is told) and the sub-tab's marked rows.
void ChangeAuthorizationMultipleTable(QWidget* owner, db::Connection& connection,
                                      const DisplayList<TUserTableAuthorization>& marked,
                                      const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleTableSpace(QWidget* owner, db::Connection& connection,
                                           const DisplayList<TUserTableSpaceAuthorization>& marked,
                                           const QString& grantee, const QString& granteeType);
// Routines are granted by their kind's own statement: only a message.
void ChangeAuthorizationMultipleRoutine(QWidget* owner, db::Connection& connection,
                                        const DisplayList<TUserRoutineAuthorization>& marked,
                                        const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleSchema(QWidget* owner, db::Connection& connection,
                                       const DisplayList<TUserSchemaAuthorization>& marked,
                                       const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleSequence(QWidget* owner, db::Connection& connection,
                                         const DisplayList<TSequenceAuthorization>& marked,
                                         const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleIndex(QWidget* owner, db::Connection& connection,
                                      const DisplayList<TIndexAuthorization>& marked,
                                      const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleModule(QWidget* owner, db::Connection& connection,
                                       const DisplayList<TModuleAuthorization>& marked,
                                       const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultiplePackage(QWidget* owner, db::Connection& connection,
                                        const DisplayList<TPackageAuthorization>& marked,
                                        const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleWLM(QWidget* owner, db::Connection& connection,
                                    const DisplayList<TWorkLoadMAuthorization>& marked,
                                    const QString& grantee, const QString& granteeType);
void ChangeAuthorizationMultipleRole(QWidget* owner, db::Connection& connection,
                                     const DisplayList<TRoleAuthorization>& marked,
                                     const QString& grantee, const QString& granteeType);
