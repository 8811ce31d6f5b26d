#pragma once

#include "model/TableObjectRows.h"
#include "tables/TableConstraintWindow.h"

// "Table References": the foreign keys of one table, each with the key it references and
// the key columns of both sides in key order. "Properties" shows the selected foreign key
// in full. Callers: ShowTableReferences below.
class TfmTableConstraints : public TableConstraintWindow<TConstraint2> {
    Q_OBJECT
public:
    explicit TfmTableConstraints(const DdlHost& host, QWidget* parent = nullptr);
    ~TfmTableConstraints() override;
};

// The references window of the table, owned by host.owner.
void ShowTableReferences(const DdlHost& host, const TTable& table);
