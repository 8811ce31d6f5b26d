#include "objects/ObjectHooks.h"

#include <QDebug>

void OpenDependentObjects(QWidget*, db::Connection&, const QString& schema, const QString& name,
                          const QString& type, const QString& owner) {
    qInfo().noquote() << "OpenDependentObjects (window not available yet):" << type << schema
                      << name << owner;
}

void OpenRoutineDdl(QWidget*, db::Connection&, const QString& kind, const QStringList& routines) {
    qInfo().noquote() << "OpenRoutineDdl (window not available yet):" << kind
                      << routines.join(QStringLiteral(", "));
}
