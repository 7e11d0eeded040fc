// The frame of the horizontal lollipops: one row per mark from top to bottom,
// values along the bottom edge with six ticks, labels left of the plot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::rows {

// Margins of the horizontal variants.
inline constexpr std::int32_t LEFT = 140, TOP = 42, RIGHT = 28, BOTTOM = 44;

// The value axis always holds 0 and spans at least one unit.
struct RowScale {
    double lo = 0;
    double span = 1;
    double band = 0;  // row height: plot_h / count
    std::int64_t left = 0, top = 0;
    double plot_w = 0;

    std::int32_t x_of(double v) const;      // x of a value
    std::int32_t zero_x() const;            // x of the value 0
    std::int32_t row_y(std::size_t i) const;  // centre line of row i
};
RowScale row_scale(const common::Prepared& p, const common::LollipopCanvas& c);

// The six vertical grid lines at fifths of the plot (hidden ones written too).
void grid(std::string& page, const common::LollipopCanvas& c, bool visible);
// The category label of a row, right-aligned 8 left of the plot, cut to 18 bytes.
void row_label(std::string& page, std::int32_t left, std::int32_t y, std::string_view label);
// The value beside a dot: 9 right of it for values at or above zero, else 9
// left; also 9 left, raised clear of the stem, when it would run past the
// right edge of a picture `width` wide, and 9 right, raised clear of the
// stem, when a value left of its dot would reach into the row names left of
// the plot edge `left`.
void value_text(std::string& page, std::int32_t x, std::int32_t y, double v, std::int32_t width, std::int32_t left);
// The rows of names the page fits (common/name_fit.h) when `count` rows of
// the scale's band may write their names into each other: ".tw-yt", else
// nothing.
std::string_view fitted_rows(const RowScale& s, std::size_t count);
// The six value ticks under the plot, from lo to lo + span.
void value_ticks(std::string& page, const RowScale& s, const common::LollipopCanvas& c);

}  // namespace tarn::lollipop::rows
