#include "shell/ProgramOptions.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/Preferences.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

namespace {

struct SwitchSpec {
    const char* objectName;
    const char* label;
    const QString& preference;
    bool UserPreferences::*field; // nullptr: not kept program-wide
};

// The switches, top to bottom, in the order closing the window writes them.
const SwitchSpec Switches[] = {
    {"SwitchDB2CLpSyntax", "Use db2 CLP Syntax when Building DDL", pref::usedb2clpsyntax,
     &UserPreferences::usedb2clpsyntax},
    {"SwitchOneAgentPerApplcation", "Show 1 agent id per application",
     pref::useOneAgentIdPerApplication, &UserPreferences::useOneAgentIdPerApplication},
    {"switchShowappatStartup", "Show Applications at startup", pref::showApplicationAtStartup,
     &UserPreferences::showApplicationAtStartup},
    {"Switchdb2listDbTip", "Show tip when connection window opens", pref::showDB2dbDirTip, nullptr},
};

} // namespace

TfmProgramOptions::TfmProgramOptions(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("fmProgramOptions"));
    setWindowTitle(QStringLiteral("Program Options"));
    setFixedSize(462, 231);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("General Options"), this);
    title->setObjectName(QStringLiteral("lblGeneralOptions"));
    layout->addWidget(title);
    for (size_t i = 0; i < std::size(Switches); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(Switches[i].label), this);
        box->setObjectName(QString::fromLatin1(Switches[i].objectName));
        layout->addWidget(box);
        switches_[i] = box;
    }
    layout->addStretch();
    FormCreate();

    // The program-wide switches take effect at once; the tip switch only when closing.
    for (size_t i = 0; i < std::size(Switches); ++i) {
        if (Switches[i].field)
            connect(switches_[i], &QCheckBox::toggled, this,
                    [this, field = Switches[i].field](bool on) {
                        RunHandler(this, [&] { App().preferences.*field = on; });
                    });
    }
}

void TfmProgramOptions::FormCreate() {
    // What the store holds now: another copy of the program may have changed a switch since
    // this one read it. This copy takes it up, as the window shows it, and has nothing of it
    // left to store at its exit.
    UserPreferences& preferences = App().preferences;
    std::vector<BoolParameter> read;
    for (size_t i = 0; i < std::size(Switches); ++i) {
        const bool* own = Switches[i].field ? &(preferences.*Switches[i].field) : nullptr;
        const bool value = GetBoolParameter(Switches[i].preference, own ? *own : true);
        switches_[i]->setChecked(value);
        shown_[i] = value;
        if (own) {
            preferences.*Switches[i].field = value;
            read.push_back({Switches[i].preference, value});
        }
    }
    PreferencesStored(read);
}

void TfmProgramOptions::FormCloseQuery() {
    // Only the switches changed here: another copy of the program may have stored the others
    // since this window opened. A default whose first write failed (a full disk) is no change.
    std::vector<BoolParameter> changed;
    for (size_t i = 0; i < std::size(Switches); ++i)
        if (switches_[i]->isChecked() != shown_[i])
            changed.push_back({Switches[i].preference, switches_[i]->isChecked()});
    if (!changed.empty() && SetBoolParameters(changed, this))
        PreferencesStored(changed);
}

void TfmProgramOptions::done(int result) {
    FormCloseQuery();
    QDialog::done(result);
}

void TfmProgramOptions::run(QWidget* parent) {
    TfmProgramOptions window(parent);
    Dialogs().exec(&window);
}
