/*
 * Builds the "Table References" window on TableConstraintWindow. It supplies a column table that
 * drives both the grid columns and their text sort fields, labelled fields for copying, and
 * GetTableReferenceList as the row reader. ShowTableReferences creates the window owned by
 * host.owner and hands it to ShowTableConstraintWindow.
 */
#include "tables/TfmTableConstraints.h"

#include "tables/TableObjectReaders.h"

namespace {

using Ref = TConstraint2;

// One column of the references grid: its cell is the field's text, or for the type the
// image of the code; a header click sorts by the field.
struct ReferenceColumn {
    const char* name;
    const char* header;
    const char* sortKey;
    QString Ref::*field;
    int width;
};

// Each entry yields one grid column and one text sort field under its sortKey. The keys are used
// as they stand and only need to differ from one another within this table.
constexpr ReferenceColumn kReferenceColumns[] = {
    {"ConstName", "Constraint", "tbspName", &Ref::CONSTNAME, 190},
    {"ContType", "Type", "tbspType", &Ref::CONST_TYPE, 45},
    {"ReferencedKey", "Referenced Key", "tbspAutoResize", &Ref::REFKEYNAME, 170},
    {"ConstReferencedTabSchema", "Referenced Table Schema", "tbspNodes", &Ref::REFTABSCHEMA, 165},
    {"ConstReferencedTabName", "Referenced Table Name", "tbspUsableSpace", &Ref::REFTABNAME, 190},
    {"ConstPKColumns", "Primary Key Columns", "tbspFreeSpace", &Ref::PK_COLNAMES, 190},
    {"ConstFKColums", "Foreing Key Columns", "tbspHighWaterMarrk", &Ref::FK_COLNAMES, 190},
};

// A primary or foreign key's image; no image for other codes.
QString referenceTypeImage(const Ref& row) {
    // Only the codes "P" and "F" get an image; every other code leaves the cell blank.
    const bool key = row.CONST_TYPE == QLatin1String("P") || row.CONST_TYPE == QLatin1String("F");
    return key ? TfmConstraintProperties::ConstraintTypeImage(row.CONST_TYPE) : QString();
}

GridSetup<Ref> referenceGrid() {
    GridSetup<Ref> setup;
    for (const ReferenceColumn& c : kReferenceColumns) {
        const QString name = QLatin1String(c.name);
        const QString key = QLatin1String(c.sortKey);
        // The CONST_TYPE entry becomes an image column and every other entry a text column.
        // Sorting by type still compares the code text.
        setup.columns.push_back(
            c.field == &Ref::CONST_TYPE
                ? ImageColumn<Ref>(name, QLatin1String(c.header), key, referenceTypeImage, c.width)
                : TextColumn<Ref>(name, QLatin1String(c.header), key, c.field, c.width));
        setup.sortFields.push_back(SortByText<Ref>(key, c.field));
    }
    return setup;
}

} // namespace

// Each label is paired with the field it is taken from; the list order is the order the fields are
// given to CopyTextFields.
TfmTableConstraints::TfmTableConstraints(const DdlHost& host, QWidget* parent)
    : TableConstraintWindow<Ref>(
          host, QStringLiteral("TfmTableConstraints"), QStringLiteral("Table References"),
          referenceGrid(),
          CopyTextFields<Ref>({{"Constraint", &Ref::CONSTNAME},
                               {"Owner", &Ref::OWNER},
                               {"Type", &Ref::CONST_TYPE},
                               {"Referenced Key", &Ref::REFKEYNAME},
                               {"Referenced Table Schema", &Ref::REFTABSCHEMA},
                               {"Referenced Table Name", &Ref::REFTABNAME},
                               {"PK Columns", &Ref::PK_COLNAMES},
                               {"FK Colums", &Ref::FK_COLNAMES}}),
          GetTableReferenceList, parent) {}

TfmTableConstraints::~TfmTableConstraints() = default;

// The window lives on the stack for the duration of ShowTableConstraintWindow.
void ShowTableReferences(const DdlHost& host, const TTable& table) {
    TfmTableConstraints window(host, host.owner);
    ShowTableConstraintWindow(window, host, table);
}
