// The two tables of parameter names per chart and variant: every parameter a
// variant accepts (`REQUIRED_PARAMS`), and only the data parameters without
// which it draws nothing meaningful (`TRUE_REQUIRED_PARAMS`).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/records/records.h"

namespace tarn::required_params {

using records::ParamRow;

// Both sorted by chart, then variant, in byte order.
std::span<const ParamRow> REQUIRED_PARAMS();
std::span<const ParamRow> TRUE_REQUIRED_PARAMS();

// The catalogue answer over `table` (names compared exactly):
// - chart and variant: the row's names as a JSON array; else those of the
//   chart's "basic" row; else [];
// - chart alone: {variant: [names]} for every row of the chart, {} when none;
// - no chart: {chart: {variant: [names]}} for the whole table.
std::string params_json(std::span<const ParamRow> table, std::optional<std::string_view> chart,
                        std::optional<std::string_view> variant);

}  // namespace tarn::required_params
