#include "core/minmax.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/worker_pool.h"

namespace tarn::simd_ops {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

}  // namespace

MinMax scan_minmax(std::span<const double> chunk) {
    double lo = INFINITE;
    double hi = -INFINITE;
    for (double v : chunk) {
        // Both comparisons are false for NaN, which is how NaN is skipped.
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    return {lo, hi};
}

std::size_t minmax_chunk_len(std::size_t n, std::size_t workers) {
    if (workers == 0) workers = 1;
    return std::max(MIN_MAX_CHUNK_FLOOR, n / workers);
}

MinMax find_minmax_on(std::span<const double> values, std::size_t workers) {
    const std::size_t n = values.size();
    if (n < PARALLEL_MIN_MAX_FROM) return scan_minmax(values);

    const std::size_t chunk = minmax_chunk_len(n, workers);
    std::vector<MinMax> partial(core::worker_pool::chunk_count(n, chunk));
    core::worker_pool::for_each_chunk(n, chunk, [&](std::size_t c, std::size_t begin, std::size_t end) {
        partial[c] = scan_minmax(values.subspan(begin, end - begin));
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

MinMax find_minmax(std::span<const double> values) {
    // The pool is asked for its size only when the column is long enough to use it.
    if (values.size() < PARALLEL_MIN_MAX_FROM) return scan_minmax(values);
    return find_minmax_on(values, core::worker_pool::worker_count());
}

}  // namespace tarn::simd_ops
