#pragma once

#include "model/ColumnRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;

// The catalog values of one column, read-only.
// Callers: set MyColumnData (borrowed), call InitializeData, show modally.
class TfmColumnProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmColumnProperties(QWidget* parent = nullptr);
    ~TfmColumnProperties() override;

    const TColumn* MyColumnData = nullptr;
    void InitializeData();

    // "OFF", "COMPRESS SYSTEM DEFAULT"; "IMPLICIT HIDDEN", "SYS MANAGED HIDEEN COLUMN", "NO";
    // the average length in characters, with " bytes" from 1 on.
    static QString CompressText(const QString& code);
    static QString HiddenText(const QString& code);
    static QString AverageCharactersText(int value);

    QLabel* txtColumnName;

private:
    QGridLayout* fields_;
};

void ShowColumnProperties(QWidget* parent, const TColumn& column);
