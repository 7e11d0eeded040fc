// The scatter-plot matrix's entry: reads the request into a `SplomSpec`,
// draws the page and runs the post-pass over it.
#pragma once

#include <string>

#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/splom/spec.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::splom {

// The render input of a request's records.
SplomSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The function-table builder "build_splom" and the family word "splom".
html::Page build(chart_input::Request& request);

}  // namespace tarn::splom
