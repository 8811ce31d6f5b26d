#pragma once

#include "shell/StoredConnections.h"
#include "shell/grid/GridModel.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QFrame;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;

// The connection dialog: stored connections in a grid, the connect sequence with the
// release gate and the monitoring-right checks, on the shared connection App().connection.
class TfmConnectionForm : public QDialog, protected GridSource {
    Q_OBJECT
public:
    explicit TfmConnectionForm(QWidget* parent = nullptr);
    ~TfmConnectionForm() override;

    // Shows the dialog modally through the dialog layer; true when a connection was
    // accepted. userName and comment receive what the dialog held when it closed.
    static bool run(QWidget* parent, QString* userName = nullptr, QString* comment = nullptr);

    // What "List db directory" runs (the local directory import); nothing when unset.
    static void setCatalogedImport(std::function<void(TfmConnectionForm&)> import);
    // For the import: every stored connection, and adding one that is shown at once.
    const StoredConnectionList& storedConnections() const { return list; }
    void appendStoredConnection(std::unique_ptr<TUserInfo> entry);

protected:
    // The grid asks for its cells here.
    int gridRowCount() const override;
    int gridColumnCount() const override;
    const ColumnSpec& gridColumn(int column) const override;
    QVariant gridCell(int row, int column, int role) const override;
    void gridSetMark(int row, bool checked) override;

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void fitScreen();
    QWidget* buildTipPanel();
    QWidget* buildGrid();
    void fitColumns();
    QLayout* buildEdits();
    void connectHandlers();
    void InitializeDataConnections();
    void ClearEdtDatabaseNameTyping();
    void GridOfStoredDatabasesSelChanged();
    // The four edits receive the entry's values.
    void showEntry(const TUserInfo& entry);
    void GridOfStoredDatabasesSetValue(int row, bool checked);
    void edtDatabaseNameChange();
    void headerClick(int column);
    void SortGrid();
    void sortDisplay();
    void btnReloadClick();
    void btnCatalogedDBClick();
    void Button2Click();
    bool ConnectWithUserInfo(const TUserInfo& entry);
    void CheckMonitoringRight();

    // Records values changed here, to be saved by the next connection.
    void noteChange(const TUserInfo& entry, unsigned fields);
    // The changes made here over a list read anew: they stay until the window saves.
    void keepChanges(StoredConnectionList& fresh);
    bool saveChanges();

    // Rebuilds the grid after the display list changed and chooses keep where it is now
    // displayed; nothing when keep is not displayed (a row number names another entry).
    template <class Change> void refreshGrid(Change change, const TUserInfo* keep);
    // Selects the entry's row, or no row (none current) when it is not displayed.
    void choose(const TUserInfo* entry);
    // The chosen entry, which Delete, a sort and the edits follow: that of the selected row,
    // if one is selected.
    TUserInfo* selectedEntry() const;
    TUserInfo* entryAt(int row) const;

    StoredConnectionList list;
    StoredConnectionView ListToDisplay;
    // Values changed in this window and not saved yet (StoredField bits), by alias identity:
    // a save writes these alone, so what other copies of the program stored stays.
    QHash<QString, unsigned> changed_;
    QString ColumnToSortBy;
    bool sortDirection = true;
    bool selectingFromCode_ = false;

    GridModel* model_;
    QFrame* TipPanel;
    QCheckBox* chkDontShowTip;
    QLineEdit* ClearEdtDatabaseName;
    QPushButton* btnCatalogedDB;
    QTableView* GridOfStoredDatabases;
    QLineEdit* edtDatabaseName;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLineEdit* edtComment;
    QCheckBox* chkShowPassword;
    QPushButton* btnClose;
    QPushButton* Button2;
    QPushButton* btnReload;
};

bool ShowConnectionDialog(QWidget* parent);
