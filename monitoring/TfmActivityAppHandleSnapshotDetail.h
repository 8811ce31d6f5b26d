#pragma once

#include "model/ActivityRows.h"

#include <QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// One running activity: its metrics, service class and whole statement.
class TfmActivityAppHandleSnapshotDetail : public QDialog {
    Q_OBJECT
public:
    explicit TfmActivityAppHandleSnapshotDetail(db::Connection& connection,
                                                QWidget* parent = nullptr);

    // Reads and shows the activity; false, after saying so, when it no longer runs (the
    // fields then keep what they showed).
    bool InitializeData();
    void btnGetAplicationsClick();

    QString applicationHandle, ActivityUOFID, activityID, dbNode;

    QLabel* txtTableSpaceName;
    QPushButton* btnGetAplications;
    QPlainTextEdit* memoStatement;
    QLineEdit* valueEdit(const QString& objectName) const;

private:
    db::Connection& connection_;
    std::map<QString, QLineEdit*> fields_;
};
