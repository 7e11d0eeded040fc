// The demo table: one ready-made request per chart and variant, and the
// answers built from it (chart names, Python snippets, keyword texts).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/records/records.h"

namespace tarn::demos {

using records::DemoRow;

// Sorted by chart, then variant, in byte order.
std::span<const DemoRow> DEMO_TABLE();

// The chart names that have demos, in byte order, each once.
std::vector<std::string_view> chart_names();

// The first row with exactly this chart and variant, or null.
const DemoRow* find(std::string_view chart, std::string_view variant);

// The Python snippet of one demo: the row of (chart, variant or "basic"),
// passed as `variant`; failing that, when the variant is a 3D scene name, the
// chart's basic row, passed as `scene`. None when neither exists.
std::optional<std::string> demo(std::string_view chart, std::optional<std::string_view> variant);

// The demo keyword texts as one JSON value:
// - chart and variant: the row's keyword text as a JSON string, or null;
// - chart alone: {variant: keywords} of the chart, or null when it has none;
// - no chart: {chart: {variant: keywords}} of the whole table.
std::string params_json(std::optional<std::string_view> chart, std::optional<std::string_view> variant);

}  // namespace tarn::demos
