#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>

// Hit ratios of buffer pool reads and the baselines the performance windows subtract.

// (1 - physical / logical) x 100; none without logical reads.
std::optional<double> HitRatio(double logical, double physical);
// The ratio with thousands separators and 1 decimal followed by "%"; empty for none.
QString HitRatioText(std::optional<double> ratio);

// The hit ratios of one counter row: total, data, index and XDA reads.
struct HitRatios {
    std::optional<double> total, data, index, xda;
};
HitRatios HitRatiosOf(const TBP_HITRATIO& counters);

// The counters of a read minus those of its baseline; the other fields as read.
TBP_HITRATIO CountersSince(const TBP_HITRATIO& read, const TBP_HITRATIO& baseline);
// The counters of a read, every counter 0: a baseline of the values since the start.
TBP_HITRATIO ZeroCounters(const TBP_HITRATIO& read);

// The baselines of a multi-member read, one per member and partition. A row read without a
// baseline of its own (a member added since the reset) counts from zero.
class HitRatioBaselines {
public:
    // Every counter since the database started.
    void clear() { byMember_.clear(); }
    // The counters of each row of the read become its baseline.
    void resetTo(const RowList<TBP_HITRATIO>& read);
    // One new row per row of the read: its counters minus its baseline's.
    RowList<TBP_HITRATIO> differences(const RowList<TBP_HITRATIO>& read) const;

private:
    std::map<std::pair<int, int>, TBP_HITRATIO> byMember_;
};
