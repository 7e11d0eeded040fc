// Greedy k-means++ seeding: each new centre is the best of several rows drawn
// with probability proportional to their squared distance to the centres so
// far, the best being the one that lowers the total most.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/kmeans/tree_sum.h"

namespace tarn::kmeans {

namespace {

// Candidates per step: 2 + floor(ln kk) up to 99 centres, 2 from 100 on.
std::size_t candidates_per_step(std::size_t kk) {
    if (kk >= 100) return 2;
    return 2 + static_cast<std::size_t>(std::floor(std::log(static_cast<double>(kk))));
}

template <bool PARALLEL>
std::vector<double> seed_centres(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                 std::uint64_t seed) {
    const std::size_t kk = static_cast<std::size_t>(std::min<std::uint64_t>(n, k));
    std::vector<double> centres;
    if (kk == 0) return centres;
    centres.reserve(kk * d);
    const double* x = data.data();
    const auto append = [&](std::size_t row) { centres.insert(centres.end(), x + row * d, x + row * d + d); };

    const std::size_t l = candidates_per_step(kk);
    SplitMix64 gen{(seed + n) * 0xCAFEBABEULL};
    append(gen.next() % n);
    std::vector<double> dist(n, DBL_MAX);
    std::uint64_t fallback = 10;

    // Sum over the rows of f(i), row by row or in the pool's fixed tree.
    const auto row_sum = [&](auto&& f) {
        if constexpr (PARALLEL) {
            return tree_sum(
                n, CHUNK_ROWS, 0.0,
                [&](std::size_t begin, std::size_t end, double& into) {
                    for (std::size_t i = begin; i < end; ++i) into += f(i);
                },
                [](double& left, double right) { left += right; });
        } else {
            double total = 0.0;
            for (std::size_t i = 0; i < n; ++i) total += f(i);
            return total;
        }
    };

    for (std::size_t j = 1; j < kk; ++j) {
        const double* last = centres.data() + (j - 1) * d;
        const double total = row_sum([&](std::size_t i) {
            const double dd = squared_distance(x + i * d, last, d);
            if (dd < dist[i]) dist[i] = dd;
            return dist[i];
        });
        if (total <= 0.0) {
            // Every row lies on a chosen centre: the rest are taken at a stride of 7.
            for (std::size_t r = j; r < kk; ++r, fallback += 7) append(fallback % n);
            break;
        }
        double best_potential = std::numeric_limits<double>::infinity();
        std::size_t best_row = n - 1;
        for (std::size_t c = 0; c < l; ++c) {
            double target = static_cast<double>(gen.next()) * 0x1p-64 * total;
            std::size_t candidate = n - 1;
            for (std::size_t i = 0; i < n; ++i) {
                target -= dist[i];
                if (target <= 0.0) {
                    candidate = i;
                    break;
                }
            }
            const double* cand = x + candidate * d;
            const double potential = row_sum([&](std::size_t i) {
                const double dd = squared_distance(x + i * d, cand, d);
                return dd < dist[i] ? dd : dist[i];  // a NaN distance counts as the row's own
            });
            if (best_potential > potential) {
                best_potential = potential;
                best_row = candidate;
            }
        }
        append(best_row);
        fallback += 7;
    }
    return centres;
}

}  // namespace

std::vector<double> kmeans_pp_flat(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                   std::uint64_t seed) {
    return seed_centres<false>(data, n, d, k, seed);
}

std::vector<double> kmeans_pp_flat_par(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                       std::uint64_t seed) {
    return seed_centres<true>(data, n, d, k, seed);
}

}  // namespace tarn::kmeans
