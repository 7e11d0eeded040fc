// Entry of the dendrogram family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram {

// The family entry ("build_dendrogram", family word "dendrogram"): reads the
// request, fills `DendrogramSpec`, renders the form and runs the page
// post-pass, also on the empty text of a request that holds no tree. Never
// fails: unreadable input renders with defaults, and a clustering too large
// for memory gives the page of an empty request and one line on standard error.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: values passed on as they stand, the
// defaults (820 by 480, 3 groups, stroke 1.5, labels shown) where absent.
DendrogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::dendrogram
