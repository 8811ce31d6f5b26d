#pragma once

#include "model/MemoryRows.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QPushButton;
class QRadioButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// What the Members page needs of the main window.
struct MembersPageHost {
    db::Connection* connection = nullptr;
    SortState* sortState = nullptr;       // the main window's; nullptr: the grid's own
    SizeUnitGroup* factorGroup = nullptr; // the shared unit `factor` and its buttons (required)
};

// The Members sub-tab: the tablespace space allocated, used and free on every member, with
// each member's share of all members' space, in the size unit shared with the tablespace
// views.
class MembersPage : public QWidget {
    Q_OBJECT
public:
    MembersPage(MembersPageHost host, QWidget* parent);

    Grid<TMember>* grid() const { return GridMembers; }

    // Reads the members anew (every visit of the sub-tab and the Refresh button).
    void btnMemberRefreshClick();
    void RefreshMembersGrid();
    // Frees the list (a new connection, "Free Memory from All Lists").
    void releaseList();

    QPushButton* btnMemberRefresh;
    QRadioButton* rdmemberByte;
    QRadioButton* rdmemberKB;
    QRadioButton* rdMemberMegaByte;
    QRadioButton* rdmemberGB;
    Grid<TMember>* GridMembers;

private:
    QWidget* buildToolBar();
    void buildGrid();

    MembersPageHost host_;
};

// A member's share of a total in per cent with two decimals; empty when the total is 0.
QString MemberShareText(double part, double total);
