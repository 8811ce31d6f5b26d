#pragma once

#include "model/ObjectRows.h"
#include "objects/SchemaObjectPage.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The schemas whose names contain the text typed, without regard to case; the text is
// trimmed as the read trims it.
DisplayList<Tschema> FilterSchemaList(const RowList<Tschema>& loaded, const QString& text);

// The Schemas tab: the schemas of the database, filtered as typed, marked, sorted, with
// their properties, the objects each holds and their authorizations.
class SchemasPage : public QWidget {
    Q_OBJECT
public:
    SchemasPage(ObjectPageHost host, QWidget* parent);
    ~SchemasPage() override;

    Grid<Tschema>* grid() const { return GridSchemas; }

    void btnGetSchemasClick();
    void ClearingEditSchemaNameEnter();
    void RefreshSchemasGrid();
    void btnSchemaPropertiesMainClick();
    void btnSchemaCopyResultClick();
    void btnSchemaObjectsClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QPushButton* btnGetSchemas;
    QPushButton* btnSchemaPropertiesMain;
    QPushButton* btnSchemaCopyResult;
    QLabel* txtCopySchemaGridInfo;
    QPushButton* btnSchemaAuthentication;
    QPushButton* btnSchemaObjects;
    QLineEdit* ClearingEditSchemaName;
    Grid<Tschema>* GridSchemas;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Connection& connection() const;
    void setButtons();

    ObjectPageHost host_;
};
