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
constexpr std::size_t MAX_CANDIDATES = 6;

// One sum per candidate of a step.
struct Potentials {
    double sum[MAX_CANDIDATES] = {};
};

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

    // Sums over the rows of pairs(i, sums) for rows i and i + 1 and of
    // one(i, sums) for a last row alone, in row order, row by row or in the
    // pool's fixed tree; each part adds into sums of its own (kept in
    // registers).
    const auto row_sums = [&](auto&& pairs, auto&& one) {
        Potentials total;
        const auto part = [&](std::size_t begin, std::size_t end, Potentials& into) {
            Potentials local = into;
            std::size_t i = begin;
            for (; i + 2 <= end; i += 2) pairs(i, local);
            if (i < end) one(i, local);
            into = local;
        };
        if constexpr (PARALLEL) {
            return tree_sum(n, CHUNK_ROWS, total, part, [](Potentials& left, const Potentials& right) {
                for (std::size_t c = 0; c < MAX_CANDIDATES; ++c) left.sum[c] += right.sum[c];
            });
        } else {
            part(0, n, total);
            return total;
        }
    };
    // The potentials of the step's candidates, with their count as a constant.
    const auto potentials_of = [&]<std::size_t L>(const std::size_t* candidate) {
        const double* at[L];
        for (std::size_t c = 0; c < L; ++c) at[c] = x + candidate[c] * d;
        // A NaN distance counts as the row's own.
        const auto add = [&](const double (&dd)[L], double own, Potentials& into) {
            for (std::size_t c = 0; c < L; ++c) into.sum[c] += dd[c] < own ? dd[c] : own;
        };
        return row_sums(
            [&](std::size_t i, Potentials& into) {
                double d0[L], d1[L];
                squared_distances_of_two<L>(x + i * d, x + (i + 1) * d, at, d, d0, d1);
                add(d0, dist[i], into);
                add(d1, dist[i + 1], into);
            },
            [&](std::size_t i, Potentials& into) {
                double d0[L];
                for (std::size_t c = 0; c < L; ++c) d0[c] = squared_distance(x + i * d, at[c], d);
                add(d0, dist[i], into);
            });
    };

    for (std::size_t j = 1; j < kk; ++j) {
        const double* last = centres.data() + (j - 1) * d;
        const auto update = [&](std::size_t i, double dd, Potentials& into) {
            double& own = dist[i];
            if (dd < own) own = dd;
            into.sum[0] += own;
        };
        const double* const towards[1] = {last};
        const double total = row_sums(
                                 [&](std::size_t i, Potentials& into) {
                                     double d0[1], d1[1];
                                     squared_distances_of_two<1>(x + i * d, x + (i + 1) * d, towards, d, d0, d1);
                                     update(i, d0[0], into);
                                     update(i + 1, d1[0], into);
                                 },
                                 [&](std::size_t i, Potentials& into) {
                                     update(i, squared_distance(x + i * d, last, d), into);
                                 })
                                 .sum[0];
        if (total <= 0.0) {
            // Every row lies on a chosen centre: the rest are taken at a stride of 7.
            for (std::size_t r = j; r < kk; ++r, fallback += 7) append(fallback % n);
            break;
        }
        // The candidates first (the walks read only D), then their
        // potentials in one pass over the rows: each potential is still its
        // own sum in row order (or in the pool's fixed tree).
        std::size_t candidate[MAX_CANDIDATES];
        for (std::size_t c = 0; c < l; ++c) {
            double target = static_cast<double>(gen.next()) * 0x1p-64 * total;
            candidate[c] = n - 1;
            for (std::size_t i = 0; i < n; ++i) {
                target -= dist[i];
                if (target <= 0.0) {
                    candidate[c] = i;
                    break;
                }
            }
        }
        Potentials potentials;
        switch (l) {
            case 2: potentials = potentials_of.template operator()<2>(candidate); break;
            case 3: potentials = potentials_of.template operator()<3>(candidate); break;
            case 4: potentials = potentials_of.template operator()<4>(candidate); break;
            case 5: potentials = potentials_of.template operator()<5>(candidate); break;
            default: potentials = potentials_of.template operator()<6>(candidate); break;
        }
        double best_potential = std::numeric_limits<double>::infinity();
        std::size_t best_row = n - 1;
        for (std::size_t c = 0; c < l; ++c) {
            if (best_potential > potentials.sum[c]) {
                best_potential = potentials.sum[c];
                best_row = candidate[c];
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
