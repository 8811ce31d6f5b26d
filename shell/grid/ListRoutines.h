#pragma once

#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>
#include <vector>

// The rows a grid shows, borrowed from its loaded list, in the order shown.
template <class Row> using DisplayList = std::vector<Row*>;

// Releases a list that borrows its rows; the rows stay. An empty variable is accepted.
template <class Row> void FreeListOnly(std::optional<DisplayList<Row>>& list) {
    list.reset();
}

// Frees every row of a list the caller owns (satellite windows, temporary lists), then
// the list. An empty variable is accepted.
template <class Row> void FreeListAndObjects(std::optional<RowList<Row>>& list) {
    if (list)
        list->clear();
    list.reset();
}

template <class Row> void FreeListAndObjects(RowList<Row>& list) {
    list.clear();
}

// Splits a search text into schema and name: trimmed, double quotes removed; with a full
// stop the schema is the part before the first one and the name the rest, each trimmed;
// without one the whole text is the name and the schema stays empty.
void SplitQualifiedName(const QString& text, QString& schema, QString& name);

// One part of a qualified name as typed, by DB2's rule: a part between double quotes is a
// whole name as written (inner "" read as one "); any other part is text to search for.
struct TypedNamePart {
    QString text;
    bool delimited = false;
    // Whether the part asks for anything: an empty delimited name ("") does, and names nothing.
    bool given() const { return delimited || !text.isEmpty(); }
};
struct TypedQualifiedName {
    TypedNamePart schema;
    TypedNamePart name;
};
// Splits a search text into schema and name as SplitQualifiedName does, but keeps what its
// double quotes mean: a full stop between them belongs to the name, a part wholly between
// them is delimited, and quotes inside an undelimited part stay in its text. A part whose
// opening quote is not closed yet is searched for by what follows that quote.
TypedQualifiedName SplitTypedName(const QString& text);
