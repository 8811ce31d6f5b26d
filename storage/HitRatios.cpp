#include "storage/HitRatios.h"

#include "shell/Formatting.h"

namespace {

using HR = TBP_HITRATIO;
constexpr double HR::*kCounters[] = {
    &HR::TOTAL_LOGICAL_READS,       &HR::TOTAL_PHYSICAL_READS,      &HR::TOTAL_DATA_LOGICAL_READS,
    &HR::TOTAL_DATA_PHYSICAL_READS, &HR::TOTAL_INDEX_LOGICAL_READS, &HR::TOTAL_INDEX_PHYSICAL_READS,
    &HR::TOTAL_XDA_LOGICAL_READS,   &HR::TOTAL_XDA_PHYSICAL_READS,
};

std::pair<int, int> keyOf(const HR& row) {
    return {row.MEMBER, row.DBPARTITIONNUM};
}

} // namespace

std::optional<double> HitRatio(double logical, double physical) {
    if (logical <= 0)
        return std::nullopt;
    return (1 - physical / logical) * 100;
}

QString HitRatioText(std::optional<double> ratio) {
    return ratio ? FormatNumber(*ratio, 1) + QLatin1Char('%') : QString();
}

HitRatios HitRatiosOf(const TBP_HITRATIO& c) {
    return {HitRatio(c.TOTAL_LOGICAL_READS, c.TOTAL_PHYSICAL_READS),
            HitRatio(c.TOTAL_DATA_LOGICAL_READS, c.TOTAL_DATA_PHYSICAL_READS),
            HitRatio(c.TOTAL_INDEX_LOGICAL_READS, c.TOTAL_INDEX_PHYSICAL_READS),
            HitRatio(c.TOTAL_XDA_LOGICAL_READS, c.TOTAL_XDA_PHYSICAL_READS)};
}

TBP_HITRATIO CountersSince(const TBP_HITRATIO& read, const TBP_HITRATIO& baseline) {
    TBP_HITRATIO since = read;
    for (double HR::*counter : kCounters)
        since.*counter -= baseline.*counter;
    return since;
}

TBP_HITRATIO ZeroCounters(const TBP_HITRATIO& read) {
    TBP_HITRATIO zero = read;
    for (double HR::*counter : kCounters)
        zero.*counter = 0;
    return zero;
}

void HitRatioBaselines::resetTo(const RowList<TBP_HITRATIO>& read) {
    byMember_.clear();
    for (const auto& row : read)
        byMember_[keyOf(*row)] = *row;
}

RowList<TBP_HITRATIO> HitRatioBaselines::differences(const RowList<TBP_HITRATIO>& read) const {
    RowList<TBP_HITRATIO> rows;
    rows.reserve(read.size());
    for (const auto& row : read) {
        const auto baseline = byMember_.find(keyOf(*row));
        rows.push_back(std::make_unique<TBP_HITRATIO>(
            baseline == byMember_.end() ? *row : CountersSince(*row, baseline->second)));
    }
    return rows;
}
