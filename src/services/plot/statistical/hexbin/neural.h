// The neural page: every point's Voronoi cell drawn as a glowing outline, in
// three overlaid tessellations (the points and two jittered copies), weighted
// by value rank and nearness to the dense core, with particle strokes and a
// legend; and the outline writers and colour rule it draws with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::neural {

// The complete neural page, or the empty text when there is no point.
std::string render(const HexbinSpec& spec);

// Path data of a closed polygon: "M x y", " L x y" per further vertex, " Z";
// nothing for an empty polygon.
void path_d(std::string& svg, const common::Polygon& points);

// One glow outline: the polygon's path with the colour, the width and the
// fixed stroke opacity 0.16 (the enclosing group gives fill and blur).
void draw_glow_cell(std::string& svg, const common::Polygon& points, std::uint32_t colour, double width);

// The colour of a weight: the named colour scale, or for an empty name the
// built-in six-stop ramp from slate through red and amber to white.
std::uint32_t colour_of(std::string_view colorscale, double w);

// The legend in the band right of the plot: caption, colour bar headed
// DENSITY with vmax and vmin at its ends, and the particle key.
void legend(tarn::common::Frame& frame, std::string_view colorscale, double vmin, double vmax);

}  // namespace tarn::hexbin::neural
