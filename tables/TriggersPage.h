#pragma once

#include "model/TableObjectRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Triggers tab: the triggers of the database, searched, marked, sorted and copied, with
// the property window and the dependent objects of the selected trigger.
class TriggersPage : public QWidget {
    Q_OBJECT
public:
    TriggersPage(ObjectPageHost host, QWidget* parent);
    ~TriggersPage() override;

    Grid<TTrigger>* grid() const { return GridTrigger; }

    void bntGetTriggersClick();
    void ClearingEditTriggerNameEnter();
    void RefreshTriggerGrid();
    void btnTriggerPropertyClick();
    void btnTriggerDependencyClick();
    void btnTriggerCopyResultClick();
    void releaseLists();

    QPushButton* bntGetTriggers;
    QPushButton* btnTriggerProperty;
    QPushButton* btnTriggerDependency;
    QPushButton* btnTriggerCopyResult;
    QLabel* txtCopyTriggerGridInfo;
    QLineEdit* ClearingEditTriggerName;
    Grid<TTrigger>* GridTrigger;

private:
    db::Connection& connection() const;

    ObjectPageHost host_;
};

// The filter of the Triggers grid: the schema part in TRIGSCHEMA, the name part in TRIGNAME
// (alone, in either), upper-cased, found in the fields as stored.
DisplayList<TTrigger> FilterTriggerList(const RowList<TTrigger>& loaded, const QString& schema,
                                        const QString& name);
