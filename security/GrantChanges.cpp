#include "security/GrantChanges.h"

GrantChanges& GrantChanges::instance() {
    static GrantChanges changes;
    return changes;
}
