// The k-means driver: a seed from the data, the tolerance widened by the
// data's spread, and one run, the best of several runs, or (from 50,000 rows)
// the best of several trial runs on a subsample refined on all rows.
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "core/worker_pool.h"
#include "services/plot/default/kmeans/kmeans.h"

namespace tarn::kmeans {

namespace {

constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15ULL;

// The mean column variance, from one pass of column sums and sums of squares.
double mean_variance(const double* x, std::size_t n, std::size_t d) {
    std::vector<double> sum(d, 0.0), squares(d, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t t = 0; t < d; ++t) {
            const double v = x[i * d + t];
            sum[t] += v;
            squares[t] += v * v;
        }
    const double count = static_cast<double>(n);
    double total = 0.0;
    for (std::size_t t = 0; t < d; ++t) {
        const double mean = sum[t] / count;
        total += squares[t] / count - mean * mean;
    }
    return total / static_cast<double>(d);
}

// Runs r = 0 .. runs − 1 concurrently, each with sequential kernels, and keeps
// the best: a later run replaces an earlier one only with a strictly lower
// inertia. Runs go to the pool a batch at a time, so a huge number of runs
// costs time, not memory.
KMeansResult best_of_runs(std::span<const double> data, std::size_t n, std::size_t d, std::size_t k,
                          std::uint64_t max_iter, double tol, std::uint64_t seed, std::uint64_t runs) {
    constexpr std::uint64_t BATCH = 64;
    std::optional<KMeansResult> best;
    std::vector<std::optional<KMeansResult>> results;
    for (std::uint64_t first = 0; first < runs; first += BATCH) {
        results.assign(static_cast<std::size_t>(std::min(BATCH, runs - first)), std::nullopt);
        core::worker_pool::for_each_chunk(results.size(), 1, [&](std::size_t r, std::size_t, std::size_t) {
            results[r] = kmeans_core_flat_seeded(data, n, d, k, max_iter, tol, seed + (first + r) * GOLDEN, true);
        });
        for (std::optional<KMeansResult>& r : results)
            if (!best || best->inertia > r->inertia) best = std::move(r);
    }
    return std::move(*best);
}

}  // namespace

KMeansResult kmeans_core_flat_ninit(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                    std::uint64_t max_iter, std::uint64_t n_init, double tol) {
    if (d == 0 || k == 0 || n == 0) return {};
    const std::size_t k_eff = static_cast<std::size_t>(std::min<std::uint64_t>(n, k));
    const std::uint64_t runs = n_init < 1 ? 1 : n_init;
    const double* x = data.data();

    const std::uint64_t base =
        n + std::bit_cast<std::uint64_t>(x[0]) + std::bit_cast<std::uint64_t>(x[(n / 2) * d]);
    const std::uint64_t seed = base * 0xCAFEBABEULL;
    const double variance = mean_variance(x, n, d);
    const double tol_eff = tol * (std::isnan(variance) || variance < 1.0 ? 1.0 : variance);

    if (n_init <= 1) return kmeans_core_flat_seeded(data, n, d, k_eff, max_iter, tol_eff, seed, false);
    if (n < TRIAL_FROM_ROWS) return best_of_runs(data, n, d, k_eff, max_iter, tol_eff, seed, runs);

    // Trial runs on one row drawn from each of m blocks of s consecutive rows.
    std::size_t m = k < 100 ? n / 5 : std::max<std::size_t>(n / 20, 5'000);
    if (k_eff > m) m = k_eff;  // the trials must be able to make every centre
    const std::size_t s = n / m;
    std::vector<double> sample(m * d);
    SplitMix64 gen{base * 0xB09222841B454A98ULL};
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t row = i * s + static_cast<std::size_t>(gen.next() % s);
        std::copy_n(x + row * d, d, sample.begin() + static_cast<std::ptrdiff_t>(i * d));
    }
    const std::uint64_t trial_limit = k_eff < 100 ? std::min<std::uint64_t>(max_iter, 50) : max_iter;
    KMeansResult trial = best_of_runs(sample, m, d, k_eff, trial_limit, tol_eff, seed, runs);
    return kmeans_refine_flat(data, n, d, k_eff, std::move(trial.centres), max_iter, tol_eff);
}

}  // namespace tarn::kmeans
