#pragma once

#include "model/ApplicationRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// The utilities running on the instance with their progress.
class TfmUtilitySnapshotDetail : public QDialog {
    Q_OBJECT
public:
    explicit TfmUtilitySnapshotDetail(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmUtilitySnapshotDetail() override;

    // False, after saying so, when no utility runs.
    bool InitializeData();

    void btnGetAplicationsClick();
    void btnCopyStatementsClick();

    QPushButton* btnGetAplications;
    QPushButton* btnCopyStatements;
    QLabel* txtApplicationInformationCopied;
    QLabel* txtTableSpaceName;
    QLabel* Text1;
    QLineEdit* ClearingEditUtilityType;
    QPlainTextEdit* DDlMemo;
    Grid<TSnapshot_Utilities_Progress>* GridUtilities;

private:
    void RefreshUtilityGrid();
    void GridUtilitiesSelChanged();

    db::Connection& connection_;
};

// Rows whose progress description, work metric or state holds the text (any case).
DisplayList<TSnapshot_Utilities_Progress>
FilterUtilityList(const RowList<TSnapshot_Utilities_Progress>& list, const QString& text);
