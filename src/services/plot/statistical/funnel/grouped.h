// The grouped funnel: one band per shared stage, split side by side into one
// segment per series, all on the scale of the largest stage total.
#pragma once

#include <cstddef>
#include <string>

#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel::grouped {

// Most segments one page draws: beyond it only the first stages are drawn.
constexpr std::size_t MAX_SEGMENTS = 1'000'000;

// How many of the stages are drawn: all of them unless stages x series
// segments would pass MAX_SEGMENTS, then the first stages within it.
std::size_t stages_drawn(std::size_t stages, std::size_t series);

// The complete page, or the empty text when there is no stage or no series.
std::string render(const FunnelSpec& spec);

}  // namespace tarn::funnel::grouped
