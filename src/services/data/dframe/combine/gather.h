// Gathering rows where some rows of the result have no source row (a left
// join's unmatched rows, an as-of join's rows without a match): such a cell
// is missing, NaN in an F64 column, the empty text in a Str column and false
// in a Bool column.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/data/dframe/series.h"

namespace tarn::dframe::combine {

// The row number that stands for "no row".
inline constexpr std::uint64_t NO_ROW = std::numeric_limits<std::uint64_t>::max();

// Cell i of the result is cell rows[i] of `s`, or missing where rows[i] is
// NO_ROW; a column of the same kind. Long lists are gathered on the worker
// pool. A row at or past the end of `s` (other than NO_ROW) reads as missing.
Series take_or_missing(const Series& s, std::span<const std::uint64_t> rows);

// Runs fn(begin, end) over [0, n) in ordered pieces: on the calling thread
// below PARALLEL_FROM, else on the worker pool. Every piece writes its own
// range, so the answer does not depend on the split.
template <class F>
void for_ranges(std::size_t n, F&& fn);

}  // namespace tarn::dframe::combine

#include <algorithm>

#include "core/worker_pool.h"

namespace tarn::dframe::combine {

template <class F>
void for_ranges(std::size_t n, F&& fn) {
    namespace pool = core::worker_pool;
    if (n < PARALLEL_FROM) {
        if (n > 0) fn(std::size_t{0}, n);
        return;
    }
    const std::size_t workers = pool::worker_count();
    const std::size_t len = std::max<std::size_t>(PARALLEL_FROM / 4, (n + workers * 4 - 1) / (workers * 4));
    pool::for_each_chunk(n, len, [&](std::size_t, std::size_t begin, std::size_t end) { fn(begin, end); });
}

}  // namespace tarn::dframe::combine

namespace tarn::dframe::combine {

// A column's cells as text views: a Str column's own, any other kind's text
// forms (`Series::to_str_vec`) copied into one new block.
StrCells text_cells(const Series& s);

// `a`'s texts, then `b`'s, as one Str column sharing both sides' blocks.
Series join_texts(StrCells a, const StrCells& b);

// The pairs sorted ascending (first, then second), on the worker pool for
// long lists; every pair has one place, so the order is the same on any
// number of workers.
void sort_pairs(std::vector<std::pair<std::uint64_t, std::uint64_t>>& pairs);

}  // namespace tarn::dframe::combine
