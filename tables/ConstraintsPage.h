#pragma once

#include "model/TableObjectRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Constraints tab: primary keys, foreign keys, check constraints and unique keys of the
// database, searched, narrowed by type, sorted and copied; "More" shows one in full.
class ConstraintsPage : public QWidget {
    Q_OBJECT
public:
    ConstraintsPage(ObjectPageHost host, QWidget* parent);
    ~ConstraintsPage() override;

    Grid<TConstraint>* grid() const { return GridContraints; }

    void btnGetConstraintsClick();
    void ClearingEditContraintNameTyping();
    void ClearingEditContraintNameEnter();
    void RefreshConstraintsGrid();
    void btnConstraintPropertiesClick();
    void btnConstraintResultCopiedClick();
    void releaseLists();

    QPushButton* btnGetConstraints;
    QPushButton* btnConstraintProperties;
    QPushButton* btnConstraintResultCopied;
    QLabel* txtConstraintInfoCopied;
    QCheckBox* chkShowPK;
    QCheckBox* chkShowFK;
    QCheckBox* chkShowCheckConstraint;
    QCheckBox* chkShowUniqueKey;
    QLineEdit* ClearingEditContraintName;
    Grid<TConstraint>* GridContraints;

private:
    db::Connection& connection() const;
    DisplayList<TConstraint> FilterConstraintsByType(const DisplayList<TConstraint>& rows) const;

    ObjectPageHost host_;
};

// The search filter of the Constraints grid: the schema part in TABSCHEMA, the name part in
// TABNAME or CONSTNAME (alone, also in TABSCHEMA), upper-cased, in the fields as stored.
DisplayList<TConstraint> FilterConstraintList(const RowList<TConstraint>& loaded,
                                              const QString& schema, const QString& name);

// The Constraints grid's columns (the constraints window of one table shows them too,
// without the table columns), and the codes behind their images as cell tooltips.
std::vector<Column<TConstraint>> ConstraintColumns();
void ShowConstraintCodesAsTips(Grid<TConstraint>& grid);
