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

kit::UnwrittenDoubles shift_values(std::span<const double> v, std::int64_t periods) {
    const std::size_t n = v.size();
    kit::UnwrittenDoubles out = kit::large_unwritten(n);
    // The distance as an unsigned count, formed without negating the most
    // negative period.
    const bool down = periods >= 0;
    const std::uint64_t by =
        down ? static_cast<std::uint64_t>(periods) : static_cast<std::uint64_t>(-(periods + 1)) + 1;
    const std::size_t d = by >= n ? n : static_cast<std::size_t>(by);
    // Down: rows [0, d) are NaN and row i copies v[i - d]; up: row i copies
    // v[i + d] and rows [n - d, n) are NaN.
    const std::size_t copy_from = down ? d : 0;
    const std::size_t copy_to = down ? n : n - d;
    double* o = out.data();
    each_piece(n, [&](std::size_t lo, std::size_t hi) {
        const std::size_t a = std::clamp(copy_from, lo, hi);
        const std::size_t b = std::clamp(copy_to, a, hi);
        std::fill(o + lo, o + a, NaN);
        if (a < b) std::memcpy(o + a, v.data() + (down ? a - d : a + d), (b - a) * sizeof(double));
        std::fill(o + b, o + hi, NaN);
    });
    return out;
}

TarnDFrame diff(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "diff", Series::f64_shared(diff_values(f64_cells(f.get(col), scratch))));
}

TarnDFrame shift(const TarnDFrame& f, const std::string& col, std::int64_t periods) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    return push_derived(f, col, "shift" + std::to_string(periods), Series::f64_shared(shift_values(v, periods)));
}

TarnDFrame pct_change(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "pct_change",
                        Series::f64_shared(pct_change_values(f64_cells(f.get(col), scratch))));
}

}  // namespace tarn::dframe
