#pragma once

#include "model/ObjectRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;

// The catalog properties of one schema, read-only.
// Callers: set schemaData (borrowed), call InitializeData, show modally.
class TfmSchemaProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmSchemaProperties(QWidget* parent = nullptr);
    ~TfmSchemaProperties() override;

    const Tschema* schemaData = nullptr;
    void InitializeData();

    QLabel* txtSchemaTitle;

private:
    QGridLayout* fields_;
};
