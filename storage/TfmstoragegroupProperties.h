#pragma once

#include "model/GlobalObjectRows.h"
#include "storage/TablespaceWindowParts.h"

#include <QDialog>

class QLabel;

// "Storage Group Properties": one storage path of a storage group on one partition.
// Callers set BPData, call InitializeData and show the window modally.
class TfmstoragegroupProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmstoragegroupProperties(QWidget* parent);

    TStorageGroups BPData;

    void InitializeData();

    QLabel* txtTableSpaceName;
    WindowFields fields;
};
