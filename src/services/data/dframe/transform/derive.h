// Derived columns: a new column named after its source column and the
// operation ("{base}_{suffix}"), added at the end or replacing a column of
// that name where it stands. Every other column is shared with the source.
// Beside it the whole-column transforms that build such columns (running and
// lagged values, ranks, bins, scaling) and the ones that reshape a frame from
// whole columns (type conversion, sampling, extremes, one-row aggregates).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/large_buffer.h"
#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// The source plus `series` under base + "_" + suffix; the row count stays the
// source's (a shorter column is completed with missing cells, a longer one
// cut to it).
TarnDFrame push_derived(const TarnDFrame& source, const std::string& base, const std::string& suffix, Series series);

// Every column added or replaced by name in the given order, columns added by
// earlier entries counting as present. The row count is the longest of the
// source's and the new columns'; shorter columns (new or kept) are completed
// with missing cells, as the constructors complete them.
TarnDFrame with_columns(const TarnDFrame& source, std::vector<std::pair<std::string, Series>> columns);

// Running and lagged columns, each read as numbers and added as
// "{col}_{suffix}".
enum class Running { Sum, Prod, Max, Min };
TarnDFrame running(const TarnDFrame& f, const std::string& col, Running what);
// "{col}_diff": 0 first, then v[i] - v[i-1].
TarnDFrame diff(const TarnDFrame& f, const std::string& col);
// "{col}_shift{periods}": v[i - periods], the missing cell outside the
// column. A Str column keeps its texts (the empty text where none comes);
// any other is read as numbers (NaN where none comes).
TarnDFrame shift(const TarnDFrame& f, const std::string& col, std::int64_t periods);
// "{col}_pct_change": NaN first and after a zero, else (v[i] - v[i-1]) / v[i-1].
TarnDFrame pct_change(const TarnDFrame& f, const std::string& col);

// The kernels of the lagged columns, for any input.
kit::UnwrittenDoubles diff_values(std::span<const double> v);
kit::UnwrittenDoubles shift_values(std::span<const double> v, std::int64_t periods);
StrCells shift_texts(const StrCells& texts, std::int64_t periods);
kit::UnwrittenDoubles pct_change_values(std::span<const double> v);

// "{col}_rank": average 1-based ranks of the non-NaN values, NaN kept.
TarnDFrame rank(const TarnDFrame& f, const std::string& col);
std::vector<double> rank_values(std::span<const double> v);
// "{col}_bin": equal-width bin numbers 0..n_bins-1 (0 bins count as 1).
TarnDFrame bin(const TarnDFrame& f, const std::string& col, std::uint64_t n_bins);
// "{col}_norm": (v - min) / width, width at least 1e-12.
TarnDFrame normalize(const TarnDFrame& f, const std::string& col);

// `col` rebuilt as "float", "str" or "bool" (and their other words) at its
// place. Throws NoColumn before looking at the word, then FrameValueError
// "unsupported dtype '{}', expected float/str/bool".
TarnDFrame astype(const TarnDFrame& f, const std::string& col, std::string_view dtype);

// min(n, rows) rows drawn by reservoir sampling with the SplitMix64 stream
// of `seed` (the real-time clock without one), in row order.
TarnDFrame sample(const TarnDFrame& f, std::uint64_t n, std::optional<std::uint64_t> seed);

// The min(n, rows) rows with the largest (smallest) values of `col`, best
// first. Missing values (NaN, unreadable texts) come after every number in
// both directions; equal values, and NaNs, keep their row order, also at the
// cut.
std::vector<std::uint64_t> extreme_rows(std::span<const double> values, std::uint64_t n, bool largest);
TarnDFrame select_extreme(const TarnDFrame& f, const std::string& col, std::uint64_t n, bool largest);

// One row: under every key of `spec` the named column's "count" (NaN cells
// counted), "sum", "min", "max" (NaN when no cell holds a number) or "mean"
// (sum over count, NaN for no cells), in the order the aggregation dict gives.
// Every name is looked up in COLUMN_AGGS before a column is read
// (FrameValueError outside it).
TarnDFrame agg(const TarnDFrame& f, const std::vector<std::pair<std::string, std::string>>& spec);

}  // namespace tarn::dframe
