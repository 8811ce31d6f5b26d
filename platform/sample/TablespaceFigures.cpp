#include "platform/sample/TablespaceFigures.h"

#include <QString>
#include <QtGlobal>

namespace sample::model {

TablespaceFigures figuresOn(const Tablespace& t, int partition) {
    TablespaceFigures f;
    f.total = t.totalPagesOn.value(partition, t.totalPages);
    // A database managed tablespace keeps one extent for its space map; SMS keeps none.
    f.usable = t.type == 'S' ? f.total : f.total - t.extentSize;
    f.used = t.usedPagesOn.value(partition, t.usedPages + partition * t.usedPages / 10);
    f.top = t.pageTopOn.value(partition, qMin(f.usable, f.used + 4 * t.extentSize));
    f.containers = t.autoStorage ? 2 : 1;
    f.state = t.stateOn.value(partition, t.state);
    f.trackMod = t.trackModOn.value(partition, t.trackMod);
    f.quiescers = f.state.startsWith(QLatin1String("QUIESCED")) ? 1 : 0;
    return f;
}

} // namespace sample::model
