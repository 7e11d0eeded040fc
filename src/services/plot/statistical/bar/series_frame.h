// What the relative, marimekko, grouped-stacked and multicategory bar pages
// share: the plot rectangle at (56, 42), the category slots and captions, the
// pixel rule and the closing with the legend of the series.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/numfmt.h"
#include "services/plot/statistical/bar/common.h"
#include "services/plot/statistical/common/frame.h"

namespace tarn::bar::series_frame {

inline constexpr std::int32_t LEFT = 56;
inline constexpr std::int32_t TOP = 42;
inline constexpr std::uint64_t FIXED_BYTES = 18'096;

// The pixel rule: a coordinate computed in doubles becomes an integer by
// truncation toward zero, saturated to the 32-bit range (NaN gives 0).
inline std::int64_t px(double v) { return kit::sat_i32(v); }

// Opens the page (page id, reservation of FIXED_BYTES plus `bytes_each` per
// mark, shell head, root with the plot rectangle, title) for a plot
// `plot_width` x `plot_height` at (LEFT, TOP). A page whose marks carry their
// series (data-series) names its first `named_series` series on the root;
// one that names none says it drew `drawn_series` series of bars.
common::Frame open(const BarSpec& spec, std::int64_t plot_width, std::int64_t plot_height, std::uint64_t marks,
                   std::uint64_t bytes_each, std::size_t named_series = 0, std::size_t drawn_series = 1);

// Value i of a series, 0 past its end (a missing value counts as 0).
inline double value_at(const NamedSeries& series, std::size_t i) {
    return i < series.second.size() ? series.second[i] : 0.0;
}

// Whether a value takes a place in a stack of shares: finite and not negative.
inline bool stacks(double v) { return std::isfinite(v) && v >= 0; }

// The centre of category i: left + int(i * slot + 0.5 * slot).
inline std::int64_t centre(const common::Frame& f, double slot, std::size_t i) {
    return std::int64_t{f.left} + px(static_cast<double>(i) * slot + 0.5 * slot);
}

// A category caption centred at (x, y): the whole label, escaped; classed as
// a name the page fits where `fitted` (see `fit_captions`).
void caption(std::string& page, std::int64_t x, std::int64_t y, std::string_view label, bool fitted = false);

// Whether the captions of `spec` may crowd at `slot` apart: then the page
// fits them once laid out (the frame names them for it) and answers true.
bool fit_captions(common::Frame& f, const BarSpec& spec, double slot);

// An integer attribute ` name="v"`, v held to the 32-bit range.
void attr_px(std::string& page, std::string_view name, std::int64_t v);

// The data label of a segment, "{series name} — {label}", escaped.
void attr_series_label(std::string& page, std::string_view series_name, std::string_view label);

// Closes the page: the legend of the first `series_count` series names placed
// by the legend position (when `legend`), the end of the picture and the shell
// tail with `hover_json`.
std::string close(common::Frame&& f, const BarSpec& spec, std::size_t series_count, bool legend,
                  std::string_view hover_json);

}  // namespace tarn::bar::series_frame
