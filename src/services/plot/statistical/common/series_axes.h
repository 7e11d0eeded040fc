// The frame of the series bar charts (grouped, stacked, relative, marimekko,
// grouped-stacked and multicategory bars): the page opened around a plot
// rectangle with the title over it, evenly spaced value levels up its left
// edge, and the axis lines with both axis titles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/plot/statistical/common/frame.h"

namespace tarn::common {

// Takes the page id, reserves `reserve` bytes, writes the shell head and the
// root with the plot rectangle in data-tw, and the title centred at
// (left + plot_width / 2, 26). The plot sizes are held to the 32-bit range.
// A page of series of bars names them (`series_bars`, in drawing order, the
// marks of series k carrying data-series="k"), and the root then says it
// drew that many series of standing bars, or of lying ones when
// `horizontal`; a page that names none says it drew `drawn_series`.
Frame open_plot(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                std::int64_t plot_width, std::int64_t plot_height, std::size_t reserve,
                std::span<const std::string_view> series_bars = {}, bool horizontal = false,
                std::size_t drawn_series = 1);

// Levels j = 0 .. `steps` at the fractions t = j / steps of the plot height:
// y = top + int(plot_height * (1 - t)); for j > 0 a grid line across the plot
// (written hidden unless `visible`), then for every j the tick label
// t * span + lo ending at (left - 4, y + 4).
void value_levels(Frame& f, int steps, double lo, double span, bool visible);

// The two axis lines, the x-axis title centred under the plot at
// (left + plot_width / 2, height - 4) and the y-axis title at x 14.
void axes_block(Frame& f, std::string_view x_label, std::string_view y_label);

}  // namespace tarn::common
