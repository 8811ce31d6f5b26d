#pragma once

#include "model/SnapshotRows.h"

#include <QWidget>
#include <array>
#include <map>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// The HADR sub-tab: one panel per standby (at most three) with the local role and the
// connection state as images, and the values of the HADR monitoring function.
class HadrPage : public QWidget {
    Q_OBJECT
public:
    HadrPage(db::Connection* connection, QWidget* parent);

    void btnHARD_RefreshClick();
    void ResetHADRPanels();

    // The principal panel's role text (written only for roles without an image).
    QString principalRoleText() const;

    QPushButton* btnHARD_Refresh;

private:
    struct Panel {
        QFrame* box = nullptr;
        QLabel* title = nullptr;
        QLabel* roleImage = nullptr;
        QLabel* statusImage = nullptr;
        std::map<QString, QLineEdit*> edits; // by objectName without the panel suffix
    };

    QFrame* buildPanel(int index);
    void fillPanel(int index, const THADR& row);
    void showRole(int index, const QString& role);
    void showConnectStatus(int index, const QString& status);
    void setDimmed(int index, bool dimmed);

    db::Connection* connection_;
    std::array<Panel, 3> panels_;
};
