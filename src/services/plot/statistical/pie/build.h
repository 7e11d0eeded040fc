// The pie family's three entries in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie {

// "build_pie" (family word "pie"): every pie option, the variant from the
// request. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);
// "build_pie_chart": always the basic pie, common options only.
html::Page build_pie_chart(chart_input::Request& request);
// "build_donut_chart" (family word "donut"): always the donut, hole 0.55 when
// the request gives none.
html::Page build_donut_chart(chart_input::Request& request);

// The render inputs of a parsed request, one per entry.
PieSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);
PieSpec fill_chart_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);
PieSpec fill_donut_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::pie
