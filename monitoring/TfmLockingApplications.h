#pragma once

#include "model/ApplicationRows.h"
#include "shell/StatementRoad.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace db {
class Connection;
}

// The locks one application waits for, with the agents holding them; forces a holder off.
class TfmLockingApplications : public QDialog {
    Q_OBJECT
public:
    // Forces the listed agents off and yields what to show (the Applications page's).
    using Killer = std::function<CommandOutcome(const QString& idList)>;

    TfmLockingApplications(db::Connection& connection, Killer killer, QWidget* parent = nullptr);
    ~TfmLockingApplications() override;

    // False, after saying so, when the agent waits for no lock. By value: the id is a
    // grid row's, and reading the locks turns the event loop before the id is shown.
    bool InitializeData(QString agentId);

    void btnGetAplicationsClick();
    void btnKillProcessClick();
    void btnCopyStatementsClick();
    void RadioButton1Change();
    void RadioButton2Change();

    QString agent_id;

    QPushButton* btnGetAplications;
    QPushButton* btnKillProcess;
    QPushButton* btnCopyStatements;
    QLabel* txtApplicationInformationCopied;
    QLabel* txtTableSpaceName;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLabel* Text1;
    QPlainTextEdit* Memo1;
    Grid<TSnapshot_Lockwait>* Grid_;

private:
    bool LoadLockWaits();
    void RefreshLockGrid();
    void GridSelChanged();

    db::Connection& connection_;
    Killer killer_;
};

// Consecutive rows of one holder merged into the first of them.
DisplayList<TSnapshot_Lockwait> FilterOneRowPerHolder(const RowList<TSnapshot_Lockwait>& list);
