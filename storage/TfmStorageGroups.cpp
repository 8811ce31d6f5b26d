/*
 * Lists the storage paths of storage groups in a sortable, searchable grid, with sizes in a chosen
 * unit and the sums of the rows shown. GetStorageGroup stores the group name that the grid's
 * loader passes to GetStorageGroupPaths, then loads with the current search text.
 * FilterStorageGroups narrows the loaded rows by that text. Each time the grid emits refreshed,
 * showTotals adds up the displayed rows. Choosing a unit updates factor through SizeUnitGroup and
 * refreshes the grid, so the size cells are redrawn with the new divisor.
 */
#include "storage/TfmStorageGroups.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/GroupReaders.h"
#include "storage/TablespaceWindowParts.h"
#include "storage/TfmstoragegroupProperties.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using SG = TStorageGroups;

// The keys match the third argument of each column. The three size columns therefore sort on the
// byte values read, not on the shown text.
std::vector<SortField<SG>> StorageGroupSortFields() {
    return {SortByNumber<SG>(QStringLiteral("id"), &SG::STORAGE_GROUP_ID),
            SortByText<SG>(QStringLiteral("name"), &SG::STORAGE_GROUP_NAME),
            SortByNumber<SG>(QStringLiteral("node"), &SG::DBPARTITIONNUM),
            SortByText<SG>(QStringLiteral("state"), &SG::DB_STORAGE_PATH_STATE),
            SortByNumber<SG>(QStringLiteral("total_size"), &SG::FS_TOTAL_SIZE),
            SortByNumber<SG>(QStringLiteral("used_size"), &SG::FS_USED_SIZE),
            SortByNumber<SG>(QStringLiteral("free_size"), &SG::STO_PATH_FREE_SIZE),
            SortByText<SG>(QStringLiteral("path"), &SG::DB_STORAGE_PATH)};
}

// Rows whose name, state, path or partition number contains the trimmed text.
DisplayList<SG> FilterStorageGroups(const RowList<SG>& loaded, const QString& text) {
    // Upper-casing both sides makes the match ignore case, and only surrounding spaces are
    // trimmed. For example, the text "1" matches partitions 1, 10 and 11 as well as any name,
    // state or path containing "1".
    const QString wanted = text.trimmed().toUpper();
    // Empty or all-space text shows every loaded row.
    if (wanted.isEmpty())
        return AllRows(loaded);
    return RowsWhere(loaded, [&](const SG& r) {
        return r.STORAGE_GROUP_NAME.toUpper().contains(wanted) ||
               r.DB_STORAGE_PATH_STATE.toUpper().contains(wanted) ||
               r.DB_STORAGE_PATH.toUpper().contains(wanted) ||
               QString::number(r.DBPARTITIONNUM).contains(wanted);
    });
}

} // namespace

TfmStorageGroups::TfmStorageGroups(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection), units_(new SizeUnitGroup(&factor, this)) {
    txtTitle = SetUpTablespaceWindow(this, "TfmStorageGroups", "Storage Groups");
    txtTitle->setText(QStringLiteral("Storage Groups"));
    btnEnvVar = WindowButton(this, "btnEnvVar", "Refresh");
    btnTableSpaceProperty = WindowButton(this, "btnTableSpaceProperty", "More");

    // Each size cell calls shown() at draw time, so a unit change needs only a refresh and no
    // reload. For example, 2147483648 bytes in MB is 2147483648 / 1024 / 1024, which is 2048.
    auto size = [this](const char* name, const char* header, const char* key, double SG::*field) {
        return NumberColumn<SG>(
            QString::fromLatin1(name), QString::fromLatin1(header), QString::fromLatin1(key),
            CellKind::Number, [this, field](const SG& r) { return shown(r.*field); }, 120);
    };
    GridSetup<SG> setup;
    setup.names = {QStringLiteral("GridEnvVar"), {}, {}, QStringLiteral("txtShownCountOfEnvVar")};
    setup.columns = {
        TextColumn<SG>(
            "SGID", "SG Id", "id", [](const SG& r) { return QString::number(r.STORAGE_GROUP_ID); },
            45),
        TextColumn<SG>("sgName", "Storage Group  Name", "name", &SG::STORAGE_GROUP_NAME, 150),
        TextColumn<SG>(
            "SGPartNum", "DB Part. No.", "node",
            [](const SG& r) { return QString::number(r.DBPARTITIONNUM); }, 75),
        TextColumn<SG>("SGState", "State", "state", &SG::DB_STORAGE_PATH_STATE, 115),
        size("SGTotalSize", "FS. Total Size", "total_size", &SG::FS_TOTAL_SIZE),
        size("SGUsedSize", "FS. Used Size", "used_size", &SG::FS_USED_SIZE),
        size("SgFreeSize", "SG Free Size", "free_size", &SG::STO_PATH_FREE_SIZE),
        TextColumn<SG>("SGPath", "Path", "path", &SG::DB_STORAGE_PATH, 200),
    };
    setup.sortFields = StorageGroupSortFields();
    GridEnvVar = new Grid<SG>(std::move(setup), this);
    // The loader reads storageGroup_ when a load runs, so GetStorageGroup has to set it before
    // calling load.
    GridEnvVar->setLoader(
        [this](const QString&) { return GetStorageGroupPaths(connection_, storageGroup_); });
    GridEnvVar->setFilter(FilterStorageGroups);

    edtSGSearch = new QLineEdit(this);
    edtSGSearch->setObjectName(QStringLiteral("edtSGSearch"));
    edtSGSearch->setClearButtonEnabled(true);
    edtSGSearch->setPlaceholderText(QStringLiteral("Search"));
    GridEnvVar->bindSearchEdit(edtSGSearch, false);

    QBoxLayout* layout =
        LayOutListWindow(this, txtTitle, {btnEnvVar, btnTableSpaceProperty}, GridEnvVar);
    auto* tools = new QHBoxLayout;
    tools->addWidget(edtSGSearch, 1);
    // Each divisor applies to kilobytes, since shown() divides by 1024 first. The radio button
    // that starts selected comes from factor, whose default is MB.
    tools->addWidget(NumberFormatBox(*units_,
                                     {{"rdKB", "KB", {QStringLiteral("KB"), 1}},
                                      {"rdMegaByte", "MB", {QStringLiteral("MB"), 1024}},
                                      {"rdGB", "GB", {QStringLiteral("GB"), 1048576}},
                                      {"rdTB", "TB", {QStringLiteral("TB"), 1073741824}}},
                                     this));
    // Puts the search and unit row at index 1 of the list layout, directly after its first item.
    layout->insertLayout(1, tools);
    auto* totals = new QHBoxLayout;
    edtTbspTotalSizeSum = NumberEdit(this, "edtTbspTotalSizeSum");
    edtTbspUsableSizeSum = NumberEdit(this, "edtTbspUsableSizeSum");
    edtTbspFreeSizeSum = NumberEdit(this, "edtTbspFreeSizeSum");
    // Each label is added immediately before its edit, in the order total, used, free.
    for (auto [label, edit] : {std::pair{"FS Total Size:", edtTbspTotalSizeSum},
                               std::pair{"FS Used Size:", edtTbspUsableSizeSum},
                               std::pair{"SG Free Size:", edtTbspFreeSizeSum}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(label), this));
        totals->addWidget(edit);
    }
    totals->addStretch();
    layout->addLayout(totals);

    GridEnvVar->bindRowActions({btnTableSpaceProperty});
    // The totals follow every refresh of the grid, so they always describe the rows currently
    // displayed.
    connect(GridEnvVar, &GridView::refreshed, this, &TfmStorageGroups::showTotals);
    connect(units_, &SizeUnitGroup::unitChanged, this,
            [this] { RunHandler(this, [this] { GridEnvVar->refresh(); }); });
    connect(btnEnvVar, &QPushButton::clicked, this,
            Guarded(this, &TfmStorageGroups::btnEnvVarClick));
    connect(btnTableSpaceProperty, &QPushButton::clicked, this,
            Guarded(this, &TfmStorageGroups::btnTableSpacePropertyClick));
    FitWindowToGrid(this, GridEnvVar, 420);
}

void TfmStorageGroups::GetStorageGroup(const QString& stGrpName) {
    // The name is stored first, because the grid's loader reads it during the load below. An empty
    // name asks for every storage group.
    storageGroup_ = stGrpName;
    // The current search text is passed along, so the new rows are filtered the same way the old
    // ones were.
    GridEnvVar->load(edtSGSearch->text());
}

void TfmStorageGroups::btnEnvVarClick() {
    GetStorageGroup(QString());
}

void TfmStorageGroups::showTotals() {
    // Sums the raw byte values of the displayed rows only, that is after filtering, and converts
    // each sum once at the end with no decimals. Two rows of 1048576 bytes shown in MB give
    // 2097152 / 1024 / 1024, which is 2. With no rows displayed, every total reads 0.
    double total = 0, used = 0, free = 0;
    for (int row = 0; row < GridEnvVar->lists().displayCount(); ++row) {
        const SG* r = GridEnvVar->lists().displayed(row);
        total += r->FS_TOTAL_SIZE;
        used += r->FS_USED_SIZE;
        free += r->STO_PATH_FREE_SIZE;
    }
    edtTbspTotalSizeSum->setText(FormatNumber(shown(total), 0));
    edtTbspUsableSizeSum->setText(FormatNumber(shown(used), 0));
    edtTbspFreeSizeSum->setText(FormatNumber(shown(free), 0));
}

void TfmStorageGroups::btnTableSpacePropertyClick() {
    const SG* row = GridEnvVar->selectedDisplayRow();
    if (!row)
        return;
    // The properties window lives on the stack and receives a copy of the selected row. It is
    // shown modally and destroyed when it closes.
    TfmstoragegroupProperties properties(this);
    properties.BPData = *row;
    properties.InitializeData();
    Dialogs().exec(&properties);
}
