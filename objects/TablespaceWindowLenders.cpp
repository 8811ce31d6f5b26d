#include "objects/TablespaceWindowLenders.h"

#include "objects/TfmGenericCommands.h"
#include "objects/TfmModifyObject.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"

#include <type_traits>
#include <variant>

void ShowTablespaceCommands(QWidget* owner, db::Connection& connection,
                            const TablespaceCommandRows& rows) {
    TfmGenericCommands window(connection, owner);
    const QString kind = std::visit(
        [&window](const auto& marked) {
            for (const auto* row : marked)
                window.List.push_back(row);
            using Row = std::remove_cv_t<std::remove_pointer_t<
                typename std::remove_reference_t<decltype(marked)>::value_type>>;
            if constexpr (std::is_same_v<Row, TTableSpace>)
                return QStringLiteral("Tablespace");
            else if constexpr (std::is_same_v<Row, TTableSpaceStatus>)
                return QStringLiteral("TablespaceStatus");
            else
                return QStringLiteral("TablespaceSkew");
        },
        rows);
    if (!window.List.empty())
        window.PrepareWindow(kind);
    Dialogs().exec(&window);
}

bool ModifyTablespace(QWidget* owner, db::Connection& connection,
                      const TablespaceModifyRequest& request) {
    TfmModifyObject window(connection, owner);
    window.ObjectType = QStringLiteral("TableSpace");
    window.ObjectName = request.name;
    window.tbspaceUsedPages = request.usedPages;
    window.tbspaceFreepages = request.freePages;
    window.tbspacePageSize = request.pageSize;
    window.tbspaceHighWMark = request.highWaterMark;
    window.tbspaceUsingAutoStorage = request.usingAutoStorage;
    window.InitializeTableSpaceObjectButtons(
        request.autoResize, !request.fileSystemCaching, request.usingAutoStorage, request.maxSize,
        request.sizeToIncrease, request.prefetchSize, request.extendContainersBy);
    Dialogs().exec(&window);
    LetEventsThrough();
    return window.hasChanged;
}
