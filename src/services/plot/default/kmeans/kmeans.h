// The k-means engine: k-means++ seeding, Lloyd refinement with distance
// bounds (or, for very many centres, with dense matrix products), the driver
// that picks the best of several runs, and the mini-batch variant of the
// k-means chart. Seeds come from the data, so equal data give equal clusters.
//
// Matrices are flat row-major sequences of f64: row i of a d-column matrix at
// positions i·d to i·d + d − 1; centre j likewise.
//
// Sums over rows run either row by row on the calling thread (sequential
// forms) or on the worker pool over chunks of 16,384 rows, whose partial sums
// are added in a fixed tree: the bits do not depend on the number of workers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/double_pair.h"
#include "kit/splitmix.h"

namespace tarn::kmeans {

struct KMeansResult {
    std::vector<std::int32_t> labels;  // one per row, 0 <= label < number of centres
    std::vector<double> centres;       // centres × d, row-major
    double inertia = 0.0;              // sum of squared distances of the rows to their centres
};

// SplitMix64: each draw adds the golden-ratio increment to the state and
// returns the output mix of the new state.
struct SplitMix64 {
    std::uint64_t state = 0;
    std::uint64_t next() {
        state += 0x9E3779B97F4A7C15ULL;
        return kit::splitmix64_mix(state);
    }
};

inline constexpr std::size_t CHUNK_ROWS = 16'384;         // rows of one parallel chunk
inline constexpr std::size_t BLOCK_ROWS = 4'096;          // rows of one matrix-product block
inline constexpr std::size_t PARALLEL_FROM_ROWS = 40'000;  // a lone run uses the pool from here
inline constexpr std::size_t MATRIX_PRODUCT_FROM = 9'999;  // centres from which products replace bounds
inline constexpr std::size_t TRIAL_FROM_ROWS = 50'000;     // several runs go to a subsample from here

// The driver: at most min(n, k) clusters, the best of max(n_init, 1) runs.
// d = 0, k = 0 or n = 0 give the empty result. `tol` is widened by the mean
// column variance when that is above 1.
KMeansResult kmeans_core_flat_ninit(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                    std::uint64_t max_iter, std::uint64_t n_init, double tol);

// One run: k-means++ seeds, then refinement. `sequential` keeps every step on
// the calling thread (so do runs of fewer than 40,000 rows).
KMeansResult kmeans_core_flat_seeded(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                     std::uint64_t max_iter, double tol, std::uint64_t seed, bool sequential);

// Refinement of given centres (k × d, k <= n) on the pool.
KMeansResult kmeans_refine_flat(std::span<const double> data, std::size_t n, std::size_t d, std::size_t k,
                                std::vector<double> centres, std::uint64_t max_iter, double tol);

// Greedy k-means++: min(n, k) rows of the data as centres, in the order chosen.
std::vector<double> kmeans_pp_flat(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                   std::uint64_t seed);
std::vector<double> kmeans_pp_flat_par(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                       std::uint64_t seed);

// Mini-batch k-means of the k-means chart: seeds from a 50,000-row sample,
// then max_iter windows of `batch` consecutive rows moving the centres, then
// every row labelled by its nearest centre.
KMeansResult minibatch_kmeans_core_flat(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                        std::uint64_t max_iter, std::uint64_t batch);

// ---- Kernels -------------------------------------------------------------

struct Nearest {
    std::int32_t label = 0;
    double first = 0.0;   // distance to the nearest centre
    double second = 0.0;  // distance to the second nearest
};

// Squared Euclidean distance of two rows of d values, summed in column order.
inline double squared_distance(const double* a, const double* b, std::size_t d) {
    double sum = 0.0;
    for (std::size_t t = 0; t < d; ++t) {
        const double diff = a[t] - b[t];
        sum += diff * diff;
    }
    return sum;
}

// The squared distances of two rows to each of L points, the two rows side
// by side in the lanes of a pair: each distance is summed in column order
// exactly as `squared_distance` sums it.
template <std::size_t L>
inline void squared_distances_of_two(const double* row0, const double* row1, const double* const (&points)[L],
                                     std::size_t d, double (&out0)[L], double (&out1)[L]) {
    kit::DoublePair sum[L];
#pragma GCC unroll 8
    for (std::size_t c = 0; c < L; ++c) sum[c] = kit::both(0.0);
    for (std::size_t t = 0; t < d; ++t) {
        const kit::DoublePair v = {row0[t], row1[t]};
#pragma GCC unroll 8
        for (std::size_t c = 0; c < L; ++c) {
            const kit::DoublePair diff = v - kit::both(points[c][t]);
            sum[c] += diff * diff;
        }
    }
#pragma GCC unroll 8
    for (std::size_t c = 0; c < L; ++c) {
        out0[c] = sum[c][0];
        out1[c] = sum[c][1];
    }
}

// Nearest and second-nearest centre; ties go to the lower index.
Nearest nearest_two(const double* row, const double* centres, std::size_t k, std::size_t d);
// The same scan started from the current centre `a` at distance `u`: the row
// leaves it only for a strictly nearer centre.
Nearest nearest_two_from_curr(const double* row, const double* centres, std::size_t k, double u, std::size_t d,
                              std::int32_t a);
// Half the distance from each centre to its nearest other centre (+inf alone).
std::vector<double> half_nearest_centroid_dists(const double* centres, std::size_t k, std::size_t d);
// Each centre the mean of its rows; a centre without rows stays where it was.
std::vector<double> update_centroids_seq(const double* data, std::size_t n, std::size_t d, std::size_t k,
                                         const std::int32_t* labels, const std::vector<double>& old);
std::vector<double> update_centroids_par(const double* data, std::size_t n, std::size_t d, std::size_t k,
                                         const std::int32_t* labels, const std::vector<double>& old);
// Nearest centre by r_i − 2·x_i·c_j + q_j through dense products of 4,096-row
// blocks; writes the labels and answers the inertia (negative terms as 0).
double blas_assign_seq(const double* data, std::size_t n, std::size_t d, std::size_t k, const double* centres,
                       const double* row_norms, const double* centre_norms, std::int32_t* labels);
double blas_assign_par(const double* data, std::size_t n, std::size_t d, std::size_t k, const double* centres,
                       const double* row_norms, const double* centre_norms, std::int32_t* labels);

}  // namespace tarn::kmeans
