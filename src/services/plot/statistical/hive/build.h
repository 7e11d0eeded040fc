// Entry of the hive plot family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/hive/spec.h"
#include "services/plot/statistical/hive/variant.h"

namespace tarn::hive {

// The family entry ("build_hive", family word "hive"): reads the request,
// fills `HiveSpec`, renders and runs the page post-pass, also on the empty
// text of a request without axes. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: weight 1 for every source when
// `edges_w` is absent, 620 by 580 unless given, outer radius
// max(min(w, h) / 2 - 48, 60) and inner radius 40.
HiveSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The flags of a variant.
HiveFlags flags_of(HiveVariant::Code variant);

// The page of a variant (the empty text without axes).
std::string render_hive_html(const HiveSpec& spec, HiveVariant::Code variant);

}  // namespace tarn::hive
