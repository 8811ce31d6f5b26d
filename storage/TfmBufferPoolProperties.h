#pragma once

#include "model/GlobalObjectRows.h"
#include "storage/TablespaceWindowParts.h"

#include <QDialog>

class QLabel;

// "Bufferpool Properties": the definition of one buffer pool. Callers set BPData, call
// InitializeData and show the window modally.
class TfmBufferPoolProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmBufferPoolProperties(QWidget* parent);

    TBufferPool BPData;

    void InitializeData();

    QLabel* txtTitle;
    WindowFields fields;
};
