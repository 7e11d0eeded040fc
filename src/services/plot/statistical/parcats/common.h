// The nodes and links of a parallel-categories chart: one node per distinct
// (axis, category) pair, one link per pair of categories on neighbouring axes
// taken by complete records, counted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/plot/statistical/parcats/spec.h"

namespace tarn::parcats::common {

struct ParcatsFlows {
    std::vector<std::string_view> labels;  // per node (views of the request's records)
    std::vector<std::int32_t> sources;     // per link, ascending by (source, target)
    std::vector<std::int32_t> targets;
    std::vector<double> counts;
};

// Nodes are numbered axis by axis, within an axis in order of first
// appearance; entries past the axis count are ignored. A record shorter than
// the axis count makes nodes but no link. Nothing when there are fewer than
// two axes, no node or no link.
std::optional<ParcatsFlows> prepare(const ParcatsSpec& spec);

}  // namespace tarn::parcats::common
