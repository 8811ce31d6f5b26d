/*
 * Lists every partition group of the database in a grid and opens the properties of the selected
 * one. The constructor declares six columns and gives the grid a loader that ignores the search
 * text. It then wires Refresh and More through Guarded. Refresh reloads the whole list. More opens
 * the properties window for the selected row's DBPGNAME and does nothing when no row is selected.
 */
#include "storage/TfmPartitionGroupList.h"

#include "shell/Handler.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/GroupReaders.h"
#include "storage/TablespaceViewParts.h"
#include "storage/TablespaceWindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace {

using PG = TDBPartitionGroup;

// The owner type column shows an image picked from the trimmed OWNERTYPE, and the constructor sets
// the raw value as its tool tip. The partition map ID is printed as a plain number.
std::vector<Column<PG>> PartitionGroupColumns() {
    return {
        TextColumn<PG>("PartGroupName", "DB Partition Group Name", QString(), &PG::DBPGNAME, 145),
        TextColumn<PG>("PartGrpOwner", "Owner", QString(), &PG::OWNER, 75),
        ImageColumn<PG>(
            "PartGrpOwnerType", "Owner Type", QString(),
            [](const PG& r) { return OwnerTypeImageName(r.OWNERTYPE.trimmed()); }, 75),
        TextColumn<PG>(
            "PartMapId", "Part. Map ID", QString(),
            [](const PG& r) { return QString::number(r.PMAP_ID); }, 73),
        DateTimeColumn<PG>("PartGrpCreateTime", "Create Time", QString(), &PG::CREATE_TIME, 150),
        TextColumn<PG>("PartGrpDefiner", "Definer", QString(), &PG::DEFINER, 100),
    };
}

} // namespace

TfmPartitionGroupList::TfmPartitionGroupList(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    txtTitle = SetUpTablespaceWindow(this, "TfmPartitionGroupList", "Database Partition Groups");
    txtTitle->setText(QStringLiteral("Partition Groups"));
    btnEnvVar = WindowButton(this, "btnEnvVar", "Refresh");
    btnTableSpaceProperty = WindowButton(this, "btnTableSpaceProperty", "More");

    GridSetup<PG> setup;
    // Only the grid's own name and the name of the shown-count label are given. The two middle
    // entries stay empty.
    setup.names = {QStringLiteral("GridEnvVar"), {}, {}, QStringLiteral("txtShownCountOfEnvVar")};
    setup.columns = PartitionGroupColumns();
    GridEnvVar = new Grid<PG>(std::move(setup), this);
    // The text argument is unused, so every load returns the same full list.
    GridEnvVar->setLoader(
        [this](const QString&) { return GetPartitionGroupList(connection_, {}); });
    GridEnvVar->setCellToolTip(QStringLiteral("PartGrpOwnerType"),
                               [](const PG& r) { return r.OWNERTYPE; });
    LayOutListWindow(this, txtTitle, {btnEnvVar, btnTableSpaceProperty}, GridEnvVar);
    GridEnvVar->bindRowActions({btnTableSpaceProperty});

    connect(btnEnvVar, &QPushButton::clicked, this,
            Guarded(this, &TfmPartitionGroupList::btnEnvVarClick));
    connect(btnTableSpaceProperty, &QPushButton::clicked, this,
            Guarded(this, &TfmPartitionGroupList::btnTableSpacePropertyClick));
    FitWindowToGrid(this, GridEnvVar, 320);
}

void TfmPartitionGroupList::btnEnvVarClick() {
    GridEnvVar->load(QString());
}

void TfmPartitionGroupList::btnTableSpacePropertyClick() {
    // A null row means nothing is selected, and the click is then ignored.
    if (const PG* row = GridEnvVar->selectedDisplayRow())
        ShowPartitionGroupProperties(this, connection_, row->DBPGNAME);
}
