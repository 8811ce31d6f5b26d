#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TfmConnectionForm;

// The aliases of the local database directory: pick one, test a connection with a user
// name and password, and add it to the connection dialog's stored connections.
class TfmCatalogedDatabases : public QDialog {
    Q_OBJECT
public:
    explicit TfmCatalogedDatabases(TfmConnectionForm& connectionForm, QWidget* parent = nullptr);
    ~TfmCatalogedDatabases() override;

    // "List db directory": has the command window list the directory into the list file,
    // checks the file and shows the window. Every failure ends in a message.
    static void btnCatalogedDBClick(TfmConnectionForm& connectionForm);

    void btnConnTestClick();
    // "Connection successfully established" or the driver's error text.
    QString TestCatalogedConnection() const;
    void RegisterCatalogedConnection();
    // Aliases compare without regard to case: the store keeps one key per alias.
    bool IsAliasRegistered(const QString& alias) const;

    QListWidget* ListBoxCatalogedDB = nullptr;
    QLineEdit* edtDBName = nullptr;
    QLineEdit* edtuserName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtComment = nullptr;
    QCheckBox* chkShowPassword = nullptr;
    QPushButton* btnConnTest = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void FormCreate();
    void buildWindow();
    void ListBoxCatalogedDBClick();
    void edtDBNameChange();

    TfmConnectionForm& connectionForm_;
};
