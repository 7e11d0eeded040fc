// Running and lagged columns. The running values carry one number from row
// to row, so they run in one pass on the calling thread; the lagged ones
// read at most two cells per result and run on the worker pool.
#include "services/data/dframe/transform/derive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

template <class Step>
std::vector<double> run(std::span<const double> v, double start, Step step) {
    std::vector<double> out(v.size());
    double r = start;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::isnan(v[i])) {
            out[i] = NaN;
            continue;
        }
        r = step(r, v[i]);
        out[i] = r;
    }
    return out;
}

// The larger (smaller) of the two, the running value kept when equal; a
// running value that became NaN stays NaN.
double keep_max(double r, double x) { return std::isnan(r) ? r : (x > r ? x : r); }
double keep_min(double r, double x) { return std::isnan(r) ? r : (x < r ? x : r); }

}  // namespace

TarnDFrame running(const TarnDFrame& f, const std::string& col, Running what) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    switch (what) {
    case Running::Sum:
        return push_derived(f, col, "cumsum", Series::f64(run(v, 0.0, [](double r, double x) { return r + x; })));
    case Running::Prod:
        return push_derived(f, col, "cumprod", Series::f64(run(v, 1.0, [](double r, double x) { return r * x; })));
    case Running::Max: return push_derived(f, col, "cummax", Series::f64(run(v, -INFINITY, keep_max)));
    case Running::Min: break;
    }
    return push_derived(f, col, "cummin", Series::f64(run(v, INFINITY, keep_min)));
}

kit::UnwrittenDoubles diff_values(std::span<const double> v) {
    kit::UnwrittenDoubles out = kit::large_unwritten(v.size());
    double* o = out.data();
    const double* x = v.data();
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        if (lo == 0) o[lo++] = 0.0;
        for (std::size_t i = lo; i < hi; ++i) o[i] = x[i] - x[i - 1];
    });
    return out;
}

kit::UnwrittenDoubles pct_change_values(std::span<const double> v) {
    kit::UnwrittenDoubles out = kit::large_unwritten(v.size());
    double* o = out.data();
    const double* x = v.data();
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        if (lo == 0) o[lo++] = NaN;
        for (std::size_t i = lo; i < hi; ++i) {
            // Formed for every row, then dropped after a zero: a loop
            // without a branch.
            const double change = (x[i] - x[i - 1]) / x[i - 1];
            o[i] = x[i - 1] == 0.0 ? NaN : change;
        }
    });
    return out;
}

namespace {

// Where the cells of a shift come from: down by d rows (rows [0, d) vacated,
// row i from i - d) or up by d rows (row i from i + d, rows [n - d, n)
// vacated); d is at most n.
struct Lag {
    bool down;
    std::size_t d;
    std::size_t copy_from, copy_to;  // the rows that receive a cell
};

Lag lag_of(std::int64_t periods, std::size_t n) {
    // The distance as an unsigned count, formed without negating the most
    // negative period.
    const bool down = periods >= 0;
    const std::uint64_t by =
        down ? static_cast<std::uint64_t>(periods) : static_cast<std::uint64_t>(-(periods + 1)) + 1;
    const std::size_t d = by >= n ? n : static_cast<std::size_t>(by);
    return {down, d, down ? d : 0, down ? n : n - d};
}

// Every piece of rows: `vacate(lo, hi)` for the rows left without a cell,
// `copy(to, from, count)` for the rows that receive one.
template <class Vacate, class Copy>
void shift_pieces(std::size_t n, const Lag& lag, Vacate vacate, Copy copy) {
    each_piece(n, [&](std::size_t lo, std::size_t hi) {
        const std::size_t a = std::clamp(lag.copy_from, lo, hi);
        const std::size_t b = std::clamp(lag.copy_to, a, hi);
        vacate(lo, a);
        if (a < b) copy(a, lag.down ? a - lag.d : a + lag.d, b - a);
        vacate(b, hi);
    });
}

}  // namespace

kit::UnwrittenDoubles shift_values(std::span<const double> v, std::int64_t periods) {
    const std::size_t n = v.size();
    kit::UnwrittenDoubles out = kit::large_unwritten(n);
    double* o = out.data();
    shift_pieces(
        n, lag_of(periods, n), [&](std::size_t lo, std::size_t hi) { std::fill(o + lo, o + hi, NaN); },
        [&](std::size_t to, std::size_t from, std::size_t count) {
            std::memcpy(o + to, v.data() + from, count * sizeof(double));
        });
    return out;
}

StrCells shift_texts(const StrCells& texts, std::int64_t periods) {
    const std::size_t n = texts.cells.size();
    const Lag lag = lag_of(periods, n);
    StrCells out;
    out.cells.resize(n);
    // Views move, bytes stay where they are; a column shifted out whole
    // keeps none of them.
    if (lag.d < n) out.blocks = texts.blocks;
    std::string_view* o = out.cells.data();
    shift_pieces(
        n, lag, [&](std::size_t lo, std::size_t hi) { std::fill(o + lo, o + hi, std::string_view()); },
        [&](std::size_t to, std::size_t from, std::size_t count) {
            std::copy_n(texts.cells.data() + from, count, o + to);
        });
    return out;
}

TarnDFrame diff(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "diff", Series::f64_shared(diff_values(f64_cells(f.get(col), scratch))));
}

TarnDFrame shift(const TarnDFrame& f, const std::string& col, std::int64_t periods) {
    const Series& s = f.get(col);
    const std::string suffix = "shift" + std::to_string(periods);
    if (s.kind() == Kind::Str) return push_derived(f, col, suffix, Series::str(shift_texts(*s.str_buffer(), periods)));
    std::vector<double> scratch;
    return push_derived(f, col, suffix, Series::f64_shared(shift_values(f64_cells(s, scratch), periods)));
}

TarnDFrame pct_change(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "pct_change",
                        Series::f64_shared(pct_change_values(f64_cells(f.get(col), scratch))));
}

}  // namespace tarn::dframe
