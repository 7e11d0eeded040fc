// The generic plot entry of the function table ("plot_chart"; also "plot",
// "chart", "draw" and "render"): plain x and y numbers in, a line chart or a
// scatter chart out.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::utils {

// Reads its own small request (x, y, kind and a few display settings; an
// unreadable one counts as empty, silently), writes a standard chart request
// from it with its keys in byte order and hands that to exactly one builder:
// the plain line chart (no y, or a kind other than "scatter": labels from x,
// values from y or x) or the scatter family's entry (y and kind "scatter").
// Returns that builder's page unchanged. Never fails.
html::Page plot_chart(chart_input::Request& request);

// The forwarded request and the function-table name of the builder it goes
// to ("build_line_chart" or "build_scatter_chart").
struct PlotRoute {
    std::string builder;
    std::string request;
};
PlotRoute plot_route(std::string_view request);

}  // namespace tarn::utils
