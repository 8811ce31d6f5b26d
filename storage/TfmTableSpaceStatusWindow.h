#pragma once

#include "model/StorageRows.h"
#include "storage/TablespacePageHost.h"
#include "storage/TablespaceWindowParts.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// "Tablespace Properties": the state and space of one tablespace on one database partition
// or summed over all of them; Refresh reads it again, Modify opens the modification window
// on it and reads it again when something was changed there.
//
// Callers: set TablesPaceName and dbPartitionNum, read TableSpaceData2Display with
// GetTableSpaceData, call InitializeData, show modally (ShowTableSpaceStatusWindow does it).
class TfmTableSpaceStatusWindow : public QDialog {
    Q_OBJECT
public:
    TfmTableSpaceStatusWindow(TablespacePageHost host, QWidget* parent);

    QString TablesPaceName;
    int dbPartitionNum = -1; // below 0: global
    TTableSpaceData TableSpaceData2Display;

    void InitializeData();
    void btnGetTableSpacesStatusViewClick();
    void btnUnlockModifyClick();
    // What the modification window is opened with for the shown row, the maximum size being
    // a partition's (PerNodeMaxSize: for a global row read per member, with a note when the
    // members differ).
    TablespaceModifyRequest ModifyRequest(double perNodeMaxSize) const;
    double PerNodeMaxSize();

    QLabel* txtTitle;
    QLabel* txtPartition;
    QLabel* txtMembersDiffer; // shown when the members of a global row differ
    QPushButton* btnGetTableSpacesStatusView;
    QPushButton* btnUnlockModify;
    WindowFields fields;

private:
    void highlight(const char* field, bool on);

    TablespacePageHost host_;
};

// Opens the window for a tablespace as the catalog names it, on a partition (below 0:
// global); the read's error reaches the caller's error box.
void ShowTableSpaceStatusWindow(QWidget* owner, const TablespacePageHost& host, const QString& name,
                                int partition);
