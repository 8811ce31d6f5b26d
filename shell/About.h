#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;

// The About window: program name and purpose; the licence notice folds out below.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* parent = nullptr);

    static QString licenceText();

    QCheckBox* chkShowLicence = nullptr;
    QPlainTextEdit* MemoLicence = nullptr;
    QFrame* RectangleButtons = nullptr;
    QPushButton* btnOK = nullptr;

    void chkShowLicenceChange();
};
