// The scatter family entry: one request in, one finished page out. Plain
// requests go to the fast SVG page (or, above 3,000 ungrouped points, to the
// canvas page); every other request to the variant renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/scatter/spec.h"

namespace tarn::scatter {

// Never fails: an unreadable request is drawn with defaults.
html::Page build(chart_input::Request& request);

// The x positions of labels without x: each label read as a decimal number,
// or its index when it does not read as one.
std::vector<double> labels_as_x(const std::vector<std::string>& labels);

}  // namespace tarn::scatter
