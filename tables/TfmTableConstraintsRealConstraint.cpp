/*
 * Builds the "Table Constraints" window on TableConstraintWindow from the shared
 * ConstraintColumns. It keeps only the columns listed in kTableConstraintSorts, giving each a sort
 * key and a text sort field. GetTableConstraintList reads the rows. After the base is built, the
 * constraint codes in the grid are shown as tips. ShowTableConstraints creates the window owned by
 * host.owner and hands it to ShowTableConstraintWindow.
 */
#include "tables/TfmTableConstraintsRealConstraint.h"

#include "tables/ConstraintsPage.h"
#include "tables/TableObjectReaders.h"

#include <algorithm>

namespace {

using TabConst = TConstraint;

// The Constraints tab's columns this window shows (not the table columns), each with the
// key its header sorts by and the field compared.
struct TableConstraintSort {
    const char* column;
    const char* sortKey;
    QString TabConst::*field;
};

// The column entries must match ConstraintColumns' spec.name exactly. A shared column that is not
// listed here is left out of this window.
constexpr TableConstraintSort kTableConstraintSorts[] = {
    {"ConstrainName", "constraintName", &TabConst::CONSTNAME},
    {"ConstratintType", "type", &TabConst::CONSTRAINTTYPE},
    {"ConstratintOwner", "owner", &TabConst::OWNER},
    {"ConstratintEnforced", "enforced", &TabConst::ENFORCED},
    {"ConstratintCheckExistingData", "checkData", &TabConst::CHECKEXISTINGDATA},
    {"ConstratintEnabled4QOpt", "opt", &TabConst::ENABLEQUERYOPT},
};

GridSetup<TabConst> tableConstraintGrid() {
    GridSetup<TabConst> setup;
    // Columns keep the order ConstraintColumns gives, not the order of this table. Each kept
    // column is moved out of the returned list.
    for (Column<TabConst>& column : ConstraintColumns()) {
        const auto sort =
            std::find_if(std::begin(kTableConstraintSorts), std::end(kTableConstraintSorts),
                         [&](const TableConstraintSort& s) {
                             return column.spec.name == QLatin1String(s.column);
                         });
        if (sort == std::end(kTableConstraintSorts))
            continue;
        // Replaces the shared column's sort key so that the header and the sort field pushed next
        // use the same key.
        column.spec.sortKey = QLatin1String(sort->sortKey);
        setup.sortFields.push_back(SortByText<TabConst>(column.spec.sortKey, sort->field));
        setup.columns.push_back(std::move(column));
    }
    return setup;
}

} // namespace

TfmTableConstraintsRealConstraint::TfmTableConstraintsRealConstraint(const DdlHost& host,
                                                                     QWidget* parent)
    : TableConstraintWindow<TabConst>(
          host, QStringLiteral("TfmTableConstraintsRealConstraint"),
          QStringLiteral("Table Constraints"), tableConstraintGrid(),
          CopyTextFields<TabConst>({{"Constraint", &TabConst::CONSTNAME},
                                    {"Table Schema", &TabConst::TABSCHEMA},
                                    {"Table Name", &TabConst::TABNAME},
                                    {"Owner", &TabConst::OWNER},
                                    {"Type", &TabConst::CONSTRAINTTYPE},
                                    {"Enforced", &TabConst::ENFORCED},
                                    {"Query Opt.", &TabConst::ENABLEQUERYOPT},
                                    {"Check Data", &TabConst::CHECKEXISTINGDATA}}),
          GetTableConstraintList, parent) {
    // Runs after the base constructor, which provides GridTableConstraints.
    ShowConstraintCodesAsTips(*GridTableConstraints);
}

TfmTableConstraintsRealConstraint::~TfmTableConstraintsRealConstraint() = default;

// The window lives on the stack for the duration of ShowTableConstraintWindow.
void ShowTableConstraints(const DdlHost& host, const TTable& table) {
    TfmTableConstraintsRealConstraint window(host, host.owner);
    ShowTableConstraintWindow(window, host, table);
}
