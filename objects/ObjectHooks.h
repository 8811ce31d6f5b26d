#pragma once

#include <QString>
#include <QStringList>

class QWidget;
namespace db {
class Connection;
}

// Calls into windows that are built elsewhere; each is one place to connect them.

// The dependent-objects window of one object (type "Routine", "Package", ...).
void OpenDependentObjects(QWidget* parent, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& type, const QString& owner);

// The DDL window over routines given as "schema.specificname" (kind "PROCEDURE" or
// "FUNCTION").
void OpenRoutineDdl(QWidget* parent, db::Connection& connection, const QString& kind,
                    const QStringList& routines);
