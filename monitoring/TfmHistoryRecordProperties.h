#pragma once

#include "model/HistoryRows.h"

#include <QDateTime>
#include <QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Every detail of one recovery history entry. The window owns the entry it shows.
class TfmHistoryRecordProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistoryRecordProperties(THistory_File record, QWidget* parent = nullptr);

    void InitializeData();

    // The whole minutes between two history times as "HHH:MMM" ("02H:05M").
    static QString DurationText(const QDateTime& start, const QDateTime& end);

    THistory_File MyHistoryRecord;

    QLabel* txtHistoryTitle;
    QPlainTextEdit* memoCmdText;
    QLineEdit* valueEdit(const QString& objectName) const;

private:
    std::map<QString, QLineEdit*> fields_;
};
