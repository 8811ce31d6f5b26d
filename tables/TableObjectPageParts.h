#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// What the Indexes, Constraints and Triggers tabs and the table windows share.

// The copy note of the Constraints and Triggers tabs (two blanks before "to").
inline const QString kTableObjectCopiedText =
    QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format");

// Runs refilter when the search edit gains focus (the tab then filters again if rows are
// loaded but none is shown).
void RefilterOnFocus(QLineEdit* edit, std::function<void()> refilter);

// The status image of an index's unique rule: "ImageAllowDuplicates" (D),
// "ImageUniqueIndex" (U), "ImagePrimarykey" (P), none for any other code.
QString UniqueRuleImage(const QString& uniqueRule);
