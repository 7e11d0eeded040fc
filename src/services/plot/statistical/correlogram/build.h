// Entry of the correlogram family in the function table, and the variant
// dispatch.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/correlogram/spec.h"
#include "services/plot/statistical/correlogram/variant.h"

namespace tarn::correlogram {

// The render input of a parsed request: labels, the matrix rows joined as they
// are (only the total count matters), hover slots, size and show_values.
CorrelogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of `variant`: its shape words, layout word and legend, the
// "circle" variant taking the first three from the request.
std::string render_correlogram_html(const CorrelogramSpec& spec, CorrelogramVariant::Code variant,
                                    const chart_input::ChartOpts& opts);

// The family entry ("build_correlogram", family word "correlogram"): parse,
// fill, dispatch, post-pass. Never fails: unreadable input renders with
// defaults, unusable input gives the empty text.
html::Page build(chart_input::Request& request);

}  // namespace tarn::correlogram
