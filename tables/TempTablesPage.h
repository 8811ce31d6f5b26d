#pragma once

#include "model/TempTableRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The "Temporary" sub-tab of the Tables tab: the declared and created temporary tables of
// the connected applications with each application's latest status, searched, filtered by
// type, marked and sorted; the properties, columns and status/size windows of the selected
// table, and the sizes of the marked ones.
class TempTablesPage : public QWidget {
    Q_OBJECT
public:
    TempTablesPage(ObjectPageHost host, QWidget* parent);
    ~TempTablesPage() override;

    Grid<TTempTable>* grid() const { return GridTempTables; }

    void btnGetTempTablesClick();
    void searchTempTableEnter();
    void btnTempTablePropertiesClick();
    void btnTempTableColumnsClick();
    void DisplayOneTempTableStatus();
    void DisplayMultipleTempTableStatus();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QLineEdit* searchTempTable;
    QComboBox* ppTempTableType;
    QPushButton* btnTempTableProperties;
    QPushButton* btnTempTableColumns;
    QPushButton* btnTempTableStatus;
    QPushButton* btnGetTempTables;
    Grid<TTempTable>* GridTempTables;

private:
    void buildGrid();
    void layOut();
    void connectHandlers();

    ObjectPageHost host_;
    QPointer<TfmResource2> resources2_;
};

// The items of the type box: "All", "-", "Declared", "Created".
QStringList TempTableTypeItems();
// The text filter: the schema part in TABSCHEMA, the name part in TABNAME (both given); a
// name part alone in the schema, name, partition mode, application handle or application
// name; upper-cased, found in the fields as stored.
DisplayList<TTempTable> FilterTempTableList(const RowList<TTempTable>& loaded,
                                            const QString& schema, const QString& name);
// "All" keeps every row; any other item the rows whose type is its upper-cased text ("-"
// keeps none).
DisplayList<TTempTable> FilterTempTableListByTableType(const DisplayList<TTempTable>& rows,
                                                       const QString& item);
// The image of an application status text; the text itself for a status without one.
QString TempTableApplStatusImage(const QString& status);
