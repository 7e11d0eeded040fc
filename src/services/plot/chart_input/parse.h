// Reading one chart request: a JSON object whose member `title` is the chart
// title, whose data keys fill `ChartArgs` and whose option keys fill
// `ChartOpts`. Every other key is left to whoever reads the same text next (the
// call dispatcher applies chart methods by key).
#pragma once

#include <string>
#include <string_view>

#include "kit/json.h"
#include "services/plot/chart_input/sanitize.h"
#include "services/plot/chart_input/types.h"

namespace tarn::chart_input {

// Reads a request. Never fails towards the caller: on any fault (JSON syntax, a
// title that is not a string, a value that does not convert into its field, a
// field given twice) it writes one line
//   tarnwick: failed to parse chart input JSON ({fault} at line L column C), using defaults
// to standard error and returns the empty title and all-absent records. A fault
// anywhere discards the whole request. Non-finite tokens are cleaned first
// (`sanitize_non_finite_json`); positions in the line refer to the cleaned text.
ChartRequest parse_all(std::string_view text);

// `parse_all` without the diagnostic line: true with `out` filled, or false
// with the fault in `error` (`out` is then unspecified).
bool read_request(std::string_view text, ChartRequest& out, json::Error& error);

}  // namespace tarn::chart_input
