// How the transforms spread their per-cell work over the worker pool: the
// rows cut into ordered pieces, each piece writing only its own results, so
// the answer is the same on one worker and on all. Used at every size (a
// short column is one piece, run on the calling thread).
//
//   each_piece(n, [&](std::size_t lo, std::size_t hi) {
//       for (std::size_t i = lo; i < hi; ++i) out[i] = rule(v[i]);
//   });
//   Series upper = build_texts(n, [&](std::size_t i, std::string& out) { upper_text(out, texts[i]); });
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/worker_pool.h"
#include "services/data/dframe/frame.h"
#include "services/data/dframe/series.h"

namespace tarn::dframe {

// Rows per piece: a few pieces per worker, never tiny ones.
inline std::size_t piece_length(std::size_t n) {
    const std::size_t pieces = core::worker_pool::worker_count() * 4;
    return std::max<std::size_t>(4096, (n + pieces - 1) / pieces);
}

template <class F>
void each_piece(std::size_t n, F&& fn) {
    if (n == 0) return;
    core::worker_pool::for_each_chunk(n, piece_length(n),
                                      [&](std::size_t, std::size_t lo, std::size_t hi) { fn(lo, hi); });
}

// A Str column of n new texts: fn(i, out) appends the text of cell i to
// `out`, the piece's own block. Each piece keeps one block; the views are
// made once its block stops growing.
template <class F>
Series build_texts(std::size_t n, F&& fn) {
    const std::size_t len = piece_length(n);
    const std::size_t pieces = core::worker_pool::chunk_count(n, len);
    std::vector<generic::Block> blocks(pieces);
    StrCells cells;
    cells.cells.resize(n);
    if (n > 0) {
        core::worker_pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            auto block = std::make_shared<std::string>();
            std::vector<std::size_t> ends(hi - lo);
            for (std::size_t i = lo; i < hi; ++i) {
                fn(i, *block);
                ends[i - lo] = block->size();
            }
            if (block->capacity() > block->size() + block->size() / 4) block->shrink_to_fit();
            std::size_t at = 0;
            for (std::size_t i = lo; i < hi; ++i) {
                cells.cells[i] = std::string_view(block->data() + at, ends[i - lo] - at);
                at = ends[i - lo];
            }
            blocks[c] = std::move(block);
        });
    }
    cells.blocks = std::move(blocks);
    return Series::str(std::move(cells));
}

// The text view of a column as a Str column: a Str column itself (shared),
// any other kind written cell by cell (numbers by `format_num`, flags as
// "true" and "false").
Series text_view(const Series& s);

// A Str column of views into `source`'s blocks and, when `extra` is set,
// into that block too: fn(i) gives cell i's view.
template <class F>
Series keep_views(const Series& source, std::size_t n, F&& fn, generic::Block extra = {}) {
    StrCells cells;
    cells.cells.resize(n);
    each_piece(n, [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) cells.cells[i] = fn(i);
    });
    cells.blocks = source.str_blocks();
    if (extra) cells.blocks.push_back(std::move(extra));
    return Series::str(std::move(cells));
}

// A frame equal to `f` with the column `name` replaced by `column` where it
// stands (appended last when `f` has no such column); every other column is
// shared, the row count kept.
TarnDFrame put_column(const TarnDFrame& f, const std::string& name, Series column);

}  // namespace tarn::dframe
