// One column of a data frame: a typed, immutable buffer of cells shared by
// reference. Copying a `Series` adds a reference; nobody ever writes a buffer
// after it is built, so any number of threads may read one at once.
//
// Texts live in shared immutable blocks: a Str column holds one view per cell
// and a reference to every block its views point into, so gathering rows
// copies views, never text bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/large_buffer.h"
#include "services/data/generic/text_cells.h"

namespace tarn::dframe {

// Work on this many elements or more runs in ordered pieces on the worker
// pool; below it, on the calling thread. Both give the same result.
inline constexpr std::size_t PARALLEL_FROM = 50'000;

enum class Kind : std::uint8_t { F64, Str, Bool };

// The cells of a Str column: views into `blocks`, which keep the bytes alive.
using StrCells = generic::TextCells;

class Series {
public:
    Series();  // an empty F64 column
    static Series f64(std::vector<double> cells);
    // Over numbers held elsewhere (an unwritten buffer the caller filled,
    // another column's numbers), without a copy.
    static Series f64_shared(kit::SharedDoubles cells);
    static Series boolean(std::vector<std::uint8_t> cells);
    static Series str(StrCells cells);

    // The text rule: Bool when every non-empty text is true or false in any
    // case (and one is non-empty), else F64 when every non-empty text is a
    // number text (empty ones NaN), else Str as the texts stand.
    static Series from_strings(std::vector<std::string> texts);
    // The same over views into shared blocks (the CSV reader's slices).
    static Series from_views(StrCells texts);

    Kind kind() const { return kind_; }
    std::size_t size() const;
    // "float64", "object" or "bool".
    std::string_view dtype() const;

    // The cells of the column's own kind (empty spans for the other kinds).
    std::span<const double> f64s() const;
    std::span<const std::uint8_t> bools() const;
    std::span<const std::string_view> strs() const;
    // The blocks a Str column's views point into (empty for other kinds).
    const std::vector<generic::Block>& str_blocks() const;
    // The shared buffer of the column's own kind (null for the other kinds):
    // another holder keeps it alive and never writes it.
    const kit::SharedDoubles& f64_buffer() const { return f_; }
    std::shared_ptr<const std::vector<std::uint8_t>> bool_buffer() const { return b_; }
    std::shared_ptr<const StrCells> str_buffer() const { return s_; }

    std::vector<double> to_f64_vec() const;
    std::vector<std::string> to_str_vec() const;
    // A position at or past the end throws std::out_of_range.
    std::string value_str(std::size_t row) const;
    // Cell i of the result is cell positions[i]; a position at or past the
    // end throws std::out_of_range naming the first such position.
    Series take(std::span<const std::uint64_t> positions) const;
    // 8 per F64 cell, 1 per Bool cell, 24 plus the text length per Str cell.
    std::uint64_t byte_size() const;

private:
    Kind kind_ = Kind::F64;
    kit::SharedDoubles f_;
    std::shared_ptr<const std::vector<std::uint8_t>> b_;
    std::shared_ptr<const StrCells> s_;
};

// The column's cells as floats without a copy when it is F64; otherwise
// `scratch` is filled by `to_f64_vec` and viewed.
std::span<const double> f64_cells(const Series& s, std::vector<double>& scratch);

// A Str column holding exactly these texts, untyped.
Series str_series(std::vector<std::string> texts);

// The frame's number-to-text rule: NaN the empty text, values within 1e-9 of
// a whole number that whole number, others the shortest positional text.
std::string format_num(double x);
// The number-text grammar: the value of `text` or nothing.
bool parse_num(std::string_view text, double& out);

// A borrowed view of one key column's cells, for `row_hash`.
struct ColumnRef {
    Kind kind;
    std::span<const double> f64;
    std::span<const std::uint8_t> bools;
    std::span<const std::string_view> strs;
    static ColumnRef of(const Series& s) { return {s.kind(), s.f64s(), s.bools(), s.strs()}; }
};

inline constexpr std::uint64_t HASH_K = 0x517cc1b727220a95ULL;

// Hash of row `row`'s key cells, in key order; 0 with no keys. A row past the
// end of a key column throws std::out_of_range.
std::uint64_t row_hash(std::span<const ColumnRef> keys, std::size_t row);

// The hasher of the frame operations' value maps (texts, booleans, integers).
struct FxHasher {
    std::size_t operator()(std::uint64_t v) const;
    std::size_t operator()(std::string_view text) const;
};

// Maps keyed by a precomputed row hash: the key is its own hash.
struct PassThroughHasher {
    std::size_t operator()(std::uint64_t v) const { return static_cast<std::size_t>(v); }
};

}  // namespace tarn::dframe
