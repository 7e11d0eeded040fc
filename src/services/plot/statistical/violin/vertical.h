// The vertical violin page as the marks beside each violin see it: what one
// variant draws over or next to its violins (boxes, quartile and mean lines,
// points, ticks) and after them (the split variant's pair separators).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/xorshift.h"
#include "services/plot/statistical/violin/groups.h"

namespace tarn::violin {

// Page-wide values of a vertical violin page.
struct VerticalPage {
    common::Frame& frame;
    double band = 0.0;   // slot width B
    std::int32_t w = 0;  // the variant's violin half-width
    double y_lo = 0.0;   // value at the plot bottom
    double span = 1.0;   // value range over the plot height
    double jitter = 0.35;
    common::Xorshift64 rng{0};  // the variant's point generator, carried across groups

    // Pixel row of a value: plot bottom - trunc(plot height * (v - y_lo) / span).
    std::int32_t row(double v) const;
};

// One group's violin on the page.
struct PlacedViolin {
    const GroupStat& group;
    std::size_t index;
    std::int32_t cx;  // the violin position handed to the outline
    std::uint32_t colour;
};

using GroupMarks = void (*)(VerticalPage& page, const PlacedViolin& v);
using PageMarks = void (*)(VerticalPage& page, std::span<const GroupStat> groups);

// Box, quartile and mean variants: marks over the violin.
void box_marks(VerticalPage& page, const PlacedViolin& v);
void quartile_marks(VerticalPage& page, const PlacedViolin& v);
void mean_marks(VerticalPage& page, const PlacedViolin& v);

// Points and strip variants: the values as dots (every k-th one past 6000).
void point_marks(VerticalPage& page, const PlacedViolin& v);
void strip_marks(VerticalPage& page, const PlacedViolin& v);

// Half variant: median and mean ticks from the flat edge.
void half_marks(VerticalPage& page, const PlacedViolin& v);

// Split variant, after every group: a dashed centre line and the joined
// names of each pair.
void split_pairs(VerticalPage& page, std::span<const GroupStat> groups);

}  // namespace tarn::violin
