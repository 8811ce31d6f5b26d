#pragma once

#include "model/StorageRows.h"
#include "storage/TablespaceWindowParts.h"

#include <QDialog>

class QLabel;

// "Table Space Properties": the catalog definition of one tablespace of the List View.
// Callers: set tablespaceItem (borrowed, never freed here), call InitializeData, show
// modally.
class TfmTableSpaceStandardProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmTableSpaceStandardProperties(QWidget* parent);

    const TTableSpace* tablespaceItem = nullptr;

    void InitializeData();

    QLabel* txtTitle;
    WindowFields fields;
};
