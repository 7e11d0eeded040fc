// The lineage layout: named movements over a row of period axes. Each
// movement is reduced to its peak period, peak activity and build-up, and
// drawn as a fan of curves from the top edge across its build-up periods into
// one peak point (the stronger the peak, the lower it sits), with a stem down
// to the bottom edge, timeline dot rows above and below the plot and a slanted
// name under its peak.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::lineage {

// The page (its own hover slots, one per movement), or the empty text when
// the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

// The horizontal geometry of the timeline: `steps` positions from `left` over
// `plot_w` (ten steps per axis interval).
struct Timeline {
    std::int32_t left;
    std::int32_t plot_w;
    std::size_t steps;

    double x(std::size_t step) const;
};

// One row of timeline dots at height y (larger on the axis positions) and,
// when the row lies above the plot (top > y) and there are labels, the period
// labels 10 above it; with `fitted`, the labels carry `tw-nm`, for the page
// to fit.
void timeline_dots(std::string& svg, std::span<const std::string> labels, std::int32_t top, const Timeline& line,
                   double y, bool fitted = false);

}  // namespace tarn::parallel::lineage
