// Entry of the parallel-coordinates family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel {

// The family entry ("build_parallel", family word "parallel"): reads the
// request, fills `ParallelSpec`, draws the deluxe page for the deluxe chart
// theme and otherwise the variant, and runs the page post-pass, also on the
// empty text drawn when there is nothing to draw. Unreadable input renders
// with defaults; a page larger than memory raises std::bad_alloc.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: axis names "Axis 1", ... from the
// first row and row names "Series 1", ... when the request gives none; size
// 1000 by 500 unless given.
ParallelSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of the record (the empty text when there is nothing to draw).
std::string render_parallel_html(const ParallelSpec& spec);

}  // namespace tarn::parallel
