// Cell-by-cell work with a second frame (`update`, `combine_first`,
// `compare`: columns by name, rows by position) and the one-column codes,
// bins and gap filling (`factorize`, `qcut`, `interpolate`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::combine {

// This frame with every shared column of one kind on both sides (F64 or
// Str) rewritten over the first min(rows) rows: `update` takes the other's
// present cells, `combine_first` fills only this frame's missing ones.
TarnDFrame update(const TarnDFrame& self, const TarnDFrame& other);
TarnDFrame combine_first(const TarnDFrame& self, const TarnDFrame& other);

// One Bool column per shared column, true where the cells differ (NaN equals
// NaN; different kinds compare their texts); min(rows) rows.
TarnDFrame compare(const TarnDFrame& self, const TarnDFrame& other);

struct Factors {
    std::vector<std::int64_t> codes;
    std::vector<std::string> uniques;
};
// Codes by text form, in order of first appearance. Throws NoColumn.
Factors factorize(const TarnDFrame& f, const std::string& col);

// The rank order of `values` by the IEEE total order (NaN with a clear sign
// bit above +inf, one with the sign bit set below -inf), equal keys in row
// order; the row at sorted position p gets bin min(q - 1, p * q / n), q of 0
// counting as 1.
std::vector<double> quantile_bins(const std::vector<double>& values, std::uint64_t q);

// The frame plus "{col}_qbin". Throws NoColumn.
TarnDFrame qcut(const TarnDFrame& f, const std::string& col, std::uint64_t q);

// NaN gaps filled linearly by position; leading gaps take the first number,
// trailing ones the last.
std::vector<double> interpolate_values(std::vector<double> values);

// `col` replaced by its interpolated numbers, in place. Throws NoColumn.
TarnDFrame interpolate(const TarnDFrame& f, const std::string& col);

}  // namespace tarn::dframe::combine
