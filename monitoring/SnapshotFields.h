#pragma once

#include "model/MonitoringRows.h"

#include <QDateTime>
#include <QString>

class QGridLayout;
class QLineEdit;

// How a snapshot value is written into its edit.
enum class SnapshotFormat {
    Text,     // as read
    Integer,  // in decimal
    DateTime, // the locale's short date and long time; empty for NULL
    Whole,    // rounded, with thousands separators
    Size,     // bytes through FormatSize
    General,  // shortest general form
};

// One labelled read-only edit that shows a column of the database snapshot.
struct SnapshotField {
    const char* label;
    const char* objectName;
    const char* column;
    SnapshotFormat format;
};

// The locale's short date and long time, the time left out at midnight; empty for NULL (a
// database never backed up shows no date rather than a zero date).
QString SnapshotDateTimeText(const QDateTime& value);

// The text of one snapshot column in the given format; empty for an unknown column.
QString SnapshotValueText(const TSnapDB& row, const char* column, SnapshotFormat format);

// A label and a read-only edit for the field, in the grid row and column pair given.
QLineEdit* AddSnapshotField(QGridLayout* layout, int row, int column, const SnapshotField& field,
                            const QString& designText);
