#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace db {
class Connection;
}

// Changes options of one tablespace or one table at once: every button or switch runs one
// ALTER TABLESPACE or ALTER TABLE statement through the changing road and reports it.
//
// Callers: set ObjectType ("TableSpace" or "Table"), ObjectName (the tablespace or table
// name) and for a table ObjectSchema, as the catalog stores them (a name may hold a dot,
// so the two are never joined and split again), and for a tablespace the five tablespace
// fields; call the kind's Initialize...; show modally; reload their own view when
// hasChanged is true.
class TfmModifyObject : public QDialog {
    Q_OBJECT
public:
    explicit TfmModifyObject(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmModifyObject() override;

    QString ObjectType;
    QString ObjectSchema; // tables only
    QString ObjectName;
    double tbspaceUsedPages = 0;
    double tbspaceFreepages = 0;
    double tbspacePageSize = 0;
    double tbspaceHighWMark = 0;
    bool tbspaceUsingAutoStorage = false;

    bool hasChanged = false;

    void InitializeTableSpaceObjectButtons(bool AutoResize, bool FileSystemCaching,
                                           bool usingAutostrage, double maxSize,
                                           double SizeToIncrease, double PrefetchSize,
                                           double ExtendContainersBy);
    void InitializeTableObjectButtons(bool Compress, bool Volatile, bool AppendMode,
                                      const QString& Compresstype);

    void btNRebalanceClick();
    void ButtonMaxSizeClick();
    void btnIncreaseSizeClick();
    void btnPrefetchSizeClick();
    void btnExtendAllClick();
    void btnLowerHWMClick();
    void btnGetReductionCommandClick();

    QLabel* txtObjecteName;
    QWidget* PanelTablespace;
    QCheckBox* SwitcAutoResizing;
    QCheckBox* SwitchFSCaching;
    QLineEdit* edtNewmaxSize;
    QComboBox* PopMaxSize;
    QPushButton* ButtonMaxSize;
    QLineEdit* edtNewINCREASESIZE;
    QComboBox* PopIncreaseSize;
    QPushButton* btnIncreaseSize;
    QLineEdit* EditNewPrefetchSize;
    QPushButton* btnPrefetchSize;
    QLabel* txtExtendAll;
    QLineEdit* EditbtnExtendAll;
    QComboBox* popExtendAll;
    QPushButton* btnExtendAll;
    QPushButton* btnLowerHWM;
    QPushButton* btNRebalance;
    QPushButton* btnGetReductionCommand;
    QGroupBox* grReclaimNewSize;
    QLineEdit* edtReduceBy;

    QWidget* RectangleTables;
    QCheckBox* SwitchVolatile;
    QCheckBox* SwitchAPPEND_MODE;
    QCheckBox* SwithcCompress;
    QRadioButton* rdbClssicCompress;
    QRadioButton* rdbAdaptiveCompress;

private:
    void BuildTablespacePanel();
    void BuildTablePanel();
    // Runs one statement; a failure is reported with the statement and the database's error.
    bool RunAlterCommand(const QString& statement);
    // Runs a switch's statement; a failure turns the switch back without its handler.
    void RunSwitchCommand(QCheckBox* aSwitch, const QString& statement);
    void SwitcAutoResizingSwitch();
    void SwitchFSCachingSwitch();
    void SwitchAPPEND_MODESwitch();
    void SwitchVolatileSwitch();
    void SwithcCompressSwitch();
    void CompressTypeChange(QRadioButton* radio, bool checked);
    QString CompressType() const;
    // The object as a statement names it: delimited where DB2 needs it.
    QString StatementName() const;
    QString TablespaceStatement(const QString& clause) const;
    // The title's text for the object: schema.name for a table.
    QString DisplayName() const;
    // A typed value of the expected kind, or a message and nothing.
    std::optional<qint64> WholeNumberIn(QLineEdit* edit, const QString& field, qint64 minimum);
    std::optional<double> NumberIn(QLineEdit* edit, const QString& field);

    db::Connection& connection_;
    bool skip_Switch_Event = true;
    bool tablespaceFirstReclaimSpace = true;
    double requestedFiller = 0;
};
