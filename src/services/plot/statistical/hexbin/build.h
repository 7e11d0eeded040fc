// The hexbin family's entry: reads the request into a `HexbinSpec`, draws the
// page and runs the post-pass over it.
#pragma once

#include <string>

#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::hexbin {

// The render input of a request's records.
HexbinSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The function-table builder "build_hexbin" and the family word "hexbin".
html::Page build(chart_input::Request& request);

}  // namespace tarn::hexbin
