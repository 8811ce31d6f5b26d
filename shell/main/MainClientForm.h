#pragma once

#include "platform/db/Connection.h"

#include <QMainWindow>

// The main window: header strip, tabs, menus, the one connection.
class TMainClientForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainClientForm(QWidget* parent = nullptr);
    ~TMainClientForm() override;

    // The start-up sequence; false when the start-up connection dialog was cancelled.
    bool FormCreate();
    void ExecuteCommand(const QString& command, QString& result);

    db::Connection SQLConnection1;
};
