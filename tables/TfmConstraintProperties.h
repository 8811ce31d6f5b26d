#pragma once

#include "model/TableObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QGridLayout;
class QLabel;
namespace db {
class Connection;
}

// One table constraint in full, read-only. Callers: hand over MyConstraintList (the window
// owns it and shows its first row), call InitializeData, show modally.
class TfmConstraintProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmConstraintProperties(QWidget* parent = nullptr);
    ~TfmConstraintProperties() override;

    RowList<TConstraint> MyConstraintList;
    void InitializeData();

    // "Defer checking Existing Data", ... by the CHECKEXISTINGDATA code; empty otherwise.
    static QString CheckExistingDataText(const QString& code);
    // The image of a constraint type, an owner type or a Y/N flag; empty for other codes.
    static QString ConstraintTypeImage(const QString& type);
    static QString OwnerTypeImage(const QString& type);
    static QString EnabledImage(const QString& flag);

    QLabel* txtConstraintTitle;

private:
    QGridLayout* fields_;
};

// Looks the constraint up again by its names (exact, as given) and shows it; a constraint
// dropped since it was listed gives a message instead.
void ShowConstraintProperties(QWidget* parent, db::Connection& connection, const QString& constName,
                              const QString& schema, const QString& tableName);
