// One k-means run: seeding, then Lloyd refinement by distance bounds (up to
// 9,998 centres) or by dense matrix products (from 9,999).
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/kmeans/tree_sum.h"

namespace tarn::kmeans {

namespace {

// Calls `step(i)` for every row, in order or on the pool in chunks.
template <class Step>
void each_row(std::size_t n, bool parallel, Step&& step) {
    // In the parallel case steps run at the same time, so `step(i)` may write only what belongs to
    // row i.
    if (!parallel) {
        for (std::size_t i = 0; i < n; ++i) step(i);
        return;
    }
    core::worker_pool::for_each_chunk(n, CHUNK_ROWS, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) step(i);
    });
}

// Sum over the rows of f(i), in row order or in the pool's fixed tree.
template <class F>
double row_sum(std::size_t n, bool parallel, F&& f) {
    // The two branches add in different orders, so their totals can differ in the last bits.
    if (!parallel) {
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i) total += f(i);
        return total;
    }
    return tree_sum(
        n, CHUNK_ROWS, 0.0,
        [&](std::size_t begin, std::size_t end, double& into) {
            for (std::size_t i = begin; i < end; ++i) into += f(i);
        },
        [](double& left, double right) { left += right; });
}

std::vector<double> update(const double* x, std::size_t n, std::size_t d, std::size_t k,
                           const std::vector<std::int32_t>& labels, const std::vector<double>& old, bool parallel) {
    return parallel ? update_centroids_par(x, n, d, k, labels.data(), old)
                    : update_centroids_seq(x, n, d, k, labels.data(), old);
}

// The larger of two bounds, a NaN one skipped.
double larger_bound(double a, double b) {
    // Tested explicitly because a comparison with NaN is false, and the final line alone would
    // return b even when b is the NaN.
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a > b ? a : b;
}

// Lloyd's iteration that skips most distance work through the triangle inequality. For each row,
// `upper` is at least the distance to its own centre and `lower` at most the distance to any other
// centre. Both are plain distances, not squared ones, because shifts are added to and subtracted
// from them.
KMeansResult bounded(const double* x, std::size_t n, std::size_t d, std::size_t k, std::vector<double> centres,
                     std::uint64_t max_iter, double tol, bool parallel) {
    std::vector<std::int32_t> labels(n, 0);
    std::vector<double> upper(n, 0.0), lower(n, 0.0);
    each_row(n, parallel, [&](std::size_t i) {
        const Nearest r = nearest_two(x + i * d, centres.data(), k, d);
        labels[i] = r.label;
        upper[i] = r.first;
        lower[i] = r.second;
    });
    std::vector<double> shift(k);
    for (std::uint64_t it = 0; it < max_iter; ++it) {
        // The old centres are kept for the update and for measuring how far each centre moved.
        const std::vector<double> old = std::move(centres);
        centres = update(x, n, d, k, labels, old, parallel);
        double max_shift = 0.0, moved = 0.0;
        for (std::size_t j = 0; j < k; ++j) {
            shift[j] = std::sqrt(squared_distance(old.data() + j * d, centres.data() + j * d, d));
            if (shift[j] > max_shift) max_shift = shift[j];
        }
        // With no centre moved, the labels and bounds still hold, so another pass would change
        // nothing.
        if (max_shift == 0.0) break;
        // `tol` is compared with the sum of squared shifts over all centres, not with the largest
        // shift: shifts of 0.3 and 0.4 give 0.25.
        for (std::size_t j = 0; j < k; ++j) moved += shift[j] * shift[j];
        if (moved <= tol) break;
        // The bounds follow the shifts, then the row is tested against them:
        // both in one pass (each row's steps touch only that row).
        const std::vector<double> half = half_nearest_centroid_dists(centres.data(), k, d);
        each_row(n, parallel, [&](std::size_t i) {
            // The own centre may have moved away by its shift, and any other may have come closer
            // by at most the largest shift. With upper 2, lower 6, own shift 0.5 and largest shift
            // 1, the bounds become 2.5 and 5, and the row keeps its label without a distance being
            // computed.
            upper[i] += shift[static_cast<std::size_t>(labels[i])];
            const double l = lower[i] - max_shift;
            lower[i] = l > 0.0 ? l : 0.0;  // NaN gives 0
            const std::int32_t a = labels[i];
            // A row within half the distance from its centre to the nearest other centre cannot be
            // closer to another: if that centre is 8 away and the row 3 away, the row is at least
            // 5 from it. Either bound is enough, so the larger one is used.
            const double m = larger_bound(half[static_cast<std::size_t>(a)], lower[i]);
            if (upper[i] <= m) return;
            const double* row = x + i * d;
            // The loose upper bound is replaced by the exact distance, and only a row that fails
            // the test again pays for the search over the centres.
            upper[i] = std::sqrt(squared_distance(row, centres.data() + static_cast<std::size_t>(a) * d, d));
            if (m >= upper[i]) return;
            const Nearest r = nearest_two_from_curr(row, centres.data(), k, upper[i], d, a);
            labels[i] = r.label;
            upper[i] = r.first;
            lower[i] = r.second;
        });
    }
    // Computed afresh from the final centres, since the bounds are mostly not exact distances.
    const double inertia = row_sum(n, parallel, [&](std::size_t i) {
        return squared_distance(x + i * d, centres.data() + static_cast<std::size_t>(labels[i]) * d, d);
    });
    return {std::move(labels), std::move(centres), inertia};
}

std::vector<double> norms(const double* rows, std::size_t count, std::size_t d, bool parallel) {
    std::vector<double> out(count);
    each_row(count, parallel, [&](std::size_t i) {
        double s = 0.0;
        for (std::size_t t = 0; t < d; ++t) s += rows[i * d + t] * rows[i * d + t];
        out[i] = s;
    });
    return out;
}

KMeansResult by_products(const double* x, std::size_t n, std::size_t d, std::size_t k, std::vector<double> centres,
                         std::uint64_t max_iter, double tol, bool parallel) {
    std::vector<std::int32_t> labels(n, 0);
    // The rows never change, so their norms are computed once; the centres' norms must be
    // recomputed at each assignment.
    const std::vector<double> row_norms = norms(x, n, d, parallel);
    const auto assign = [&] {
        const std::vector<double> centre_norms = norms(centres.data(), k, d, false);
        return parallel ? blas_assign_par(x, n, d, k, centres.data(), row_norms.data(), centre_norms.data(),
                                          labels.data())
                        : blas_assign_seq(x, n, d, k, centres.data(), row_norms.data(), centre_norms.data(),
                                          labels.data());
    };
    // Labels must exist before the first update, and with `max_iter` 0 this pass alone supplies
    // the labels and inertia.
    double inertia = assign();
    for (std::uint64_t it = 0; it < max_iter; ++it) {
        const std::vector<double> old = std::move(centres);
        centres = update(x, n, d, k, labels, old, parallel);
        double moved = 0.0;
        for (std::size_t p = 0; p < k * d; ++p) moved += (centres[p] - old[p]) * (centres[p] - old[p]);
        // Stopping here skips the reassignment, so labels and inertia are those of the last
        // `assign` call, made before this update.
        if (moved <= tol) break;
        inertia = assign();
    }
    return {std::move(labels), std::move(centres), inertia};
}

KMeansResult refine(const double* x, std::size_t n, std::size_t d, std::size_t k, std::vector<double> centres,
                    std::uint64_t max_iter, double tol, bool parallel) {
    if (k >= MATRIX_PRODUCT_FROM) return by_products(x, n, d, k, std::move(centres), max_iter, tol, parallel);
    return bounded(x, n, d, k, std::move(centres), max_iter, tol, parallel);
}

}  // namespace

KMeansResult kmeans_core_flat_seeded(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                     std::uint64_t max_iter, double tol, std::uint64_t seed, bool sequential) {
    // No more centres than rows. The seeding is given the same capped count, and `refine` relies
    // on receiving exactly that many centres.
    const std::size_t k_eff = static_cast<std::size_t>(std::min<std::uint64_t>(n, k));
    if (n == 0 || d == 0 || k_eff == 0) return {};
    const bool parallel = !sequential && n >= PARALLEL_FROM_ROWS;
    std::vector<double> centres =
        parallel ? kmeans_pp_flat_par(data, n, d, k_eff, seed) : kmeans_pp_flat(data, n, d, k_eff, seed);
    return refine(data.data(), n, d, k_eff, std::move(centres), max_iter, tol, parallel);
}

// Starts from the caller's centres instead of seeding. `centres` must hold k * d values, as they
// are indexed without a check, and the pool is used whatever the row count.
KMeansResult kmeans_refine_flat(std::span<const double> data, std::size_t n, std::size_t d, std::size_t k,
                                std::vector<double> centres, std::uint64_t max_iter, double tol) {
    if (n == 0 || d == 0 || k == 0) return {};
    return refine(data.data(), n, d, k, std::move(centres), max_iter, tol, true);
}

}  // namespace tarn::kmeans
