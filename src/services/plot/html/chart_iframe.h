// Embedding a whole chart page in another document: an inline frame that
// holds the page as its `srcdoc`, loads lazily and keeps the page's own
// proportions through a CSS aspect ratio. Every displayed chart goes through
// here (notebook display, grid cells, comparison cards).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarn::pages {

// Picture size (width, height) in CSS pixels.
using FrameSize = std::pair<std::uint32_t, std::uint32_t>;

// The first value of attribute `name` (searched as plain text `name="`) that is
// a plain unsigned decimal between 150 and `max`, else `fallback`.
std::uint32_t sniff_attr(std::string_view page, std::string_view name, std::uint32_t max, std::uint32_t fallback);

// The size marker of a composite page when it is plausible, else a guess from
// the first plausible width and height plus room for captions and controls.
FrameSize frame_dims(std::string_view page);

// A page as a double-quoted `srcdoc` value: every "&" written "&amp;", every
// double quote "&quot;", every "<" "&lt;" and every ">" "&gt;"; nothing else
// changes, so the frame shows exactly the page, and an edit of the host page
// at its first closing tag never lands inside an embedded page. Appends to
// `out`.
void put_srcdoc(std::string& out, std::string_view page);

// What stands in a frame's place for the empty page: a line that tells the
// reader the chart has nothing to draw, and the usual reasons.
inline constexpr std::string_view EMPTY_CHART_NOTE =
    "<div role=\"note\" class=\"tw-empty-chart\" style=\"font:14px -apple-system,Arial,sans-serif;color:#334155;"
    "background:#f8fafc;border:1px dashed #94a3b8;border-radius:8px;padding:16px 20px\">This chart is empty: its "
    "data gives it nothing to draw (too few points, labels or axes for its kind, or no data under the names it "
    "reads).</div>";

// The `<iframe srcdoc="...">` element that shows the page, or for the empty
// page the note above.
std::string chart_iframe(std::string_view page);

}  // namespace tarn::pages
