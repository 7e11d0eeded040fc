// Entry of the line family in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/line/spec.h"

namespace tarn::line {

// The family entry ("build_line", family words "line" and "lineplot"): reads
// the request, resolves the variant, fills `LineSpec` (down-sampled when the
// request sets `max_points`), renders and runs the page post-pass. Never
// fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
LineSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// An x value as an x label: a whole value below 1e15 in magnitude as that
// integer ("3", "-12"), any other value with two decimals ("2.50").
std::string x_label_text(double x);

}  // namespace tarn::line
