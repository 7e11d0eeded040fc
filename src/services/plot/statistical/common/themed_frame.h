// What the themed bar pages (deluxe, prism, and the themed renderers of other
// families) share: the plot area at (LEFT, TOP), the page around it, the
// colour choice, the value scale on the left, the axis lines and the category
// labels under vertical bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::common::themed {

inline constexpr std::int32_t LEFT = 52;
inline constexpr std::int32_t TOP = 38;

// The plot area of a themed picture `width` x `height`: 72 pixels narrower
// and 90 lower (saturating), its baseline TOP below its height.
struct PlotArea {
    std::int32_t width;
    std::int32_t height;
    std::int32_t baseline;
};
PlotArea plot_area(std::int32_t width, std::int32_t height);

// The page shell's head, the SVG root and the title centred over the plot.
void open_page(std::string& page, std::string_view title, std::int32_t width, std::int32_t height,
               std::int32_t plot_width, std::uint64_t id);

// The end of the SVG and the page shell's tail with the hover data.
void close_page(std::string& page, std::uint64_t id, const std::vector<hover::HoverSlot>& hover);

// Bar i's colour: the request's palette (cycling), else its single colour
// (`color`, 0 for none), else the theme's own colours (cycling).
std::uint32_t bar_color(std::span<const std::uint32_t> palette, std::uint32_t color, std::span<const std::uint32_t> own,
                        std::size_t i);

// The largest value (NaN passed over), at least 1e-9 so that an all-zero chart
// still has a scale.
double value_max(std::span<const double> values);

// The value scale of vertical bars: tick labels at six even steps from 0 to
// `vmax` up the left edge, a grid line at each step but the lowest (written
// hidden unless `gridlines`).
void value_scale(std::string& page, std::int32_t plot_width, std::int32_t plot_height, double vmax, bool gridlines);

// The value axis up the left edge and the category axis along the baseline,
// 1.5 pixels wide in `stroke`.
void axis_lines(std::string& page, std::int32_t plot_width, std::int32_t baseline, std::string_view stroke);

// One stop of a gradient: offset and opacity as written, the colour 0xRRGGBB.
struct GradientStop {
    std::string_view offset;
    std::uint32_t color;
    std::string_view opacity;
};

// A linear gradient with the id `id_prefix` followed by `i`, running left to
// right when `along_x`, else bottom to top (the fills of the bars).
void linear_gradient(std::string& page, std::string_view id_prefix, std::size_t i, bool along_x,
                     std::span<const GradientStop> stops);

// The head of a data bar: `<rect` with its index, label and value; the caller
// writes the geometry and closes the element.
void bar_head(std::string& page, std::size_t i, std::string_view label, double v);

// A vertical bar's category label, centred under it below the baseline.
void category_label(std::string& page, std::int32_t centre, std::int32_t baseline, std::string_view label);

}  // namespace tarn::common::themed
