#pragma once

#include "model/TableObjectRows.h"
#include "tables/TableConstraintWindow.h"

// "Table Constraints": every constraint of one table (primary, foreign, unique, check and
// functional keys) in the order read, shown like the Constraints tab; "Properties" shows the
// selected one in full. Callers: ShowTableConstraints below.
class TfmTableConstraintsRealConstraint : public TableConstraintWindow<TConstraint> {
    Q_OBJECT
public:
    explicit TfmTableConstraintsRealConstraint(const DdlHost& host, QWidget* parent = nullptr);
    ~TfmTableConstraintsRealConstraint() override;
};

// The constraints window of the table, owned by host.owner.
void ShowTableConstraints(const DdlHost& host, const TTable& table);
