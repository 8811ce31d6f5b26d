#include "monitoring/MembersPage.h"

#include "monitoring/MemoryReaders.h"
#include "shell/AppState.h"
#include "shell/SizeUnitGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using M = TMember;

double MemberShare(double part, double total) {
    return total != 0 ? part / total * 100 : 0;
}

std::vector<Column<M>> MemberColumns(const SizeUnitGroup* units) {
    // A size in the shared unit, followed by the unit's name.
    auto size = [units](double M::*field) {
        return [units, field](const M& r) {
            return FormatInUnit(r.*field, units->unit(), 0) + units->unit().name;
        };
    };
    return {
        TextColumn<M>("memmebrName", "Member", "membername", &M::MEMBER, 70),
        TextColumn<M>("MemberUsableSpace", "Allocated Space", "MemberUsableSpace",
                      size(&M::USABLESPACE), 140),
        TextColumn<M>(
            "memberPCTusable", "% Allocated", "memberPCTusable",
            [](const M& r) { return MemberShareText(r.USABLESPACE, r.TOTAL_USABLE_SPACE_BYTES); },
            70),
        TextColumn<M>("MemberUsedSpace", "Used Space", "MemberUsedSpace", size(&M::USEDSPACE), 140),
        TextColumn<M>(
            "MemberPCTUsed", "% Used", "MemberPCTUsed",
            [](const M& r) { return MemberShareText(r.USEDSPACE, r.TOTAL_USED_SPACE_BYTES); }, 70),
        TextColumn<M>("MembeFreeSpace", "Free Allocated Space", "MembeFreeSpace",
                      size(&M::FREESPACE), 140),
    };
}

std::vector<SortField<M>> MemberSortFields() {
    auto share = [](const char* formula, double M::*part, double M::*total) {
        return FieldAccess<M>{
            QString::fromLatin1(formula),
            [part, total](const M& r) { return QString::number(MemberShare(r.*part, r.*total)); },
            [part, total](const M& r) { return MemberShare(r.*part, r.*total); }};
    };
    return SortFieldsFor<M>(
        u"Members",
        {Field<M>("MEMBER", &M::MEMBER), Field<M>("USABLESPACE", &M::USABLESPACE),
         Field<M>("USEDSPACE", &M::USEDSPACE), Field<M>("FREESPACE", &M::FREESPACE),
         share("USABLESPACE / TOTAL_USABLE_SPACE_BYTES", &M::USABLESPACE,
               &M::TOTAL_USABLE_SPACE_BYTES),
         share("USEDSPACE / TOTAL_USED_SPACE_BYTES", &M::USEDSPACE, &M::TOTAL_USED_SPACE_BYTES)});
}

} // namespace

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
    GridSetup<M> setup;
    setup.names = NamesFor<M>(QStringLiteral("GridMembers"), QStringLiteral("edtmembersFound"));
    setup.columns = MemberColumns(host_.factorGroup);
    setup.sortFields = MemberSortFields();
    setup.rowKindKey = QStringLiteral("Members");
    setup.sortState = host_.sortState;
    GridMembers = new Grid<M>(std::move(setup), this);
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
    GridMembers->freeLists();
    GridMembers->refresh();
}
