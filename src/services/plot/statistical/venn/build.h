// Entry of the Venn family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/venn/spec.h"
#include "services/plot/statistical/venn/variant.h"

namespace tarn::venn {

// The family entry ("build_venn", family word "venn"): reads the request,
// fills `VennSpec`, draws the variant and runs the page post-pass, also on
// the empty text of a request without sets. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: 560 by 420 unless given, fill
// opacity 0.38.
VennSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The renderer's flags of a variant.
VennFlags flags_of(VennVariant::Code variant);

}  // namespace tarn::venn
