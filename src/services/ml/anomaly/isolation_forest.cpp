/*
 * Grows random trees over subsamples of the training rows and scores each row by how short its
 * average path to a leaf is. fit_predict builds the trees batch by batch on the worker pool, adds
 * their path lengths to per-row sums, turns the sums into scores and takes the threshold from the
 * sorted training scores. Each tree has its own generator seeded from its number, so the result
 * does not depend on which worker grows it.
 */
#include "services/ml/anomaly/isolation_forest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/ml/linalg/pieces.h"

namespace tarn::ml::anomaly {

namespace worker_pool = core::worker_pool;

namespace {

constexpr double EULER_GAMMA = 0.5772156649015329;
// Trees grown and applied at once (each holds at most 2·psi − 1 nodes).
constexpr std::uint64_t BATCH = 256;
constexpr std::size_t ROWS_PER_TASK = 64;

// The rows' labels when no tree can be grown: every score is NaN, never below
// the threshold.
std::vector<std::int32_t> all_normal(std::size_t rows) { return std::vector<std::int32_t>(rows, 1); }

}  // namespace

// Stands in for the levels that were not grown below a leaf of s entries. For s = 256 it gives
// about 10.24.
double path_correction(double s) {
    if (s < 2.0) return 0.0;
    if (s == 2.0) return 1.0;
    return 2.0 * (std::log(s - 1.0) + EULER_GAMMA) - 2.0 * (s - 1.0) / s;
}

// height_limit must be set before this call. paths_ is filled for inner nodes too, which keeps it
// indexed like nodes, though path_length only reads it at leaves.
void IsolationTree::build(const double* x, std::size_t d, std::vector<std::uint32_t> entries, MixGenerator& gen) {
    nodes.clear();
    build_rec(x, d, entries, 0, gen);
    paths_.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        paths_[i] = static_cast<double>(nodes[i].depth) + path_correction(static_cast<double>(nodes[i].size));
}

std::int32_t IsolationTree::build_rec(const double* x, std::size_t d, std::span<const std::uint32_t> entries,
                                      std::uint16_t depth, MixGenerator& gen) {
    // The node is kept by index, not by reference: the recursive calls append to nodes and may
    // move its storage.
    const auto at = static_cast<std::int32_t>(nodes.size());
    IsolationNode leaf;
    leaf.size = static_cast<std::uint32_t>(entries.size());
    leaf.depth = depth;
    nodes.push_back(leaf);
    if (entries.size() < 2 || depth >= height_limit) return at;
    // Feature, split value, left subtree, right subtree: the generator is drawn from in this fixed
    // order, so reordering the steps grows a different tree from the same seed.
    const std::size_t f = static_cast<std::size_t>(gen.next() % d);
    double lo = x[entries[0] * d + f];
    double hi = lo;
    for (std::uint32_t e : entries.subspan(1)) {
        const double v = x[e * d + f];
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    if (hi == lo) return at;  // a constant feature here: no other is tried
    // The low 52 bits scaled by 2^-52 give u in [0, 1). With lo = 2, hi = 10 and u = 0.25 the
    // split is 4, and an entry of exactly 4 goes right.
    const double u = static_cast<double>(gen.next() & 0xFFFFFFFFFFFFFULL) * 0x1p-52;
    const double split = (hi - lo) * u + lo;
    std::vector<std::uint32_t> left, right;
    for (std::uint32_t e : entries) (x[e * d + f] < split ? left : right).push_back(e);
    nodes[at].threshold = split;
    nodes[at].feature = static_cast<std::int32_t>(f);
    const std::int32_t l = build_rec(x, d, left, static_cast<std::uint16_t>(depth + 1), gen);
    const std::int32_t r = build_rec(x, d, right, static_cast<std::uint16_t>(depth + 1), gen);
    nodes[at].left = l;
    nodes[at].right = r;
    return at;
}

double IsolationTree::path_length(const double* row) const {
    std::size_t at = 0;
    // Repeats the test of build_rec: values below the threshold go left, equal ones right.
    // Children sit at higher indexes than their parent, so the walk ends.
    while (nodes[at].feature >= 0) {
        const IsolationNode& node = nodes[at];
        at = static_cast<std::size_t>(node.threshold > row[node.feature] ? node.left : node.right);
    }
    return paths_[at];
}

std::vector<std::int32_t> IsolationForest::fit_predict(const double* x, std::size_t n, std::size_t d,
                                                       const double* x_test, std::size_t m) {
    const std::size_t labelled = m > 0 ? m : n;
    // At least two entries are drawn, even from a single row; draws are with replacement, so a row
    // can repeat.
    sample_size = static_cast<std::size_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(n, max_samples), 2));
    threshold = std::numeric_limits<double>::quiet_NaN();
    if (n == 0 || d == 0 || n_estimators == 0) return all_normal(labelled);
    // The height needed to halve the sample down to single entries: 8 for 256 entries, 7 for 100.
    const double limit = std::ceil(std::log2(static_cast<double>(sample_size)));
    const auto height = static_cast<std::uint16_t>(std::clamp(limit, 0.0, 65535.0));

    // Path-length sums of the training rows, then of the test rows.
    std::vector<double> sums(n + m, 0.0);
    // The step is capped at the trees left, so the counter ends exactly at n_estimators and cannot
    // wrap. 300 trees run as 256 and then 44.
    for (std::uint64_t first = 0; first < n_estimators; first += std::min(BATCH, n_estimators - first)) {
        std::vector<IsolationTree> trees(std::min(BATCH, n_estimators - first));
        worker_pool::for_each_chunk(trees.size(), 1, [&](std::size_t j, std::size_t, std::size_t) {
            MixGenerator gen(seed + (first + j) * 0x9E3779B97F4A7C15ULL);
            std::vector<std::uint32_t> entries(sample_size);
            for (std::uint32_t& e : entries) e = static_cast<std::uint32_t>(gen.next() % n);
            trees[j].height_limit = height;
            trees[j].build(x, d, std::move(entries), gen);
        });
        // Tree by tree over a piece of rows, so each tree stays in cache; every
        // row still adds its trees in tree order.
        linalg::over_rows(n + m, ROWS_PER_TASK, [&](std::size_t b, std::size_t e) {
            for (const IsolationTree& t : trees)
                for (std::size_t r = b; r < e; ++r) sums[r] += t.path_length(r < n ? x + r * d : x_test + (r - n) * d);
        });
    }

    double cpsi = sample_size > 2 ? path_correction(static_cast<double>(sample_size)) : 1.0;
    if (cpsi < 1e-12) cpsi = 1e-12;
    const double trees = static_cast<double>(n_estimators);
    std::vector<double> scores(n + m);
    // An average path equal to cpsi scores -0.5; shorter paths move towards -1, so lower means
    // more unusual.
    for (std::size_t r = 0; r < n + m; ++r) scores[r] = -std::pow(2.0, -(sums[r] / trees) / cpsi);

    // Only training scores set the threshold; test rows are merely compared with it.
    std::vector<double> sorted(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(n));
    worker_pool::sort(sorted);  // NaN last
    const std::uint64_t k = kit::sat_u64(std::round(static_cast<double>(n) * contamination));
    // With n = 100 and contamination 0.1, k is 10 and idx ends at 9, the tenth lowest score. The
    // comparison below is strict, so rows that tie with the threshold are labelled 1.
    std::size_t idx = static_cast<std::size_t>(std::min<std::uint64_t>(k, n - 1));
    if (idx > 0) --idx;
    threshold = sorted[idx];

    std::vector<std::int32_t> labels(labelled);
    const std::size_t offset = m > 0 ? n : 0;
    for (std::size_t r = 0; r < labelled; ++r) labels[r] = scores[offset + r] < threshold ? -1 : 1;
    return labels;
}

}  // namespace tarn::ml::anomaly
