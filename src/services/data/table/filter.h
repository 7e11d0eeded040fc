// Row filters and sorting of a `Table`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/table/table.h"

namespace tarn::table {

enum class Compare { Gt, Lt, Ge, Le };

// Keeps, in every column, the cells at the positions (below the mask length)
// whose mask entry is set; the row count is the number of set entries.
Table row_mask(const Table& t, const std::vector<std::uint8_t>& mask);

Table filter_eq(const Table& t, std::string_view name, const Cell& value);
// Ordered comparison of the numeric reading: NaN on either side keeps nothing.
Table filter_cmp(const Table& t, std::string_view name, Compare op, double value);
Table filter_in(const Table& t, std::string_view name, const std::vector<std::string>& values);

// Stable ascending order of the positions by key; NaN keys come before every
// number (equal NaNs in source order). Descending is the exact mirror.
std::vector<std::size_t> sort_order(const std::vector<double>& keys, bool desc);
// The first n positions of that order, found without sorting the rest.
std::vector<std::size_t> first_places(const std::vector<double>& keys, bool desc, std::size_t n);

// All rows ordered by the numeric reading of `name`.
Table sort_by(const Table& t, std::string_view name, bool desc);
Table top_n(const Table& t, std::string_view name, std::uint64_t n, bool desc);

}  // namespace tarn::table
