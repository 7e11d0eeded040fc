// The "spiral" bar variant: the categories laid in input order along a spiral
// track that winds clockwise outward from the top, each a wedge standing on
// the track whose length and colour both encode its value between the
// smallest and the largest one, with a legend of both encodings.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::spiral_common {

// The colour of relative value t on the two-part ramp low -> mid -> high
// (mid: the channel-wise mean of the ends); NaN gives black.
std::uint32_t ramp(std::uint32_t low, std::uint32_t high, double t);

// The whole page; the empty text when there are no bars (as many as both
// labels and values).
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::spiral_common
