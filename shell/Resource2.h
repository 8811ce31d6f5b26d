#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QAbstractButton;
class QMenu;

// One two-item popup menu: the button that shows it and the pair of launchers its items
// call, by name. option is the text both launchers take (nullptr: they take none).
struct PopupMenuEntry {
    const char* menu;
    const char* button;
    const char* page;
    const char* selectedLauncher;
    const char* multipleLauncher;
    const char* option;
};

// The launchers of the main window by name. A subsystem registers its launchers when its
// windows exist; a name not registered yet runs a placeholder that only logs the call.
class LauncherRegistry {
public:
    using Launcher = std::function<void(const QString& option)>;

    void Register(const QString& name, Launcher launcher);
    void Register(const QString& name, std::function<void()> launcher);
    void Unregister(const QString& name);
    bool IsRegistered(const QString& name) const;
    void Run(const QString& name, const QString& option = {}) const;

private:
    std::map<QString, Launcher> launchers_;
};

// The program's launcher registry.
LauncherRegistry& Launchers();

// The resource module of the popup menus and the application-state images: thirty menus of
// "Selected Record", a separator and "Marked Multiple Records", each forwarding to its launcher
// pair, and the rule every such button follows.
class TfmResource2 : public QObject {
    Q_OBJECT
public:
    explicit TfmResource2(QObject* parent = nullptr);
    ~TfmResource2() override;

    static std::span<const PopupMenuEntry> DispatchTable();

    // The application-state images by name (e.g. "Image_appl_Locked"); a null icon for an
    // unknown name. The animated ones are drawn still.
    static QIcon image(const QString& name);
    static QStringList imageNames();

    // The menu of that objectName; nullptr for an unknown name.
    QMenu* menu(const QString& name) const;

    // The button rule: when any row of the button's grid is marked, pop the menu just
    // below the button's left edge (the item picked then acts); otherwise run the "Selected
    // Record" launcher at once.
    void ActOnSelectedOrPopup(QAbstractButton* button, const QString& menuName,
                              bool anyMarked) const;
    // Connects a button's click to the rule; anyMarked is read at each click.
    void BindButton(QAbstractButton* button, const QString& menuName,
                    std::function<bool()> anyMarked) const;

private:
    std::vector<std::unique_ptr<QMenu>> menus_;
};
