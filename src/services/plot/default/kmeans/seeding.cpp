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

    // Sums over the rows of f(i, sums), row by row or in the pool's fixed
    // tree; each part adds into sums of its own (kept in registers).
    const auto row_sums = [&](auto&& f) {
        Potentials total;
        const auto part = [&](std::size_t begin, std::size_t end, Potentials& into) {
            Potentials local = into;
            for (std::size_t i = begin; i < end; ++i) f(i, local);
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
        return row_sums([&](std::size_t i, Potentials& into) {
            const double* row = x + i * d;
            const double own = dist[i];
            for (std::size_t c = 0; c < L; ++c) {
                const double dd = squared_distance(row, x + candidate[c] * d, d);
                into.sum[c] += dd < own ? dd : own;  // a NaN distance counts as the row's own
            }
        });
    };

    for (std::size_t j = 1; j < kk; ++j) {
        const double* last = centres.data() + (j - 1) * d;
        const double total = row_sums([&](std::size_t i, Potentials& into) {
            const double dd = squared_distance(x + i * d, last, d);
            double& own = dist[i];
            if (dd < own) own = dd;
            into.sum[0] += own;
        }).sum[0];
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
