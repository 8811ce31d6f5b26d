#pragma once

#include "model/ApplicationRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>
#include <QStringList>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// Every statement snapshot row of one agent: the totals field by field, and the text,
// start and stop of each statement.
class TfmAgentSnapshotDetail : public QDialog {
    Q_OBJECT
public:
    TfmAgentSnapshotDetail(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmAgentSnapshotDetail() override;

    // False, after saying so, when the agent has no statement rows.
    bool InitializeData(const QString& agentId, const QString& executor);

    void btnGetAplicationsClick();
    void btnCopyStatementsClick();

    QString thisagentID;
    QString thisExecutor;

    QPushButton* btnGetAplications;
    QPushButton* btnCopyStatements;
    QLabel* txtApplicationInformationCopied;
    QLabel* txtTableSpaceName;
    QLabel* aaStmtAmount;
    QPlainTextEdit* DDlMemo;
    QLineEdit* text_snapshot_timestamp;
    QLineEdit* text_db_name;

private:
    bool LoadAgentStatements(const QString& agentId);
    void ShowStatementTexts();
    void ShowStatementTotals();
    QLineEdit* field(const char* name) const;

    db::Connection& connection_;
    RowList<TStatement_Snaphot> statatementList;
    int statementCount_ = 0;
    // The statement texts as built: the memo shows a no-break space as a blank and CR,
    // CR LF, U+2028 and U+2029 as line breaks.
    QStringList statementLines_;
    std::map<QString, QLineEdit*> fields_;
};
