#include "objects/DependentObjectsDdl.h"

#include "shell/Dialogs.h"

// Hook: the DDL window is not part of this build yet; say so instead of opening it.
std::unique_ptr<DependentDdlWindow> OpenDdlWindowForDependents(QWidget* owner) {
    Dialogs().message(owner, QStringLiteral("The DDL window is not available in this build."));
    return nullptr;
}
