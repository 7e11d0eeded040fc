// Entries of the grouped and stacked bar charts in the function table.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::grouped_bar {

// "build_grouped_bar" (family word "grouped_bar") and "build_stacked_bar"
// ("stacked_bar"): the series are the flat `values` cut into runs of one value
// per label, one run per `series_names` entry (or as many runs as the values
// fill, unnamed); always 1100 x 480 without legend; the page passes through
// the post-pass that never turns a page for its orientation. Never fail:
// unreadable input renders with defaults.
html::Page build_grouped_bar(chart_input::Request& request);
html::Page build_stacked_bar(chart_input::Request& request);

}  // namespace tarn::grouped_bar
