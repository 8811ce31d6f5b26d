#pragma once

#include "model/ApplicationRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>
#include <QStringList>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// The current unit of work of one application, one member at a time.
class TfmApplicationSnapshotCurrentStatus : public QDialog {
    Q_OBJECT
public:
    // partitions: the database partition numbers the member combo offers.
    TfmApplicationSnapshotCurrentStatus(db::Connection& connection, const QStringList& partitions,
                                        QWidget* parent = nullptr);
    ~TfmApplicationSnapshotCurrentStatus() override;

    // False, after saying so, when the application has no unit of work.
    bool InitializeData(double handle);

    void btnGetAplicationsClick();
    void cBChange();

    double thisagentID = 0;
    bool ListIsLoaded = false;

    QPushButton* btnGetAplications;
    QComboBox* cB;
    QLineEdit* member;
    QLabel* txtTableSpaceName;

    QLineEdit* valueEdit(const QString& objectName) const;

private:
    bool LoadUnitOfWork(double handle);
    void chooseCoordinatorMember();
    void FillMemberCombo(const QStringList& partitions);
    void ShowUnitOfWork();
    void ClearUnitOfWorkFields();

    db::Connection& connection_;
    RowList<Tmon_get_unit_of_work> statatementList;
    std::map<QString, QLineEdit*> fields_;
};
