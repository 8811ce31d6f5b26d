#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

// The user preferences window. It has no OK or Cancel: closing it saves the switches.
class TfmProgramOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmProgramOptions(QWidget* parent = nullptr);

    // Shows the window modally through the dialog layer.
    static void run(QWidget* parent);

    void done(int result) override;

private:
    void FormCreate();
    void FormCloseQuery();

    // SwitchDB2CLpSyntax, SwitchOneAgentPerApplcation, switchShowappatStartup and
    // Switchdb2listDbTip, top to bottom
    std::array<QCheckBox*, 4> switches_;
    std::array<bool, 4> shown_{}; // their values when the window opened
};
