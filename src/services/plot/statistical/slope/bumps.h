// The slope variant "bumps": the two columns as rankings, each row's ranks joined by an S-shaped curve in its palette colour.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::bumps {

// The descending rank (1-based) of every value, in input order: the largest
// value ranks 1, equal values rank in input order, a NaN value after every
// number. Ranks are always distinct.
std::vector<std::uint64_t> ranks_desc(std::span<const double> values);

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::bumps
