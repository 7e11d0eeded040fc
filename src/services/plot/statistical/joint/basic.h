// The joint plot: a centre panel of x against y and two marginal panels, each
// the page of another chart family found by its family word, placed in
// iframes on one grid. It draws nothing itself.
#pragma once

#include "services/plot/html/page.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::joint::basic {

// The function-table builder "build_joint" and the family words "joint",
// "jointplot" and "bivariate". A request that is not an object, or a centre
// family without a builder, gives the empty page.
html::Page build(chart_input::Request& request);

}  // namespace tarn::joint::basic
