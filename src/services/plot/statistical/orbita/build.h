// Entry of the orbit chart in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/orbita/spec.h"

namespace tarn::orbita {

// The family entry ("build_orbita", family word "orbita"): reads the request,
// fills `OrbitaSpec`, renders the variant and runs the page post-pass, also
// on the empty text of a request with nothing to draw. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: the matrix rows joined in row order,
// 580 by 580 unless given.
OrbitaSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::orbita
