#include "objects/ReRead.h"

QString ObjectGoneMessage(const QString& kind, const QString& schema, const QString& name) {
    const QString object = schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
    return QStringLiteral("The %1 %2 no longer exists in the database.").arg(kind, object);
}
