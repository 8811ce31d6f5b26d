#include "objects/SequenceChanges.h"

SequenceChanges& SequenceChanges::instance() {
    static SequenceChanges changes;
    return changes;
}
