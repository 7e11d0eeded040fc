// Free-hand annotations of a request (lines, arrows, rectangles, texts and
// full-width rules), drawn on top of the finished chart in the coordinates of
// its SVG picture.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::chart_input {
struct ChartOpts;
}

namespace tarn::annotate {

// Adds one pointer-transparent group with the request's annotations as the last
// child of the page's last SVG element. No annotations, nothing drawable or no
// `</svg>`: the page comes back unchanged. Never fails.
std::string apply_annotations(std::string page, const chart_input::ChartOpts& opts);
void apply_annotations(html::Page& page, const chart_input::ChartOpts& opts);

// Annotation texts: & < > " become entities; the apostrophe stays.
std::string ann_escape(std::string_view text);

}  // namespace tarn::annotate
