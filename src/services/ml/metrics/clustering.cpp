/*
 * Scores clusterings in two ways. Scores of a labelled matrix take their sample count from
 * `sample_count`, then let `groups` turn labels into cluster positions, sizes and centroids before
 * measuring distances. Comparisons of two labellings reduce both lists to a `Contingency` and work
 * from its cells and margins, either by counting pairs or through the entropies of `information`.
 * Nothing is kept between calls, and a degenerate denominator is caught before its division,
 * mostly by comparing it with `TINY`.
 */
#include "services/ml/metrics/clustering.h"

#include <algorithm>
#include <cmath>

#include "services/ml/metrics/labels.h"

namespace tarn::ml::metrics::clustering {

namespace {

// The clusters of the first n samples, each sample's cluster position, the
// member counts and the centroids (member rows summed in sample order, then
// divided by the count).
struct Groups {
    std::vector<std::int32_t> clusters;
    // Indexes `clusters`, `size` and the rows of `centroids`, so the raw label is not needed after
    // grouping.
    std::vector<std::uint32_t> of;
    std::vector<std::size_t> size;
    std::vector<double> centroids;  // clusters × n_cols
};

// The caller passes n from `sample_count`, which bounds the reads of both `labels` and `x`; a
// larger n would run past one of them.
Groups groups(const MetricArgs& m, std::size_t n) {
    Groups g;
    const std::span<const std::int32_t> labels = std::span(m.labels).first(n);
    g.clusters = sorted_distinct(labels);
    // The temporary index keeps a reference to `g.clusters`, so the list must be complete before
    // this line and must not change during the call.
    g.of = LabelIndex(g.clusters).positions(labels);
    const std::size_t d = m.n_cols;
    g.size.assign(g.clusters.size(), 0);
    g.centroids.assign(g.clusters.size() * d, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = g.of[i];
        ++g.size[k];
        for (std::size_t c = 0; c < d; ++c) g.centroids[k * d + c] += m.x[i * d + c];
    }
    // No size is zero here: the clusters were drawn from the same n labels that were counted.
    for (std::size_t k = 0; k < g.clusters.size(); ++k)
        for (std::size_t c = 0; c < d; ++c) g.centroids[k * d + c] /= static_cast<double>(g.size[k]);
    return g;
}

double distance(const double* p, const double* q, std::size_t d) {
    double sum = 0.0;
    for (std::size_t c = 0; c < d; ++c) sum += (p[c] - q[c]) * (p[c] - q[c]);
    return std::sqrt(sum);
}

// The contingency table of two labellings over their first n pairs: row sums
// by ascending true label, column sums by ascending predicted label, and the
// non-zero cells, rows ascending then columns ascending. Cells are counted
// densely while the table is small and by sorting cell keys otherwise, so the
// memory never grows with the product of the two label counts.
struct Contingency {
    // Number of pairs compared; both `row_sums` and `col_sums` add up to it, as do the cell
    // counts.
    std::uint64_t n = 0;
    std::vector<std::uint64_t> row_sums;
    std::vector<std::uint64_t> col_sums;
    struct Cell {
        std::uint32_t row;
        std::uint32_t col;
        std::uint64_t count;
    };
    std::vector<Cell> cells;
};

Contingency contingency(std::span<const std::int32_t> labels_true, std::span<const std::int32_t> labels_pred) {
    Contingency t;
    const std::size_t n = std::min(labels_true.size(), labels_pred.size());
    t.n = n;
    // Past this point there is at least one row and one column, so `width` is never zero in the
    // divisions below.
    if (n == 0) return t;
    const std::vector<std::int32_t> rows = sorted_distinct(labels_true.first(n));
    const std::vector<std::int32_t> cols = sorted_distinct(labels_pred.first(n));
    const std::vector<std::uint32_t> r = LabelIndex(rows).positions(labels_true.first(n));
    const std::vector<std::uint32_t> c = LabelIndex(cols).positions(labels_pred.first(n));
    t.row_sums.assign(rows.size(), 0);
    t.col_sums.assign(cols.size(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        ++t.row_sums[r[i]];
        ++t.col_sums[c[i]];
    }
    const std::uint64_t width = cols.size();
    const std::uint64_t cells = static_cast<std::uint64_t>(rows.size()) * width;
    // The dense table may hold 65536 cells or two per sample, whichever is more. With 1,000,000
    // samples the limit is 2,000,000 cells, so 1000 × 1000 classes are counted densely and 2000 ×
    // 2000 go through sorting.
    if (cells <= std::max<std::uint64_t>(1u << 16, 2 * static_cast<std::uint64_t>(n))) {
        std::vector<std::uint64_t> dense(cells, 0);
        for (std::size_t i = 0; i < n; ++i) ++dense[r[i] * width + c[i]];
        // Undoes the row-major index: with width 3, k = 5 is row 1, column 2. Walking k upwards
        // gives the same cell order as the sorted keys below, so floating-point sums over the
        // cells do not depend on the path taken.
        for (std::uint64_t k = 0; k < cells; ++k)
            if (dense[k] != 0)
                t.cells.push_back(
                    {static_cast<std::uint32_t>(k / width), static_cast<std::uint32_t>(k % width), dense[k]});
        return t;
    }
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = r[i] * width + c[i];
    std::sort(keys.begin(), keys.end());
    // Equal keys are adjacent after the sort, so each run [i, j) is one cell and its length is the
    // count.
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && keys[j] == keys[i]) ++j;
        t.cells.push_back(
            {static_cast<std::uint32_t>(keys[i] / width), static_cast<std::uint32_t>(keys[i] % width), j - i});
        i = j;
    }
    return t;
}

// Mutual information and the two entropies in natural logarithms; the base cancels out in the
// ratios the scores take.
struct Information {
    double mutual = 0.0;
    double h_true = 0.0;
    double h_pred = 0.0;
};

double entropy(const std::vector<std::uint64_t>& sums, double n) {
    double s = 0.0;
    for (std::uint64_t v : sums) {
        // The limit of p · log p at zero is 0, whereas computing it would give NaN.
        if (v == 0) continue;
        const double p = static_cast<double>(v) / n;
        s += p * std::log(p);
    }
    return -s;
}

Information information(const Contingency& t) {
    Information info;
    const double n = static_cast<double>(t.n);
    for (const Contingency::Cell& cell : t.cells) {
        const double nij = static_cast<double>(cell.count);
        // Converted before multiplying, so the product of two large margins cannot wrap around as
        // an integer.
        const double ab = static_cast<double>(t.row_sums[cell.row]) * static_cast<double>(t.col_sums[cell.col]);
        // The logarithm is finite because only non-zero cells are stored. A cell that holds just
        // what independent labellings would give, n · nij = ab, adds nothing.
        info.mutual += (nij / n) * std::log(n * nij / ab);
    }
    info.h_true = entropy(t.row_sums, n);
    info.h_pred = entropy(t.col_sums, n);
    return info;
}

}  // namespace

std::size_t sample_count(const MetricArgs& m) {
    std::size_t n = std::min(m.n_rows, m.labels.size());
    // Counts whole rows only: 7 values in 3 columns are 2 rows. Without columns the division is
    // skipped and `x` sets no limit.
    if (m.n_cols > 0) n = std::min(n, m.x.size() / m.n_cols);
    return n;
}

// Averages, over the clusters, the worst ratio of summed scatter to centroid gap, so lower is
// better. For the points 0, 2 and 10, 12 in one column, the centroids are 1 and 11, both scatters
// are 1 and the score is (1 + 1) / 10 = 0.2.
double davies_bouldin_score(const MetricArgs& m) {
    const std::size_t n = sample_count(m);
    if (m.labels.empty()) return 0.0;
    const Groups g = groups(m, n);
    const std::size_t k = g.clusters.size();
    if (k < 2) return 0.0;
    const std::size_t d = m.n_cols;
    std::vector<double> scatter(k, 0.0);
    for (std::size_t i = 0; i < n; ++i) scatter[g.of[i]] += distance(&m.x[i * d], &g.centroids[g.of[i] * d], d);
    for (std::size_t c = 0; c < k; ++c) scatter[c] /= static_cast<double>(g.size[c]);
    double total = 0.0;
    for (std::size_t l = 0; l < k; ++l) {
        double worst = 0.0;
        for (std::size_t o = 0; o < k; ++o) {
            if (o == l) continue;
            const double gap = distance(&g.centroids[l * d], &g.centroids[o * d], d);
            // Skips coinciding centroids, which would divide by zero. The negated comparison also
            // skips a NaN gap, which `gap < TINY` would let through.
            if (!(gap >= TINY)) continue;
            const double r = (scatter[l] + scatter[o]) / gap;
            if (r > worst) worst = r;
        }
        total += worst;
    }
    return total / static_cast<double>(k);
}

// Compares the spread of centroids around the overall mean with the spread of samples around their
// centroids, each divided by its degrees of freedom. The points 0, 2 and 10, 12 give between = 2 ·
// 25 + 2 · 25 = 100 and within = 4, so the score is (100 / 1) / (4 / 2) = 50.
double calinski_harabasz_score(const MetricArgs& m) {
    const std::size_t n = sample_count(m);
    if (m.labels.empty()) return 0.0;
    const Groups g = groups(m, n);
    const std::size_t k = g.clusters.size();
    // One cluster would make k − 1 zero, and one cluster per sample would make n − k zero. Both
    // are unsigned, so the test has to come before the subtractions.
    if (k <= 1 || k >= n) return 0.0;
    const std::size_t d = m.n_cols;
    std::vector<double> mean(d, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < d; ++c) mean[c] += m.x[i * d + c];
    for (double& v : mean) v /= static_cast<double>(n);
    double between = 0.0;
    for (std::size_t l = 0; l < k; ++l) {
        double s = 0.0;
        for (std::size_t c = 0; c < d; ++c) {
            const double e = g.centroids[l * d + c] - mean[c];
            s += e * e;
        }
        // Weighted by size, so a centroid counts once for each of its members.
        between += static_cast<double>(g.size[l]) * s;
    }
    double within = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double* centre = &g.centroids[g.of[i] * d];
        double s = 0.0;
        for (std::size_t c = 0; c < d; ++c) {
            const double e = m.x[i * d + c] - centre[c];
            s += e * e;
        }
        within += s;
    }
    if (within < TINY) return 0.0;
    return (between / static_cast<double>(k - 1)) / (within / static_cast<double>(n - k));
}

// Pair agreement corrected for chance. For {0,0,1,1} against {0,0,1,2}, index = 1, sum_a = 2,
// sum_b = 1 and total = 6, so expected = 1/3, max_index = 1.5 and the score is (2/3) / (7/6) ≈
// 0.571.
double adjusted_rand_score(const MetricArgs& m) {
    const Contingency t = contingency(m.labels_true, m.labels_pred);
    if (t.n < 2) return 0.0;
    double index = 0.0, sum_a = 0.0, sum_b = 0.0;
    for (const Contingency::Cell& cell : t.cells) index += static_cast<double>(pairs_of(cell.count));
    for (std::uint64_t a : t.row_sums) sum_a += static_cast<double>(pairs_of(a));
    for (std::uint64_t b : t.col_sums) sum_b += static_cast<double>(pairs_of(b));
    const double total = static_cast<double>(pairs_of(t.n));
    const double expected = sum_a * sum_b / std::max(total, TINY);
    const double max_index = (sum_a + sum_b) * 0.5;
    const double denom = max_index - expected;
    // Reached when both lists form a single cluster, or when both put each sample in its own;
    // expected and maximum index then coincide.
    if (std::fabs(denom) < TINY) return 0.0;
    return (index - expected) / denom;
}

double normalized_mutual_info_score(const MetricArgs& m) {
    const Contingency t = contingency(m.labels_true, m.labels_pred);
    if (t.n == 0) return 0.0;
    const Information info = information(t);
    // Geometric mean of the entropies; it is zero as soon as either list has a single cluster,
    // hence the guard below.
    const double g = std::sqrt(info.h_true * info.h_pred);
    if (g < TINY) return 0.0;
    return info.mutual / g;
}

double fowlkes_mallows_score(const MetricArgs& m) {
    const Contingency t = contingency(m.labels_true, m.labels_pred);
    if (t.n < 2) return 0.0;
    // Pairs equal in both lists, in the true list, in the predicted list.
    std::uint64_t both = 0, in_true = 0, in_pred = 0;
    for (const Contingency::Cell& cell : t.cells) both += pairs_of(cell.count);
    for (std::uint64_t a : t.row_sums) in_true += pairs_of(a);
    for (std::uint64_t b : t.col_sums) in_pred += pairs_of(b);
    // `both` never exceeds `in_true` or `in_pred`, so passing this test also means that neither
    // factor under the root is zero.
    if (both == 0) return 0.0;
    return static_cast<double>(both) / std::sqrt(static_cast<double>(in_true) * static_cast<double>(in_pred));
}

std::pair<double, double> nmi_homogeneity(std::span<const std::int32_t> labels_true,
                                          std::span<const std::int32_t> labels_pred) {
    const Contingency t = contingency(labels_true, labels_pred);
    if (t.n == 0) return {0.0, 0.0};
    const Information info = information(t);
    // A single true cluster has no entropy to explain, so any prediction counts as fully
    // homogeneous; the next line mirrors this for the predicted list.
    const double homogeneity = info.h_true < TINY ? 1.0 : info.mutual / info.h_true;
    const double completeness = info.h_pred < TINY ? 1.0 : info.mutual / info.h_pred;
    return {homogeneity, completeness};
}

double homogeneity_score(const MetricArgs& m) { return nmi_homogeneity(m.labels_true, m.labels_pred).first; }

double completeness_score(const MetricArgs& m) { return nmi_homogeneity(m.labels_true, m.labels_pred).second; }

// Harmonic mean of the two. {0,0,1,1} against {0,0,1,2} has homogeneity 1 and completeness 2/3,
// which gives 0.8.
double v_measure_score(const MetricArgs& m) {
    const auto [hom, com] = nmi_homogeneity(m.labels_true, m.labels_pred);
    if (hom + com < TINY) return 0.0;
    return 2.0 * hom * com / (hom + com);
}

}  // namespace tarn::ml::metrics::clustering
