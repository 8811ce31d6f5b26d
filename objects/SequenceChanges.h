#pragma once

#include <QObject>
#include <QString>

// Tells the views of sequences that one was altered, whichever window altered it: the
// Sequences grid reads its rows again at once instead of showing the old values.
class SequenceChanges : public QObject {
    Q_OBJECT
public:
    static SequenceChanges& instance();

signals:
    void altered(const QString& schema, const QString& name);
};
