/*
 * Reduces one column of a frame to a single number, reading NaN as a missing value. Cells are
 * fetched as a span of doubles, with a caller-owned scratch vector as backing when they need
 * converting, so the scratch must outlive the span. Sum and mean work on the span directly, while
 * the order and spread reductions first take a NaN-free copy, which the rank selection is then
 * free to reorder. Long inputs are split over the worker pool, each piece writing its own slot,
 * and the slots are combined in piece order so that thread timing does not change the result.
 */
#include "services/data/dframe/aggregate/reduce.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace reduce {

namespace {

namespace pool = core::worker_pool;

// Piece length with a floor that keeps small pieces from costing more than they save: with 8
// workers, 100000 values give 12500, while 10000 values give 4096 rather than 1250.
std::size_t sum_chunk(std::size_t n) { return std::max<std::size_t>(4096, n / pool::worker_count()); }

// The flag carries no other data, so relaxed access is enough; once it is set, the other pieces
// stop at their next step.
bool has_nan(std::span<const double> values) {
    std::atomic<bool> found{false};
    pool::for_each_chunk(values.size(), sum_chunk(values.size()), [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi && !found.load(std::memory_order_relaxed); ++i) {
            if (std::isnan(values[i])) found.store(true, std::memory_order_relaxed);
        }
    });
    return found.load();
}

}  // namespace

// Adds without testing cells, since one NaN cell turns the total into NaN and so reveals itself.
// Totals start at -0.0, the true neutral element of addition: starting at 0.0 would turn a sum of
// only -0.0 cells into 0.0.
SumCount nan_safe_sum_count(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n == 0) return {0, -0.0};
    double total = -0.0;
    if (n < PARALLEL_FROM) {
        for (double v : values) total += v;
    } else {
        const std::size_t len = sum_chunk(n);
        std::vector<double> partial(pool::chunk_count(n, len));
        pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            double s = -0.0;
            for (std::size_t i = lo; i < hi; ++i) s += values[i];
            partial[c] = s;
        });
        for (double s : partial) total += s;
    }
    if (!std::isnan(total)) return {n, total};
    // A NaN total does not prove a NaN cell: infinity plus minus infinity gives one too. In that
    // case the NaN stands as the sum, with all n cells counted.
    const bool nan_cell = n < PARALLEL_FROM
                              ? std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); })
                              : has_nan(values);
    if (nan_cell) return nan_safe_sum_count_slow(values);
    return {n, total};
}

// Skips NaN cell by cell. When every cell is NaN the count stays 0 and the sum 0.0, which the mean
// turns into NaN.
SumCount nan_safe_sum_count_slow(std::span<const double> values) {
    const std::size_t n = values.size();
    auto add = [&](std::size_t lo, std::size_t hi) {
        SumCount out{0, 0.0};
        for (std::size_t i = lo; i < hi; ++i) {
            if (std::isnan(values[i])) continue;
            ++out.count;
            out.sum += values[i];
        }
        return out;
    };
    if (n < PARALLEL_FROM) return add(0, n);
    const std::size_t len = sum_chunk(n);
    std::vector<SumCount> partial(pool::chunk_count(n, len));
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) { partial[c] = add(lo, hi); });
    SumCount out{0, 0.0};
    for (const SumCount& p : partial) {
        out.count += p.count;
        out.sum += p.sum;
    }
    return out;
}

std::vector<double> drop_nan(std::span<const double> values) {
    // Counted first, then copied straight into their places.
    const std::size_t n = values.size();
    // Both passes must use this same length, or the offsets of the first would not fit the pieces
    // of the second.
    const std::size_t len = keys::piece_length(n);
    std::vector<std::size_t> starts(pool::chunk_count(n, len) + 1, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t kept = 0;
        for (std::size_t i = lo; i < hi; ++i) kept += std::isnan(values[i]) ? 0 : 1;
        starts[c + 1] = kept;
    });
    // Turns counts into offsets: pieces keeping 3, 0 and 2 values are stored as 0, 3, 0, 2 and
    // become 0, 3, 3, 5. Piece c writes from starts[c], and the last entry is the output size, 0
    // for an empty input.
    for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
    std::vector<double> out(starts.back());
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        double* at = out.data() + starts[c];
        for (std::size_t i = lo; i < hi; ++i) {
            if (!std::isnan(values[i])) *at++ = values[i];
        }
    });
    return out;
}

}  // namespace reduce

namespace {

// Element of rank k of `v` at position k, smaller or equal ones before it.
double select_rank(std::vector<double>& v, std::size_t k) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

// Converting NaN to an integer is undefined, so it is caught here and read as rank 0.
std::size_t rank_index(double pos) { return std::isnan(pos) ? 0 : static_cast<std::size_t>(pos); }

}  // namespace

std::vector<double> numeric_clean(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return reduce::drop_nan(f64_cells(f.get(col), scratch));
}

double reduce_column(const TarnDFrame& f, const std::string& col, Reduction what) {
    const Series& s = f.get(col);
    std::vector<double> scratch;
    switch (what) {
    case Reduction::Sum: return reduce::nan_safe_sum_count(f64_cells(s, scratch)).sum;
    case Reduction::Mean: {
        const reduce::SumCount sc = reduce::nan_safe_sum_count(f64_cells(s, scratch));
        return sc.count == 0 ? std::numeric_limits<double>::quiet_NaN() : sc.sum / static_cast<double>(sc.count);
    }
    case Reduction::First:
    case Reduction::Last: {
        // Checked before front() and back(), which need at least one cell. A NaN in the first or
        // last row is returned as it is, not skipped.
        if (s.size() == 0) throw FrameValueError{"empty column"};
        const std::span<const double> v = f64_cells(s, scratch);
        return what == Reduction::First ? v.front() : v.back();
    }
    default: break;
    }
    std::vector<double> clean = reduce::drop_nan(f64_cells(s, scratch));
    scratch = {};
    // No clean number has no least, greatest or spread: NaN, as the mean.
    if (clean.empty()) return std::numeric_limits<double>::quiet_NaN();
    switch (what) {
    case Reduction::Min: return dispatch::stats_par(clean).min;
    case Reduction::Max: return dispatch::stats_par(clean).max;
    case Reduction::Std:
    case Reduction::Var: {
        const dispatch::ParStats st = dispatch::stats_par(clean);
        const double mean = st.sum / static_cast<double>(st.count);
        const double sd = dispatch::std_dev_par(clean, mean);
        return what == Reduction::Std ? sd : sd * sd;
    }
    case Reduction::Median: {
        const std::size_t n = clean.size();
        const std::size_t k = n / 2;
        // For 4, 1, 3, 2 k is 2 and rank 2 holds 3. The selection leaves the lower ranks in front,
        // so their maximum, 2, is the other middle value and the median is 2.5.
        const double mid = select_rank(clean, k);
        if (n % 2 == 1) return mid;
        const double below = *std::max_element(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(k));
        return (mid + below) * 0.5;
    }
    default: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double quantile(const TarnDFrame& f, const std::string& col, double q) {
    std::vector<double> clean = numeric_clean(f, col);
    const std::size_t n = clean.size();
    if (n == 0) return std::numeric_limits<double>::quiet_NaN();
    if (n == 1) return clean[0];
    // A NaN q passes both comparisons unchanged, makes pos NaN and both ranks 0, and so returns
    // the smallest value before any interpolation.
    double p = q < 0.0 ? 0.0 : q;
    p = p > 1.0 ? 1.0 : p;
    // For 10, 20, 30, 40 and q 0.25 pos is 0.75, between ranks 0 and 1, and the result is 10 + 10
    // * 0.75 = 17.5.
    const double pos = static_cast<double>(n - 1) * p;
    const std::size_t lo = rank_index(std::floor(pos));
    const std::size_t hi = rank_index(std::ceil(pos));
    const double v_lo = select_rank(clean, lo);
    if (hi == lo) return v_lo;
    // Everything after position lo is at least v_lo: rank hi is the smallest
    // of them when hi = lo + 1.
    const double v_hi = *std::min_element(clean.begin() + static_cast<std::ptrdiff_t>(lo) + 1, clean.end());
    return v_lo + (v_hi - v_lo) * (pos - static_cast<double>(lo));
}

std::uint64_t idx_extreme(const TarnDFrame& f, const std::string& col, bool largest) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    // The size serves as the mark for no row found yet. The strict comparisons below keep the
    // earliest of equal values.
    std::size_t best = v.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::isnan(v[i])) continue;
        if (best == v.size() || (largest ? v[i] > v[best] : v[i] < v[best])) best = i;
    }
    if (best == v.size()) throw FrameValueError{"no non-NaN values"};
    return best;
}

}  // namespace tarn::dframe
