// Entry of the arc diagram family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/arc_diagram/spec.h"
#include "services/plot/statistical/arc_diagram/variant.h"

namespace tarn::arc_diagram {

// The family entry ("build_arc_diagram", family word "arc_diagram"): reads the
// request, fills `ArcDiagramSpec`, renders and runs the page post-pass, also on
// the empty text of a request without labels. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: weight 1 for every source when
// `edges_w` is absent (a given list is kept as it is, even an empty one),
// 900 by 400 unless given.
ArcDiagramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The flags of a variant.
ArcDiagramFlags flags_of(ArcDiagramVariant::Code variant);

// The page of a variant (the empty text without labels).
std::string render_arc_diagram_html(const ArcDiagramSpec& spec, ArcDiagramVariant::Code variant);

}  // namespace tarn::arc_diagram
