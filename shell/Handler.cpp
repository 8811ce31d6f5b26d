#include "shell/Handler.h"

#include "platform/db/DbError.h"
#include "shell/Dialogs.h"
#include "shell/StatementRoad.h"

#include <QString>
#include <exception>

void RunHandler(QWidget* owner, const std::function<void()>& body) {
    try {
        body();
    } catch (const db::DbError& error) {
        Dialogs().error(owner, FailureText(error.message(), error.nativeCode()));
    } catch (const std::exception& error) {
        Dialogs().error(owner, QString::fromLocal8Bit(error.what()));
    }
}
