// Entry of the box-plot family in the function table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot {

// The family entry ("build_boxplot", family words "box" and "boxplot"):
// reads the request, resolves the variant (a horizontal orientation turns
// "basic" into "horizontal"), fills `BoxplotSpec`, renders and runs the page
// post-pass. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request. Without `values`, the `series` of
// every variant but "grouped" are flattened into labelled values, series i
// taking label i (or the empty label). Labels handed over as numbered texts
// stand for `args.labels`.
BoxplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                      std::optional<chart_input::NumberedTexts> numbered_labels = std::nullopt);

// The page of the render input's variant (the empty text when its renderer finds
// nothing to draw).
void render_boxplot_html(std::string& out, const BoxplotSpec& spec);

}  // namespace tarn::boxplot
