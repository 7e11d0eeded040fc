// Entry of the Sankey family in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/sankey/spec.h"
#include "services/plot/statistical/sankey/variant.h"

namespace tarn::sankey {

// The family entry ("build_sankey", family word "sankey"): reads the request,
// fills `SankeySpec`, renders the variant and runs the page post-pass, also
// on the empty text a renderer gives when it has nothing to draw. Never
// fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request for a variant: edges from `edges_i`,
// `edges_j` and `edges_w` (weight 1 for every source when `edges_w` is
// absent), size 900 by 520 unless given, bar width and gap of the variant.
SankeySpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                     SankeyVariant::Code variant);

// The page of a variant (the empty text when its renderer finds nothing to
// draw).
std::string render_sankey_html(const SankeySpec& spec, SankeyVariant::Code variant);

}  // namespace tarn::sankey
