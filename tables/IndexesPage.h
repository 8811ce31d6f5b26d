#pragma once

#include "model/IndexRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Indexes tab: the indexes of the database with their statistics, searched, marked and
// sorted; the properties (with the compression switch), dependents and command windows of
// the selected or the marked indexes.
class IndexesPage : public QWidget {
    Q_OBJECT
public:
    IndexesPage(ObjectPageHost host, QWidget* parent);
    ~IndexesPage() override;

    Grid<TIndex>* grid() const { return GridIndexes; }

    void btnGetIndexesClick();
    void ClearingEditIndexNameEnter();
    void RefreshIndexesGrid();
    void btnIndexPropertiesMainClick();
    void btnIndexDependentClick();
    void btnCopyIndexContentClick();
    void btnCreateIndexCustomCommandsClick();
    void releaseLists();

    QPushButton* btnGetIndexes;
    QPushButton* btnIndexPropertiesMain;
    QPushButton* btnIndexDependent;
    QPushButton* btnCopyIndexContent;
    QPushButton* btnIndexAutorization;
    QPushButton* btnCreateIndexCustomCommands;
    QLabel* txtCopyIndexGridInfo;
    QLineEdit* ClearingEditIndexName;
    Grid<TIndex>* GridIndexes;

private:
    db::Connection& connection() const;

    ObjectPageHost host_;
};

// The filter of the Indexes grid: the schema part in INDSCHEMA, the name part in INDNAME
// (alone, in either), upper-cased, found in the fields as stored.
DisplayList<TIndex> FilterIndexList(const RowList<TIndex>& loaded, const QString& schema,
                                    const QString& name);
