#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"

class QWidget;
namespace db {
class Connection;
}

// The Properties buttons of the Users tab: the object a privilege row names is read again
// from the catalog by its keys as stored and shown in its own property window, modally.
// An object gone since the privileges were read gives a message and no window; a method
// opens nothing.
void ShowTableOfPrivilege(QWidget* owner, db::Connection& connection,
                          const TUserTableAuthorization& row);
void ShowIndexOfPrivilege(QWidget* owner, db::Connection& connection,
                          const TIndexAuthorization& row);
void ShowRoutineOfPrivilege(QWidget* owner, db::Connection& connection,
                            const TUserRoutineAuthorization& row);
void ShowSchemaOfPrivilege(QWidget* owner, db::Connection& connection,
                           const TUserSchemaAuthorization& row);
void ShowSequenceOfPrivilege(QWidget* owner, db::Connection& connection,
                             const TSequenceAuthorization& row);
void ShowModuleOfPrivilege(QWidget* owner, db::Connection& connection,
                           const TModuleAuthorization& row);
void ShowPackageOfPrivilege(QWidget* owner, db::Connection& connection,
                            const TPackageAuthorization& row);
void ShowWorkloadOfPrivilege(QWidget* owner, db::Connection& connection,
                             const TWorkLoadMAuthorization& row);
