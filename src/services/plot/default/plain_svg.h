// Marks shared by the plain line and scatter SVG pages: their title text, grid
// lines, tick label heads and axis titles have the same attributes on both
// pages. Coordinates are 64-bit, so positions derived from any picture size
// are written as computed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::plain_svg {

// The `title` element (the title, or "Chart" when empty) and, for a non-empty
// title, the visible title centred at (x, 22).
void title(std::string& page, std::string_view title, std::int64_t x);

// One grid line; always written, hidden with style "display:none" when off.
void grid_line(std::string& page, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool visible);

// The start tag of a tick label: `anchor` is "end" (y ticks) or "middle"
// (x ticks), `cls` "tw-yt" or "tw-xt". The caller writes the content and
// "</text>".
void tick_open(std::string& page, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view cls);

// The y axis title at x 14, turned a quarter turn about (14, y); the x axis
// title centred at (x, y). Nothing for an empty label.
void y_axis_title(std::string& page, std::string_view label, std::int64_t y);
void x_axis_title(std::string& page, std::string_view label, std::int64_t x, std::int64_t y);

}  // namespace tarn::plain_svg
