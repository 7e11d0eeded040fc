/*
 * Grows a regression tree by variance reduction and predicts with the mean target of the leaf a
 * row reaches. `fit_rows` resets the tree and hands the row numbers to a `Growth` object, which
 * takes row ranges from a stack, splits them in place and appends nodes; `fit_with_bins` is the
 * same fit over all rows. A node's sums of targets and squared targets are computed once and
 * passed to the scans, which derive the right side of each boundary by subtraction.
 */
#include "services/ml/tree/decision_tree.h"

#include <algorithm>

#include "services/ml/tree/split_search.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;
using split_search::BinGain;
using split_search::NO_PARENT;
using split_search::Pending;

namespace {

// Per-bin sums of one scan, per thread (a scan never calls into the pool).
struct RegWork {
    // Fixed arrays, so a feature may have at most `MAX_BINS` bins. A scan clears only the bins it
    // uses.
    double sum[MAX_BINS];
    double squares[MAX_BINS];
    std::uint32_t count[MAX_BINS];
};
thread_local RegWork REG_WORK;

// The unnamed namespace keeps this class apart from the classifier's class of the same name.
class Growth {
public:
    Growth(DecisionTreeRegressor& tree, const BinInfo& bins, const double* targets, XorShiftGenerator& gen)
        : tree_(tree), bins_(bins), y_(targets), gen_(gen) {}

    void run(std::span<std::uint32_t> rows) {
        std::vector<Pending> work{{0, rows.size(), 0, NO_PARENT, true}};
        while (!work.empty()) {
            const Pending p = work.back();
            work.pop_back();
            const std::size_t at = tree_.nodes.size();
            tree_.nodes.emplace_back();
            // The root has no parent to link. It is node 0 because `fit_rows` clears the nodes
            // first.
            if (p.parent != NO_PARENT) (p.left ? tree_.nodes[p.parent].left : tree_.nodes[p.parent].right) = at;
            if (grow_node(at, rows.data() + p.begin, p.end - p.begin, p.depth)) {
                // The right part is pushed first so that the left one is popped next, which gives
                // the pre-order numbering.
                work.push_back({p.begin + split_, p.end, p.depth + 1, at, false});
                work.push_back({p.begin, p.begin + split_, p.depth + 1, at, true});
            }
        }
    }

private:
    // Fills node `at`; true when it splits (the left part's size in split_).
    bool grow_node(std::size_t at, std::uint32_t* rows, std::size_t n, std::size_t depth) {
        double s = 0.0;
        double q = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double y = y_[rows[i]];
            s += y;
            q += y * y;
        }
        const double dn = static_cast<double>(n);
        const double mean = s / dn;
        RegressorNode& node = tree_.nodes[at];
        node.n_samples = n;
        node.value = mean;
        // Mean of the squares less the square of the mean. Targets 1, 1, 3, 3 give s = 8, q = 20
        // and 20 / 4 − 2² = 1.
        const double variance = q / dn - mean * mean;
        // Rounding can leave a tiny or negative variance for equal targets, so the test is against
        // a small threshold, not 0. A node that stops here already has its value and makes no draw
        // from the generator.
        if (depth >= tree_.max_depth || n < tree_.min_samples_split || variance < 1e-15) return false;
        split_search::draw_candidates(tree_.max_features.value_or(bins_.n_features), bins_.n_features, gen_,
                                      candidates_, seen_);
        const split_search::Choice choice = split_search::best_candidate(
            candidates_, n, [&](std::size_t f) { return scan(rows, n, f, s, q, variance); });
        if (!choice.found) return false;
        RegressorNode& split = tree_.nodes[at];
        split.is_leaf = false;
        split.feature = choice.feature;
        split.threshold = bins_.edges[choice.feature][choice.bin];
        // Gain times rows is the drop in the sum of squared errors: a gain of 1 over 4 rows adds
        // 4.
        tree_.feature_importances[choice.feature] += choice.gain * dn;
        split_ = split_search::partition_rows(rows, n, bins_.feature_codes(choice.feature), choice.bin);
        return true;
    }

    // May run on several threads for one node, so it changes nothing but its thread's `REG_WORK`.
    // `s`, `q` and `variance` must belong to exactly these rows, or the right side's sums come out
    // wrong.
    BinGain scan(const std::uint32_t* rows, std::size_t n, std::size_t f, double s, double q, double variance) const {
        const std::size_t bins = bins_.n_bins[f];
        if (bins < 2) return {};
        RegWork& w = REG_WORK;
        std::fill_n(w.sum, bins, 0.0);
        std::fill_n(w.squares, bins, 0.0);
        std::fill_n(w.count, bins, 0u);
        const std::uint8_t* codes = bins_.feature_codes(f);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t r = rows[i];
            const std::uint8_t b = codes[r];
            const double y = y_[r];
            w.sum[b] += y;
            w.squares[b] += y * y;
            ++w.count[b];
        }
        const double dn = static_cast<double>(n);
        const std::size_t min_leaf = tree_.min_samples_leaf;
        std::size_t nl = 0;
        double sl = 0.0;
        double ql = 0.0;
        BinGain best;
        for (std::size_t b = 0; b + 1 < bins; ++b) {
            nl += w.count[b];
            sl += w.sum[b];
            ql += w.squares[b];
            // Leading empty bins leave `nl` at 0, which must not reach the division. An empty bin
            // further on repeats the previous gain, and the strict comparison below keeps the
            // earlier boundary.
            if (nl == 0 || nl < min_leaf || n - nl < min_leaf) continue;
            const double dl = static_cast<double>(nl);
            const double dr = static_cast<double>(n - nl);
            const double ml = sl / dl;
            const double mr = (s - sl) / dr;
            const double vl = ql / dl - ml * ml;
            const double vr = (q - ql) / dr - mr * mr;
            // For targets 1, 1 in bin 0 and 3, 3 in bin 1, both sides have variance 0 and the gain
            // is the full 1.
            const double gain = variance - (dl / dn) * vl - (dr / dn) * vr;
            if (gain > best.gain) best = {b, gain};
        }
        return best;
    }

    DecisionTreeRegressor& tree_;
    const BinInfo& bins_;
    const double* y_;
    XorShiftGenerator& gen_;
    std::vector<std::size_t> candidates_;
    std::vector<std::uint8_t> seen_;
    std::size_t split_ = 0;
};

}  // namespace

// `targets` is indexed by row number, not by position in `rows`, so a repeated row counts once per
// repeat. The generator restarts from the same seed, so equal input in equal order gives the same
// tree.
void DecisionTreeRegressor::fit_rows(const double* targets, const BinInfo& bins, std::span<std::uint32_t> rows) {
    n_features = bins.n_features;
    nodes.clear();
    feature_importances.assign(bins.n_features, 0.0);
    XorShiftGenerator gen(TREE_SEED);
    Growth(*this, bins, targets, gen).run(rows);
    normalise_importances(feature_importances);
}

void DecisionTreeRegressor::fit_with_bins(const std::vector<double>& targets, const BinInfo& bins) {
    // The shorter of the two lengths decides, so neither the targets nor the codes are read past
    // their end.
    std::vector<std::uint32_t> rows = all_rows(std::min(bins.n_rows, targets.size()));
    fit_rows(targets.data(), bins, rows);
}

// Returns an index so that callers can keep tables per leaf, as the boosting classifier does. The
// tree must have at least one node.
std::size_t DecisionTreeRegressor::leaf_index(const double* row) const {
    std::size_t at = 0;
    while (!nodes[at].is_leaf) {
        const RegressorNode& node = nodes[at];
        at = row[node.feature] <= node.threshold ? node.left : node.right;
    }
    return at;
}

// Rows are `n_features` values apart, as set by the last fit. A tree without nodes predicts 0.
std::vector<double> DecisionTreeRegressor::predict(const double* x, std::size_t rows) const {
    std::vector<double> out(rows, 0.0);
    if (nodes.empty()) return out;
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r) out[r] = predict_row(x + r * n_features);
    };
    if (rows < split_search::PARALLEL_PREDICT) run(0, rows);
    else
        worker_pool::for_each_chunk(rows, split_search::PARALLEL_PREDICT,
                                    [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    return out;
}

}  // namespace tarn::ml::tree
