// Axes, grid lines and the legend of a finished page, and three reworkings
// of the value geometry in the browser: a logarithmic value axis, rounded x
// tick labels and bars turned on their side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// The fixed style blocks of the axis, grid and legend methods.
enum class AxisStyle { NoX, NoY, NoAxes, Despine, ShowGrid, HideGrid, SparseGrid, NoLegend, ShowLegend };
std::string apply_axis_style(std::string page, AxisStyle which);
html::Page apply_axis_style(html::Page page, AxisStyle which);

// Only the horizontal (x) or only the vertical (y) grid lines.
std::string apply_grid_only(std::string page, bool horizontal);

// The legend at "top", "bottom", "left" or "right" (any other text), with
// series toggling; "none" hides it. Of several calls on a page the last one
// decides: each takes the place of the legend an earlier one built.
std::string apply_legend(std::string page, std::string_view position);
html::Page apply_legend(html::Page page, std::string_view position);

std::string apply_log_scale(std::string page);
html::Page apply_log_scale(html::Page page);
std::string apply_nice_x_axis(std::string page, std::optional<double> step);
// Plain standing bars laid down; any other page, and every frame of a page
// of frames, stays as drawn.
std::string apply_flip(std::string page);

}  // namespace tarn::apply
