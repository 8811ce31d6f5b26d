#pragma once

#include "shell/DataUnit.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// How the grids and windows write numbers, sizes and date-times: in the number and date
// format of the user's locale (QLocale(), which tests pin with QLocale::setDefault), its
// separators, signs and names, but always with the digits 0 to 9, as the statements sent
// and the numbers written plainly have them: one kind of digit in every grid and label.

// The text with the decimal digits of any script written as 0 to 9.
QString AsciiDigits(QString text);

// A whole number with thousands separators and no decimals: 1234 -> "1,234".
QString FormatCount(qint64 value);
QString FormatCount(double value);
// A number with thousands separators and exactly the given decimals (rounded).
QString FormatNumber(double value, int decimals);
// The shortest general form of a number, without thousands separators and without an
// exponent for ordinary magnitudes: 1000000000 -> "1000000000", 0.5 -> "0.5".
QString FormatGeneral(double value);
// The shortest form that reads back as the same value, with thousands separators.
QString FormatShortest(double value);
// Scientific form with the given decimals: 0.25 -> "2.500000E-01".
QString FormatScientific(double value, int decimals);
// A value divided by the unit's divisor, with thousands separators and the given decimals.
QString FormatInUnit(double value, const data_Unit& unit, int decimals);

// "No Record Found", "1 Record Found" or "1,234 Records Found".
QString RecordCountText(qint64 count);

// A size given in "bytes" or in "kb" with " bytes", " KB", " MB", " GB" or " TB" in steps
// of 1024; any other unit text, and "kb" values from 2^50 on, give the empty text.
QString FormatSize(const QString& unit, int decimals, double value);

// A text holding right-to-left letters or marks (an Arabic date-time: its marks and its
// morning or evening word around plain digits) isolated in the direction of its first
// strong character, so that it reads in one direction in a left-to-right or right-to-left
// widget alike; any other text unchanged.
QString OneReadingDirection(QString text);
bool HoldsRightToLeft(QStringView text);

// The locale's short date and its long time without a time-zone name, read in one
// direction (OneReadingDirection); a null date-time (a NULL column) gives the empty text.
QString FormatDateTime(const QDateTime& value);
// The locale's short date, read in one direction; a null date gives the empty text.
QString FormatDate(const QDate& value);
// The format FormatDateTime writes with in the locale.
QString DateTimeFormatFor(const QLocale& locale);
