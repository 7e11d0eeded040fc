// The treemap dispatcher: the eight tile variants share one pipeline (layout,
// one rect and its label per tile, the page closer) and differ only in the
// group inset, the tile paint, the label colour and the extras of nested and
// trend; the voronoi variant is its own renderer.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/treemap/spec.h"

namespace tarn::treemap {

// The whole page into `out` (replacing it); empty when nothing can be drawn.
void render_treemap_html(std::string& out, const TreemapSpec& spec);

// The heat ramp from #1e3a8a (t = 0) to #dc2626 (t = 1).
std::uint32_t heat_color(double t);

// The trend badge text: an arrow, a blank, |change| to one decimal and "%";
// empty when the previous value gives no badge (zero or not finite).
std::string trend_badge_text(double current, double previous);

}  // namespace tarn::treemap
