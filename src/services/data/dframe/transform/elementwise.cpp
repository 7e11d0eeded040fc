/*
 * Rewrites cells of a frame one by one and returns a new frame with the same column names.
 * Whole-frame maps go through each_number_column, which hands pieces of the F64 columns to a rule
 * and passes other columns on unchanged. The replacements that keep a column's kind share
 * with_value: the caller supplies a test on the row number, and the new value is converted once
 * before the loop. Text results are views, so the blocks they point into are handed over together
 * with the new cells. Loops run in pieces that write separate ranges, so rules and tests must only
 * read shared state.
 */
#include "services/data/dframe/transform/elementwise.h"

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A number argument read from a text: the number-text grammar, NaN when the
// text is none.
double text_number(const std::string& text) {
    double v = NaN;
    return parse_num(text, v) ? v : NaN;
}

// The argument as a cell of each kind.
double as_number(const Cell& c) {
    switch (c.tag) {
    case Cell::Tag::F: return c.f;
    case Cell::Tag::B: return c.b ? 1.0 : 0.0;
    case Cell::Tag::S: break;
    }
    return text_number(c.s);
}

// Of the texts, only the exact word "true" sets the flag; "True" and "1" do not.
bool as_flag(const Cell& c) {
    switch (c.tag) {
    case Cell::Tag::B: return c.b;
    case Cell::Tag::F: return c.f != 0.0;  // NaN is true
    case Cell::Tag::S: break;
    }
    return c.s == "true";
}

// Every F64 column rewritten by `rule`, the columns side by side on the pool;
// rule(from, to, count) writes one piece.
template <class Rule>
TarnDFrame each_number_column(const TarnDFrame& f, Rule rule) {
    const std::vector<std::string>& order = f.order();
    // Sized before the parallel part, so each task assigns its own slots and the column order does
    // not depend on which finishes first.
    std::vector<Series> out(order.size());
    core::worker_pool::for_each_chunk(order.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t c = lo; c < hi; ++c) {
            const Series& s = f.get(order[c]);
            if (s.kind() != Kind::F64) {
                out[c] = s;
                continue;
            }
            const double* v = s.f64s().data();
            kit::UnwrittenDoubles cells = kit::large_unwritten(s.size());
            double* o = cells.data();
            // The pointers are already moved to the piece, so the rule counts from 0. It must
            // write all b - a cells, because the buffer starts out unwritten.
            each_piece(s.size(), [&](std::size_t a, std::size_t b) { rule(v + a, o + a, b - a); });
            out[c] = Series::f64_shared(std::move(cells));
        }
    });
    std::vector<std::pair<std::string, Series>> cols;
    cols.reserve(order.size());
    for (std::size_t c = 0; c < order.size(); ++c) cols.emplace_back(order[c], std::move(out[c]));
    // The row count is passed on explicitly, since a frame without columns has none to take it
    // from.
    return TarnDFrame::from_columns(std::move(cols), f.n_rows());
}

// A block holding one text, for columns whose new cells all show it.
std::shared_ptr<const std::string> one_text(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// `s`'s cells where pick(i) is false, `value` where it is true, the kind kept.
template <class Pick>
Series with_value(const Series& s, std::size_t n, const Cell& value, Pick pick) {
    // `n` may be less than the size of `s`, and then only the first n cells are used. pick(i) is
    // called from several pieces at once and in no fixed order.
    switch (s.kind()) {
    case Kind::F64: {
        // A text that is not a number becomes NaN here, so the picked cells turn into NaN and the
        // column stays F64.
        const double x = as_number(value);
        const double* v = s.f64s().data();
        kit::UnwrittenDoubles out = kit::large_unwritten(n);
        double* o = out.data();
        each_piece(n, [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) o[i] = pick(i) ? x : v[i];
        });
        return Series::f64_shared(std::move(out));
    }
    case Kind::Bool: {
        const std::uint8_t x = as_flag(value) ? 1 : 0;
        const std::span<const std::uint8_t> v = s.bools();
        std::vector<std::uint8_t> out(n);
        each_piece(n, [&](std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) out[i] = pick(i) ? x : v[i];
        });
        return Series::boolean(std::move(out));
    }
    case Kind::Str: break;
    }
    const auto text = one_text(elementwise::cell_to_string(value));
    // Views the string inside the shared block, not a local one, so the replaced cells can all
    // show the same bytes and stay valid while the block is held.
    const std::string_view view(*text);
    const std::span<const std::string_view> v = s.strs();
    return keep_views(
        s, n, [&](std::size_t i) { return pick(i) ? view : v[i]; }, text);
}

}  // namespace

namespace elementwise {

std::string cell_to_string(const Cell& cell) { return value_text(cell); }

double round_factor(std::int32_t decimals) {
    double base = 10.0;
    double f = 1.0;
    // The magnitude as an unsigned count: -2^31 has no positive int32.
    std::uint32_t e = decimals < 0 ? 0u - static_cast<std::uint32_t>(decimals) : static_cast<std::uint32_t>(decimals);
    // One step per binary digit of the exponent. For 5 (binary 101) f takes 10, base grows to 100
    // and then 10000, and f ends as 100000.
    while (e != 0) {
        if (e & 1u) f *= base;
        e >>= 1;
        if (e != 0) base *= base;
    }
    // From -309 down, f has overflowed to infinity and the quotient is 0, the case round_all
    // handles apart. From 309 up the factor itself is infinite, and round_to_nonzero then returns
    // each value unchanged.
    return decimals < 0 ? 1.0 / f : f;
}

double round_to(double x, double factor) {
    if (factor == 0.0) return std::isfinite(x) ? std::copysign(0.0, x) : x;
    return round_to_nonzero(x, factor);
}

}  // namespace elementwise

TarnDFrame abs_all(const TarnDFrame& f) {
    return each_number_column(f, [](const double* v, double* o, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            // Clearing the top bit also turns -0.0 into 0.0 and leaves a NaN a NaN, without a
            // branch.
            o[i] = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v[i]) & ~(std::uint64_t{1} << 63));
        }
    });
}

TarnDFrame round_all(const TarnDFrame& f, std::int32_t decimals) {
    const double factor = elementwise::round_factor(decimals);
    // Tested once here instead of per cell, so the usual loop below stays free of branches.
    if (factor == 0.0) {
        return each_number_column(f, [](const double* v, double* o, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) o[i] = elementwise::round_to(v[i], 0.0);
        });
    }
    return each_number_column(f, [factor](const double* v, double* o, std::size_t n) {
        // With decimals = -2 the factor is 0.01: 1250 becomes 12.5, rounds to 13 and is divided
        // back to 1300.
        for (std::size_t i = 0; i < n; ++i) o[i] = elementwise::round_to_nonzero(v[i], factor);
    });
}

TarnDFrame replace(const TarnDFrame& f, const std::string& col, const Cell& old, const Cell& new_value) {
    const Series& s = f.get(col);
    const std::string old_text = elementwise::cell_to_string(old);
    const std::size_t n = s.size();
    switch (s.kind()) {
    case Kind::F64: {
        // The old value takes the way through its text, so the text "5" and the number 5 match the
        // same cells. NaN equals nothing, so an old value of NaN, or a text that is no number,
        // replaces no cell.
        const double x = text_number(old_text);
        const std::span<const double> v = s.f64s();
        return put_column(f, col, with_value(s, n, new_value, [&](std::size_t i) { return v[i] == x; }));
    }
    case Kind::Bool: {
        const std::uint8_t x = old_text == "true" ? 1 : 0;
        const std::span<const std::uint8_t> v = s.bools();
        return put_column(f, col, with_value(s, n, new_value, [&](std::size_t i) { return v[i] == x; }));
    }
    case Kind::Str: break;
    }
    const std::span<const std::string_view> v = s.strs();
    const std::string_view x(old_text);
    return put_column(f, col, with_value(s, n, new_value, [&](std::size_t i) { return v[i] == x; }));
}

TarnDFrame map_values(const TarnDFrame& f, const std::string& col,
                      const std::vector<std::pair<std::string, std::string>>& mapping) {
    const Series texts = text_view(f.get(col));
    // The values back to back in one block the new cells point into; a key
    // given twice maps to its last value.
    auto block = std::make_shared<std::string>();
    // The block is filled completely before any view into it is taken, as a later append could
    // move its bytes.
    for (const auto& [key, value] : mapping) block->append(value);
    std::unordered_map<std::string_view, std::string_view, FxHasher> to;
    to.reserve(mapping.size());
    std::size_t at = 0;
    for (const auto& [key, value] : mapping) {
        to.insert_or_assign(std::string_view(key), std::string_view(block->data() + at, value.size()));
        // Moves on for repeated keys too, since their earlier values still occupy the block. For
        // a=xy, b=z, a=q the block is "xyzq", and a ends up viewing the q at offset 3.
        at += value.size();
    }
    const std::span<const std::string_view> v = texts.strs();
    return put_column(f, col,
                      keep_views(
                          texts, v.size(),
                          [&](std::size_t i) {
                              const auto hit = to.find(v[i]);
                              // A text without a mapping keeps its old view. Each cell is looked
                              // up once, so a to b together with b to c turns a into b, not c.
                              return hit == to.end() ? v[i] : hit->second;
                          },
                          std::move(block)));
}

TarnDFrame conditional_replace(const TarnDFrame& f, const std::string& col, const std::string& cond_col,
                               const Cell& other, bool keep) {
    const Series& cond = f.get(cond_col);
    if (cond.kind() != Kind::Bool) throw FrameValueError{"cond column must be boolean"};
    const Series& s = f.get(col);
    // The shorter length bounds the loop, so neither column is read past its end.
    const std::size_t n = std::min(cond.size(), s.size());
    const std::span<const std::uint8_t> c = cond.bools();
    const std::uint8_t kept = keep ? 1 : 0;
    // With `keep` true the rows whose condition is false are replaced, with `keep` false those
    // where it is true: for a condition of 1, 0, 1 that is row 1, or rows 0 and 2.
    return put_column(f, col, with_value(s, n, other, [&](std::size_t i) { return c[i] != kept; }));
}

}  // namespace tarn::dframe
