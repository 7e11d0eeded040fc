// What the themed bar pages (deluxe, prism) share: the plot area at (kLeft,
// kTop), the colour choice, the value scale on the left and the category
// labels under vertical bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::themed {

inline constexpr std::int32_t kLeft = 52;
inline constexpr std::int32_t kTop = 38;

// Bar i's colour: the request's palette (cycling), else its single colour,
// else the theme's own colours (cycling).
std::uint32_t bar_color(const BarSpec& spec, std::size_t i, std::span<const std::uint32_t> own);

// The largest of the first `n` values (NaN passed over), at least 1e-9 so that
// an all-zero chart still has a scale.
double value_max(const BarSpec& spec, std::size_t n);

// The value scale of vertical bars: tick labels at six even steps from 0 to
// `vmax` up the left edge, a grid line at each step but the lowest (written
// hidden unless `gridlines`).
void value_scale(std::string& page, std::int32_t plot_width, std::int32_t plot_height, double vmax,
                 bool gridlines);

// A vertical bar's category label, centred under it below the baseline.
void category_label(std::string& page, std::int32_t centre, std::int32_t baseline,
                    std::string_view label);

}  // namespace tarn::bar::themed
