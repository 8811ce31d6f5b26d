#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"
#include "shell/grid/GridColumns.h"
#include "shell/grid/GridSort.h"
#include "shell/grid/ListRoutines.h"

#include <QString>
#include <vector>

// The columns, header-click sort keys and search filters of the Users tab's thirteen grids.
// Image cells: privilege flags "Y", "N", "G"; authority flags "Y", "N", "*"; grantor types
// "U", "S"; routine types "P", "F", "M"; any other value shows an empty cell.

QString PrivilegeImage(const QString& flag);
QString AuthorityImage(const QString& flag);
QString GrantorTypeImage(const QString& type);
QString RoutineTypeImage(const QString& type);
QString AdminImage(const QString& flag);

std::vector<Column<TUserTableAuthorization>> UserTableColumns();
std::vector<Column<TUserTableSpaceAuthorization>> UserTableSpaceColumns();
std::vector<Column<TUserRoutineAuthorization>> UserRoutineColumns();
std::vector<Column<TUserSchemaAuthorization>> UserSchemaColumns();
std::vector<Column<TSequenceAuthorization>> UserSequenceColumns();
std::vector<Column<TIndexAuthorization>> UserIndexColumns();
std::vector<Column<TModuleAuthorization>> UserModuleColumns();
std::vector<Column<TPackageAuthorization>> UserPackageColumns();
std::vector<Column<TWorkLoadMAuthorization>> UserWLMColumns();
std::vector<Column<TRoleAuthorization>> UserRoleColumns();
std::vector<Column<TAuth_List_authorities_for_ID>> UserGeneralAuthorityColumns();
std::vector<Column<TUserDatabaseAuthorization>> UserDatabaseColumns();
std::vector<Column<TRoleUser>> UserRoleUserColumns();

std::vector<SortField<TUserTableAuthorization>> UserTableSortFields();
std::vector<SortField<TUserTableSpaceAuthorization>> UserTableSpaceSortFields();
std::vector<SortField<TUserRoutineAuthorization>> UserRoutineSortFields();
std::vector<SortField<TUserSchemaAuthorization>> UserSchemaSortFields();
std::vector<SortField<TSequenceAuthorization>> UserSequenceSortFields();
std::vector<SortField<TIndexAuthorization>> UserIndexSortFields();
std::vector<SortField<TModuleAuthorization>> UserModuleSortFields();
std::vector<SortField<TPackageAuthorization>> UserPackageSortFields();
std::vector<SortField<TWorkLoadMAuthorization>> UserWLMSortFields();
std::vector<SortField<TRoleAuthorization>> UserRoleSortFields();

// Two-part searches ("schema.name"; a name alone in either field; only the text upper-cased).
DisplayList<TUserTableAuthorization>
FilterUserTableAuthorities(const RowList<TUserTableAuthorization>& loaded, const QString& text);
DisplayList<TUserRoutineAuthorization>
FilterUserRoutineAuthorities(const RowList<TUserRoutineAuthorization>& loaded, const QString& text);
DisplayList<TSequenceAuthorization>
FilterUserSequenceAuthorities(const RowList<TSequenceAuthorization>& loaded, const QString& text);
DisplayList<TIndexAuthorization>
FilterUserIndexAuthorities(const RowList<TIndexAuthorization>& loaded, const QString& text);
DisplayList<TModuleAuthorization>
FilterUserModuleAuthorities(const RowList<TModuleAuthorization>& loaded, const QString& text);
DisplayList<TPackageAuthorization>
FilterUserPackageAuthorities(const RowList<TPackageAuthorization>& loaded, const QString& text);
// One-text searches (the field and the text compared upper-cased; a dot is a character).
DisplayList<TUserTableSpaceAuthorization>
FilterUserTableSpaceAuthorities(const RowList<TUserTableSpaceAuthorization>& loaded,
                                const QString& text);
DisplayList<TUserSchemaAuthorization>
FilterUserSchemaAuthorities(const RowList<TUserSchemaAuthorization>& loaded, const QString& text);
DisplayList<TWorkLoadMAuthorization>
FilterUserWLMAuthorities(const RowList<TWorkLoadMAuthorization>& loaded, const QString& text);
DisplayList<TRoleAuthorization> FilterUserRoleAuthorities(const RowList<TRoleAuthorization>& loaded,
                                                          const QString& text);
DisplayList<TRoleUser> FilterRoleUsers(const RowList<TRoleUser>& loaded, const QString& text);
