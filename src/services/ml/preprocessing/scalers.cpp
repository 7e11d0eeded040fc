/*
 * Turns the columns of a row-major matrix into comparable ranges by learning an offset, a divisor
 * or both per column. Three of the fits scan rows into per-column accumulators, over the whole
 * matrix or chunk by chunk with a fold at the end. RobustScaler needs order statistics instead, so
 * it lays the columns out contiguously and selects ranks in each. The transforms all hand
 * map_values a function of value and column number. That function indexes the fitted vectors
 * without checking, so a fit with the same column count must come first.
 */
#include "services/ml/preprocessing/scalers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "services/ml/sorting.h"

namespace tarn::ml::preprocessing {

namespace worker_pool = core::worker_pool;

namespace {

constexpr double TINY = 1e-15;
// This size decides how StandardScaler's sums are grouped, so changing it can change the last bits
// of a fitted mean or scale. The transform sizes below only divide up work, because each output
// value depends on one input value.
constexpr std::size_t FIT_CHUNK_ROWS = 4096;
constexpr std::size_t TRANSFORM_CHUNK_ROWS = 2048;
constexpr std::size_t STANDARD_TRANSFORM_CHUNK_ROWS = 4096;

// max(v, 1e-15), a NaN giving 1e-15.
double floored(double v) { return v > TINY ? v : TINY; }

// y[i][j] = f(x[i][j], j) for every value, in pooled chunks of `chunk_rows`
// from 50,000 rows, serially below.
template <class F>
kit::UnwrittenDoubles map_values(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols,
                                 std::size_t chunk_rows, bool pooled, F f) {
    // The buffer starts unwritten, so `run` has to cover each row and column exactly once before
    // it is returned.
    kit::UnwrittenDoubles y = kit::large_unwritten(n_rows * n_cols);
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            for (std::size_t j = 0; j < n_cols; ++j) y[i * n_cols + j] = f(x[i * n_cols + j], j);
    };
    if (n_cols == 0) return y;
    // `pooled` is tested first because the serial callers pass a chunk size of 0, which must not
    // reach the pool.
    if (pooled && n_rows >= POOLED_FROM_ROWS)
        worker_pool::for_each_chunk(n_rows, chunk_rows, [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    else run(0, n_rows);
    return y;
}

// Per-column partial results of row chunks, each chunk computed on the pool
// from `start`, then folded into the totals in chunk order.
template <class Scan, class Merge>
std::vector<double> chunked_columns(std::size_t n_rows, std::size_t n_cols, std::size_t chunk_rows, double start,
                                    Scan scan, Merge merge) {
    const std::size_t chunks = worker_pool::chunk_count(n_rows, chunk_rows);
    // Each chunk writes only the slot with its own number, so the workers need no lock.
    std::vector<std::vector<double>> partial(chunks);
    worker_pool::for_each_chunk(n_rows, chunk_rows, [&](std::size_t c, std::size_t b, std::size_t e) {
        partial[c].assign(n_cols, start);
        scan(b, e, partial[c]);
    });
    // `start` enters every partial result and the total as well, so it must be neutral for
    // `merge`, as 0.0 is for a maximum of magnitudes.
    std::vector<double> total(n_cols, start);
    for (const std::vector<double>& p : partial)
        for (std::size_t j = 0; j < n_cols; ++j) total[j] = merge(total[j], p[j]);
    return total;
}

}  // namespace

// Gets the variance in a single pass as the mean of the squares minus the square of the mean. For
// a column 1, 2, 3, 4 the sums are 10 and 30, so the mean is 2.5, the variance 7.5 − 6.25 = 1.25,
// the scale about 1.118 and m2 about 5.
void StandardScaler::fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) {
    n_features = n_cols;
    n_samples_seen = n_rows;
    mean.assign(n_cols, 0.0);
    scale.assign(n_cols, 1.0);
    m2.assign(n_cols, 0.0);
    const double n = static_cast<double>(n_rows);
    if (with_std) {
        // A chunk has at least as many rows as there are columns, which keeps the partial sums
        // from outgrowing the matrix itself. With 10,000 columns a chunk takes 10,000 rows rather
        // than 4,096.
        const std::size_t chunk = std::max(FIT_CHUNK_ROWS, n_cols);
        std::vector<double> s(n_cols, 0.0), q(n_cols, 0.0);
        auto scan = [&](std::size_t b, std::size_t e, std::vector<double>& sums, std::vector<double>& squares) {
            for (std::size_t i = b; i < e; ++i)
                for (std::size_t j = 0; j < n_cols; ++j) {
                    const double v = x[i * n_cols + j];
                    sums[j] += v;
                    squares[j] += v * v;
                }
        };
        if (n_rows >= POOLED_FROM_ROWS && worker_pool::chunk_count(n_rows, chunk) > 1) {
            const std::size_t chunks = worker_pool::chunk_count(n_rows, chunk);
            std::vector<std::vector<double>> ps(chunks), pq(chunks);
            worker_pool::for_each_chunk(n_rows, chunk, [&](std::size_t c, std::size_t b, std::size_t e) {
                ps[c].assign(n_cols, 0.0);
                pq[c].assign(n_cols, 0.0);
                scan(b, e, ps[c], pq[c]);
            });
            for (std::size_t c = 0; c < chunks; ++c)
                for (std::size_t j = 0; j < n_cols; ++j) {
                    s[j] += ps[c][j];
                    q[j] += pq[c][j];
                }
        } else {
            scan(0, n_rows, s, q);
        }
        const double w = 1.0 / n;
        for (std::size_t j = 0; j < n_cols; ++j) {
            mean[j] = s[j] * w;
            double v = q[j] * w - mean[j] * mean[j];
            // Rounding can leave a nearly constant column with a tiny negative variance, whose
            // root would be NaN. The negated test also catches a variance that is already NaN, and
            // both end as a scale of 1e-15.
            if (!(v > 0.0)) v = 0.0;
            scale[j] = floored(std::sqrt(v));
        }
    } else if (with_mean) {
        // The scale stays at 1.0 here, so the sums alone are enough and the squares are not
        // gathered.
        std::vector<double> s(n_cols, 0.0);
        for (std::size_t i = 0; i < n_rows; ++i)
            for (std::size_t j = 0; j < n_cols; ++j) s[j] += x[i * n_cols + j];
        for (std::size_t j = 0; j < n_cols; ++j) mean[j] = s[j] * (1.0 / n);
    }
    // Filled in whichever flags are set, so the reciprocal always matches `scale`. With `with_std`
    // off it is 1.0 and m2 equals the row count.
    inv_scale.resize(n_cols);
    for (std::size_t j = 0; j < n_cols; ++j) {
        m2[j] = (scale[j] * scale[j]) * n;
        inv_scale[j] = 1.0 / scale[j];
    }
}

kit::UnwrittenDoubles StandardScaler::transform(const std::vector<double>& x, std::size_t n_rows,
                                                std::size_t n_cols) const {
    // The flags are tested once here, so the function run for each value has no branch on them.
    // Only the case with both steps asks for the pool.
    if (with_mean && with_std)
        return map_values(x, n_rows, n_cols, STANDARD_TRANSFORM_CHUNK_ROWS, true,
                          [this](double v, std::size_t j) { return (v - mean[j]) * inv_scale[j]; });
    if (with_mean)
        return map_values(x, n_rows, n_cols, 0, false, [this](double v, std::size_t j) { return v - mean[j]; });
    if (with_std)
        return map_values(x, n_rows, n_cols, 0, false, [this](double v, std::size_t j) { return v * inv_scale[j]; });
    return map_values(x, n_rows, n_cols, 0, false, [](double v, std::size_t) { return v; });
}

void MinMaxScaler::fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) {
    // The bounds start crossed, at +BIG and −BIG, so the first ordinary value replaces both. A
    // column without any number keeps them crossed, and `floored` then turns the negative
    // difference into 1e-15.
    constexpr double BIG = std::numeric_limits<double>::max();
    // Both bounds in one scan; a NaN never replaces either.
    auto scan = [&](std::size_t b, std::size_t e, double* lo, double* hi) {
        for (std::size_t i = b; i < e; ++i)
            for (std::size_t j = 0; j < n_cols; ++j) {
                const double v = x[i * n_cols + j];
                if (v < lo[j]) lo[j] = v;
                if (v > hi[j]) hi[j] = v;
            }
    };
    min.assign(n_cols, BIG);
    max.assign(n_cols, -BIG);
    if (n_rows >= POOLED_FROM_ROWS) {
        const std::size_t chunks = worker_pool::chunk_count(n_rows, FIT_CHUNK_ROWS);
        // One flat array per bound, in which chunk c owns the n_cols entries from c × n_cols on.
        std::vector<double> lo(chunks * n_cols, BIG), hi(chunks * n_cols, -BIG);
        worker_pool::for_each_chunk(n_rows, FIT_CHUNK_ROWS, [&](std::size_t c, std::size_t b, std::size_t e) {
            scan(b, e, &lo[c * n_cols], &hi[c * n_cols]);
        });
        for (std::size_t c = 0; c < chunks; ++c)
            for (std::size_t j = 0; j < n_cols; ++j) {
                if (lo[c * n_cols + j] < min[j]) min[j] = lo[c * n_cols + j];
                if (hi[c * n_cols + j] > max[j]) max[j] = hi[c * n_cols + j];
            }
    } else {
        scan(0, n_rows, min.data(), max.data());
    }
    range.resize(n_cols);
    // The floor keeps the later division defined for a constant column, whose training value then
    // maps to the low end of the target.
    for (std::size_t j = 0; j < n_cols; ++j) range[j] = floored(max[j] - min[j]);
    n_samples_seen = n_rows;
    n_features = n_cols;
}

// Maps min to the low end of `feature_range` and max to the high end. With training bounds 10 and
// 30 and a target of 0 to 1 the factor is 0.05, so 20 gives 0.5 and 40 gives 1.5.
kit::UnwrittenDoubles MinMaxScaler::transform(const std::vector<double>& x, std::size_t n_rows,
                                              std::size_t n_cols) const {
    const double low = feature_range.first;
    const double high = feature_range.second;
    std::vector<double> f(n_cols);
    for (std::size_t j = 0; j < n_cols; ++j) f[j] = (high - low) / range[j];
    return map_values(x, n_rows, n_cols, TRANSFORM_CHUNK_ROWS, true,
                      [&](double v, std::size_t j) { return (v - min[j]) * f[j] + low; });
}

namespace {

// An index from a position: negative (or NaN) gives 0, and never past `last`.
std::size_t index_at(double pos, std::size_t last) { return std::min<std::uint64_t>(kit::sat_u64(pos), last); }

// The quantiles at the fractions `ps` of a column, interpolated linearly
// between neighbouring order statistics. The order statistics are selected,
// not sorted for: the same values as from a sorted copy.
std::vector<double> column_quantiles(std::span<const double> v, const std::vector<double>& ps) {
    // The column must not be empty, or this subtraction wraps; RobustScaler::fit returns before
    // this when there are no rows.
    const std::size_t last = v.size() - 1;
    struct Need {
        std::size_t lo, hi;
        double t;
    };
    std::vector<Need> needs;
    std::vector<std::size_t> ranks;
    for (double p : ps) {
        // For the values 10, 20, 30, 40 and p = 0.25 the position is 0.75, so lo is 0, hi is 1, t
        // is 0.75 and the result is 0.25 × 10 + 0.75 × 20 = 17.5.
        const double pos = p * static_cast<double>(last);
        const std::size_t lo = index_at(std::floor(pos), last);
        const std::size_t hi = index_at(std::ceil(pos), last);
        needs.push_back({lo, hi, pos - static_cast<double>(lo)});
        ranks.push_back(lo);
        ranks.push_back(hi);
    }
    // Neighbouring fractions often share ranks. Sorted and without duplicates, `ranks` lines up
    // with `at`, and the binary search in `value` can find a rank's slot.
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    const std::vector<double> at = sorting::ranked_values(v, ranks);
    auto value = [&](std::size_t rank) {
        return at[std::lower_bound(ranks.begin(), ranks.end(), rank) - ranks.begin()];
    };
    std::vector<double> out;
    // A position that falls on one rank takes its value directly. Interpolating would multiply an
    // infinite value by a weight of 0 and give NaN.
    for (const Need& n : needs)
        out.push_back(n.lo == n.hi ? value(n.lo) : (1.0 - n.t) * value(n.lo) + n.t * value(n.hi));
    return out;
}

}  // namespace

kit::UnwrittenDoubles columns_of(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) {
    kit::UnwrittenDoubles columns = kit::large_unwritten(n_rows * n_cols);
    // A chunk of rows writes to every column but only at its own row offsets, so no two chunks
    // touch the same element.
    auto run = [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i)
            for (std::size_t j = 0; j < n_cols; ++j) columns[j * n_rows + i] = x[i * n_cols + j];
    };
    if (n_rows >= POOLED_FROM_ROWS)
        worker_pool::for_each_chunk(n_rows, FIT_CHUNK_ROWS,
                                    [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    else run(0, n_rows);
    return columns;
}

void RobustScaler::fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) {
    n_features = n_cols;
    center.assign(n_cols, 0.0);
    scale.assign(n_cols, 1.0);
    // There is no order statistic to select without rows, so the centre stays 0 and the spread is
    // taken as zero and floored.
    if (n_rows == 0) {
        if (with_scaling) scale.assign(n_cols, TINY);
        return;
    }
    // The order of these fractions is the order of the results `fit_column` reads: the median
    // first if wanted, then the lower and the upper quantile.
    std::vector<double> ps;
    if (with_centering) ps.push_back(0.5);
    if (with_scaling) {
        ps.push_back(quantile_range.first / 100.0);
        ps.push_back(quantile_range.second / 100.0);
    }
    if (ps.empty()) return;
    const kit::UnwrittenDoubles columns = columns_of(x, n_rows, n_cols);
    auto fit_column = [&](std::size_t j) {
        const std::vector<double> q = column_quantiles(std::span(columns).subspan(j * n_rows, n_rows), ps);
        // `k` steps past the median only when it was requested. With both flags the scale is q[2]
        // − q[1], without centring q[1] − q[0].
        std::size_t k = 0;
        if (with_centering) center[j] = q[k++];
        if (with_scaling) scale[j] = floored(q[k + 1] - q[k]);
    };
    // Chunks of one column make the chunk's begin the column number. Each call writes only its own
    // entries of `center` and `scale`, so the columns can run side by side.
    if (n_cols >= 4 && n_rows >= 1000)
        worker_pool::for_each_chunk(n_cols, 1, [&](std::size_t, std::size_t b, std::size_t) { fit_column(b); });
    else
        for (std::size_t j = 0; j < n_cols; ++j) fit_column(j);
}

kit::UnwrittenDoubles RobustScaler::transform(const std::vector<double>& x, std::size_t n_rows,
                                              std::size_t n_cols) const {
    std::vector<double> r(n_cols);
    for (std::size_t j = 0; j < n_cols; ++j) r[j] = 1.0 / scale[j];
    return map_values(x, n_rows, n_cols, TRANSFORM_CHUNK_ROWS, true, [&](double v, std::size_t j) {
        // Centring has to precede scaling, because the centre is in the units of the input.
        if (with_centering) v = v - center[j];
        if (with_scaling) v = v * r[j];
        return v;
    });
}

void MaxAbsScaler::fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) {
    auto scan = [&](std::size_t b, std::size_t e, std::vector<double>& top) {
        for (std::size_t i = b; i < e; ++i)
            for (std::size_t j = 0; j < n_cols; ++j) {
                // A NaN magnitude fails the comparison below and leaves the maximum as it was.
                const double a = std::fabs(x[i * n_cols + j]);
                if (a > top[j]) top[j] = a;
            }
    };
    if (n_rows >= POOLED_FROM_ROWS) {
        max_abs = chunked_columns(n_rows, n_cols, FIT_CHUNK_ROWS, 0.0, scan,
                                  [](double total, double part) { return part > total ? part : total; });
    } else {
        max_abs.assign(n_cols, 0.0);
        scan(0, n_rows, max_abs);
    }
    // Done after the fold, on the final maxima. A column of zeros gets the divisor 1.0 and passes
    // through unchanged, where a floor of 1e-15 would multiply later values by 1e15.
    for (double& m : max_abs)
        if (m < TINY) m = 1.0;
    n_samples_seen = n_rows;
    n_features = n_cols;
}

kit::UnwrittenDoubles MaxAbsScaler::transform(const std::vector<double>& x, std::size_t n_rows,
                                              std::size_t n_cols) const {
    // Nothing is subtracted, so zeros stay zero and signs are kept. A column −4, 2 has a maximum
    // of 4 and becomes −1, 0.5.
    std::vector<double> r(n_cols);
    for (std::size_t j = 0; j < n_cols; ++j) r[j] = 1.0 / max_abs[j];
    return map_values(x, n_rows, n_cols, TRANSFORM_CHUNK_ROWS, true, [&](double v, std::size_t j) { return v * r[j]; });
}

}  // namespace tarn::ml::preprocessing
