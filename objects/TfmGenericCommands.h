#pragma once

#include "model/IndexRows.h"
#include "model/StorageRows.h"
#include "model/TableRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace db {
class Connection;
}

// One marked row handed to the command window, borrowed from the caller's list.
using GenericCommandRow =
    std::variant<const TTable*, const TIndex*, const TTableSpace*, const TTableSpaceStatus*,
                 const TTableSpaceDiskSkewAnalysis*>;

// One object as the window's grid shows it: schema and name as read.
struct TGenericCommandObject {
    QString SCHEMA;
    QString NAME;
};

// Writes one administrative command per marked object from a template (or a command of
// the administrator's own) in which a placeholder word stands for the object; for
// tablespaces also REDUCE commands computed from their space. Nothing is run.
//
// Callers: fill List with the marked rows in list order; when it has rows, call
// PrepareWindow with the kind ("Table", "Index", "Tablespace", "TablespaceStatus",
// "TablespaceSkew"), show the window modally and free it.
class TfmGenericCommands : public QDialog {
    Q_OBJECT
public:
    explicit TfmGenericCommands(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmGenericCommands() override;

    std::vector<GenericCommandRow> List;
    QString currentObject;

    void PrepareWindow(const QString& anAobject);
    void GetAnyCommand(const std::vector<GenericCommandRow>& aList);
    int NumOfMarkedItems(const std::vector<GenericCommandRow>& aList) const;

    // Closing lets go of List (not of its rows).
    void done(int result) override;

    void btnGenerateGenericCommandClick();
    void btnGetReduceCommandClick();
    void btnCopyClick();
    void btnSaveClick();

    // The memo's lines (an empty memo has none).
    const QStringList& memoLines() const { return memoLines_; }

    QLabel* txtInformation;
    QComboBox* txtCommand2Generate;
    QWidget* rectangleCompressionTablespaceButtonHolder;
    QPushButton* btnGenerateGenericCommand;
    QPushButton* btnGetReduceCommand;
    QPushButton* btnCopy;
    QPushButton* btnSave;
    QPlainTextEdit* DDlMemo;
    QProgressBar* ProgressBar1;
    Grid<TGenericCommandObject>* GridObjects = nullptr; // built by PrepareWindow

private:
    void BuildObjectGrid(std::vector<Column<TGenericCommandObject>> columns);
    void WriteHeader();
    // Runs lineFor over every row of aList with the progress bar; the lines collected are
    // appended to the memo also when a row fails.
    void CollectLines(const std::vector<GenericCommandRow>& aList,
                      const std::function<QString(const GenericCommandRow&)>& lineFor);
    void AppendMemoLines(const QStringList& lines);
    void DDlMemoChange();

    db::Connection& connection_;
    QStringList memoLines_;
    QVBoxLayout* objectsLayout_;
};

// What the kind's templates hold in place of the object; empty for an unknown kind.
QString GenericCommandPlaceholder(const QString& kind);
// The row's object as a statement names it: schema.name for tables and indexes, the
// tablespace name for the rest; each part delimited when DB2 needs it.
QString GenericCommandObjectName(const GenericCommandRow& row);
