/*
 * Appends SVG pieces to the caller's page string and settles bar colours and the value range.
 * `value_scale` labels whatever `vmax` it is handed, so bars agree with the ticks only if they are
 * scaled by that same maximum and plot height.
 */
#include "services/plot/statistical/bar/themed_frame.h"

#include <algorithm>
#include <cmath>

#include "services/plot/statistical/bar/layout_sum.h"
#include "services/plot/statistical/bar/svg_attr.h"
#include "services/plot/statistical/common/escape.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::bar::themed {
namespace {

constexpr int kScaleSteps = 5;

}  // namespace

// A `color_hex` of 0 counts as unset and falls through to `own`, which must not be empty because
// its size is the divisor.
std::uint32_t bar_color(const BarSpec& spec, std::size_t i, std::span<const std::uint32_t> own) {
  if (!spec.palette.empty()) return spec.palette[i % spec.palette.size()];
  if (spec.color_hex != 0) return spec.color_hex;
  return own[i % own.size()];
}

// `n` must not exceed the number of values. Negative values never lower the result, as the search
// starts at 0.
double value_max(const BarSpec& spec, std::size_t n) {
  double vmax = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isnan(spec.values[i])) vmax = std::max(vmax, spec.values[i]);
  }
  return std::max(vmax, 1e-9);
}

void value_scale(std::string& page, std::int32_t plot_width, std::int32_t plot_height, double vmax,
                 bool gridlines) {
  for (int j = 0; j <= kScaleSteps; ++j) {
    const double fraction = static_cast<double>(j) / kScaleSteps;
    // Rows grow downwards: with a height of 200, step 0 lands at 38 + 200 = 238, step 1 at 198 and
    // step 5 at 38.
    const std::int32_t y = add(kTop, kit::sat_i32(plot_height * (1.0 - fraction)));
    if (j >= 1) common::svg_hgrid_vis(page, kLeft, add(kLeft, plot_width), y, gridlines);
    common::svg_tick_y(page, kLeft - 4, add(y, 4), fraction * vmax);
  }
}

void category_label(std::string& page, std::int32_t centre, std::int32_t baseline,
                    std::string_view label) {
  page += "<text";
  attr_i(page, "x", centre);
  attr_i(page, "y", add(baseline, 14));
  page +=
      " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
      "fill=\"#6b7280\">";
  common::escape_xml(page, label);
  page += "</text>";
}

}  // namespace tarn::bar::themed
