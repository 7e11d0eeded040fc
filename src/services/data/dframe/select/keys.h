// Row keys shared by the frame's row choosers, distinct values and groups:
// the numbering of rows by equal keys in order of first appearance, and the
// number key that stands for a number's text form.
//
// Long columns are numbered on the worker pool with the numbers of a scan from
// the first row to the last (generic/row_numbering.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/data/dframe/series.h"
#include "services/data/generic/number_key.h"
#include "services/data/generic/row_numbering.h"

namespace tarn::dframe::keys {

// The key that stands for a number's text form (generic/number_key.h).
using generic::number_key;

// Rows numbered by equal keys: the group of every row and the first row of
// every group, groups in order of first appearance (generic/row_numbering.h).
using Numbering = generic::RowNumbering;

// Equal cells by text form (`Series::to_str_vec`), without making the texts.
// Without `with_rows`, `row_groups` stays empty (only the first rows).
Numbering by_text(const Series& s, bool with_rows = true);
// Equal rows by exact cells over `cols` (F64 by bits); with no column every
// row is one group (none without rows). Every column holds `n` cells.
Numbering by_cells(std::span<const ColumnRef> cols, std::size_t n, bool with_rows = true);

// The text form of every group's cells, in group order.
std::vector<std::string> group_texts(const Series& s, const Numbering& g);

// Per cell: whether its text form is one of `values`, on the worker pool.
std::vector<std::uint8_t> text_member(const Series& s, const std::vector<std::string>& values);

// The ascending positions where `keep(i)` holds, collected in row pieces on
// the worker pool and joined in row order.
template <class Keep>
std::vector<std::uint64_t> select_rows(std::size_t n, Keep&& keep);

// Row pieces for `select_rows` and other order-keeping scans.
std::size_t piece_length(std::size_t n);

}  // namespace tarn::dframe::keys

#include "core/worker_pool.h"

namespace tarn::dframe::keys {

template <class Keep>
std::vector<std::uint64_t> select_rows(std::size_t n, Keep&& keep) {
    // Counted first, then written straight into their places: one exact
    // allocation, no growing lists to copy.
    namespace pool = core::worker_pool;
    const std::size_t len = piece_length(n);
    std::vector<std::size_t> starts(pool::chunk_count(n, len) + 1, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t kept = 0;
        for (std::size_t i = lo; i < hi; ++i) kept += keep(i) ? 1 : 0;
        starts[c + 1] = kept;
    });
    for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
    std::vector<std::uint64_t> out(starts.back());
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t* at = out.data() + starts[c];
        for (std::size_t i = lo; i < hi; ++i) {
            if (keep(i)) *at++ = i;
        }
    });
    return out;
}

}  // namespace tarn::dframe::keys
