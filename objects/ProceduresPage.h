#pragma once

#include "model/ObjectRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Procedures sub-tab of the Routines tab: the stored procedures with their validity,
// searched, marked, sorted and copied; rebind and revalidation of the selected or the
// marked procedures; the property, dependents, DDL and authorization windows.
class ProceduresPage : public QWidget {
    Q_OBJECT
public:
    ProceduresPage(ObjectPageHost host, QWidget* parent);
    ~ProceduresPage() override;

    Grid<TProcedure>* grid() const { return GridProcedures; }

    void ButtonGetProceduresClick();
    void BtnCopyProcedureGridClick();
    void RebindOneProcedure();
    void RebindMultipleProcedures();
    void RevalidateOneProcedure();
    void RevalidateMultipleProcedures();
    void btnStoreProcPropertiesClick();
    void btnProcedureDepndantClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QLineEdit* SearchStoreProcbyName;
    QPushButton* ButtonGetProcedures;
    QPushButton* btnStroeProcedureDDL;
    QPushButton* BtnCopyProcedureGrid;
    QLabel* txtInfoStoreProcedureGridCopied;
    QPushButton* btnProcedureAuthorization;
    QPushButton* btnRevalidateProcedure;
    QPushButton* btnRebinddProcedure;
    QPushButton* btnStoreProcProperties;
    QPushButton* btnProcedureDepndant;
    Grid<TProcedure>* GridProcedures;

private:
    void buildGrid();
    void connectHandlers();
    void RefreshProceduresGrid();
    void runOn(const DisplayList<TProcedure>& rows, QString (*statement)(const TProcedure&));

    ObjectPageHost host_;
    QPointer<TfmResource2> resources2_;
};

// The filter of the Procedures grid: schema and name parts of the search text, upper-cased,
// found in the fields as stored.
DisplayList<TProcedure> FilterProcedureList(const RowList<TProcedure>& loaded,
                                            const QString& schema, const QString& name);
