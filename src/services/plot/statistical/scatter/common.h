// The plot frame shared by the scatter drawings: data extents, the padded
// scale, the page head with ticks, grid lines, axes and titles, point
// positions, the group list of the categorical drawings and the page close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/scatter/spec.h"

namespace tarn::scatter {

inline constexpr std::int32_t PLOT_LEFT = 56;
inline constexpr std::int32_t PLOT_TOP = 38;
// Bytes reserved per point and for the page shell around the picture.
inline constexpr std::size_t BYTES_PER_POINT = 220;
inline constexpr std::size_t PAGE_BYTES = 18096;
// The colour of unpainted single-colour points.
inline constexpr std::uint32_t DEFAULT_POINT_COLOUR = 0x636efa;

// Running minimum and maximum; a NaN never replaces either.
using common::Extent;

// min(len x, len y): the points a drawing uses.
std::size_t point_count(const ScatterSpec& s);

// Scale origin and span of both axes.
struct Scale {
    double x0 = 0, xspan = 0, y0 = 0, yspan = 0;
};

// The extent widened by max(hi - lo, 1e-9) * fraction on each side, as origin
// and span.
void pad_range(const Extent& e, double fraction, double& origin, double& span);

// The x extent padded by 6 % and the y extent by 8 % of the data range.
Scale padded_scale(const Extent& x, const Extent& y);

// Extents of the first n points.
void point_extents(const ScatterSpec& s, std::size_t n, Extent& x, Extent& y);

// A page under construction with its plot rectangle (left 56, top 38) and scale.
struct Plot {
    common::Frame frame;
    Scale scale;

    // 56 + S(pw * ((x - x0) / xspan)) and (38 + ph) - S(ph * ((y - y0) / yspan)).
    std::int32_t px(double x) const;
    std::int32_t py(double y) const;
    // The same with the product taken before the division: 56 + S(pw * (x - x0) / xspan).
    std::int32_t px_scaled(double x) const;
    std::int32_t py_scaled(double y) const;
    std::int32_t bottom() const;  // 38 + ph
};

// Takes the page id, writes the shell head, the root svg, the title over the
// plot, the x ticks with their vertical grid lines and the y ticks with their
// horizontal ones (in the other order when `y_ticks_first`), the axis lines
// and the axis titles. Plot height H - 90.
Plot open_plot(const ScatterSpec& s, std::int32_t plot_width, const Scale& scale, std::size_t reserve,
               bool y_ticks_first = false);

// "</svg>" and the shell tail with the request's hover slots ("[]" for none).
std::string close_plot(Plot&& plot, const std::vector<hover::HoverSlot>& slots);

// The distinct non-empty texts among the first min(n, len texts) in order of
// first appearance (byte comparison), with each point's position in that list
// (0 for a point beyond the texts or with an empty text).
struct GroupList {
    std::vector<std::string_view> names;
    std::vector<std::size_t> of_point;  // n entries
};
GroupList group_list(std::span<const std::string> texts, std::size_t n);

// Point i's opening tag `<g data-idx="i"` (the caller adds attributes and ">").
void open_point(std::string& out, std::size_t i);
// ` name="value"` with the value in the two-decimal form.
void attr_f2(std::string& out, std::string_view name, double value);
// ` name="text"` with the text escaped.
void attr_text(std::string& out, std::string_view name, std::string_view text);

// The built-in palette, or the render input's.
std::uint32_t palette_colour(const ScatterSpec& s, std::size_t k);

// A key entry's name of 11 px with `room` px to the picture's edge: whole
// where it fits, else shortened with an ellipsis and whole in its tooltip.
void put_key_name(std::string& out, std::string_view name, double room);

}  // namespace tarn::scatter
