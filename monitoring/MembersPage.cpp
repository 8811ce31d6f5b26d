/*
 * Shows each member's tablespace space in a Grid of TMember rows, with sizes in the unit held by
 * the shared SizeUnitGroup. MemberColumns turns a row into texts and reads the current unit on
 * every call. MemberSortFields offers the same values, including the two shares, as sort keys with
 * numeric values. The grid's loader reads the members using the application's partition count. The
 * Refresh button loads, and a unit change calls refresh only once a list has been loaded.
 */
#include "monitoring/MembersPage.h"

#include "monitoring/MemoryReaders.h"
#include "shell/AppState.h"
#include "shell/Formatting.h"
#include "shell/SizeUnitGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using MemberRow = TMember;

// Numeric share for sorting: 250 of 1000 gives 25. A total of 0 gives 0, so the division never
// runs on it.
double MemberShare(double part, double total) {
    return total != 0 ? part / total * 100 : 0;
}

std::vector<Column<MemberRow>> MemberColumns(const SizeUnitGroup* units) {
    // A size in the shared unit, followed by the unit's name.
    auto size = [units](double MemberRow::*field) {
        return [units, field](const MemberRow& r) {
            return FormatInUnit(r.*field, units->unit(), 0) + units->unit().name;
        };
    };
    return {
        TextColumn<MemberRow>("memmebrName", "Member", "membername", &MemberRow::MEMBER, 70),
        TextColumn<MemberRow>("MemberUsableSpace", "Allocated Space", "MemberUsableSpace",
                              size(&MemberRow::USABLESPACE), 140),
        TextColumn<MemberRow>(
            "memberPCTusable", "% Allocated", "memberPCTusable",
            [](const MemberRow& r) {
                // The share of all members' allocated space. It shows empty for a zero total,
                // while the matching sort key gives 0.
                return MemberShareText(r.USABLESPACE, r.TOTAL_USABLE_SPACE_BYTES);
            },
            70),
        TextColumn<MemberRow>("MemberUsedSpace", "Used Space", "MemberUsedSpace",
                              size(&MemberRow::USEDSPACE), 140),
        TextColumn<MemberRow>(
            "MemberPCTUsed", "% Used", "MemberPCTUsed",
            [](const MemberRow& r) {
                return MemberShareText(r.USEDSPACE, r.TOTAL_USED_SPACE_BYTES);
            },
            70),
        TextColumn<MemberRow>("MembeFreeSpace", "Free Allocated Space", "MembeFreeSpace",
                              size(&MemberRow::FREESPACE), 140),
    };
}

std::vector<SortField<MemberRow>> MemberSortFields() {
    // Builds a sort field carrying the formula text, the share as text and the share as a number,
    // both taken from MemberShare, so a zero total sorts as 0.
    auto share = [](const char* formula, double MemberRow::*part, double MemberRow::*total) {
        return FieldAccess<MemberRow>{
            QString::fromLatin1(formula),
            [part, total](const MemberRow& r) {
                return QString::number(MemberShare(r.*part, r.*total));
            },
            [part, total](const MemberRow& r) { return MemberShare(r.*part, r.*total); }};
    };
    return SortFieldsFor<MemberRow>(
        u"Members", {Field<MemberRow>("MEMBER", &MemberRow::MEMBER),
                     Field<MemberRow>("USABLESPACE", &MemberRow::USABLESPACE),
                     Field<MemberRow>("USEDSPACE", &MemberRow::USEDSPACE),
                     Field<MemberRow>("FREESPACE", &MemberRow::FREESPACE),
                     share("USABLESPACE / TOTAL_USABLE_SPACE_BYTES", &MemberRow::USABLESPACE,
                           &MemberRow::TOTAL_USABLE_SPACE_BYTES),
                     share("USEDSPACE / TOTAL_USED_SPACE_BYTES", &MemberRow::USEDSPACE,
                           &MemberRow::TOTAL_USED_SPACE_BYTES)});
}

} // namespace

// Example: part 250 and total 1000 give 25, formatted by FormatNumber with 2 decimals.
QString MemberShareText(double part, double total) {
    // A zero total has no share to show (no tablespace space at all).
    return total != 0 ? FormatNumber(part / total * 100, 2) : QString();
}

MembersPage::MembersPage(MembersPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("MembersPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    buildGrid();
    auto* counts = new QHBoxLayout;
    counts->addWidget(GridMembers->countLabel());
    counts->addStretch();
    layout->addLayout(counts);
    layout->addWidget(GridMembers, 1);

    connect(btnMemberRefresh, &QPushButton::clicked, this,
            Guarded(this, &MembersPage::btnMemberRefreshClick));
    // Refreshes only once a list has been loaded, so ticking a unit on a fresh page leaves the
    // empty grid alone.
    connect(host_.factorGroup, &SizeUnitGroup::unitChanged, this, [this] {
        if (GridMembers->lists().hasLoaded())
            RefreshMembersGrid();
    });
}

QWidget* MembersPage::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    btnMemberRefresh = new QPushButton(QStringLiteral("Refresh"), bar);
    btnMemberRefresh->setObjectName(QStringLiteral("btnMemberRefresh"));
    SizeUnitGroup& units = *host_.factorGroup;
    // NumberFormatBox makes one radio button per entry, bound to the shared group. The findChild
    // calls below look them up by these object names, so a name that does not match leaves its
    // member null.
    QGroupBox* format = NumberFormatBox(units,
                                        {{"rdmemberByte", "Bytes", kUnitBytesCapital},
                                         {"rdmemberKB", "KB", kUnitKB},
                                         {"rdMemberMegaByte", "MB", kUnitMB},
                                         {"rdmemberGB", "GB", kUnitGB}},
                                        bar);
    rdmemberByte = format->findChild<QRadioButton*>(QStringLiteral("rdmemberByte"));
    rdmemberKB = format->findChild<QRadioButton*>(QStringLiteral("rdmemberKB"));
    rdMemberMegaByte = format->findChild<QRadioButton*>(QStringLiteral("rdMemberMegaByte"));
    rdmemberGB = format->findChild<QRadioButton*>(QStringLiteral("rdmemberGB"));
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(
        QStringLiteral(
            "% Allocated= Allocated space / total allocated space for all member nodes * 100"),
        bar));
    notes->addWidget(new QLabel(
        QStringLiteral("% Used= Used space / total used space for all member nodes * 100"), bar));
    layout->addWidget(btnMemberRefresh);
    layout->addWidget(format);
    layout->addLayout(notes);
    layout->addStretch();
    return bar;
}

void MembersPage::buildGrid() {
    GridSetup<MemberRow> setup;
    setup.names =
        NamesFor<MemberRow>(QStringLiteral("GridMembers"), QStringLiteral("edtmembersFound"));
    setup.columns = MemberColumns(host_.factorGroup);
    setup.sortFields = MemberSortFields();
    setup.rowKindKey = QStringLiteral("Members");
    setup.sortState = host_.sortState;
    GridMembers = new Grid<MemberRow>(std::move(setup), this);
    // The loader ignores its text argument and reads the partition count from App() on each load,
    // not when the grid is built.
    GridMembers->setLoader([this](const QString&) {
        return GetMemberSpaceUsage(*host_.connection, App().DbPartitionCount);
    });
}

void MembersPage::btnMemberRefreshClick() {
    GridMembers->load(QString());
}

void MembersPage::RefreshMembersGrid() {
    GridMembers->refresh();
}

void MembersPage::releaseList() {
    // Frees the lists first, then refreshes so the view is redrawn after the rows are gone.
    GridMembers->freeLists();
    GridMembers->refresh();
}
