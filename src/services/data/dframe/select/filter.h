// Choosing rows: the value filters, missing values, duplicate rows and the
// multi-key sort. Every result holds every column of the source; columns a
// method does not change are shared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// A scalar argument: a bool, a number or a text.
struct Cell {
    enum class Tag { B, F, S } tag = Tag::F;
    bool b = false;
    double f = 0;
    std::string s;
};

// The text a cell argument is compared by: "true"/"false", the number's
// text form with NaN as "NaN", or the text itself.
std::string value_text(const Cell& value);

// Rows whose cell text equals the value's text.
TarnDFrame filter_eq(const TarnDFrame& f, const std::string& name, const Cell& value);

enum class Compare { Gt, Ge, Lt, Le };
// Rows whose cell number compares true with `value` (NaN never passes).
TarnDFrame filter_numeric(const TarnDFrame& f, const std::string& name, Compare op, double value);
// Rows with lo <= cell number <= hi.
TarnDFrame between(const TarnDFrame& f, const std::string& name, double lo, double hi);
// Rows whose cell text is one of `values`.
TarnDFrame filter_in(const TarnDFrame& f, const std::string& name, const std::vector<std::string>& values);

// Without the rows missing a cell (NaN, empty text) in the examined columns:
// `subset` in order, or every column when null.
TarnDFrame dropna(const TarnDFrame& f, const std::vector<std::string>* subset);
// NaN of F64 columns by a number, empty texts of Str columns by a text.
TarnDFrame fillna(const TarnDFrame& f, const Cell& value);
// Missing cells of `col` from the last present cell above (forward) or the
// next one below.
TarnDFrame fill_gaps(const TarnDFrame& f, const std::string& col, bool forward);

// Per row: whether an earlier row has equal cells in every key column.
std::vector<std::uint8_t> duplicated(const TarnDFrame& f, const std::vector<std::string>* subset);
// The first row of every set of equal rows, in row order.
TarnDFrame drop_duplicates(const TarnDFrame& f, const std::vector<std::string>* subset);

// Rows ordered by the key columns in turn (F64 numerically with -0.0 before
// 0.0 and NaN after +inf, Str by bytes, false before true); descending is
// the exact reverse. Rows that tie keep their order when ascending.
std::vector<std::uint64_t> sorted_rows(const TarnDFrame& f, const std::vector<std::string>& cols, bool ascending);
TarnDFrame sort_values(const TarnDFrame& f, const std::vector<std::string>& cols, bool ascending);

}  // namespace tarn::dframe
