// The row and centre kernels of the k-means refinement: all its distance
// arithmetic lives here.
#include <algorithm>
#include <Eigen/Core>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/double_pair.h"
#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/kmeans/tree_sum.h"

namespace tarn::kmeans {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The scratch of the matrix-product assignment, one per thread; it only grows.
thread_local std::vector<double> BLAS_BUF;

// Running totals per centre: k × d column sums and k row counts. Sums and counts stay undivided so
// that partial totals of different chunks can be added.
struct CentreSums {
    std::vector<double> sums;
    std::vector<std::uint32_t> counts;
};

// Each row added into its centre's sums, two columns at a time (each
// column's sum still adds the rows in row order).
void add_rows(const double* data, std::size_t d, const std::int32_t* labels, std::size_t begin, std::size_t end,
              CentreSums& into) {
    // Labels index the sums without a check, so each must already lie in 0 .. k − 1.
    for (std::size_t i = begin; i < end; ++i) {
        const std::size_t a = static_cast<std::size_t>(labels[i]);
        ++into.counts[a];
        double* sum = into.sums.data() + a * d;
        const double* row = data + i * d;
        std::size_t t = 0;
        // With d = 5 the pairs cover columns 0 to 3 and the line below adds column 4.
        for (; t + 2 <= d; t += 2) kit::store_pair(sum + t, kit::load_pair(sum + t) + kit::load_pair(row + t));
        if (t < d) sum[t] += row[t];
    }
}

std::vector<double> means(const CentreSums& s, std::size_t k, std::size_t d, const std::vector<double>& old) {
    std::vector<double> out(k * d);
    // A centre with no rows would divide 0 by 0 and turn into NaN, hence the fallback to its old
    // position.
    for (std::size_t j = 0; j < k; ++j)
        for (std::size_t t = 0; t < d; ++t)
            out[j * d + t] = s.counts[j] > 0 ? s.sums[j * d + t] / static_cast<double>(s.counts[j]) : old[j * d + t];
    return out;
}

// The scratch holds at most this many entries: with very many centres a
// block of 4,096 rows is taken in shorter pieces (the labels and the order of
// the inertia's terms stay the same).
constexpr std::size_t MAX_SCRATCH = std::size_t{1} << 22;

// One piece of rows: G = X·Cᵀ into the thread's scratch, then the least
// expanded distance per row, each added to `inertia` in row order.
void assign_piece(const double* data, std::size_t begin, std::size_t end, std::size_t d, std::size_t k,
                  const double* centres, const double* row_norms, const double* centre_norms, std::int32_t* labels,
                  double& inertia) {
    using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
    const std::size_t m = end - begin;
    // The buffer may be larger than this piece needs, or left over from another k. Only its first
    // m × k entries are used, with stride k, and the product overwrites all of them.
    if (BLAS_BUF.size() < m * k) BLAS_BUF.resize(m * k, 0.0);
    const Eigen::Map<const RowMajor> x(data + begin * d, static_cast<Eigen::Index>(m), static_cast<Eigen::Index>(d));
    const Eigen::Map<const RowMajor> c(centres, static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(d));
    Eigen::Map<RowMajor> g(BLAS_BUF.data(), static_cast<Eigen::Index>(m), static_cast<Eigen::Index>(k));
    // noalias writes straight into the scratch without a temporary, which is valid because the
    // scratch overlaps neither the rows nor the centres.
    g.noalias() = x * c.transpose();
    for (std::size_t i = 0; i < m; ++i) {
        const double* gi = BLAS_BUF.data() + i * k;
        const double r = row_norms[begin + i];
        // Both norms must be squared norms of the very rows and centres passed in. For row (1, 2)
        // and centre (3, 1): 5 − 2·5 + 10 = 5, the same as 2² + 1². Centre 0 is read
        // unconditionally, so k must be at least 1.
        double best = r - 2.0 * gi[0] + centre_norms[0];
        std::int32_t label = 0;
        for (std::size_t j = 1; j < k; ++j) {
            const double v = r - 2.0 * gi[j] + centre_norms[j];
            // The strict comparison leaves ties with the lower index.
            if (v < best) {
                best = v;
                label = static_cast<std::int32_t>(j);
            }
        }
        labels[begin + i] = label;
        // Rounding in the expanded form can push a distance near zero slightly below it; such a
        // term counts as 0, so it cannot lower the inertia.
        inertia += best < 0.0 ? 0.0 : best;
    }
}

void assign_block(const double* data, std::size_t begin, std::size_t end, std::size_t d, std::size_t k,
                  const double* centres, const double* row_norms, const double* centre_norms, std::int32_t* labels,
                  double& inertia) {
    // Up to 1,024 centres a full block fits in one piece; with 9,999 centres a piece is 419 rows,
    // so 4,096 rows take ten pieces. The outer max keeps the piece at one row when k exceeds the
    // limit, as a step of 0 would loop forever.
    const std::size_t piece = std::max<std::size_t>(1, std::min(end - begin, MAX_SCRATCH / std::max<std::size_t>(k, 1)));
    for (std::size_t b = begin; b < end; b += piece)
        assign_piece(data, b, std::min(end, b + piece), d, k, centres, row_norms, centre_norms, labels, inertia);
}

}  // namespace

namespace {

// Calls `take(j, distance)` for every centre j in order; the distances of
// two centres at a time are summed side by side, each in column order as
// `squared_distance` sums it.
template <class Take>
void each_centre_distance(const double* row, const double* centres, std::size_t k, std::size_t d, Take&& take) {
    // With k = 5 the pairs are centres 0 and 1, then 2 and 3; centre 4 goes through the
    // single-centre form after the loop.
    std::size_t j = 0;
    for (; j + 2 <= k; j += 2) {
        const double* c0 = centres + j * d;
        const double* c1 = c0 + d;
        kit::DoublePair sum = kit::both(0.0);
        for (std::size_t t = 0; t < d; ++t) {
            const kit::DoublePair diff = kit::both(row[t]) - kit::DoublePair{c0[t], c1[t]};
            sum += diff * diff;
        }
        take(j, sum[0]);
        take(j + 1, sum[1]);
    }
    if (j < k) take(j, squared_distance(row, centres + j * d, d));
}

}  // namespace

// Compares squared distances and takes roots only at the end. Squared distances 9, 4, 4 give label
// 1 with both distances 2: the third centre ties, so it only replaces the second best. With a
// single centre the second distance stays +inf.
Nearest nearest_two(const double* row, const double* centres, std::size_t k, std::size_t d) {
    double b1 = INF, b2 = INF;
    std::int32_t label = 0;
    each_centre_distance(row, centres, k, d, [&](std::size_t j, double dist) {
        if (b1 > dist) {
            b2 = b1;
            b1 = dist;
            label = static_cast<std::int32_t>(j);
        } else if (b2 > dist) {
            b2 = dist;
        }
    });
    return {label, std::sqrt(b1), std::sqrt(b2)};
}

// The distance to `a` is not computed again, so `u` must be the row's actual distance to it under
// these centres, not a bound. With a = 2, u = 3 and squared distances 16 and 4 to centres 0 and 1,
// the row moves to centre 1 at distance 2, and the old centre becomes the second at 3.
Nearest nearest_two_from_curr(const double* row, const double* centres, std::size_t k, double u, std::size_t d,
                              std::int32_t a) {
    double b1 = u * u, b2 = INF;
    std::int32_t label = a;
    each_centre_distance(row, centres, k, d, [&](std::size_t j, double dist) {
        // Without this skip the current centre could be counted as its own second nearest.
        if (static_cast<std::int32_t>(j) == a) return;
        if (b1 > dist) {
            b2 = b1;
            b1 = dist;
            label = static_cast<std::int32_t>(j);
        } else if (b2 > dist) {
            b2 = dist;
        }
    });
    return {label, std::sqrt(b1), std::sqrt(b2)};
}

// By the triangle inequality, a row no farther from its centre than this value has no nearer
// centre: if the closest other centre is 10 away and the row is 4 from its own, every other centre
// is at least 6 from the row. Coinciding centres give 0. Each pair is computed twice, so the cost
// grows with k².
std::vector<double> half_nearest_centroid_dists(const double* centres, std::size_t k, std::size_t d) {
    std::vector<double> out(k, INF);
    for (std::size_t j = 0; j < k; ++j) {
        double best = INF;
        for (std::size_t o = 0; o < k; ++o) {
            if (o == j) continue;
            const double dist = std::sqrt(squared_distance(centres + j * d, centres + o * d, d));
            if (dist < best) best = dist;  // NaN never enters
        }
        out[j] = best * 0.5;
    }
    return out;
}

// `old` must hold k × d values. Rows are added strictly in order, so the last bits can differ from
// the chunked form below.
std::vector<double> update_centroids_seq(const double* data, std::size_t n, std::size_t d, std::size_t k,
                                         const std::int32_t* labels, const std::vector<double>& old) {
    CentreSums s{std::vector<double>(k * d, 0.0), std::vector<std::uint32_t>(k, 0)};
    add_rows(data, d, labels, 0, n, s);
    return means(s, k, d, old);
}

std::vector<double> update_centroids_par(const double* data, std::size_t n, std::size_t d, std::size_t k,
                                         const std::int32_t* labels, const std::vector<double>& old) {
    const CentreSums zero{std::vector<double>(k * d, 0.0), std::vector<std::uint32_t>(k, 0)};
    const CentreSums s = tree_sum(
        n, CHUNK_ROWS, zero,
        [&](std::size_t begin, std::size_t end, CentreSums& into) { add_rows(data, d, labels, begin, end, into); },
        [](CentreSums& left, const CentreSums& right) {
            // Division waits until all chunks are merged. If one chunk holds a single row of value
            // 10 and another three rows summing to 6, the mean is 16 / 4 = 4, while averaging the
            // two chunk means would give 6.
            for (std::size_t i = 0; i < left.sums.size(); ++i) left.sums[i] += right.sums[i];
            for (std::size_t j = 0; j < left.counts.size(); ++j) left.counts[j] += right.counts[j];
        });
    return means(s, k, d, old);
}

// One running total passes through every block, so the inertia's terms are added in row order.
double blas_assign_seq(const double* data, std::size_t n, std::size_t d, std::size_t k, const double* centres,
                       const double* row_norms, const double* centre_norms, std::int32_t* labels) {
    double inertia = 0.0;
    for (std::size_t begin = 0; begin < n; begin += BLOCK_ROWS) {
        assign_block(data, begin, std::min(n, begin + BLOCK_ROWS), d, k, centres, row_norms, centre_norms, labels,
                     inertia);
    }
    return inertia;
}

double blas_assign_par(const double* data, std::size_t n, std::size_t d, std::size_t k, const double* centres,
                       const double* row_norms, const double* centre_norms, std::int32_t* labels) {
    // Chunks write disjoint ranges of `labels` and each thread has its own scratch, so no locking
    // is needed; only the inertia is merged.
    return tree_sum(
        n, BLOCK_ROWS, 0.0,
        [&](std::size_t begin, std::size_t end, double& into) {
            // A range longer than one block is still cut into blocks, which keeps each matrix
            // product small.
            for (std::size_t b = begin; b < end; b += BLOCK_ROWS)
                assign_block(data, b, std::min(end, b + BLOCK_ROWS), d, k, centres, row_norms, centre_norms, labels,
                             into);
        },
        [](double& left, double right) { left += right; });
}

}  // namespace tarn::kmeans
