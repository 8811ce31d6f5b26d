// A settings store holding N stored connections (20,000, and 5,000 to show the growth):
// one plain preference change on that file, as the yardstick; opening the connection window;
// a Connect click on the sample instance, which saves the stored connections, and the same
// click on an empty store, so that the save's share can be told from the connection's.
// Each figure: min / median / max of a few runs, each on a freshly written store, and the
// ratio of its median to the plain change's.
// Run: ./build/bench/bench_stored_connections [N], or VQ_STORED_CONNECTIONS=N.
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/ConnectionForm.h"
#include "shell/Dialogs.h"
#include "shell/Preferences.h"
#include "shell/SettingsFile.h"
#include "shell/StoredConnections.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRuns = 3;

// Every box is recorded and answered at once: nothing may wait for a person.
class AnsweringDialogs : public DialogLayer {
public:
    void message(QWidget*, const QString& text) override { shown << text; }
    void error(QWidget*, const QString& text) override { shown << text; }
    bool question(QWidget*, const QString& text) override {
        shown << text;
        return false;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    int exec(QDialog*) override { return QDialog::Rejected; }
    QStringList shown;
};

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench_stored_connections: %s\n", qPrintable(what));
    std::exit(1);
}

QString storeFile() {
    return UserSettingsFileName();
}

// The text of a store as the program writes it: the preferences at their defaults and
// `count` stored connections, each with a saved password and a description.
QByteArray storeText(const QString& scratchFile, int count) {
    {
        QSettings settings(scratchFile, QSettings::IniFormat);
        const UserPreferences defaults;
        settings.beginGroup(ParametersGroup);
        settings.setValue(pref::showApplicationAtStartup, int(defaults.showApplicationAtStartup));
        settings.setValue(pref::usedb2clpsyntax, int(defaults.usedb2clpsyntax));
        settings.setValue(pref::showActiveDefault, int(defaults.showActiveDefault));
        settings.setValue(pref::useOneAgentIdPerApplication,
                          int(defaults.useOneAgentIdPerApplication));
        settings.setValue(pref::showDB2dbDirTip, int(defaults.showDB2dbDirTip));
        settings.endGroup();
        settings.beginGroup(DatabasesGroup);
        for (int i = 0; i < count; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            settings.beginGroup(QStringLiteral("DB") + n);
            settings.setValue(QStringLiteral("Username"), QStringLiteral("user") + n);
            settings.setValue(QStringLiteral("Password"),
                              QLatin1Char('#') + ScramblePassword(QStringLiteral("pw") + n) +
                                  QLatin1Char('@'));
            settings.setValue(QStringLiteral("Comment"), QStringLiteral("Database number ") + n);
            settings.setValue(QStringLiteral("NotSaved"), QStringLiteral("NO"));
            settings.endGroup();
        }
    }
    QFile file(scratchFile);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + scratchFile);
    return file.readAll();
}

// Replaced as the program replaces it, so settings objects that read it before see the
// new text.
void writeStore(const QByteArray& text) {
    QDir().mkpath(QFileInfo(storeFile()).absolutePath());
    const QString reason = ReplaceSettingsFile(storeFile(), text);
    if (!reason.isEmpty())
        fail(QStringLiteral("cannot write the store: ") + reason);
}

int storedCount() {
    auto settings = OpenUserSettings();
    settings->beginGroup(DatabasesGroup);
    return int(settings->childGroups().size());
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window filled with the sample instance's owner; the Connect click's time.
double timeConnectClick(TfmConnectionForm& form, AnsweringDialogs& dialogs) {
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("edtDatabaseName"))
        ->setText(QStringLiteral("VQSAMPLE"));
    form.findChild<QLineEdit*>(QStringLiteral("edtUserName"))->setText(QStringLiteral("db2inst1"));
    form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(QStringLiteral("db2inst1"));
    auto* connect = form.findChild<QPushButton*>(QStringLiteral("Button2"));
    App().ConnectionAccepted = false;
    QElapsedTimer timer;
    timer.start();
    connect->click();
    const double ms = msSince(timer);
    if (form.result() != QDialog::Accepted || !App().ConnectionAccepted || !dialogs.shown.isEmpty())
        fail(QStringLiteral("the Connect click was not accepted: ") +
             dialogs.shown.join(QLatin1Char('|')));
    return ms;
}

struct Figure {
    const char* name;
    std::vector<double> ms;
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

void printFigure(const Figure& f, double yardstick) {
    const auto [low, high] = std::minmax_element(f.ms.begin(), f.ms.end());
    std::printf("  %-36s %10.1f %10.1f %10.1f %10.1fx\n", f.name, *low, f.median(), *high,
                f.median() / yardstick);
}

void measure(int count, const QString& folder, AnsweringDialogs& dialogs) {
    const QByteArray full = storeText(folder + QStringLiteral("/full-%1.ini").arg(count), count);
    const QByteArray empty = storeText(folder + QStringLiteral("/empty-%1.ini").arg(count), 0);
    Figure change{"plain preference change", {}};
    Figure open{"opening the connection window", {}};
    Figure click{"Connect click, N stored", {}};
    Figure emptyClick{"Connect click, empty store", {}};
    for (int run = 0; run < kRuns; ++run) {
        writeStore(full);
        QElapsedTimer timer;
        timer.start();
        SetBoolParameter(pref::usedb2clpsyntax, !UserPreferences{}.usedb2clpsyntax);
        change.ms.push_back(msSince(timer));
        if (GetBoolParameter(pref::usedb2clpsyntax, true) || !dialogs.shown.isEmpty())
            fail(QStringLiteral("the preference was not changed"));

        timer.start();
        auto form = std::make_unique<TfmConnectionForm>();
        open.ms.push_back(msSince(timer));
        click.ms.push_back(timeConnectClick(*form, dialogs));
        form.reset();
        if (storedCount() != count + 1)
            fail(QStringLiteral("the Connect click did not store the connection"));

        writeStore(empty);
        form = std::make_unique<TfmConnectionForm>();
        emptyClick.ms.push_back(timeConnectClick(*form, dialogs));
    }
    const double yardstick = change.median();
    std::printf("\n%d stored connections, %d runs on a fresh store each\n", count, kRuns);
    std::printf("  %-36s %10s %10s %10s %11s\n", "ms", "min", "median", "max", "/ change");
    for (const Figure* f : {&change, &open, &click, &emptyClick})
        printFigure(*f, yardstick);
    const double save = click.median() - emptyClick.median();
    std::printf("  %-36s %10s %10.1f %10s %10.1fx\n", "Connect's save (click difference)", "", save,
                "", save / yardstick);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // Before anything reads the store: the user's own settings are never touched.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = qEnvironmentVariableIntValue("VQ_STORED_CONNECTIONS");
    if (argc > 1)
        count = std::atoi(argv[1]);
    if (count <= 0)
        count = 20000;

    sample::RegisterSampleInstance();
    sample::SampleInstance::instance().reset();
    db::Connection connection;
    App().connection = &connection;
    AnsweringDialogs dialogs;
    SetDialogLayer(&dialogs);
    if (count > 5000)
        measure(5000, dir.path(), dialogs);
    measure(count, dir.path(), dialogs);
    SetDialogLayer(nullptr);
    return 0;
}
