// The mean silhouette value: quadratic in the samples by nature, kept to
// linear memory. Each sample's distances to all others are computed in tiles
// against a column-major copy of the matrix, then added to its cluster sums in
// ascending sample order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/ml/metrics/clustering.h"
#include "services/ml/metrics/labels.h"

namespace tarn::ml::metrics::clustering {

namespace {

namespace worker_pool = core::worker_pool;

constexpr std::size_t TILE = 512;             // distances computed at once
constexpr std::size_t SAMPLES_PER_PIECE = 8;  // samples per unit of pooled work

struct Members {
    std::vector<std::uint32_t> cluster;  // cluster position of each sample
    std::vector<std::size_t> size;       // samples per cluster
};

// Squared distances of sample i to samples [j0, j0 + len), summed over the
// columns in order.
void squared_distances(const double* row, const double* columns, std::size_t n, std::size_t d, std::size_t j0,
                       std::size_t len, double* acc) {
    std::fill(acc, acc + len, 0.0);
    for (std::size_t c = 0; c < d; ++c) {
        const double xi = row[c];
        const double* col = columns + c * n + j0;
        for (std::size_t j = 0; j < len; ++j) {
            const double t = xi - col[j];
            acc[j] += t * t;
        }
    }
}

double sample_value(std::size_t i, const MetricArgs& m, const std::vector<double>& columns, std::size_t n,
                    const Members& g, std::vector<double>& sums, std::vector<double>& acc) {
    const std::size_t own = g.cluster[i];
    if (g.size[own] <= 1) return 0.0;
    const std::size_t d = m.n_cols;
    std::fill(sums.begin(), sums.end(), 0.0);
    for (std::size_t j0 = 0; j0 < n; j0 += TILE) {
        const std::size_t len = std::min(TILE, n - j0);
        squared_distances(m.x.data() + i * d, columns.data(), n, d, j0, len, acc.data());
        for (std::size_t j = 0; j < len; ++j)
            if (j0 + j != i) sums[g.cluster[j0 + j]] += std::sqrt(acc[j]);
    }
    const double a = sums[own] / static_cast<double>(g.size[own] - 1);
    double b = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < sums.size(); ++k) {
        if (k == own) continue;
        const double mean = sums[k] / static_cast<double>(g.size[k]);
        if (mean < b) b = mean;
    }
    const double top = std::max(a, b);
    return top < TINY ? 0.0 : (b - a) / top;
}

}  // namespace

double silhouette_score(const MetricArgs& m) {
    if (m.n_rows < 2 || m.labels.empty()) return 0.0;
    const std::size_t n = sample_count(m);
    const std::span<const std::int32_t> labels = std::span(m.labels).first(n);
    const std::vector<std::int32_t> clusters = sorted_distinct(labels);
    if (clusters.size() < 2) return 0.0;
    Members g;
    g.cluster = LabelIndex(clusters).positions(labels);
    g.size.assign(clusters.size(), 0);
    for (std::uint32_t c : g.cluster) ++g.size[c];

    const std::size_t d = m.n_cols;
    std::vector<double> columns(n * d);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < d; ++c) columns[c * n + i] = m.x[i * d + c];

    std::vector<double> values(n, 0.0);
    worker_pool::for_each_chunk(n, SAMPLES_PER_PIECE, [&](std::size_t, std::size_t begin, std::size_t end) {
        std::vector<double> sums(clusters.size()), acc(TILE);
        for (std::size_t i = begin; i < end; ++i) values[i] = sample_value(i, m, columns, n, g, sums, acc);
    });
    double total = 0.0;
    for (double v : values) total += v;
    return total / static_cast<double>(n);
}

}  // namespace tarn::ml::metrics::clustering
