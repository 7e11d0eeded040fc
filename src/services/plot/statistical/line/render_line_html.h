// The line family's dispatch: long single series of the line-like variants to
// the canvas page, five variants to renderers that write their whole page, and
// the five inline variants into the shared plot frame.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line {

// More values than this, with no series, send spline, dashed, gapped and
// connected scatter (without markers) to the canvas page.
inline constexpr std::size_t SVG_MOST_VALUES = 3000;

// True when the render input goes to the canvas page.
bool goes_to_canvas(const LineSpec& spec);

// The page of the render input's variant, or the empty text when its renderer finds
// too little to draw. Never fails.
std::string render_line_html(const LineSpec& spec);

}  // namespace tarn::line
