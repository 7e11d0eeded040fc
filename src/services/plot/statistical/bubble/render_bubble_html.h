// The bubble page of a filled render input: the renderer is chosen by the
// chart theme first (deluxe and prism draw every variant their own way), then
// by the variant; large basic and categorical inputs become canvas scatter
// pages.
#pragma once

#include <string>

#include "services/plot/statistical/bubble/spec.h"

namespace tarn::bubble {

// Basic and categorical requests of more x values than this are drawn on the
// canvas scatter page, without sizes, labels or tooltip records.
inline constexpr std::size_t CANVAS_ABOVE = 3000;

// The page text, or the empty text when the chosen renderer has nothing to draw.
std::string render_bubble_html(const BubbleSpec& spec);

}  // namespace tarn::bubble
