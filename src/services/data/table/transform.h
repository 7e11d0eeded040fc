// Derived number columns of a `Table`: each returns a copy of the table with
// one column added at the end, or replaced in place when the name exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/table/table.h"

namespace tarn::table {

Table rank(const Table& t, std::string_view col, bool desc);
Table cumsum(const Table& t, std::string_view col);
Table zscore(const Table& t, std::string_view col);
// "{col}_pct_change": 0 first, then (x[i] - x[i-1]) / x[i-1], NaN after a 0.
Table pct_change(const Table& t, std::string_view col);
Table rolling_mean(const Table& t, std::string_view col, std::uint64_t window);

enum class Op { Add, Sub, Mul, Div };
// "add", "sub", "mul" or "div"; otherwise the ValueError of `with_column`.
Op parse_op(std::string_view op);
// The right operand: a column's numeric reading, or a constant repeated once
// per row of the table.
struct Operand {
    std::optional<std::string> column;
    double constant = 0.0;
};
Table with_column(const Table& t, std::string_view name, Op op, std::string_view left, const Operand& right);

// The table with `values` stored as number cells under `name`.
Table with_numbers(const Table& t, const std::string& name, std::vector<double> values);
Table with_numbers(const Table& t, const std::string& name, kit::SharedDoubles values);

}  // namespace tarn::table
