// The pairs of rows of an equi-join, shared by `Table.join` and the frame's
// `merge`. The distinct keys of the side with fewer rows are indexed once
// (`RowIndex`), the other side's rows look their key up, and both sides end
// with a code per row: the number of its key among the indexed ones, or
// NO_GROUP. The pairs then come out in the order both joins answer: left rows
// in order, each with its matching right rows in ascending order (or once
// without one, when unmatched rows are kept), counted first and then written
// straight into their places on the worker pool.
//
//   SideCodes c = code_sides(n_left, n_right, hash, same);
//   JoinPairs p = pair_rows(c.left, group_rows(c.right, c.groups), keep_unmatched, bytes_per_row);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kit/large_buffer.h"
#include "services/data/generic/large_list.h"
#include "services/data/generic/row_index.h"

namespace tarn::generic {

// The code of a row whose key is not among the indexed ones.
inline constexpr std::uint32_t NO_GROUP = ~std::uint32_t{0};
// The right row of a left row kept without a match.
inline constexpr std::uint64_t NO_PAIR = ~std::uint64_t{0};

// Lists of row numbers or codes written whole by their producer, so their
// pages are first touched by the threads that fill them.
using RowList = std::vector<std::uint64_t, kit::UnwrittenAllocator<std::uint64_t>>;
using CodeList = std::vector<std::uint32_t, kit::UnwrittenAllocator<std::uint32_t>>;

enum class Side : std::uint8_t { Left, Right };

struct SideCodes {
    CodeList left;
    CodeList right;
    std::size_t groups = 0;
    Side indexed = Side::Right;
    std::vector<std::uint64_t> first_rows;  // the row of the indexed side that opened each code
};

// The rows of each code, ascending: code g's rows are rows[start[g] ..
// start[g + 1]). Rows coded NO_GROUP are left out.
struct RowGroups {
    std::vector<std::uint64_t> start;
    RowList rows;
    bool one_each = false;  // every code held by exactly one row: code g's row is rows[g]
};
RowGroups group_rows(std::span<const std::uint32_t> codes, std::size_t groups);

struct JoinPairs {
    // Each left row exactly once, in order: `left` stays empty and stands for
    // 0, 1, 2, ..., so the left columns can be kept whole.
    bool every_left_row = false;
    RowList left;
    RowList right;  // NO_PAIR for a left row kept without a match
    std::size_t size() const { return right.size(); }
};
// A result too large for the machine (`bytes_per_pair`: what one pair costs
// the caller, its pair lists and result columns) throws std::bad_alloc
// before anything is written.
JoinPairs pair_rows(std::span<const std::uint32_t> left_codes, const RowGroups& right, bool keep_unmatched,
                    std::size_t bytes_per_pair);

// Pieces of rows for the look-ups and the pair counts: enough for every
// worker to take several.
std::size_t join_piece_rows(std::size_t n);

// Both sides coded by the distinct keys of the side with fewer rows (the
// right one on a tie). `hash(side, row)` is a row's key hash; `same(side_a,
// a, side_b, b)` whether two rows whose hashes are equal hold equal keys.
template <class Hash, class Same>
SideCodes code_sides(std::size_t n_left, std::size_t n_right, Hash&& hash, Same&& same);

// The same codes as `code_sides`, in one merging pass, when both sides hold
// their keys in one order: `rank(side, row)` is a value whose order the keys
// follow and that is equal exactly when the keys are, ascending or descending
// along both sides (a side of one key fits either). Equal keys then lie in
// one run on each side, so the runs of the indexed side are its codes in
// order of first appearance. Nothing when the keys are in no such order.
// `same_cell(side, a, b)`, when given, tells cheaply that two rows of a side
// hold one cell, and so one key, sparing the rank of the second.
template <class Rank>
std::optional<SideCodes> sorted_code_sides(std::size_t n_left, std::size_t n_right, Rank&& rank);
template <class Rank, class SameCell>
std::optional<SideCodes> sorted_code_sides(std::size_t n_left, std::size_t n_right, Rank&& rank,
                                           SameCell&& same_cell);

// `sorted_code_sides` in its two steps, for a caller that does more with each
// probing row than note its code. First the indexed side, coded in order
// (`codes` without the probing side's list): nothing when that side, or the
// ends of the two, are in no order.
struct SortedIndex {
    SideCodes codes;
    bool down = false;  // both sides descending
};
template <class Rank>
std::optional<SortedIndex> sorted_index(std::size_t n_left, std::size_t n_right, Rank&& rank);
// Then the probing side walked against the indexed runs, in pieces on the
// worker pool: `piece(lo, hi)` makes what takes rows lo .. hi in order, told
// `row(j, code, new_key)` for each (code NO_GROUP for a key the indexed side
// lacks; new_key when the row's key differs from the row before it in the
// piece, or it opens the piece) and `done()` once every row of the piece was
// told. False, with the rows told so far to be dropped, when the probing side
// is out of order.
template <class Rank, class SameCell, class Piece>
bool sorted_probe(const SortedIndex& index, std::size_t n_probe, Rank&& rank, SameCell&& same_cell, Piece&& piece);
// The probing side's codes noted in its list: the end of `sorted_code_sides`.
template <class Rank, class SameCell>
std::optional<SideCodes> sorted_codes(SortedIndex index, std::size_t n_left, std::size_t n_right, Rank&& rank,
                                      SameCell&& same_cell);

// The bits of a double as a word whose order is the doubles' total order
// (-0.0 below 0.0, NaN by its bits at either end), for `rank`.
inline std::uint64_t ordered_bits(std::uint64_t bits) {
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace tarn::generic

#include <algorithm>
#include <atomic>
#include <new>
#include <type_traits>

#include "core/worker_pool.h"

namespace tarn::generic {

template <class Hash, class Same>
SideCodes code_sides(std::size_t n_left, std::size_t n_right, Hash&& hash, Same&& same) {
    namespace pool = core::worker_pool;
    const Side indexed = n_right <= n_left ? Side::Right : Side::Left;
    const Side probing = indexed == Side::Right ? Side::Left : Side::Right;
    const std::size_t n_index = indexed == Side::Right ? n_right : n_left;
    const std::size_t n_probe = indexed == Side::Right ? n_left : n_right;
    // Codes are 32-bit: the indexed side, the smaller one, has fewer rows
    // than that in any frame that fits in memory.
    if (n_index >= NO_GROUP) throw std::bad_alloc();
    SideCodes out;
    CodeList& index_codes = indexed == Side::Right ? out.right : out.left;
    CodeList& probe_codes = indexed == Side::Right ? out.left : out.right;
    size_large(index_codes, n_index);
    size_large(probe_codes, n_probe);
    // The index is built on one thread; its slots are asked for a few rows
    // ahead, so that the misses overlap.
    constexpr std::size_t AHEAD = 16;
    RowIndex index(std::min<std::size_t>(n_index, std::size_t{1} << 20));
    for (std::size_t r = 0; r < n_index; ++r) {
        if (r + AHEAD < n_index) index.prefetch(hash(indexed, r + AHEAD));
        index_codes[r] = static_cast<std::uint32_t>(
            index.add(hash(indexed, r), r, [&](std::uint64_t first) { return same(indexed, first, indexed, r); }));
    }
    out.groups = index.size();
    out.indexed = indexed;
    // The look-ups ask for their slots a few rows ahead, so that they overlap
    // instead of waiting for memory one after the other.
    pool::for_each_chunk(n_probe, join_piece_rows(n_probe), [&](std::size_t, std::size_t lo, std::size_t hi) {
        std::uint64_t ahead[AHEAD];
        for (std::size_t j = lo; j < std::min(hi, lo + AHEAD); ++j) {
            ahead[j % AHEAD] = hash(probing, j);
            index.prefetch(ahead[j % AHEAD]);
        }
        for (std::size_t j = lo; j < hi; ++j) {
            const std::uint64_t h = ahead[j % AHEAD];
            if (j + AHEAD < hi) {
                ahead[j % AHEAD] = hash(probing, j + AHEAD);
                index.prefetch(ahead[j % AHEAD]);
            }
            const std::uint64_t g =
                index.find(h, [&](std::uint64_t first) { return same(indexed, first, probing, j); });
            probe_codes[j] = g == RowIndex::NONE ? NO_GROUP : static_cast<std::uint32_t>(g);
        }
    });
    out.first_rows = std::move(index.first_rows());
    return out;
}

namespace sorted_detail {

enum class Order : std::uint8_t { Flat, Up, Down };

// The only order a sorted side can be in, from its ends; whether it is in
// it is seen as its rows are walked.
template <class Rank>
Order ends_order(Side side, std::size_t n, Rank& rank) {
    if (n < 2) return Order::Flat;
    const auto first = rank(side, 0);
    const auto last = rank(side, n - 1);
    return first < last ? Order::Up : (last < first ? Order::Down : Order::Flat);
}

}  // namespace sorted_detail

template <class Rank>
std::optional<SideCodes> sorted_code_sides(std::size_t n_left, std::size_t n_right, Rank&& rank) {
    return sorted_code_sides(n_left, n_right, rank, [](Side, std::size_t, std::size_t) { return false; });
}

template <class Rank>
std::optional<SortedIndex> sorted_index(std::size_t n_left, std::size_t n_right, Rank&& rank) {
    namespace pool = core::worker_pool;
    using sorted_detail::Order;
    const Side indexed = n_right <= n_left ? Side::Right : Side::Left;
    const Side probing = indexed == Side::Right ? Side::Left : Side::Right;
    const std::size_t n_index = indexed == Side::Right ? n_right : n_left;
    const std::size_t n_probe = indexed == Side::Right ? n_left : n_right;
    if (n_index >= NO_GROUP) throw std::bad_alloc();
    const Order a = sorted_detail::ends_order(indexed, n_index, rank);
    const Order b = sorted_detail::ends_order(probing, n_probe, rank);
    if (a != Order::Flat && b != Order::Flat && a != b) return std::nullopt;
    const bool down = a == Order::Down || b == Order::Down;
    const auto before = [down](const auto& x, const auto& y) { return down ? y < x : x < y; };
    // Set by the first piece that finds two rows out of order; the others
    // then stop, and the caller indexes the keys instead.
    std::atomic<bool> unsorted{false};
    const auto stop = [&](std::size_t r) { return (r & 1023) == 0 && unsorted.load(std::memory_order_relaxed); };

    SortedIndex out;
    out.down = down;
    SideCodes& codes = out.codes;
    codes.indexed = indexed;
    CodeList& index_codes = indexed == Side::Right ? codes.right : codes.left;
    size_large(index_codes, n_index);
    // The indexed side's runs: counted per piece, then numbered from the
    // pieces before.
    const std::size_t index_piece = join_piece_rows(n_index);
    const std::size_t index_pieces = pool::chunk_count(n_index, index_piece);
    std::vector<std::uint64_t> runs_before(index_pieces + 1, 0);
    pool::for_each_chunk(n_index, index_piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t count = lo == 0 ? 1 : 0;
        auto last = rank(indexed, lo == 0 ? 0 : lo - 1);
        for (std::size_t r = lo == 0 ? 1 : lo; r < hi; ++r) {
            if (stop(r)) return;
            auto key = rank(indexed, r);
            if (before(key, last)) {
                unsorted.store(true, std::memory_order_relaxed);
                return;
            }
            count += last != key ? 1 : 0;
            last = std::move(key);
        }
        runs_before[c + 1] = count;
    });
    if (unsorted) return std::nullopt;
    for (std::size_t c = 0; c < index_pieces; ++c) runs_before[c + 1] += runs_before[c];
    codes.groups = runs_before[index_pieces];
    codes.first_rows.resize(codes.groups);
    pool::for_each_chunk(n_index, index_piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t g = runs_before[c];
        auto last = rank(indexed, lo);
        if (lo == 0 || rank(indexed, lo - 1) != last) codes.first_rows[g++] = lo;
        index_codes[lo] = static_cast<std::uint32_t>(g - 1);
        for (std::size_t r = lo + 1; r < hi; ++r) {
            auto key = rank(indexed, r);
            if (key != last) codes.first_rows[g++] = r;
            index_codes[r] = static_cast<std::uint32_t>(g - 1);
            last = std::move(key);
        }
    });
    return out;
}

template <class Rank, class SameCell, class Piece>
bool sorted_probe(const SortedIndex& index, std::size_t n_probe, Rank&& rank, SameCell&& same_cell, Piece&& piece) {
    namespace pool = core::worker_pool;
    const Side indexed = index.codes.indexed;
    const Side probing = indexed == Side::Right ? Side::Left : Side::Right;
    std::atomic<bool> unsorted{false};
    const auto stop = [&](std::size_t r) { return (r & 1023) == 0 && unsorted.load(std::memory_order_relaxed); };
    // Each piece of the probing side finds the first run not before its
    // first key, then walks both in step, watching its own order; a row
    // with the key of the row before it takes that row's code.
    const std::vector<std::uint64_t>& first_rows = index.codes.first_rows;
    const std::size_t groups = index.codes.groups;
    const auto probe = [&](auto down_order) {
        constexpr bool DOWN = decltype(down_order)::value;
        const auto ahead = [](const auto& x, const auto& y) { return DOWN ? y < x : x < y; };
        pool::for_each_chunk(n_probe, join_piece_rows(n_probe), [&](std::size_t, std::size_t lo, std::size_t hi) {
            auto last = rank(probing, lo == 0 ? 0 : lo - 1);
            std::size_t g = static_cast<std::size_t>(
                std::partition_point(first_rows.begin(), first_rows.end(),
                                     [&](std::uint64_t row) { return ahead(rank(indexed, row), last); }) -
                first_rows.begin());
            std::decay_t<decltype(last)> run{};
            if (g < groups) run = rank(indexed, first_rows[g]);
            std::uint32_t code = NO_GROUP;
            auto take = piece(lo, hi);
            const Side side = probing;
            auto same = same_cell;
            for (std::size_t j = lo; j < hi; ++j) {
                if (j != lo && same(side, j - 1, j)) {
                    take.row(j, code, false);
                    continue;
                }
                if (stop(j)) return;
                auto key = rank(side, j);
                const bool fresh = j == lo || key != last;
                if (fresh) {
                    if (ahead(key, last)) {
                        unsorted.store(true, std::memory_order_relaxed);
                        return;
                    }
                    while (g < groups && ahead(run, key)) {
                        if (++g < groups) run = rank(indexed, first_rows[g]);
                    }
                    code = g < groups && run == key ? static_cast<std::uint32_t>(g) : NO_GROUP;
                    last = std::move(key);
                }
                take.row(j, code, fresh);
            }
            take.done();
        });
    };
    if (index.down) probe(std::true_type{});
    else probe(std::false_type{});
    return !unsorted;
}

namespace sorted_detail {

// Notes each probing row's code in the list.
struct CodeWriter {
    // Held here, not read for every row: a code written through the list
    // could otherwise be taken to change it.
    std::uint32_t* to;
    void row(std::size_t j, std::uint32_t code, bool) { to[j] = code; }
    void done() {}
};

}  // namespace sorted_detail

template <class Rank, class SameCell>
std::optional<SideCodes> sorted_codes(SortedIndex index, std::size_t n_left, std::size_t n_right, Rank&& rank,
                                      SameCell&& same_cell) {
    SideCodes& codes = index.codes;
    const bool right_indexed = codes.indexed == Side::Right;
    CodeList& probe_codes = right_indexed ? codes.left : codes.right;
    const std::size_t n_probe = right_indexed ? n_left : n_right;
    size_large(probe_codes, n_probe);
    std::uint32_t* const to = probe_codes.data();
    if (!sorted_probe(index, n_probe, rank, same_cell,
                      [to](std::size_t, std::size_t) { return sorted_detail::CodeWriter{to}; }))
        return std::nullopt;
    return std::move(codes);
}

template <class Rank, class SameCell>
std::optional<SideCodes> sorted_code_sides(std::size_t n_left, std::size_t n_right, Rank&& rank,
                                           SameCell&& same_cell) {
    std::optional<SortedIndex> index = sorted_index(n_left, n_right, rank);
    if (!index) return std::nullopt;
    return sorted_codes(std::move(*index), n_left, n_right, rank, same_cell);
}

}  // namespace tarn::generic
