#pragma once

#include "model/IndexRows.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
namespace db {
class Connection;
}

// Every catalog column of one index in words and numbers, with its key columns; "Modify"
// uncovers the compression switch, which runs ALTER INDEX ... COMPRESS YES or NO.
// Callers: set MyIndexData (borrowed; an applied change is written into it) and
// originalIndexName, call InitializeData, show modally.
class TfmIndexProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmIndexProperties(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmIndexProperties() override;

    TIndex* MyIndexData = nullptr;
    QString originalIndexName;
    bool TableModifyeble = false;

    void InitializeData();
    void btnUnlockModifyClick();
    void SwithcCompressSwitchXX(bool on);
    // "COL1 (A), COL2 (D)": the key columns of the index in the order read.
    QString BuildIndexColumnList(const QString& schema, const QString& name);

    QLabel* txtIndexTitle;
    QPushButton* btnUnlockModify;
    QWidget* CompressionPanel;
    QCheckBox* SwithcCompress;

signals:
    // An ALTER INDEX was applied and MyIndexData holds the index as read again.
    void indexChanged();

private:
    void InitializeCompressSwitch();
    void fillFields();
    bool ExecuteIndexStatement(const QString& statement);
    void readIndexAgain();

    db::Connection& connection_;
    QGridLayout* fields_;
    QString columnList_;
};
