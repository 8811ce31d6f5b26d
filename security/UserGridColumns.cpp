#include "security/UserGridColumns.h"

#include "objects/SchemaObjectPage.h"
#include "security/GranteeRowNames.h"
#include "shell/grid/TextSearch.h"

#include <QLatin1StringView>
#include <utility>

namespace {

// An image by exact comparison of the value with a small table.
QString ImageOf(const QString& value,
                std::initializer_list<std::pair<const char*, const char*>> images) {
    for (const auto& [key, image] : images)
        if (value == QLatin1StringView(key))
            return QString::fromLatin1(image);
    return {};
}

template <class Row> using Flag = QString Row::*;

// The mark column of width 20 that every privilege grid begins with.
template <class Row> Column<Row> Mark(const char* name) {
    return CheckColumn<Row>(QString::fromLatin1(name), 20);
}

template <class Row>
Column<Row> Text(const char* name, const char* header, const char* sortKey, Flag<Row> field,
                 int width) {
    return TextColumn<Row>(QString::fromLatin1(name), QString::fromLatin1(header),
                           QString::fromLatin1(sortKey), field, width);
}

template <class Row, class Number>
Column<Row> Integer(const char* name, const char* header, const char* sortKey, Number Row::*field,
                    int width) {
    return TextColumn<Row>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString::fromLatin1(sortKey),
        [field](const Row& r) { return QString::number(r.*field); }, width);
}

template <class Row>
Column<Row> Image(const char* name, const char* header, const char* sortKey, Flag<Row> field,
                  QString (*image)(const QString&), int width) {
    return ImageColumn<Row>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString::fromLatin1(sortKey),
        [field, image](const Row& r) { return image(r.*field); }, width);
}

template <class Row>
Column<Row> Privilege(const char* name, const char* header, const char* sortKey, Flag<Row> field) {
    return Image<Row>(name, header, sortKey, field, PrivilegeImage, 68);
}

template <class Row>
Column<Row> GrantorType(const char* name, const char* header, const char* sortKey, Flag<Row> field,
                        int width = 135) {
    return Image<Row>(name, header, sortKey, field, GrantorTypeImage, width);
}

template <class Row>
Column<Row> Authority(const char* name, const char* header, Flag<Row> field, int width) {
    return Image<Row>(name, header, "", field, AuthorityImage, width);
}

template <class Row> SortField<Row> ByText(const char* key, Flag<Row> field) {
    return SortByText<Row>(QString::fromLatin1(key), field);
}

template <class Row, class Number> SortField<Row> ByNumber(const char* key, Number Row::*field) {
    return SortByNumber<Row>(QString::fromLatin1(key), field);
}

template <class Row>
DisplayList<Row> TwoPart(const RowList<Row>& loaded, const QString& text, Flag<Row> schemaField,
                         Flag<Row> nameField) {
    QString schema;
    QString name;
    SplitQualifiedName(text, schema, name);
    return FilterSchemaAndNameFields(loaded, schema, name, schemaField, nameField);
}

template <class Row>
DisplayList<Row> OneText(const RowList<Row>& loaded, const QString& text, Flag<Row> field) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(loaded);
    return RowsWhere(loaded, [&](const Row& r) { return search.foundIn(r.*field); });
}

using namespace grantee_rows;

} // namespace

QString PrivilegeImage(const QString& flag) {
    return ImageOf(flag, {{"Y", "ImageYesAuth"}, {"N", "ImageNoAuth"}, {"G", "ImageGrantOptAuth"}});
}

QString AuthorityImage(const QString& flag) {
    return ImageOf(flag, {{"Y", "ImageYesAuth"}, {"N", "ImageNoAuth"}, {"*", "ImageNAAuth"}});
}

QString GrantorTypeImage(const QString& type) {
    return ImageOf(type, {{"U", "ImageUserObject"}, {"S", "ImageSystemObject"}});
}

QString RoutineTypeImage(const QString& type) {
    return ImageOf(
        type, {{"P", "ImagePriocedyreType"}, {"F", "ImageFunctionType"}, {"M", "ImageMethodType"}});
}

QString AdminImage(const QString& flag) {
    return ImageOf(flag, {{"Y", "ImageYesAuth"}, {"N", "ImageNoAuth"}});
}

// clang-format off
std::vector<Column<TA>> UserTableColumns() {
    return {Mark<TA>("userTableCheckColumnAuth"),
            Text<TA>("userTableSchemaAuth", "Table Schema", "tabSchema", &TA::TABSCHEMA, 120),
            Text<TA>("userTableNameAuth", "Table Name", "tableName", &TA::TABNAME, 210),
            Text<TA>("userTableGrantor", "Grantor", "tableAuthGrantor", &TA::GRANTOR, 120),
            Privilege<TA>("userTableSelectAuth", "Select", "selectAuth", &TA::SELECTAUTH),
            Privilege<TA>("userTableUpdateAuth", "Update", "updateAuth", &TA::UPDATEAUTH),
            Privilege<TA>("userTableControlAuth", "Control", "controlAuth", &TA::CONTROLAUTH),
            Privilege<TA>("userTableDeleteAuth", "Delete", "deleteAuth", &TA::DELETEAUTH),
            Privilege<TA>("userTableInsertAuth", "Insert", "insertAuth", &TA::INSERTAUTH),
            Privilege<TA>("userTableReferenceAuth", "Reference", "refAuth", &TA::REFAUTH),
            Privilege<TA>("userTableAlterAuth", "Alter", "alterAuth", &TA::ALTERAUTH),
            Privilege<TA>("userTableIndexAuth", "Index", "indexAuth", &TA::INDEXAUTH)};
}

std::vector<Column<TSA>> UserTableSpaceColumns() {
    return {Mark<TSA>("userTableSpaceCheckColumnAuth"),
            Text<TSA>("UserTabSpaceNameAuth", "Tablespace", "tabSpace", &TSA::TABLESPACE, 130),
            Text<TSA>("userTableSpaceGrantor", "Grantor", "tabSpacegrantor", &TSA::GRANTOR, 130),
            Privilege<TSA>("userTableSpaceUsetAuth", "Use", "tabSpaceUse", &TSA::USEAUTH)};
}

std::vector<Column<RA>> UserRoutineColumns() {
    return {Mark<RA>("userRoutineCheckColumnAuth"),
            Text<RA>("UserRoutineSchemaAuth", "Routine Schema", "routineSchema",
                     &RA::ROUTINESCHEMA, 130),
            Text<RA>("UserRoutineSpecificNameAuth", "Specific Name", "routineSpecificName",
                     &RA::SPECIFICNAME, 200),
            Image<RA>("UserRoutineTypeAuth", "Routine Type", "userRoutineType", &RA::ROUTINETYPE,
                      RoutineTypeImage, 135),
            Text<RA>("userRotineGrantor", "Grantor", "userRoutineGrantor", &RA::GRANTOR, 130),
            Privilege<RA>("userRoutineExecutetAuth", "Execute", "userRoutineExecuteAuthority",
                          &RA::EXECUTEAUTH)};
}

std::vector<Column<SA>> UserSchemaColumns() {
    return {Mark<SA>("userSchemaCheckColumnAuth"),
            Text<SA>("UserSchemaNameAuth", "Schema Name", "userAuthSchemaName", &SA::SCHEMANAME,
                     130),
            Text<SA>("userSchemaGrantor", "Grantor", "userAuthSchemaGrantor", &SA::GRANTOR, 130),
            GrantorType<SA>("userSchemaGrantorType", "Grantor Type", "userAuthSchemaGrantorType",
                            &SA::GRANTORTYPE),
            Privilege<SA>("sChemaAlterInAuth", "Alter IN", "userAuthSchemaAlterIn",
                          &SA::ALTERINAUTH),
            Privilege<SA>("sChemaCreateInAuth", "Create IN", "userAuthSchemaCreateIn",
                          &SA::CREATEINAUTH),
            Privilege<SA>("sChemaDropInAuth", "Drop IN", "userAuthSchemaDropIn", &SA::DROPINAUTH)};
}

std::vector<Column<QA>> UserSequenceColumns() {
    return {Mark<QA>("userSequenceCheckColumnAuth"),
            Text<QA>("UserSequenceSchemaAuth", "Sequence Schema", "userAuthSequenceSchema",
                     &QA::SEQSCHEMA, 130),
            Text<QA>("UserSequenceNameAuth", "Sequence Name", "userAuthSequenceName",
                     &QA::SEQNAME, 260),
            Text<QA>("userSequenceGrantor", "Grantor", "userAuthSequenceGrantor", &QA::GRANTOR,
                     70),
            GrantorType<QA>("userSequenceGrantorType", "Grantor Type",
                            "userAuthSequenceGrantorType", &QA::GRANTORTYPE),
            Privilege<QA>("sequenceAlterAuth", "Alter", "userAuthSequenceAlterAuth",
                          &QA::ALTERAUTH),
            Privilege<QA>("sequenceUseAuth", "Use", "userAuthSequenceUseAuth", &QA::USAGEAUTH)};
}

std::vector<Column<IA>> UserIndexColumns() {
    return {Mark<IA>("userIndexCheckColumnAuth"),
            Text<IA>("UserIndexSchemaAuth", "Index Schema", "userAuthIndexSchema", &IA::INDSCHEMA,
                     130),
            Text<IA>("UserIndexNameAuth", "Index Name", "userAuthIndexName", &IA::INDNAME, 350),
            Text<IA>("userIndexGrantor", "Grantor", "userAuthIndexGrantor", &IA::GRANTOR, 70),
            GrantorType<IA>("userIndexGrantorType", "Grantor Type", "userAuthIndexGrantorType",
                            &IA::GRANTORTYPE),
            Privilege<IA>("userIndexControlAuth", "Control", "userAuthIndexContrilAuth",
                          &IA::CONTROLAUTH)};
}

std::vector<Column<MA>> UserModuleColumns() {
    return {Mark<MA>("userModuleCheckColumnAuth"),
            Text<MA>("UserModuleSchemaAuth", "Module Schema", "userAuthModuleSchema",
                     &MA::MODULESCHEMA, 130),
            Text<MA>("UserModuleNameAuth", "Module Name", "userAuthModuleName", &MA::MODULENAME,
                     260),
            Integer<MA>("UserModuleIDAuth", "Mudule ID", "userAuthModuleID", &MA::MODULEID, 65),
            Text<MA>("userModuleGrantor", "Grantor", "userAuthModuleGrantor", &MA::GRANTOR, 70),
            GrantorType<MA>("userModuleGrantorType", "Grantor Type", "userAuthModuleGrantorTYpe",
                            &MA::GRANTORTYPE),
            Privilege<MA>("ModuleExecuteAuth", "Execute", "userAuthModuleExecuteAuth",
                          &MA::EXECUTEAUTH)};
}

std::vector<Column<PA>> UserPackageColumns() {
    return {Mark<PA>("userPackageCheckColumnAuth"),
            Text<PA>("UserPackageSchemaAuth", "Package Schema", "userAuthPackageSchema",
                     &PA::PKGSCHEMA, 130),
            Text<PA>("UserPackageNameAuth", "Package Name", "userAuthPackageName", &PA::PKGNAME,
                     170),
            Text<PA>("userPackageGrantor", "Grantor", "userAuthPackageGrantor", &PA::GRANTOR, 70),
            GrantorType<PA>("userPackageGrantorType", "Grantor Type", "userAuthPackageGrantorType",
                            &PA::GRANTORTYPE),
            Privilege<PA>("PackageControlAuth", "Control", "userAuthPackageControlAuth",
                          &PA::CONTROLAUTH),
            Privilege<PA>("PackageBindAuth", "Bind", "userAuthPackageBindAuth", &PA::BINDAUTH),
            Privilege<PA>("PackageExecuteAuth", "Execute", "userAuthPackageExecuteAuth",
                          &PA::EXECUTEAUTH)};
}

std::vector<Column<WA>> UserWLMColumns() {
    return {Mark<WA>("userWLMCheckColumnAuth"),
            Integer<WA>("UserWLMSIDAuth", "Woork Load ID", "userAuthWLMId", &WA::WORKLOADID, 130),
            Text<WA>("UserWLMNameAuth", "Work Load Name", "userAuthWLMName", &WA::WORKLOADNAME,
                     170),
            Text<WA>("userWLMGrantor", "Grantor", "userAuthWLMGrantor", &WA::GRANTOR, 70),
            GrantorType<WA>("userWLMGrantorType", "Grantor Type", "userAuthWLMGrantorType",
                            &WA::GRANTORTYPE),
            Privilege<WA>("WLMUsageAuth", "Usage", "userAuthWLMUsageAuth", &WA::USAGEAUTH)};
}

std::vector<Column<RoA>> UserRoleColumns() {
    return {Mark<RoA>("userRoleCheckColumnAuth"),
            Text<RoA>("UserRoleName", "Role Name", "userRoleNameAuthority", &RoA::ROLENAME, 180),
            Integer<RoA>("UserRoleId", "Role ID", "userRoleIdAuthority", &RoA::ROLEID, 110),
            Text<RoA>("UserRoleGrantor", "Grantor", "userRoleGrantorAuthority", &RoA::GRANTOR, 70),
            GrantorType<RoA>("UserRoleGrantorType", "Grantor Type",
                             "userRoleGrantorTypeAuthority", &RoA::GRANTORTYPE),
            Privilege<RoA>("UserRoleRoleAuth", "Role", "", &RoA::MYROLE),
            Privilege<RoA>("UserRoleAdminAuth", "Admin", "userRoleAdminAuthority", &RoA::ADMIN)};
}

std::vector<Column<GA>> UserGeneralAuthorityColumns() {
    return {TextColumn<GA>("UserDBGeneralAuthority", "Authority", QString(), &GA::AUTHORITY, 269),
            Authority<GA>("GeneralAuthorithyThruUser", "User", &GA::D_USER, 73),
            Authority<GA>("GeneralAuthorithyThruGroup", "Group", &GA::D_GROUP, 73),
            Authority<GA>("GeneralAuthorithyThruPublic", "Public", &GA::D_PUBLIC, 73),
            Authority<GA>("GeneralAuthorithyThruRole", "Role", &GA::ROLE_USER, 73),
            Authority<GA>("GeneralAuthorithyThruRoleGroup", "Role/Group", &GA::ROLE_GROUP, 73),
            Authority<GA>("GeneralAuthorithyThruRolePublic", "Role/ Public", &GA::ROLE_PUBLIC, 73),
            Authority<GA>("GeneralAuthorithyThruRolerRole", "Role/ Role", &GA::D_ROLE, 73)};
}

std::vector<Column<DA>> UserDatabaseColumns() {
    return {TextColumn<DA>("userDBGrantorAuth", "Grantor", QString(), &DA::GRANTOR, 130),
            Authority<DA>("userDBBindAuth", "Bind", &DA::BINDADDAUTH, 40),
            Authority<DA>("userDBCreateConnectAuth", "Connect", &DA::CONNECTAUTH, 50),
            Authority<DA>("userDBCreateTableAuth", "Create Table", &DA::CREATETABAUTH, 74),
            Authority<DA>("UserDBDBAAuth", "DBA", &DA::DBADMAUTH, 40),
            Authority<DA>("userDBCreateFenceAuth", "Fence", &DA::EXTERNALROUTINEAUTH, 40),
            Authority<DA>("userDBImplementSchemaeAuth", "Schema", &DA::IMPLSCHEMAAUTH, 50),
            Authority<DA>("userDBLoadAuth", "Load", &DA::LOADAUTH, 35),
            Authority<DA>("userDBNoFenceAuth", "No Fence", &DA::NOFENCEAUTH, 56),
            Authority<DA>("userDBQuiesceAuth", "Quiesce DB", &DA::QUIESCECONNECTAUTH, 66),
            Authority<DA>("userDBLibraryADMAuth", "Lib ADM", &DA::LIBRARYADMAUTH, 52),
            Authority<DA>("userDBSecurityAuth", "Security ADM", &DA::SECURITYADMAUTH, 80),
            Authority<DA>("userDBSQlADMAuth", "SQL ADM", &DA::SQLADMAUTH, 58),
            Authority<DA>("userDBWLMADMAuth", "WLM", &DA::WLMADMAUTH, 40),
            Authority<DA>("userDBExplainAuth", "Explain", &DA::EXPLAINAUTH, 45),
            Authority<DA>("userDBDataAccessAuth", "Data Access", &DA::DATAACCESSAUTH, 69),
            Authority<DA>("userDBAccesCtrlsAuth", "Access Control", &DA::ACCESSCTRLAUTH, 85)};
}

std::vector<Column<RU>> UserRoleUserColumns() {
    return {TextColumn<RU>("UserRoleUserGrantee", "Grantee", QString(), &RU::GRANTEE, 130),
            GrantorType<RU>("UserRoleUserGranteeType", "Grantee Type", "", &RU::GRANTEETYPE, 75),
            TextColumn<RU>("UserRoleUserGrantor", "Grantor", QString(), &RU::GRANTOR, 130),
            Image<RU>("UserRoleUserRoleAdmin", "Admin", "", &RU::ADMIN, AdminImage, 38)};
}

std::vector<SortField<TA>> UserTableSortFields() {
    return {ByText<TA>("tabSchema", &TA::TABSCHEMA), ByText<TA>("tableName", &TA::TABNAME),
            ByText<TA>("tableAuthGrantor", &TA::GRANTOR), ByText<TA>("selectAuth", &TA::SELECTAUTH),
            ByText<TA>("updateAuth", &TA::UPDATEAUTH), ByText<TA>("controlAuth", &TA::CONTROLAUTH),
            ByText<TA>("deleteAuth", &TA::DELETEAUTH), ByText<TA>("insertAuth", &TA::INSERTAUTH),
            ByText<TA>("alterAuth", &TA::ALTERAUTH), ByText<TA>("indexAuth", &TA::INDEXAUTH),
            ByText<TA>("refAuth", &TA::REFAUTH)};
}

std::vector<SortField<TSA>> UserTableSpaceSortFields() {
    return {ByText<TSA>("tabSpace", &TSA::TABLESPACE),
            ByText<TSA>("tabSpacegrantor", &TSA::GRANTOR),
            ByText<TSA>("tabSpaceUse", &TSA::USEAUTH)};
}

std::vector<SortField<RA>> UserRoutineSortFields() {
    return {ByText<RA>("routineSchema", &RA::ROUTINESCHEMA),
            ByText<RA>("routineSpecificName", &RA::SPECIFICNAME),
            ByText<RA>("userRoutineType", &RA::ROUTINETYPE),
            ByText<RA>("userRoutineGrantor", &RA::GRANTOR),
            ByText<RA>("userRoutineExecuteAuthority", &RA::EXECUTEAUTH)};
}

std::vector<SortField<SA>> UserSchemaSortFields() {
    return {ByText<SA>("userAuthSchemaName", &SA::SCHEMANAME),
            ByText<SA>("userAuthSchemaGrantor", &SA::GRANTOR),
            ByText<SA>("userAuthSchemaGrantorType", &SA::GRANTORTYPE),
            ByText<SA>("userAuthSchemaAlterIn", &SA::ALTERINAUTH),
            ByText<SA>("userAuthSchemaCreateIn", &SA::CREATEINAUTH),
            ByText<SA>("userAuthSchemaDropIn", &SA::DROPINAUTH)};
}

std::vector<SortField<QA>> UserSequenceSortFields() {
    return {ByText<QA>("userAuthSequenceSchema", &QA::SEQSCHEMA),
            ByText<QA>("userAuthSequenceName", &QA::SEQNAME),
            ByText<QA>("userAuthSequenceGrantor", &QA::GRANTOR),
            ByText<QA>("userAuthSequenceGrantorType", &QA::GRANTORTYPE),
            ByText<QA>("userAuthSequenceAlterAuth", &QA::ALTERAUTH),
            ByText<QA>("userAuthSequenceUseAuth", &QA::USAGEAUTH)};
}

std::vector<SortField<IA>> UserIndexSortFields() {
    return {ByText<IA>("userAuthIndexSchema", &IA::INDSCHEMA),
            ByText<IA>("userAuthIndexName", &IA::INDNAME),
            ByText<IA>("userAuthIndexGrantor", &IA::GRANTOR),
            ByText<IA>("userAuthIndexGrantorType", &IA::GRANTORTYPE),
            ByText<IA>("userAuthIndexContrilAuth", &IA::CONTROLAUTH)};
}

std::vector<SortField<MA>> UserModuleSortFields() {
    return {ByText<MA>("userAuthModuleSchema", &MA::MODULESCHEMA),
            ByText<MA>("userAuthModuleName", &MA::MODULENAME),
            ByNumber<MA>("userAuthModuleID", &MA::MODULEID),
            ByText<MA>("userAuthModuleGrantor", &MA::GRANTOR),
            ByText<MA>("userAuthModuleGrantorTYpe", &MA::GRANTORTYPE),
            ByText<MA>("userAuthModuleExecuteAuth", &MA::EXECUTEAUTH)};
}

std::vector<SortField<PA>> UserPackageSortFields() {
    return {ByText<PA>("userAuthPackageSchema", &PA::PKGSCHEMA),
            ByText<PA>("userAuthPackageName", &PA::PKGNAME),
            ByText<PA>("userAuthPackageGrantor", &PA::GRANTOR),
            ByText<PA>("userAuthPackageGrantorType", &PA::GRANTORTYPE),
            ByText<PA>("userAuthPackageControlAuth", &PA::CONTROLAUTH),
            ByText<PA>("userAuthPackageBindAuth", &PA::BINDAUTH),
            ByText<PA>("userAuthPackageExecuteAuth", &PA::EXECUTEAUTH)};
}

std::vector<SortField<WA>> UserWLMSortFields() {
    return {ByNumber<WA>("userAuthWLMId", &WA::WORKLOADID),
            ByText<WA>("userAuthWLMName", &WA::WORKLOADNAME),
            ByText<WA>("userAuthWLMGrantor", &WA::GRANTOR),
            ByText<WA>("userAuthWLMGrantorType", &WA::GRANTORTYPE),
            ByText<WA>("userAuthWLMUsageAuth", &WA::USAGEAUTH)};
}

std::vector<SortField<RoA>> UserRoleSortFields() {
    return {ByText<RoA>("userRoleNameAuthority", &RoA::ROLENAME),
            ByNumber<RoA>("userRoleIdAuthority", &RoA::ROLEID),
            ByText<RoA>("userRoleGrantorAuthority", &RoA::GRANTOR),
            ByText<RoA>("userRoleGrantorTypeAuthority", &RoA::GRANTORTYPE),
            ByText<RoA>("userRoleAdminAuthority", &RoA::ADMIN)};
}
// clang-format on

DisplayList<TA> FilterUserTableAuthorities(const RowList<TA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &TA::TABSCHEMA, &TA::TABNAME);
}
DisplayList<RA> FilterUserRoutineAuthorities(const RowList<RA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &RA::ROUTINESCHEMA, &RA::SPECIFICNAME);
}
DisplayList<QA> FilterUserSequenceAuthorities(const RowList<QA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &QA::SEQSCHEMA, &QA::SEQNAME);
}
DisplayList<IA> FilterUserIndexAuthorities(const RowList<IA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &IA::INDSCHEMA, &IA::INDNAME);
}
DisplayList<MA> FilterUserModuleAuthorities(const RowList<MA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &MA::MODULESCHEMA, &MA::MODULENAME);
}
DisplayList<PA> FilterUserPackageAuthorities(const RowList<PA>& loaded, const QString& text) {
    return TwoPart(loaded, text, &PA::PKGSCHEMA, &PA::PKGNAME);
}
DisplayList<TSA> FilterUserTableSpaceAuthorities(const RowList<TSA>& loaded, const QString& text) {
    return OneText(loaded, text, &TSA::TABLESPACE);
}
DisplayList<SA> FilterUserSchemaAuthorities(const RowList<SA>& loaded, const QString& text) {
    return OneText(loaded, text, &SA::SCHEMANAME);
}
DisplayList<WA> FilterUserWLMAuthorities(const RowList<WA>& loaded, const QString& text) {
    return OneText(loaded, text, &WA::WORKLOADNAME);
}
DisplayList<RoA> FilterUserRoleAuthorities(const RowList<RoA>& loaded, const QString& text) {
    return OneText(loaded, text, &RoA::ROLENAME);
}
DisplayList<RU> FilterRoleUsers(const RowList<RU>& loaded, const QString& text) {
    return OneText(loaded, text, &RU::GRANTEE);
}
