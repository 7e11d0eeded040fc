// Reading one chart request: a JSON object whose member `title` is the chart
// title, whose data keys fill `ChartArgs` and whose option keys fill
// `ChartOpts`. Every other key is left to whoever reads the same text next (the
// call dispatcher applies chart methods by key).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "services/plot/chart_input/types.h"

namespace tarn::chart_input {

// The three values of a request, in this order (structured bindings:
// `auto [args, title, opts] = parse_all(text);`).
struct ChartRequest {
    ChartArgs args;
    std::string title;  // unescaped UTF-8; empty when absent
    ChartOpts opts;
};

// Reads a request. Never fails towards the caller: on any fault (JSON syntax, a
// title that is not a string, a value that does not convert into its field, a
// field given twice) it writes one line
//   tarnwick: failed to parse chart input JSON ({fault} at line L column C), using defaults
// to standard error and returns the empty title and all-absent records. A fault
// anywhere discards the whole request. Non-finite tokens are cleaned first
// (`sanitize_non_finite_json`); positions in the line refer to the cleaned text.
ChartRequest parse_all(std::string_view text);

// JSON cannot write non-finite numbers, but callers do send the bare tokens
// NaN, Infinity and -Infinity: each one that stands outside strings and is not
// glued to a letter, digit or underscore becomes 0. Everything else is copied
// unchanged; the result is never longer than the input.
std::string sanitize_non_finite_json(std::string_view text);

// The 44 JSON names of the data fields, in the record's matching order
// (`x_values`, `y_values`, `z_values` included).
std::span<const std::string_view> data_keys();

// The 226 JSON names of the options, in declared order.
std::span<const std::string_view> option_keys();

}  // namespace tarn::chart_input
