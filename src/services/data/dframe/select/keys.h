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

#include "kit/large_buffer.h"
#include "services/data/dframe/frame.h"
#include "services/data/dframe/series.h"
#include "services/data/generic/kept_rows.h"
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

// The rows a row filter keeps: a flag per row, marked in row pieces on the
// worker pool, and where each piece's kept rows begin among all kept rows.
// The kept rows are those of a scan from the first row to the last.
struct RowChoice : generic::KeptRows {
    std::vector<std::uint8_t> flags;  // 1 for a kept row, else 0
};

// mark(lo, hi, flags) sets flags[i] to 1 or 0 for every row i of [lo, hi);
// the pieces run side by side on the worker pool.
template <class Mark>
RowChoice choose_rows(std::size_t n, Mark&& mark);

// The ascending positions of the kept rows.
std::vector<std::uint64_t> chosen_positions(const RowChoice& choice);
// The kept rows of `f`, every column written in one pass; equal to
// `f.row_take(chosen_positions(choice))`.
TarnDFrame chosen_rows(const TarnDFrame& f, const RowChoice& choice);

// The kept rows of `f` as `rows` counted them and `pick` picks them
// (generic/kept_rows.h), every column written in the same pass.
template <class Pick>
TarnDFrame kept_rows(const TarnDFrame& f, const generic::KeptRows& rows, Pick&& pick);

// The rows of `f` whose number in x (a number per row) passes `test` (as for
// `generic::mark_bits`), every column written as the rows are tested
// (`generic::mark_and_write`) where that is likely to pay.
template <class Test>
TarnDFrame tested_rows(const TarnDFrame& f, std::span<const double> x, Test test);

// Room for the kept cells of every distinct column of a frame: the targets
// `generic::write_kept` fills, then the frame they make.
class KeptFrame {
public:
    // Room for `room` rows.
    KeptFrame(const TarnDFrame& f, std::size_t room);
    std::span<const generic::KeptColumn> targets() const { return targets_; }
    // The frame of every row there is room for, or of the first `kept`.
    TarnDFrame finish() && { return std::move(*this).finish(room_); }
    TarnDFrame finish(std::size_t kept) &&;

private:
    struct Room {
        const Series* source = nullptr;
        kit::UnwrittenDoubles numbers;
        kit::UnwrittenBytes flags;
        StrCells texts;
    };
    const TarnDFrame& f_;
    std::size_t room_;
    std::vector<Room> rooms_;
    std::vector<generic::KeptColumn> targets_;
};

// The ascending positions where `keep(i)` holds, collected in row pieces on
// the worker pool and joined in row order.
template <class Keep>
std::vector<std::uint64_t> select_rows(std::size_t n, Keep&& keep);

// Row pieces for `select_rows` and other order-keeping scans.
std::size_t piece_length(std::size_t n);

}  // namespace tarn::dframe::keys

#include "core/worker_pool.h"

namespace tarn::dframe::keys {

template <class Mark>
RowChoice choose_rows(std::size_t n, Mark&& mark) {
    // Marked and counted in one pass; the kept rows are then written straight
    // into their places from the flags.
    namespace pool = core::worker_pool;
    RowChoice c;
    c.flags.resize(n);
    c.rows = n;
    c.piece = piece_length(n);
    c.starts.assign(pool::chunk_count(n, c.piece) + 1, 0);
    pool::for_each_chunk(n, c.piece, [&](std::size_t piece, std::size_t lo, std::size_t hi) {
        std::uint8_t* const flags = c.flags.data();
        mark(lo, hi, flags);
        std::size_t kept = 0;
        for (std::size_t i = lo; i < hi; ++i) kept += flags[i];
        c.starts[piece + 1] = kept;
    });
    for (std::size_t piece = 1; piece < c.starts.size(); ++piece) c.starts[piece] += c.starts[piece - 1];
    return c;
}

template <class Pick>
TarnDFrame kept_rows(const TarnDFrame& f, const generic::KeptRows& rows, Pick&& pick) {
    if (rows.kept() == f.n_rows()) return f;  // every row kept: the columns shared
    KeptFrame room(f, rows.kept());
    generic::write_kept(rows, room.targets(), pick);
    return std::move(room).finish();
}

template <class Test>
TarnDFrame tested_rows(const TarnDFrame& f, std::span<const double> x, Test test) {
    if (!generic::write_as_tested(x, test)) {
        const generic::KeptBits rows = generic::mark_bits(x, test);
        const std::uint64_t* const words = rows.words.data();
        return kept_rows(f, rows, [words](std::size_t lo, std::size_t hi, std::uint32_t* at) {
            return generic::pick_bits(words, lo, hi, at);
        });
    }
    KeptFrame room(f, x.size());
    const generic::KeptBits rows = generic::mark_and_write(x, test, room.targets());
    if (rows.kept() == f.n_rows()) return f;  // every row kept: the columns shared
    return std::move(room).finish(rows.kept());
}

template <class Keep>
std::vector<std::uint64_t> select_rows(std::size_t n, Keep&& keep) {
    return chosen_positions(choose_rows(n, [&](std::size_t lo, std::size_t hi, std::uint8_t* flags) {
        for (std::size_t i = lo; i < hi; ++i) flags[i] = keep(i) ? 1 : 0;
    }));
}

}  // namespace tarn::dframe::keys
