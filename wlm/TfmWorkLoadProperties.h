#pragma once

#include "model/WorkloadRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// Every column of one workload, the collection codes spelled out; read-only. "Modify"
// opens the modification window for the same workload.
class TfmWorkLoadProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmWorkLoadProperties(db::Connection& connection, QWidget* parent = nullptr);

    // The workload shown; borrowed from the opener, which keeps it alive. After "Modify"
    // closes it points at the window's own re-read row.
    const TWorkLoad* MyWorkLoadData = nullptr;
    // The modification window changed the workload: the opener's grid reads it again.
    bool hasChanged = false;

    void InitializeData();
    void btnUnlockModifyClick();

    QLabel* txtTitle;
    QPushButton* btnUnlockModify;
    QLabel* imageEnabled;
    QLabel* ImageDBAccess;

    // A read-only field by its objectName (e.g. "edtWORKLOADID").
    QLineEdit* field(const QString& name) const;

private:
    void setField(const char* name, const QString& text);
    void rereadWorkLoad();

    db::Connection& connection_;
    RowList<TWorkLoad> reread_;
};
