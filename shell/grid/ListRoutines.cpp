#include "shell/grid/ListRoutines.h"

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
