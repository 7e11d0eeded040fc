// The "grouped_stacked" bar variant: within each category the series gather
// into offset groups; each group is one stacked bar, and the groups of a
// category stand side by side.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::grouped_stacked {

// An offset group: its name and its member series, ascending.
struct OffsetGroup {
    std::string name;
    std::vector<std::size_t> members;
};

// The groups of the first `series_count` series in order of first appearance:
// series s belongs to the group named offset_groups[s], or its own index in
// decimal when the list is shorter; names compare byte for byte.
std::vector<OffsetGroup> offset_groups(const std::vector<std::string>& names, std::size_t series_count);

// The whole page; the empty text when there are no labels or no series.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::grouped_stacked
