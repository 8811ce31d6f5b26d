/*
 * Checks that the DB2-style case functions fold only the case pairs this table expects. Each row
 * gives an input in UTF-32, its expected upper-case result and its expected lower-case result. The
 * single test converts all three to QString and compares both folds. A row whose three strings are
 * equal lists letters that must come back unchanged in both directions.
 */
#include "platform/db/LetterCase.h"

#include <gtest/gtest.h>

namespace {

// One table row. The what field labels the row in failure output, and the three UTF-32 strings are
// only compared after conversion to QString.
struct FoldCase {
    const char* what;
    const char32_t* text;
    const char32_t* upper;
    const char32_t* lower;
};

// DB2 10.1 folds with the case pairs of Unicode 6.1: letters paired later stay in both
// directions, the older pairs still fold, and a counterpart of another UTF-8 length stays.
const FoldCase foldCases[] = {
    {"Latin-1 and sharp s", U"ts_stra\u00dfe \u00e9\u00ff", U"TS_STRA\u00dfE \u00c9\u0178",
     U"ts_stra\u00dfe \u00e9\u00ff"},
    {"dz digraphs", U"\u01c4\u01c5\u01c6", U"\u01c4\u01c4\u01c4", U"\u01c6\u01c6\u01c6"},
    {"Greek with final sigma", U"\u0391\u03a3\u03c3\u03c2", U"\u0391\u03a3\u03a3\u03a3",
     U"\u03b1\u03c3\u03c3\u03c2"},
    {"Cyrillic and Armenian", U"\u0416\u0436\u0531\u0561", U"\u0416\u0416\u0531\u0531",
     U"\u0436\u0436\u0561\u0561"},
    {"Deseret (3.1, four bytes)", U"\U00010400\U00010428", U"\U00010400\U00010400",
     U"\U00010428\U00010428"},
    {"Glagolitic (4.1)", U"\u2c00\u2c30", U"\u2c00\u2c00", U"\u2c30\u2c30"},
    {"Georgian Asomtavruli and Nuskhuri (4.1)", U"\u10a0\u2d00", U"\u10a0\u10a0", U"\u2d00\u2d00"},
    {"pairs new in 6.1", U"\u10c7\u2d27\ua792\ua793", U"\u10c7\u10c7\ua792\ua792",
     U"\u2d27\u2d27\ua793\ua793"},
    {"counterpart of another length", U"\u0131\u017f\u0130\u212a", U"\u0131\u017f\u0130\u212a",
     U"\u0131\u017f\u0130\u212a"},
    {"Georgian Mkhedruli and Mtavruli (11.0)", U"\u10d0\u10e5\u1c90\u1ca5",
     U"\u10d0\u10e5\u1c90\u1ca5", U"\u10d0\u10e5\u1c90\u1ca5"},
    {"Cherokee (8.0)", U"\uab70\u13a0\u13f8\u13f0", U"\uab70\u13a0\u13f8\u13f0",
     U"\uab70\u13a0\u13f8\u13f0"},
    {"Osage (9.0)", U"\U000104d8\U000104b0", U"\U000104d8\U000104b0", U"\U000104d8\U000104b0"},
    {"Adlam (9.0)", U"\U0001e922\U0001e900", U"\U0001e922\U0001e900", U"\U0001e922\U0001e900"},
    {"Old Hungarian (8.0)", U"\U00010cc0\U00010c80", U"\U00010cc0\U00010c80",
     U"\U00010cc0\U00010c80"},
    {"Greek yot (7.0)", U"\u03f3\u037f", U"\u03f3\u037f", U"\u03f3\u037f"},
    {"Cyrillic additions (7.0, 9.0)", U"\u1c80\u1c88\u0529\u0528", U"\u1c80\u1c88\u0529\u0528",
     U"\u1c80\u1c88\u0529\u0528"},
    {"Latin Extended-D additions (7.0, 8.0)", U"\ua7b5\ua7b4\uab53\ua7b3",
     U"\ua7b5\ua7b4\uab53\ua7b3", U"\ua7b5\ua7b4\uab53\ua7b3"},
    {"old and new side by side", U"ts_\u10d0\u00e9\U00010428\uab70x",
     U"TS_\u10d0\u00c9\U00010400\uab70X", U"ts_\u10d0\u00e9\U00010428\uab70x"},
};

// Runs every row through both functions against the same input. The last row mixes folding and
// non-folding letters in one string, so the fold must act per character and not per string.
TEST(LetterCase, FoldsOnlyThePairsDb2OfItsTimeKnows) {
    for (const FoldCase& c : foldCases) {
        // SCOPED_TRACE adds the row's label to any failure message, so a mismatch names its row
        // even though all rows share one test.
        SCOPED_TRACE(c.what);
        // fromUcs4 reads each char32_t literal up to its terminating zero. Characters above
        // U+FFFF, as in the Deseret, Osage and Adlam rows, become surrogate pairs inside QString.
        const QString text = QString::fromUcs4(c.text);
        EXPECT_EQ(db::Db2UpperCase(text), QString::fromUcs4(c.upper));
        EXPECT_EQ(db::Db2LowerCase(text), QString::fromUcs4(c.lower));
    }
}

} // namespace
