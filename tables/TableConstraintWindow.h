#pragma once

#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "shell/Handler.h"
#include "shell/grid/Grid.h"
#include "tables/TfmConstraintProperties.h"

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <utility>

class QLabel;
class QLineEdit;

// What the two constraint windows of one table (its foreign keys, all its constraints)
// share: the title, "Refresh", "Properties", "DDL", "Copy Result", the filter, the count
// text and the grid, read once on opening and again on "Refresh". They change nothing.
class TableConstraintFrame : public QDialog {
    Q_OBJECT
public:
    ~TableConstraintFrame() override;

    // Stores the names, reads the table's rows (names as given) and shows them all.
    virtual void GetRuning(const QString& tabschema, const QString& tabName) = 0;
    // "DDL": the table's DDL with its constraints.
    void btnGetDDLClick();

    QString fmTabSchema;
    QString fmTabName;

    QLabel* txtTableSpaceName;
    QPushButton* btnProperties; // "Refresh"
    QPushButton* btnContraintProperties;
    QPushButton* btnGetDDL;
    QPushButton* btnCopy;
    QLabel* txtInfoCopied;
    QLineEdit* SearchTBSPName;

protected:
    TableConstraintFrame(const DdlHost& host, const QString& objectName, const QString& caption,
                         QWidget* parent);
    // Lays the grid out below the tool bar; "DDL" and "Copy Result" follow its rows,
    // "Properties" its selected record.
    void placeGrid(GridView* grid);
    // The copy, its lines onto the clipboard, and the note.
    void copied(const QStringList& lines);
    db::Connection& connection() const { return *host_.connection; }

private:
    void enableButtons();

    DdlHost host_;
    GridView* grid_ = nullptr;
};

// The rows whose trimmed, upper-cased constraint name holds the upper-cased text (all rows
// for an empty text).
template <class Row>
DisplayList<Row> FilterTableConstraints(const RowList<Row>& rows, const QString& text) {
    const QString wanted = text.toUpper();
    if (wanted.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows,
                     [&](const Row& row) { return row.CONSTNAME.toUpper().contains(wanted); });
}

// Copy columns that write text fields as they are, in order.
template <class Row>
std::vector<CopyColumn<Row>>
CopyTextFields(std::initializer_list<std::pair<const char*, QString Row::*>> fields) {
    std::vector<CopyColumn<Row>> columns;
    for (const auto& [header, field] : fields)
        columns.push_back(CopyTextField<Row>(QString::fromLatin1(header), field));
    return columns;
}

// One constraint window over rows of Row (each with CONSTNAME, TABSCHEMA and TABNAME).
template <class Row> class TableConstraintWindow : public TableConstraintFrame {
public:
    using Reader = std::function<RowList<Row>(db::Connection&, const QString& schema,
                                              const QString& tableName, bool exact)>;

    void GetRuning(const QString& tabschema, const QString& tabName) override {
        fmTabSchema = tabschema;
        fmTabName = tabName;
        GridTableConstraints->load();
    }
    // "Refresh".
    void btnPropertiesClick() { GridTableConstraints->load(); }
    // "Properties": the selected record's constraint in full.
    void btnContraintPropertiesClick() {
        if (const Row* row = GridTableConstraints->selectedDisplayRow())
            ShowConstraintProperties(this, connection(), row->CONSTNAME, row->TABSCHEMA,
                                     row->TABNAME);
    }
    void btnCopyClick() { copied(GridTableConstraints->copyLines()); }

    Grid<Row>* GridTableConstraints;

protected:
    TableConstraintWindow(const DdlHost& host, const QString& objectName, const QString& caption,
                          GridSetup<Row> setup, std::vector<CopyColumn<Row>> copyColumns,
                          Reader read, QWidget* parent)
        : TableConstraintFrame(host, objectName, caption, parent) {
        setup.names = GridNames{
            QStringLiteral("GridTableConstraints"), {}, {}, QStringLiteral("txtShownCount")};
        GridTableConstraints = new Grid<Row>(std::move(setup), this);
        GridTableConstraints->setCopyColumns(std::move(copyColumns));
        GridTableConstraints->setLoader([this, read = std::move(read)](const QString&) {
            return read(connection(), fmTabSchema, fmTabName, true);
        });
        GridTableConstraints->setFilter(&FilterTableConstraints<Row>);
        GridTableConstraints->bindSearchEdit(SearchTBSPName, false);
        placeGrid(GridTableConstraints);
        const std::pair<QPushButton*, void (TableConstraintWindow::*)()> buttons[] = {
            {btnProperties, &TableConstraintWindow::btnPropertiesClick},
            {btnContraintProperties, &TableConstraintWindow::btnContraintPropertiesClick},
            {btnGetDDL, &TableConstraintWindow::btnGetDDLClick},
            {btnCopy, &TableConstraintWindow::btnCopyClick}};
        for (const auto& [button, handler] : buttons)
            connect(button, &QPushButton::clicked, this,
                    [this, handler = handler] { RunHandler(this, [&] { (this->*handler)(); }); });
    }
};

// Opens a window for the table: names trimmed, read under the hourglass, titled
// "Table: SCHEMA.NAME", shown modally. A failing read shows the error and no window.
void ShowTableConstraintWindow(TableConstraintFrame& window, const DdlHost& host,
                               const TTable& table);
