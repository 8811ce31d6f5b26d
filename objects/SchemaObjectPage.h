#pragma once

#include "model/ObjectRows.h"
#include "objects/DdlLaunchers.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/ListRoutines.h"
#include "shell/grid/TextSearch.h"

#include <QString>
#include <functional>
#include <initializer_list>

class GridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TfmResource2;
struct SortState;
namespace db {
class Connection;
}

// The two-part search of schema objects: the rows whose schema field holds the schema part
// and whose name field holds the name part (a name alone may be in either field); fields
// and parts compared whatever their case.
template <class Row>
DisplayList<Row> FilterSchemaAndNameFields(const RowList<Row>& loaded, const QString& schema,
                                           const QString& name, QString Row::*schemaField,
                                           QString Row::*nameField) {
    const TextSearch schemaSearch(schema);
    const TextSearch nameSearch(name);
    if (schemaSearch.isEmpty() && nameSearch.isEmpty())
        return AllRows(loaded);
    return RowsWhere(loaded, [&](const Row& row) {
        if (nameSearch.isEmpty())
            return schemaSearch.foundIn(row.*schemaField);
        if (schemaSearch.isEmpty())
            return nameSearch.foundInAny(row.*schemaField, row.*nameField);
        return schemaSearch.foundIn(row.*schemaField) && nameSearch.foundIn(row.*nameField);
    });
}

// The search rule of the Sequences and Modules tabs: the rows whose schema field holds the
// schema part and whose name field holds the name part of a search text (a name alone may
// be found in either field); fields and parts compared whatever their case. Sequences
// (SEQSCHEMA, SEQNAME) and modules (MODULESCHEMA, MODULENAME).
DisplayList<TSequence> FilterSequenceList(const RowList<TSequence>& loaded, const QString& schema,
                                          const QString& name);
DisplayList<TModule> FilterBySchemaAndName(const RowList<TModule>& loaded, const QString& schema,
                                           const QString& name);

// The shape the three pages share: a tool bar, a strip with the record count, the
// "Show Only Marked Records" box and the search edit, then the grid.
namespace objpage {

// The "Copy Result" info text, hidden from the start.
QLabel* HiddenInfoText(const char* name, QWidget* parent);
QLineEdit* SearchEdit(const char* name, QWidget* parent);
void LayOut(QWidget* page, std::initializer_list<QWidget*> toolBar, GridView* grid,
            QLineEdit* search);

} // namespace objpage
