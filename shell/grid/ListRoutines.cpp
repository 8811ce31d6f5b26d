#include "shell/grid/ListRoutines.h"

#include <QString>
#include <QStringView>

namespace {

// Blanks and control characters go at both ends, as a typed search text may carry them.
QString TrimControls(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20)
        ++first;
    while (last > first && text[last - 1].unicode() <= 0x20)
        --last;
    return text.sliced(first, last - first).toString();
}

// The first full stop outside double quotes; -1 without one.
qsizetype QualifyingDot(QStringView text) {
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == u'.' && !quoted)
            return i;
    }
    return -1;
}

TypedNamePart TypedPart(QStringView typed) {
    const QString part = TrimControls(typed);
    if (!part.startsWith(u'"'))
        return {part, false};
    QString name;
    for (qsizetype i = 1; i < part.size(); ++i) {
        if (part[i] != u'"') {
            name += part[i];
        } else if (i + 1 < part.size() && part[i + 1] == u'"') {
            name += u'"';
            ++i;
        } else {
            // The closing quote: a name only when nothing follows it.
            return i + 1 == part.size() ? TypedNamePart{name, true} : TypedNamePart{part, false};
        }
    }
    return {name, false};
}

} // namespace

void SplitQualifiedName(const QString& text, QString& schema, QString& name) {
    name = TrimControls(text);
    name.remove(QLatin1Char('"'));
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    schema = TrimControls(QStringView(name).first(dot));
    name = TrimControls(QStringView(name).sliced(dot + 1));
}

TypedQualifiedName SplitTypedName(const QString& text) {
    const QString typed = TrimControls(text);
    const qsizetype dot = QualifyingDot(typed);
    if (dot < 0)
        return {{}, TypedPart(typed)};
    return {TypedPart(QStringView(typed).first(dot)),
            TypedPart(QStringView(typed).sliced(dot + 1))};
}
