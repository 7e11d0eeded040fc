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

// A page as a double-quoted `srcdoc` value: every "&" written "&amp;", then
// every double quote "&quot;"; nothing else changes. Appends to `out`.
void put_srcdoc(std::string& out, std::string_view page);

// The `<iframe srcdoc="...">` element that shows the page.
std::string chart_iframe(std::string_view page);

}  // namespace tarn::pages
