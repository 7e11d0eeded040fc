// The 3D bubble chart (drawing mode 16): one shaded sphere per point, sized
// from a fourth list normalised to 0..1 and handed to the page as `S`.
#pragma once

#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// "build_bubble3d_chart". The bubbles are the first min(len x, y, z, sizes)
// points; `size` when present (even empty), else `sizes`. Never fails; no
// bubble gives the post-pass of the empty text.
html::Page build_bubble3d_chart(chart_input::Request& request);

// `var S=[…];`: each size as (size - smallest) / max(largest - smallest, 1e-9)
// with three decimals (NaN sizes skipped for the extremes).
std::string bubble_sizes_script(const std::vector<double>& sizes);

}  // namespace tarn::_3d
