#include "core/minmax.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/worker_pool.h"

namespace tarn::simd_ops {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

// Extent of one piece; `Counted` says which values take part.
template <class Counted>
MinMax scan_where(std::span<const double> chunk, Counted counted) {
    double lo = INFINITE;
    double hi = -INFINITE;
    for (double v : chunk) {
        if (!counted(v)) continue;
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    return {lo, hi};
}

// Both comparisons of the scan are false for NaN, which is how NaN is skipped.
constexpr auto NOT_NAN = [](double) { return true; };
constexpr auto FINITE = [](double v) { return v > -INFINITE && v < INFINITE; };

template <class Counted>
MinMax extent_on(std::span<const double> values, std::size_t workers, Counted counted) {
    const std::size_t n = values.size();
    if (n < PARALLEL_MIN_MAX_FROM) return scan_where(values, counted);

    const std::size_t chunk = minmax_chunk_len(n, workers);
    std::vector<MinMax> partial(core::worker_pool::chunk_count(n, chunk));
    core::worker_pool::for_each_chunk(n, chunk, [&](std::size_t c, std::size_t begin, std::size_t end) {
        partial[c] = scan_where(values.subspan(begin, end - begin), counted);
    });

    // Partials are never NaN (the scan never stores one). Combined in chunk
    // order with the scan's own strict comparisons, the first of equal extremes
    // wins (-0 against +0) exactly as in one serial scan.
    MinMax all{INFINITE, -INFINITE};
    for (const MinMax& p : partial) {
        if (p.min < all.min) all.min = p.min;
        if (p.max > all.max) all.max = p.max;
    }
    return all;
}

template <class Counted>
MinMax extent(std::span<const double> values, Counted counted) {
    // The pool is asked for its size only when the column is long enough to use it.
    if (values.size() < PARALLEL_MIN_MAX_FROM) return scan_where(values, counted);
    return extent_on(values, core::worker_pool::worker_count(), counted);
}

}  // namespace

MinMax scan_minmax(std::span<const double> chunk) { return scan_where(chunk, NOT_NAN); }

std::size_t minmax_chunk_len(std::size_t n, std::size_t workers) {
    if (workers == 0) workers = 1;
    return std::max(MIN_MAX_CHUNK_FLOOR, n / workers);
}

MinMax find_minmax_on(std::span<const double> values, std::size_t workers) {
    return extent_on(values, workers, NOT_NAN);
}

MinMax find_minmax(std::span<const double> values) { return extent(values, NOT_NAN); }

MinMax find_finite_minmax(std::span<const double> values) { return extent(values, FINITE); }

MinMax find_finite_minmax_on(std::span<const double> values, std::size_t workers) {
    return extent_on(values, workers, FINITE);
}

}  // namespace tarn::simd_ops
