// The rows a row filter keeps, written in one pass over the rows for every
// column at once, shared by `Table` and `TarnDFrame`. The kept rows of each
// piece are first counted (`count_kept`), so every column's result is sized
// once and each piece knows where its rows go; then each piece picks its kept
// rows a block at a time and copies the block's kept cells of every column
// before it moves on (`write_kept`): no flag per row is kept between the two,
// and no result is filled before it is written. A test on numbers writes the
// kept rows in the very pass that tests them instead (`mark_and_write`), so
// the tested numbers are read from memory once; where the processor has
// wide vectors it packs each column's kept cells straight from the bits,
// a vector of cells at a time (`pack_kept_words`). Long inputs run in pieces on
// the worker pool, short ones on the calling thread.
//
//   const KeptBits rows = mark_bits(x, [](auto v) { return v > 0.5; });
//   kit::UnwrittenDoubles out = kit::large_unwritten(rows.kept());
//   const KeptColumn cols[] = {KeptColumn::numbers(x.data(), out.data())};
//   write_kept(rows, cols, [&](std::size_t lo, std::size_t hi, std::uint32_t* at) {
//       return pick_bits(rows.words.data(), lo, hi, at);
//   });
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/worker_pool.h"
#include "kit/bits.h"

namespace tarn::generic {

// The rows one pick looks at, at most: their offsets fit a buffer on the
// stack. Few, so that the copies of all columns move on together: the memory
// then serves a stream per column at once instead of one column's at a time.
inline constexpr std::size_t PICK_BLOCK = 256;

// One buffer of a column: a cell per row at `from`, room for a cell per kept
// row at `to`.
struct KeptColumn {
    enum class Width : std::uint8_t { Byte, Number, View };
    const void* from = nullptr;
    void* to = nullptr;
    Width width = Width::Number;

    static KeptColumn bytes(const std::uint8_t* from, std::uint8_t* to) { return {from, to, Width::Byte}; }
    static KeptColumn numbers(const double* from, double* to) { return {from, to, Width::Number}; }
    static KeptColumn views(const std::string_view* from, std::string_view* to) { return {from, to, Width::View}; }
};

// The kept rows counted per piece of rows.
struct KeptRows {
    std::size_t rows = 0;             // rows of the input
    std::size_t piece = 0;            // rows per piece, the last one shorter
    std::vector<std::size_t> starts;  // piece c's kept rows from starts[c]; last: the count
    std::size_t kept() const { return starts.empty() ? 0 : starts.back(); }
};

// The kept rows as bits (row i is bit i % 64 of word i / 64), counted per
// piece of rows.
struct KeptBits : KeptRows {
    std::vector<std::uint64_t> words;
};

// Pieces of rows for `count_kept`: a whole input below about 32,000 rows,
// else enough pieces of whole words of bits for every worker to take
// several.
std::size_t kept_piece_rows(std::size_t n);

// count(lo, hi) gives how many rows of [lo, hi) are kept.
template <class Count>
KeptRows count_kept(std::size_t n, Count&& count);

// test(x[i]) for every number, as bits, counted in pieces on the worker pool:
// a test made once per row, whose bits then pick the rows (`pick_bits`) at a
// cost that follows the kept rows, not all rows. `test` takes a number and,
// on x86-64, two numbers as a vector (`__m128d`), of which its comparisons
// give a mask per number: written once for both, `[t](auto v) { return v > t; }`.
template <class Test>
KeptBits mark_bits(std::span<const double> x, Test test);

// The bits of the `rows` numbers at x (at most 64) that pass `test`, the
// first number's as bit 0. Kept inline in the marking loop: a call per word
// would cost as much as the word's compares.
template <class Test>
[[gnu::always_inline]] inline std::uint64_t test_bits(const double* x, std::size_t rows, const Test& test) {
    std::uint64_t w = 0;
    std::size_t j = 0;
#if defined(__SSE2__)
    // A pair of numbers a compare; eight pairs' masks are narrowed to a byte
    // a number, whose signs are the sixteen numbers' bits.
    const auto pair = [&](std::size_t at) { return _mm_castsi128_ps(__m128i(test(_mm_loadu_pd(x + at)))); };
    const auto four = [&](std::size_t at) {
        return _mm_castps_si128(_mm_shuffle_ps(pair(at), pair(at + 2), _MM_SHUFFLE(2, 0, 2, 0)));
    };
    for (; j + 16 <= rows; j += 16) {
        const __m128i low = _mm_packs_epi32(four(j), four(j + 4));
        const __m128i high = _mm_packs_epi32(four(j + 8), four(j + 12));
        w |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)))} << j;
    }
    for (; j + 2 <= rows; j += 2) {
        const __m128i pass = __m128i(test(_mm_loadu_pd(x + j)));
        w |= std::uint64_t{static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(pass)))} << j;
    }
#endif
    for (; j < rows; ++j) w |= std::uint64_t{test(x[j]) ? 1U : 0U} << j;
    return w;
}

// Where the kept rows of each block of one pass start, settled while the
// pass runs instead of by a count over all rows first: a block that has
// counted its rows publishes the count, adds up the counts of the blocks
// before it back to the first whose start is settled, and publishes its own
// end. Blocks are claimed in order (core/worker_pool.h), so every block
// before a waiting one is already running and publishes its count without
// waiting itself.
class BlockStarts {
public:
    explicit BlockStarts(std::size_t blocks);
    // The start of `block`'s rows, given the rows it keeps; once per block.
    std::size_t settle(std::size_t block, std::size_t kept);
    // After the pass: every block's start, then the count of kept rows.
    std::vector<std::size_t> starts() const;

private:
    std::size_t blocks_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> state_;
};

// Rows per block of `mark_and_write`: the block's numbers (128 KiB) are
// still in the core's cache when its kept cells are written.
inline constexpr std::size_t WRITE_BLOCK = 16384;

// As `mark_bits`, and the kept cells of every column written in row order in
// the same pass, so that x is read from memory once: each block of rows is
// tested and counted, learns where its rows go (`BlockStarts`), and writes
// them while its numbers are still in the cache. Every column's `to` has
// room for x.size() cells, of which the first kept() are written. The pieces
// of the result are the blocks.
template <class Test>
KeptBits mark_and_write(std::span<const double> x, Test test, std::span<const KeptColumn> columns);

// Whether writing the kept rows as they are tested (`mark_and_write`) is
// likely to pay, judged by the share that passes among a few stretches of
// rows spread over x: when nearly every row or nearly none is kept, marking
// first and writing after writes less (nothing when every row is kept) and
// touches only the kept rows' cells of the other columns.
template <class Test>
bool write_as_tested(std::span<const double> x, Test test);

// As `count_kept`, with flags made beforehand: 1 for a kept row, else 0.
KeptRows count_flags(std::span<const std::uint8_t> flags, std::size_t piece);

// Writes the kept cells of every column, in row order. pick(lo, hi, at)
// writes to at[0], at[1], ... the offsets from lo of the kept rows of [lo,
// hi) (at most PICK_BLOCK rows), ascending, and returns how many: the same
// rows `count` counted. A pick that finds more never writes past its piece.
template <class Pick>
void write_kept(const KeptRows& rows, std::span<const KeptColumn> columns, Pick&& pick);

// A pick of the rows i of [lo, hi) where keep(i) holds, without a branch on
// the row: every offset is written and the count moves on only for a kept
// row.
template <class Keep>
std::size_t pick_where(std::size_t lo, std::size_t hi, std::uint32_t* at, Keep&& keep) {
    std::size_t k = 0;
    for (std::size_t i = lo; i < hi; ++i) {
        at[k] = static_cast<std::uint32_t>(i - lo);
        k += keep(i) ? 1 : 0;
    }
    return k;
}

// The rows whose bits are set, as a pick; `lo` is a multiple of 64.
inline std::size_t pick_bits(const std::uint64_t* words, std::size_t lo, std::size_t hi, std::uint32_t* at) {
    std::size_t k = 0;
    for (std::size_t i = lo; i < hi; i += 64) {
        std::uint64_t w = words[i / 64];
        if (hi - i < 64) w &= (std::uint64_t{1} << (hi - i)) - 1;
        const auto base = static_cast<std::uint32_t>(i - lo);
        while (w != 0) {
            at[k++] = base + static_cast<std::uint32_t>(std::countr_zero(w));
            w &= w - 1;
        }
    }
    return k;
}

// The rows whose flag is set, as a pick.
inline std::size_t pick_flags(const std::uint8_t* flags, std::size_t lo, std::size_t hi, std::uint32_t* at) {
    return pick_where(lo, hi, at, [flags](std::size_t i) { return flags[i] != 0; });
}

// Copies cells from[lo + at[j]] to to[j] for the `count` picked rows of every
// column.
void copy_picked(std::span<const KeptColumn> columns, std::size_t lo, const std::uint32_t* at, std::size_t count,
                 std::size_t written);

// Writes the kept cells of every column for rows from lo (a multiple of 64)
// on, whole blocks of PICK_BLOCK rows before hi, from their bits and without
// a branch per row, to[written] on; moves `written` on. Stores may reach past
// the last kept cell, never to `end` or past it. Returns the first row not
// written: lo where the processor has no wide vectors, else where the next
// block would not fit below hi or its stores not below `end`.
std::size_t pack_kept_words(std::span<const KeptColumn> columns, const std::uint64_t* words, std::size_t lo,
                            std::size_t hi, std::size_t& written, std::size_t end);

// Marks the rows [lo, hi) of x (lo a multiple of 64) into their words and
// returns how many pass.
template <class Test>
[[gnu::always_inline]] inline std::size_t mark_piece(const double* numbers, std::uint64_t* words, std::size_t lo,
                                                     std::size_t hi, const Test& test) {
    // A piece starts on a whole word. Its words are read as four runs
    // side by side: the memory serves four streams at once faster than
    // one.
    const std::size_t first = lo / 64;
    const std::size_t run = (hi - lo) / 64 / 4;
    std::size_t kept = 0;
    for (std::size_t q = 0; q < run; ++q) {
        for (std::size_t r = 0; r < 4; ++r) {
            const std::size_t k = first + r * run + q;
            const std::uint64_t w = test_bits(numbers + k * 64, 64, test);
            words[k] = w;
            kept += kit::count_bits(w);
        }
    }
    for (std::size_t k = first + 4 * run; k * 64 < hi; ++k) {
        const std::size_t rows = hi - k * 64 < 64 ? hi - k * 64 : 64;
        const std::uint64_t w = test_bits(numbers + k * 64, rows, test);
        words[k] = w;
        kept += kit::count_bits(w);
    }
    return kept;
}

template <class Count>
KeptRows count_kept(std::size_t n, Count&& count) {
    KeptRows out;
    out.rows = n;
    out.piece = kept_piece_rows(n);
    out.starts.assign(core::worker_pool::chunk_count(n, out.piece) + 1, 0);
    core::worker_pool::for_each_chunk(n, out.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        out.starts[c + 1] = count(lo, hi);
    });
    for (std::size_t c = 1; c < out.starts.size(); ++c) out.starts[c] += out.starts[c - 1];
    return out;
}

template <class Test>
KeptBits mark_bits(std::span<const double> x, Test test) {
    const std::size_t n = x.size();
    KeptBits out;
    out.rows = n;
    out.piece = kept_piece_rows(n);
    out.words.resize((n + 63) / 64);
    out.starts.assign(core::worker_pool::chunk_count(n, out.piece) + 1, 0);
    std::uint64_t* const words = out.words.data();
    const double* const numbers = x.data();
    core::worker_pool::for_each_chunk(n, out.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        out.starts[c + 1] = mark_piece(numbers, words, lo, hi, test);
    });
    for (std::size_t c = 1; c < out.starts.size(); ++c) out.starts[c] += out.starts[c - 1];
    return out;
}

template <class Test>
KeptBits mark_and_write(std::span<const double> x, Test test, std::span<const KeptColumn> columns) {
    constexpr std::size_t SERIAL_BELOW = std::size_t{1} << 15;
    const std::size_t n = x.size();
    KeptBits out;
    out.rows = n;
    out.piece = n < SERIAL_BELOW ? std::max<std::size_t>(n, 1) : WRITE_BLOCK;
    out.words.resize((n + 63) / 64);
    BlockStarts starts(core::worker_pool::chunk_count(n, out.piece));
    std::uint64_t* const words = out.words.data();
    const double* const numbers = x.data();
    core::worker_pool::for_each_chunk(n, out.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        const std::size_t kept = mark_piece(numbers, words, lo, hi, test);
        std::size_t written = starts.settle(c, kept);
        std::uint32_t at[PICK_BLOCK];
        const std::size_t packed = pack_kept_words(columns, words, lo, hi, written, written + kept);
        for (std::size_t b = packed; b < hi; b += PICK_BLOCK) {
            const std::size_t e = b + PICK_BLOCK < hi ? b + PICK_BLOCK : hi;
            const std::size_t k = pick_bits(words, b, e, at);
            copy_picked(columns, b, at, k, written);
            written += k;
        }
    });
    out.starts = starts.starts();
    return out;
}

template <class Test>
bool write_as_tested(std::span<const double> x, Test test) {
    constexpr std::size_t STRETCHES = 8;
    constexpr std::size_t STRETCH = 512;  // rows, a multiple of 64
    const std::size_t n = x.size();
    if (n < STRETCHES * STRETCH * 4) return false;
    std::size_t kept = 0;
    for (std::size_t s = 0; s < STRETCHES; ++s) {
        const double* const at = x.data() + (n - STRETCH) / (STRETCHES - 1) * s;
        for (std::size_t r = 0; r < STRETCH; r += 64) kept += kit::count_bits(test_bits(at + r, 64, test));
    }
    const std::size_t seen = STRETCHES * STRETCH;
    return kept >= seen / 16 && kept <= seen - seen / 16;
}

template <class Pick>
void write_kept(const KeptRows& rows, std::span<const KeptColumn> columns, Pick&& pick) {
    if (rows.kept() == 0) return;
    core::worker_pool::for_each_chunk(rows.rows, rows.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint32_t at[PICK_BLOCK];
        std::size_t written = rows.starts[c];
        const std::size_t end = rows.starts[c + 1];
        for (std::size_t b = lo; b < hi && written < end; b += PICK_BLOCK) {
            const std::size_t e = b + PICK_BLOCK < hi ? b + PICK_BLOCK : hi;
            std::size_t k = pick(b, e, at);
            if (k > end - written) k = end - written;
            copy_picked(columns, b, at, k, written);
            written += k;
        }
    });
}

}  // namespace tarn::generic
