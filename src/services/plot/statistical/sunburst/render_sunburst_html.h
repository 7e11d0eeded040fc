// The sunburst dispatcher: the six static variants (basic, donut, outlined,
// gapped, depth_fade, mono) draw one path and one label per node of the ring
// layout and differ in the hole, the paint and the label colour; the zoomable
// variant is a script-drawn page of its own.
#pragma once

#include <string>

#include "services/plot/statistical/sunburst/spec.h"

namespace tarn::sunburst {

// The page (before the post-pass) into `out`; empty when there is no hierarchy.
void render_sunburst_html(std::string& out, const SunburstSpec& spec);

}  // namespace tarn::sunburst
