#pragma once

#include "model/TableObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QGridLayout;
class QLabel;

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
