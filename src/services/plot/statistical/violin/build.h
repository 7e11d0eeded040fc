// Entry of the violin family in the function table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/violin/spec.h"

namespace tarn::violin {

// The family entry ("build_violin", family word "violin"): reads the request,
// resolves the variant (a horizontal orientation turns "basic", "box",
// "quartile" and "mean" into "horizontal"), fills `ViolinSpec`, renders and
// runs the page post-pass. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request; only `labels` and `values` are data.
// Labels handed over as numbered texts stand for `args.labels`.
ViolinSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                     std::optional<chart_input::NumberedTexts> numbered_labels = std::nullopt);

}  // namespace tarn::violin
