/*
 * Holds one column of cells as numbers, flags or text views and converts between these forms. The
 * kind decides which store is filled, and the accessors and conversions branch on it before
 * touching a store. Texts enter through a typing step that tries flags, then numbers, and
 * otherwise keeps the texts. Text cells are views into shared blocks, so cells and blocks must
 * travel together. Long columns are worked in pieces that write separate ranges, which keeps
 * results independent of the number of workers. The hashes at the end give key values for single
 * cells and whole rows.
 */
#include "services/data/dframe/series.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/numread.h"
#include "services/data/generic/typed_columns.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

// Runs fn(begin, end) over [0, n): on the calling thread below PARALLEL_FROM,
// else in ordered pieces on the worker pool (each piece writes its own range).
template <class F>
void ranges(std::size_t n, F&& fn) {
    if (n < PARALLEL_FROM) {
        fn(std::size_t{0}, n);
        return;
    }
    const std::size_t workers = pool::worker_count();
    // About four pieces per worker, rounded up, but none planned shorter than a quarter of
    // PARALLEL_FROM. With 8 workers, 3,200,000 cells make 32 pieces of 100,000 unless that lower
    // bound is larger.
    const std::size_t len = std::max<std::size_t>(PARALLEL_FROM / 4, (n + workers * 4 - 1) / (workers * 4));
    pool::for_each_chunk(n, len, [&](std::size_t, std::size_t begin, std::size_t end) { fn(begin, end); });
}

[[noreturn]] void past_end(std::size_t row, std::size_t size) {
    throw std::out_of_range("row position " + std::to_string(row) + " past the end of a column of " +
                            std::to_string(size) + " cells");
}

constexpr std::uint64_t rotl5(std::uint64_t x) { return std::rotl(x, 5); }

// Puts the first byte lowest whatever the machine's byte order: "ab" gives 0x6261. `n` may be at
// most 8, or the shift would leave the word; 0 gives 0. The cast to unsigned char stops bytes
// above 0x7f from spreading their sign bit.
std::uint64_t load_le(const char* p, std::size_t n) {
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return w;
}

// The length-seeded word mix of a text shared by `row_hash` and `FxHasher`;
// `tail_twice` multiplies the tail step by K a second time (the hasher's form).
std::uint64_t text_word(std::string_view text, bool tail_twice) {
    // Starting from the length tells "a" from "a" followed by a zero byte, whose tail words are
    // the same.
    std::uint64_t t = text.size();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) t = (rotl5(t) ^ load_le(text.data() + i, 8)) * HASH_K;
    // Runs for an empty tail as well: a text of 16 bytes takes two whole words and then a step
    // with 0.
    t = (rotl5(t) ^ load_le(text.data() + i, text.size() - i)) * HASH_K;
    if (tail_twice) t *= HASH_K;
    return t;
}

// Gives a Bool column when there is at least one non-empty text and all of those are flags, else
// an F64 column when all of those are numbers. Otherwise the texts stay texts: a copy of `keep`,
// or an empty Series if there is none.
Series typed(std::span<const std::string_view> texts, const StrCells* keep) {
    // Long columns are read in pieces; a piece that settles the answer (a
    // text that is no flag, or no number) stops the others early.
    std::atomic<bool> not_bool{false};
    std::atomic<bool> any{false};
    ranges(texts.size(), [&](std::size_t lo, std::size_t hi) {
        bool seen = false;
        // Relaxed access is enough, since the flag guards no other data; a piece that sees it late
        // merely reads a few more cells.
        for (std::size_t i = lo; i < hi && !not_bool.load(std::memory_order_relaxed); ++i) {
            const std::string_view t = texts[i];
            if (t.empty()) continue;
            seen = true;
            if (generic::flag_word(t) < 0) {
                not_bool.store(true, std::memory_order_relaxed);
                break;
            }
        }
        if (seen) any.store(true, std::memory_order_relaxed);
    });
    // Without the `any` test a column of empty texts would become Bool; instead it goes on to be
    // F64, all NaN.
    if (any.load() && !not_bool.load()) {
        std::vector<std::uint8_t> out(texts.size());
        ranges(texts.size(), [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = generic::flag_word(texts[i]) == 1 ? 1 : 0;
        });
        return Series::boolean(std::move(out));
    }
    std::vector<double> nums(texts.size());
    std::atomic<bool> not_numeric{false};
    ranges(texts.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi && !not_numeric.load(std::memory_order_relaxed); ++i) {
            if (texts[i].empty()) {
                nums[i] = std::numeric_limits<double>::quiet_NaN();
            } else if (!parse_num(texts[i], nums[i])) {
                not_numeric.store(true, std::memory_order_relaxed);
                break;
            }
        }
    });
    if (!not_numeric.load()) return Series::f64(std::move(nums));
    if (keep != nullptr) return Series::str(*keep);
    // An empty Series tells `from_views` that the texts have no other type.
    return Series();
}

}  // namespace

// An empty number column. The flag and text stores are left unset, so a factory that changes
// `kind_` must fill the matching store, which `size` and others read without a check.
Series::Series() : kind_(Kind::F64) {}

Series Series::f64(std::vector<double> cells) { return f64_shared(std::move(cells)); }

Series Series::f64_shared(kit::SharedDoubles cells) {
    Series s;
    s.f_ = std::move(cells);
    return s;
}

Series Series::boolean(std::vector<std::uint8_t> cells) {
    Series s;
    s.kind_ = Kind::Bool;
    // The cells are const behind a shared pointer, so columns can share one buffer without one
    // changing the other.
    s.b_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(cells));
    return s;
}

Series Series::str(StrCells cells) {
    Series s;
    s.kind_ = Kind::Str;
    s.s_ = std::make_shared<const StrCells>(std::move(cells));
    return s;
}

Series str_series(std::vector<std::string> texts) {
    // One block holds every text back to back; the views point into it.
    std::size_t total = 0;
    // The views are made after the last append, when the block's buffer no longer moves. "ab", ""
    // and "c" become the block "abc" with views at 0, 2 and 2 of lengths 2, 0 and 1.
    for (const std::string& t : texts) total += t.size();
    auto block = std::make_shared<std::string>();
    block->reserve(total);
    for (const std::string& t : texts) block->append(t);
    StrCells cells;
    cells.cells.reserve(texts.size());
    std::size_t at = 0;
    for (const std::string& t : texts) {
        cells.cells.emplace_back(block->data() + at, t.size());
        at += t.size();
    }
    // Moves the pointer, not the string it owns, so the views stay valid.
    cells.blocks.push_back(std::move(block));
    return Series::str(std::move(cells));
}

Series Series::from_strings(std::vector<std::string> texts) {
    Series s = str_series(std::move(texts));
    // Copies the views and the block handles, not the characters.
    return from_views(*s.s_);
}

Series Series::from_views(StrCells texts) {
    Series s = typed(texts.cells, nullptr);
    // Equal sizes mean the typing worked. With no texts both sizes are 0, and the result is an
    // empty F64 column.
    if (s.size() == texts.cells.size()) return s;
    return Series::str(std::move(texts));
}

std::size_t Series::size() const {
    switch (kind_) {
    case Kind::F64: return f_.size();
    case Kind::Bool: return b_->size();
    case Kind::Str: return s_->cells.size();
    }
    return 0;
}

std::string_view Series::dtype() const {
    switch (kind_) {
    case Kind::F64: return "float64";
    case Kind::Bool: return "bool";
    case Kind::Str: return "object";
    }
    return "object";
}

// Another kind gives an empty span rather than an error, so callers may fetch the spans first and
// look at the kind later. The same holds for `bools` and `strs`.
std::span<const double> Series::f64s() const {
    return kind_ == Kind::F64 ? f_.span() : std::span<const double>();
}

std::span<const std::uint8_t> Series::bools() const {
    return kind_ == Kind::Bool ? std::span<const std::uint8_t>(*b_) : std::span<const std::uint8_t>();
}

std::span<const std::string_view> Series::strs() const {
    return kind_ == Kind::Str ? std::span<const std::string_view>(s_->cells) : std::span<const std::string_view>();
}

const std::vector<generic::Block>& Series::str_blocks() const {
    // Static, because a reference is returned and must outlive the call.
    static const std::vector<generic::Block> NONE;
    return kind_ == Kind::Str ? s_->blocks : NONE;
}

std::vector<double> Series::to_f64_vec() const {
    if (kind_ == Kind::F64) return std::vector<double>(f_.span().begin(), f_.span().end());
    std::vector<double> out(size());
    if (kind_ == Kind::Bool) {
        const auto& b = *b_;
        ranges(out.size(), [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = b[i] ? 1.0 : 0.0;
        });
    } else {
        const auto& c = s_->cells;
        ranges(out.size(), [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) {
                // Text that is no number becomes NaN instead of failing the whole conversion.
                if (!parse_num(c[i], out[i])) out[i] = std::numeric_limits<double>::quiet_NaN();
            }
        });
    }
    return out;
}

// Number columns are returned without a copy. For other kinds the span points into `scratch`,
// which the caller must keep alive and unchanged while reading.
std::span<const double> f64_cells(const Series& s, std::vector<double>& scratch) {
    if (s.kind() == Kind::F64) return s.f64s();
    scratch = s.to_f64_vec();
    return scratch;
}

std::vector<std::string> Series::to_str_vec() const {
    std::vector<std::string> out(size());
    ranges(out.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = value_str(i);
    });
    return out;
}

std::string Series::value_str(std::size_t row) const {
    if (row >= size()) past_end(row, size());
    switch (kind_) {
    case Kind::F64: return format_num(f_[row]);
    case Kind::Bool: return (*b_)[row] ? "true" : "false";
    case Kind::Str: return std::string(s_->cells[row]);
    }
    return {};
}

// Positions may repeat and come in any order; the result has one cell per position.
Series Series::take(std::span<const std::uint64_t> positions) const {
    const std::size_t n = size();
    const std::size_t m = positions.size();
    // The bounds are checked in the same pass as the copy: a piece stops at
    // its first position past the end, and the first such position of all is
    // the one reported once every piece has stopped.
    std::atomic<std::size_t> first_bad{m};
    auto gather = [&](const auto& src, auto* out) {
        ranges(m, [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) {
                const std::uint64_t p = positions[i];
                if (p >= n) {
                    std::size_t seen = first_bad.load(std::memory_order_relaxed);
                    // Lowers `first_bad` to the smallest index. A failed exchange reloads `seen`,
                    // so the loop ends once this or a smaller index is stored: bad positions at 7
                    // and 3 leave 3, whichever piece comes first.
                    while (i < seen && !first_bad.compare_exchange_weak(seen, i, std::memory_order_relaxed)) {
                    }
                    // Leaves the rest of the piece unwritten, which does no harm as the check
                    // after the pass throws before the cells are used.
                    return;
                }
                out[i] = src[p];
            }
        });
        const std::size_t bad = first_bad.load();
        if (bad < m) past_end(static_cast<std::size_t>(positions[bad]), n);
    };
    switch (kind_) {
    case Kind::F64: {
        // The buffer starts without values; a pass that does not throw has written all `m` places.
        kit::UnwrittenDoubles out = kit::large_unwritten(m);
        gather(f_.span(), out.data());
        return Series::f64_shared(std::move(out));
    }
    case Kind::Bool: {
        std::vector<std::uint8_t> out(m);
        gather(*b_, out.data());
        return Series::boolean(std::move(out));
    }
    case Kind::Str: {
        StrCells out;
        out.cells.resize(m);
        gather(s_->cells, out.cells.data());
        // Just the views were copied, so the result must hold the blocks they point into. Even a
        // take of one row keeps all the source's blocks alive.
        out.blocks = s_->blocks;
        return Series::str(std::move(out));
    }
    }
    return {};
}

std::uint64_t Series::byte_size() const {
    switch (kind_) {
    case Kind::F64: return kit::sat_mul_u64(f_.size(), 8);
    case Kind::Bool: return b_->size();
    case Kind::Str: break;
    }
    const auto& c = s_->cells;
    if (c.size() < PARALLEL_FROM) {
        std::uint64_t total = 0;
        // Texts are counted by their own lengths, not by the blocks behind them: "ab" and "" make
        // 26 + 24 = 50.
        for (std::string_view t : c) total += 24 + t.size();
        return total;
    }
    // Partial sums per piece, added in piece order: the same total.
    const std::size_t pieces = pool::worker_count() * 4;
    const std::size_t len = (c.size() + pieces - 1) / pieces;
    std::vector<std::uint64_t> sums(pool::chunk_count(c.size(), len), 0);
    pool::for_each_chunk(c.size(), len, [&](std::size_t k, std::size_t lo, std::size_t hi) {
        std::uint64_t sum = 0;
        for (std::size_t i = lo; i < hi; ++i) sum += 24 + c[i].size();
        // Each piece writes its own slot, so the sums need no lock.
        sums[k] = sum;
    });
    std::uint64_t total = 0;
    for (std::uint64_t sum : sums) total += sum;
    return total;
}

std::string format_num(double x) {
    std::string out;
    kit::put_whole_or_shortest(out, x, "");
    return out;
}

// Leaves `out` as it was when the text is no number.
bool parse_num(std::string_view text, double& out) {
    const std::optional<double> v = kit::read_decimal(text);
    if (!v) return false;
    out = *v;
    return true;
}

// Folds the cells in column order, and the rotation makes that order count, so rows compare by
// hash only under the same column list. No columns give 0.
std::uint64_t row_hash(std::span<const ColumnRef> keys, std::size_t row) {
    std::uint64_t h = 0;
    for (const ColumnRef& k : keys) {
        std::uint64_t v = 0;
        switch (k.kind) {
        case Kind::F64:
            if (row >= k.f64.size()) past_end(row, k.f64.size());
            // Hashes the bits, not the value: 0.0 and -0.0 are equal as numbers but enter as
            // different words.
            v = std::bit_cast<std::uint64_t>(k.f64[row]);
            break;
        case Kind::Bool:
            if (row >= k.bools.size()) past_end(row, k.bools.size());
            v = k.bools[row] ? 1 : 0;
            break;
        case Kind::Str:
            if (row >= k.strs.size()) past_end(row, k.strs.size());
            v = text_word(k.strs[row], false);
            break;
        }
        h = (rotl5(h) ^ v) * HASH_K;
    }
    return h;
}

// The same as `row_hash` over a single column whose word is `v`, since the starting 0 stays 0 when
// rotated.
std::size_t FxHasher::operator()(std::uint64_t v) const { return static_cast<std::size_t>((rotl5(0) ^ v) * HASH_K); }

std::size_t FxHasher::operator()(std::string_view text) const {
    // Takes the doubled tail step and one more mix, so this value cannot stand in for the
    // `row_hash` of the same text.
    const std::uint64_t t = text_word(text, true);
    return static_cast<std::size_t>((rotl5(t) ^ 0xffULL) * HASH_K);
}

}  // namespace tarn::dframe
