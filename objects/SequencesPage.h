#pragma once

#include "model/ObjectRows.h"
#include "objects/SchemaObjectPage.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Sequences tab: the sequences of the database, filtered as typed, marked, sorted,
// with their properties, their DDL and their authorizations.
class SequencesPage : public QWidget {
    Q_OBJECT
public:
    SequencesPage(ObjectPageHost host, QWidget* parent);
    ~SequencesPage() override;

    Grid<TSequence>* grid() const { return GridSequences; }

    void btnGetSequencesClick();
    void ClearingEditSequenceNameEnter();
    void RefreshSequencesGrid();
    void btnSequencePropertiesMainClick();
    void btnSequenceCopyResultClick();
    // A sequence was altered, through this tab's window or another's.
    void sequenceAltered();
    void releaseLists();

    QPushButton* btnGetSequences;
    QPushButton* btnSequencePropertiesMain;
    QPushButton* btnSequenceCopyResult;
    QLabel* txtCopySequencesGridInfo;
    QPushButton* btnSequenceAuthorizations;
    QPushButton* btnGetSequenceDDL;
    QLineEdit* ClearingEditSequenceName;
    Grid<TSequence>* GridSequences;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Connection& connection() const;

    ObjectPageHost host_;
};
