// The mean silhouette value: quadratic in the samples by nature, kept to
// memory linear in the samples. Distances are computed against a column-major
// copy of the matrix, two samples per vector lane, each summed over the
// columns in order.
//
// A sample's distance sums per cluster are taken block by block: the distances
// to the samples of one block of BLOCK samples are summed in sample order, and
// those block sums are added in block order. With few clusters each pair is
// computed once (a block pair serves both of its blocks); with many, every
// sample runs over all others. Both give the same sums, bit for bit, on any
// number of threads.
#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>

#include "core/worker_pool.h"
#include "services/ml/metrics/clustering.h"
#include "services/ml/metrics/labels.h"

namespace tarn::ml::metrics::clustering {

namespace {

namespace worker_pool = core::worker_pool;

constexpr std::size_t BLOCK = 256;             // samples per block (even)
constexpr std::size_t SAMPLES_PER_PIECE = 16;  // samples per unit of pooled work, one by one
constexpr std::size_t FEW_CLUSTERS = 64;       // up to this many the block pairs are shared

struct Samples {
    std::size_t n = 0;
    std::size_t d = 0;
    std::size_t stride = 0;       // n rounded up to whole blocks
    std::vector<double> columns;  // d × stride, column-major, zero past n
    std::vector<double> rows;     // the first n rows of x, row-major
    std::vector<std::uint32_t> cluster;
    std::vector<std::size_t> size;
    std::size_t clusters = 0;
};

// dist(x_i, x_j) for the samples j of block [j0, j0 + BLOCK) into out.
void block_distances(const Samples& s, std::size_t i, std::size_t j0, double* out) {
    if (s.d == 0) {  // rows without values: every distance is 0 (and there is no storage to point into)
        std::fill(out, out + BLOCK, 0.0);
        return;
    }
    const double* row = s.rows.data() + i * s.d;
    for (std::size_t j = 0; j < BLOCK; j += 8) {
        __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd(), a2 = _mm_setzero_pd(), a3 = _mm_setzero_pd();
        const double* col = s.columns.data() + j0 + j;
        for (std::size_t c = 0; c < s.d; ++c, col += s.stride) {
            const __m128d xi = _mm_set1_pd(row[c]);
            const __m128d t0 = _mm_sub_pd(xi, _mm_loadu_pd(col));
            const __m128d t1 = _mm_sub_pd(xi, _mm_loadu_pd(col + 2));
            const __m128d t2 = _mm_sub_pd(xi, _mm_loadu_pd(col + 4));
            const __m128d t3 = _mm_sub_pd(xi, _mm_loadu_pd(col + 6));
            a0 = _mm_add_pd(a0, _mm_mul_pd(t0, t0));
            a1 = _mm_add_pd(a1, _mm_mul_pd(t1, t1));
            a2 = _mm_add_pd(a2, _mm_mul_pd(t2, t2));
            a3 = _mm_add_pd(a3, _mm_mul_pd(t3, t3));
        }
        _mm_storeu_pd(out + j, _mm_sqrt_pd(a0));
        _mm_storeu_pd(out + j + 2, _mm_sqrt_pd(a1));
        _mm_storeu_pd(out + j + 4, _mm_sqrt_pd(a2));
        _mm_storeu_pd(out + j + 6, _mm_sqrt_pd(a3));
    }
}

double silhouette_of(const Samples& s, std::size_t i, const double* sums) {
    const std::size_t own = s.cluster[i];
    if (s.size[own] <= 1) return 0.0;
    const double a = sums[own] / static_cast<double>(s.size[own] - 1);
    double b = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < s.clusters; ++k) {
        if (k == own) continue;
        const double mean = sums[k] / static_cast<double>(s.size[k]);
        if (mean < b) b = mean;
    }
    const double top = std::max(a, b);
    return top < TINY ? 0.0 : (b - a) / top;
}

// Many clusters: each sample over all others, its block sums kept only for
// the clusters the block holds.
std::vector<double> values_one_by_one(const Samples& s) {
    std::vector<double> values(s.n, 0.0);
    worker_pool::for_each_chunk(s.n, SAMPLES_PER_PIECE, [&](std::size_t, std::size_t begin, std::size_t end) {
        std::vector<double> sums(s.clusters), part(s.clusters, 0.0), dist(BLOCK);
        std::vector<std::uint32_t> touched;
        for (std::size_t i = begin; i < end; ++i) {
            if (s.size[s.cluster[i]] <= 1) continue;
            std::fill(sums.begin(), sums.end(), 0.0);
            for (std::size_t j0 = 0; j0 < s.n; j0 += BLOCK) {
                block_distances(s, i, j0, dist.data());
                const std::size_t len = std::min(BLOCK, s.n - j0);
                for (std::size_t j = 0; j < len; ++j) {
                    if (j0 + j == i) continue;
                    const std::uint32_t k = s.cluster[j0 + j];
                    if (part[k] == 0.0) touched.push_back(k);
                    part[k] += dist[j];
                }
                for (std::uint32_t k : touched) {
                    sums[k] += part[k];
                    part[k] = 0.0;
                }
                touched.clear();
            }
            values[i] = silhouette_of(s, i, sums.data());
        }
    });
    return values;
}

// Few clusters: block rows in order; within one, every block pair (I, J ≥ I)
// on the pool, giving block sums to the samples of I (by the clusters of J)
// and to those of J (by the clusters of I). A sample's block sums thus arrive
// in block order: from the rows before its own as their J side, then from its
// own row.
std::vector<double> values_by_block_pairs(const Samples& s) {
    const std::size_t k = s.clusters;
    const std::size_t blocks = s.stride / BLOCK;
    std::vector<double> sums(s.n * k, 0.0);
    std::vector<double> row_part, col_part;
    for (std::size_t bi = 0; bi < blocks; ++bi) {
        const std::size_t pairs = blocks - bi;
        row_part.assign(pairs * BLOCK * k, 0.0);
        col_part.assign(pairs * BLOCK * k, 0.0);
        worker_pool::for_each_chunk(pairs, 1, [&](std::size_t, std::size_t p, std::size_t) {
            const std::size_t i0 = bi * BLOCK, j0 = (bi + p) * BLOCK;
            double* rows = row_part.data() + p * BLOCK * k;
            double* cols = col_part.data() + p * BLOCK * k;
            double dist[BLOCK];
            const std::size_t i_end = std::min(s.n, i0 + BLOCK), j_len = std::min(BLOCK, s.n - j0);
            for (std::size_t i = i0; i < i_end; ++i) {
                block_distances(s, i, j0, dist);
                double* r = rows + (i - i0) * k;
                const std::uint32_t ci = s.cluster[i];
                for (std::size_t j = 0; j < j_len; ++j) {
                    if (p == 0) {
                        if (j0 + j != i) r[s.cluster[j0 + j]] += dist[j];
                    } else {
                        r[s.cluster[j0 + j]] += dist[j];
                        cols[j * k + ci] += dist[j];
                    }
                }
            }
        });
        for (std::size_t p = 1; p < pairs; ++p) {
            const std::size_t j0 = (bi + p) * BLOCK;
            for (std::size_t j = j0; j < std::min(s.n, j0 + BLOCK); ++j)
                for (std::size_t c = 0; c < k; ++c) sums[j * k + c] += col_part[(p * BLOCK + (j - j0)) * k + c];
        }
        for (std::size_t i = bi * BLOCK; i < std::min(s.n, (bi + 1) * BLOCK); ++i)
            for (std::size_t p = 0; p < pairs; ++p)
                for (std::size_t c = 0; c < k; ++c) sums[i * k + c] += row_part[(p * BLOCK + (i - bi * BLOCK)) * k + c];
    }
    std::vector<double> values(s.n, 0.0);
    for (std::size_t i = 0; i < s.n; ++i) values[i] = silhouette_of(s, i, sums.data() + i * k);
    return values;
}

}  // namespace

double silhouette_score(const MetricArgs& m) {
    if (m.n_rows < 2 || m.labels.empty()) return 0.0;
    Samples s;
    s.n = sample_count(m);
    s.d = m.n_cols;
    const std::span<const std::int32_t> labels = std::span(m.labels).first(s.n);
    const std::vector<std::int32_t> clusters = sorted_distinct(labels);
    if (clusters.size() < 2) return 0.0;
    s.clusters = clusters.size();
    s.cluster = LabelIndex(clusters).positions(labels);
    s.size.assign(s.clusters, 0);
    for (std::uint32_t c : s.cluster) ++s.size[c];
    s.stride = (s.n + BLOCK - 1) / BLOCK * BLOCK;
    s.rows.assign(m.x.begin(), m.x.begin() + static_cast<std::ptrdiff_t>(s.n * s.d));
    s.columns.assign(s.d * s.stride, 0.0);
    for (std::size_t i = 0; i < s.n; ++i)
        for (std::size_t c = 0; c < s.d; ++c) s.columns[c * s.stride + i] = s.rows[i * s.d + c];

    const std::vector<double> values = s.clusters <= FEW_CLUSTERS ? values_by_block_pairs(s) : values_one_by_one(s);
    double total = 0.0;
    for (double v : values) total += v;
    return total / static_cast<double>(s.n);
}

}  // namespace tarn::ml::metrics::clustering
