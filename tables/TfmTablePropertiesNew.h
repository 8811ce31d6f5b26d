#pragma once

#include "model/TableRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// The catalog values of one table, read-only. "Refresh" reads the table again and keeps
// the values shown until a new row is read; "Modify" opens the modification window for
// the table's ALTER TABLE options (enabled for tables and MQTs).
// Callers: ShowTableProperties below.
class TfmTablePropertiesNew : public QDialog {
    Q_OBJECT
public:
    explicit TfmTablePropertiesNew(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmTablePropertiesNew() override;

    TTable MyTableData;
    bool TableModifyeble = false;
    void InitializeData();
    void btnGetTableStatusClick();
    void btnUnlockModifyClick();

    QLabel* txtTableSpaceName;
    QPushButton* btnGetTableStatus;
    QPushButton* btnUnlockModify;

private:
    db::Connection& connection_;
    QGridLayout* fields_;
};

// The compression switch and mode the modification window opens with, by the table's
// COMPRESSION and ROWCOMPMODE texts and the server release.
struct TableCompressArguments {
    bool compress = false;
    QString compressType;
};
TableCompressArguments CompressArgumentsFor(const TTable& table, double db2Release);

// Reads the table (its schema and name as stored) and shows its window; a table that is
// gone is reported and no window opens.
void ShowTableProperties(QWidget* parent, db::Connection& connection, const QString& schema,
                         const QString& name, bool modifiable);
