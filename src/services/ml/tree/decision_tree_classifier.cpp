/*
 * Grows a classification tree from binned features and walks it to predict labels. `prepare` sets
 * the classes and empties the nodes, then a `Growth` object appends nodes from a stack of row
 * ranges. For each node it tallies the classes, scores the boundaries between bins of the
 * candidate features, and either partitions the node's rows in place or writes a leaf. Counted and
 * weighted growth share this path, and a null weight pointer selects the counted one. The tallies
 * must be filled before any scan and cleared before the next node, because the scans read them and
 * the clearing relies on the list of present classes.
 */
#include "services/ml/tree/decision_tree.h"

#include <algorithm>

#include "services/ml/linalg/kernels.h"
#include "services/ml/tree/split_search.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;
using split_search::BinGain;
using split_search::NO_PARENT;
using split_search::Pending;

namespace {

// Histograms of one scan, per thread: a scan never calls into the pool, so no
// other scan can run on its thread while it uses them.
struct ScanBuffers {
    // Indexed as bin × k + local class position, where k is the number of classes in the node. The
    // vectors keep their size from scan to scan, so entries past the current bins × k are
    // leftovers.
    std::vector<std::uint32_t> counts;  // bins × classes of the node
    std::vector<double> weights;        // bins × classes, weighted growth
    std::vector<std::uint64_t> bin_rows;
    std::vector<double> bin_weight;
    std::vector<std::uint64_t> left_n, right_n;
    std::vector<double> left_w, right_w;
};
thread_local ScanBuffers SCAN;

// One tree's growth. Its per-node tables belong to the tree, not to a thread:
// while a node waits for its parallel scan, the pool may run another tree's
// growth on the same thread.
class Growth {
public:
    Growth(DecisionTreeClassifier& tree, const BinInfo& bins, const std::uint32_t* class_of_row, const double* weights,
           XorShiftGenerator& gen)
        : tree_(tree), bins_(bins), class_of_row_(class_of_row), weights_(weights), gen_(gen) {
        // The tables are sized from `n_classes` here, so `prepare` has to run before a `Growth` is
        // built.
        count_.assign(tree.n_classes, 0);
        weight_.assign(tree.n_classes, 0.0);
        local_.assign(tree.n_classes, 0);
    }

    // The stack holds ranges of `rows`, not copies: partitioning a node reorders only its own
    // range, so ranges still waiting stay valid. A split of [0, 10) with 6 rows on the left pushes
    // [6, 10), then [0, 6).
    std::size_t run(std::span<std::uint32_t> rows, std::size_t depth) {
        std::size_t root = 0;
        std::vector<Pending> work{{0, rows.size(), depth, NO_PARENT, true}};
        while (!work.empty()) {
            const Pending p = work.back();
            work.pop_back();
            // Nodes are linked by index because `emplace_back` may reallocate the vector, which
            // would leave pointers or references to earlier nodes dangling.
            const std::size_t at = tree_.nodes.size();
            tree_.nodes.emplace_back();
            if (p.parent == NO_PARENT) root = at;
            else if (p.left) tree_.nodes[p.parent].left = at;
            else tree_.nodes[p.parent].right = at;
            grow_node(at, rows.data() + p.begin, p.end - p.begin, p.depth);
            const ClassifierNode& node = tree_.nodes[at];
            if (!node.is_leaf) {
                // The left child is taken next, and its whole subtree before the right one.
                work.push_back({p.begin + split_, p.end, p.depth + 1, at, false});
                // `split_` must be read before the next `grow_node` call, which may overwrite it.
                work.push_back({p.begin, p.begin + split_, p.depth + 1, at, true});
            }
        }
        // Growth appends, so the root is 0 only when the tree had no nodes at the start.
        return root;
    }

private:
    // Fills node `at` over `n` rows; a split leaves the left part's size in split_.
    void grow_node(std::size_t at, std::uint32_t* rows, std::size_t n, std::size_t depth) {
        tree_.nodes[at].n_samples = n;
        tally(rows, n);
        const std::size_t majority = weights_ != nullptr ? weighted_majority() : counted_majority();
        // Candidates are drawn only when this holds, so a node that stops here takes nothing from
        // the generator. Changing the test would shift the draws of all later nodes.
        const bool can_split = depth < tree_.max_depth && n >= tree_.min_samples_split && splittable_classes() >= 2;
        split_search::Choice choice;
        if (can_split) {
            split_search::draw_candidates(tree_.max_features.value_or(bins_.n_features), bins_.n_features, gen_,
                                          candidates_, seen_);
            if (weights_ != nullptr) {
                const double g = parent_gini_weighted();
                choice = split_search::best_candidate(candidates_, n,
                                                      [&](std::size_t f) { return scan_weighted(rows, n, f, g); });
            } else {
                const double g = parent_gini(n);
                choice = split_search::best_candidate(candidates_, n,
                                                      [&](std::size_t f) { return scan_counted(rows, n, f, g); });
            }
        }
        if (choice.found) {
            ClassifierNode& node = tree_.nodes[at];
            node.is_leaf = false;
            node.feature = choice.feature;
            node.threshold = bins_.edges[choice.feature][choice.bin];
            const double mass = weights_ != nullptr ? total_weight_ : static_cast<double>(n);
            // The gain is scaled by the node's size or weight, so splits near the root count for
            // more. A gain of 0.5 over 10 rows adds 5.
            tree_.feature_importances[choice.feature] += choice.gain * mass;
            split_ = split_search::partition_rows(rows, n, bins_.feature_codes(choice.feature), choice.bin);
        } else {
            make_leaf(tree_.nodes[at], majority);
        }
        clear_tally();
    }

    // Collects the count, and in weighted growth the weight, of each class in the node. A count
    // leaving 0 marks the first row of a class, which puts it in `present_` exactly once.
    void tally(const std::uint32_t* rows, std::size_t n) {
        present_.clear();
        total_weight_ = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t c = class_of_row_[rows[i]];
            if (count_[c]++ == 0) present_.push_back(c);
            if (weights_ != nullptr) {
                weight_[c] += weights_[rows[i]];
                total_weight_ += weights_[rows[i]];
            }
        }
        // Sorting fixes the class order, so the floating-point sums and the tie rule do not depend
        // on the order of the rows. `local_` then maps the present classes to 0 … k−1; its entries
        // for other classes are stale and must not be read.
        std::sort(present_.begin(), present_.end());
        for (std::size_t j = 0; j < present_.size(); ++j) local_[present_[j]] = static_cast<std::uint32_t>(j);
    }

    // Resets only the classes seen in this node, which keeps small nodes cheap when the tree has
    // thousands of classes.
    void clear_tally() {
        for (std::uint32_t c : present_) {
            count_[c] = 0;
            weight_[c] = 0.0;
        }
    }

    // The class with the largest count, the highest one among equals; with no
    // rows every count is 0 and the last class wins.
    std::size_t counted_majority() const {
        if (present_.empty()) return tree_.n_classes == 0 ? 0 : tree_.n_classes - 1;
        std::size_t best = present_[0];
        // With counts 3 and 3 for classes 0 and 1, the `>=` moves on to class 1.
        for (std::uint32_t c : present_)
            if (count_[c] >= count_[best]) best = c;
        return best;
    }

    // The same over weighted sums. A class without rows weighs 0, so only
    // when no present class weighs more than 0 can an absent one win.
    std::size_t weighted_majority() const {
        if (!present_.empty()) {
            std::size_t best = present_[0];
            for (std::uint32_t c : present_)
                if (weight_[c] >= weight_[best]) best = c;
            if (weight_[best] > 0.0) return best;
        }
        if (tree_.n_classes == 0) return 0;
        std::size_t best = 0;
        for (std::size_t c = 0; c < tree_.n_classes; ++c)
            if (weight_[c] >= weight_[best]) best = c;
        return best;
    }

    // A result below 2 means the node is pure or empty and becomes a leaf. In weighted growth a
    // class with a weight of 1e-15 or less does not count, even if it has rows.
    std::size_t splittable_classes() const {
        std::size_t k = 0;
        for (std::uint32_t c : present_)
            if (weights_ == nullptr || weight_[c] > 1e-15) ++k;
        return k;
    }

    // 1 − Σ (count × r)², the squares subtracted in class order; classes
    // without rows add nothing, so only the present ones are visited.
    double parent_gini(std::size_t n) const {
        // Counts 3 and 1 give r = 0.25 and 1 − 0.5625 − 0.0625 = 0.375.
        const double r = 1.0 / static_cast<double>(n);
        double g = 1.0;
        for (std::uint32_t c : present_) {
            const double p = static_cast<double>(count_[c]) * r;
            g -= p * p;
        }
        return g;
    }

    double parent_gini_weighted() const {
        // Written as a negation so that a NaN total also returns 0 here instead of reaching the
        // division.
        if (!(total_weight_ > 0.0)) return 0.0;
        const double r = 1.0 / total_weight_;
        double g = 1.0;
        for (std::uint32_t c : present_) {
            const double p = weight_[c] * r;
            g -= p * p;
        }
        return g;
    }

    // Impurity of one side of a boundary, for counts or weights alike; `r` is the reciprocal of
    // that side's total.
    template <class T>
    static double gini_of(const T* side, std::size_t k, double r) {
        double g = 1.0;
        for (std::size_t c = 0; c < k; ++c) {
            const double p = static_cast<double>(side[c]) * r;
            g -= p * p;
        }
        return g;
    }

    // Fills one histogram over the node's rows, then sweeps the boundaries from left to right,
    // moving one bin at a time from the right side to the left. This costs one pass over the rows
    // however many boundaries there are.
    BinGain scan_counted(const std::uint32_t* rows, std::size_t n, std::size_t f, double g_parent) const {
        const std::size_t bins = bins_.n_bins[f];
        // A feature with a single bin has no boundary to split at.
        if (bins < 2) return {};
        const std::size_t k = present_.size();
        ScanBuffers& s = SCAN;
        if (s.counts.size() < bins * k) s.counts.resize(bins * k);
        std::fill_n(s.counts.begin(), bins * k, 0u);
        s.bin_rows.assign(bins, 0);
        const std::uint8_t* codes = bins_.feature_codes(f);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t r = rows[i];
            const std::uint8_t b = codes[r];
            ++s.counts[b * k + local_[class_of_row_[r]]];
            ++s.bin_rows[b];
        }
        s.left_n.assign(k, 0);
        s.right_n.resize(k);
        // The sweep starts with every row on the right. The unsigned subtractions below cannot
        // wrap, since the bins add up to exactly these counts.
        for (std::size_t j = 0; j < k; ++j) s.right_n[j] = count_[present_[j]];
        const double dn = static_cast<double>(n);
        const std::uint64_t min_leaf = tree_.min_samples_leaf;
        std::uint64_t nl = 0;
        BinGain best;
        // Boundary `b` sends bins 0 … b left. The last bin is left out because a boundary after it
        // would leave nothing on the right.
        for (std::size_t b = 0; b + 1 < bins; ++b) {
            const std::uint64_t m = s.bin_rows[b];
            // An empty bin gives the same two sides as the boundary before it. Skipping it also
            // means `nl` is at least 1 at the divisions.
            if (m == 0) continue;
            const std::uint32_t* h = s.counts.data() + b * k;
            for (std::size_t j = 0; j < k; ++j) {
                s.left_n[j] += h[j];
                s.right_n[j] -= h[j];
            }
            nl += m;
            if (nl < min_leaf || n - nl < min_leaf) continue;
            const std::uint64_t nr = n - nl;
            const double dl = static_cast<double>(nl);
            const double dr = static_cast<double>(nr);
            const double gl = gini_of(s.left_n.data(), k, 1.0 / dl);
            const double gr = gini_of(s.right_n.data(), k, 1.0 / dr);
            // Parent impurity less the size-weighted impurity of both sides. With 3 and 1 rows of
            // two classes split into (2, 0) and (1, 1), the gain is 0.375 − 0.5 × 0 − 0.5 × 0.5 =
            // 0.125.
            const double gain = g_parent - (dl / dn) * gl - (dr / dn) * gr;
            // The strict comparison keeps the lowest boundary among equal gains and rejects a NaN
            // gain, which arises when the right side is empty and `min_samples_leaf` is 0.
            if (gain > best.gain) best = {b, gain};
        }
        return best;
    }

    // The same sweep over sums of weights, with shares of the total weight in place of shares of
    // the rows. `weights_` is indexed by row number, like the codes.
    BinGain scan_weighted(const std::uint32_t* rows, std::size_t n, std::size_t f, double g_parent) const {
        const std::size_t bins = bins_.n_bins[f];
        if (bins < 2) return {};
        const std::size_t k = present_.size();
        ScanBuffers& s = SCAN;
        if (s.weights.size() < bins * k) s.weights.resize(bins * k);
        std::fill_n(s.weights.begin(), bins * k, 0.0);
        s.bin_weight.assign(bins, 0.0);
        const std::uint8_t* codes = bins_.feature_codes(f);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t r = rows[i];
            const std::uint8_t b = codes[r];
            const double w = weights_[r];
            s.weights[b * k + local_[class_of_row_[r]]] += w;
            s.bin_weight[b] += w;
        }
        s.left_w.assign(k, 0.0);
        s.right_w.resize(k);
        for (std::size_t j = 0; j < k; ++j) s.right_w[j] = weight_[present_[j]];
        const double total = total_weight_;
        double wl = 0.0;
        BinGain best;
        for (std::size_t b = 0; b + 1 < bins; ++b) {
            // A bin without positive weight is not offered as a boundary. Its rows still follow
            // their code when the node is partitioned.
            if (!(s.bin_weight[b] > 0.0)) continue;
            const double* h = s.weights.data() + b * k;
            for (std::size_t j = 0; j < k; ++j) {
                s.left_w[j] += h[j];
                s.right_w[j] -= h[j];
            }
            wl += s.bin_weight[b];
            const double wr = total - wl;
            // `wr` comes from a subtraction and may be a rounding residue instead of 0, so a tiny
            // threshold is used to keep it out of the reciprocals.
            if (wl < 1e-15 || wr < 1e-15) continue;
            const double gl = gini_of(s.left_w.data(), k, 1.0 / wl);
            const double gr = gini_of(s.right_w.data(), k, 1.0 / wr);
            const double gain = g_parent - gl * (wl / total) - gr * (wr / total);
            if (gain > best.gain) best = {b, gain};
        }
        return best;
    }

    // Has to run before `clear_tally`, as it copies from the tallies. Without any class the label
    // and weight stay 0.
    void make_leaf(ClassifierNode& node, std::size_t majority) const {
        node.is_leaf = true;
        node.class_index = static_cast<std::uint32_t>(majority);
        node.label = tree_.n_classes == 0 ? 0 : tree_.classes[majority];
        const bool weighted = weights_ != nullptr;
        if (tree_.n_classes > 0)
            node.leaf_weight = weighted ? weight_[majority] : static_cast<double>(count_[majority]);
        // Above the class limit `class_counts` stays empty even in weighted growth, so readers
        // must check its size.
        if ((weighted || tree_.need_dist) && tree_.n_classes <= MAX_KEPT_CLASS_COUNTS) {
            node.class_counts.resize(tree_.n_classes);
            for (std::size_t c = 0; c < tree_.n_classes; ++c)
                node.class_counts[c] = weighted ? weight_[c] : static_cast<double>(count_[c]);
        }
    }

    DecisionTreeClassifier& tree_;
    const BinInfo& bins_;
    const std::uint32_t* class_of_row_;
    const double* weights_;
    XorShiftGenerator& gen_;
    std::vector<std::uint64_t> count_;  // per class, cleared after each node
    std::vector<double> weight_;
    std::vector<std::uint32_t> local_;    // class → position among the node's present classes
    std::vector<std::uint32_t> present_;  // the node's classes, ascending
    double total_weight_ = 0.0;
    std::vector<std::size_t> candidates_;
    std::vector<std::uint8_t> seen_;
    // Size of the left part of the last node that split; meaningless after a leaf.
    std::size_t split_ = 0;
};

}  // namespace

std::vector<std::uint32_t> all_rows(std::size_t n) {
    std::vector<std::uint32_t> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = static_cast<std::uint32_t>(i);
    return rows;
}

void normalise_importances(std::vector<double>& importances) {
    double sum = 0.0;
    for (double v : importances) sum += v;
    // A tree that never split has a sum of 0 and keeps its zeros instead of dividing 0 by 0.
    if (sum > 0.0)
        for (double& v : importances) v /= sum;
}

// Replaces the results of an earlier fit but leaves settings such as `max_depth` and `need_dist`
// as they are.
void prepare(DecisionTreeClassifier& tree, std::vector<std::int32_t> classes, const BinInfo& bins) {
    tree.classes = std::move(classes);
    tree.n_classes = tree.classes.size();
    tree.n_features = bins.n_features;
    tree.nodes.clear();
    tree.feature_importances.assign(bins.n_features, 0.0);
}

// Does not clear the tree or normalise the importances; callers do both, as `fit_with_bins` shows.
std::size_t build_node(DecisionTreeClassifier& tree, const BinInfo& bins, const std::uint32_t* class_of_row,
                       std::span<std::uint32_t> rows, std::size_t depth, XorShiftGenerator& gen) {
    return Growth(tree, bins, class_of_row, nullptr, gen).run(rows, depth);
}

std::size_t build_node_weighted(DecisionTreeClassifier& tree, const BinInfo& bins, const std::uint32_t* class_of_row,
                                const double* weights, std::span<std::uint32_t> rows, std::size_t depth,
                                XorShiftGenerator& gen) {
    return Growth(tree, bins, class_of_row, weights, gen).run(rows, depth);
}

void DecisionTreeClassifier::fit_with_bins(const std::vector<std::int32_t>& labels, const BinInfo& bins) {
    prepare(*this, linalg::discover_classes(labels), bins);
    const std::size_t n = std::min(bins.n_rows, labels.size());
    std::vector<std::uint32_t> class_of_row(n);
    // The binary search needs `classes` in ascending order and holding every label. With no rows
    // the tree is a single leaf that predicts the last class.
    for (std::size_t r = 0; r < n; ++r)
        class_of_row[r] =
            static_cast<std::uint32_t>(std::lower_bound(classes.begin(), classes.end(), labels[r]) - classes.begin());
    XorShiftGenerator gen(TREE_SEED);
    std::vector<std::uint32_t> rows = all_rows(n);
    build_node(*this, bins, class_of_row.data(), rows, 0, gen);
    normalise_importances(feature_importances);
}

// Needs at least one node, which `predict` checks first. Children have higher indices than their
// parent, so the walk ends.
const ClassifierNode& DecisionTreeClassifier::leaf_for(const double* row) const {
    std::size_t at = 0;
    while (!nodes[at].is_leaf) {
        const ClassifierNode& node = nodes[at];
        at = row[node.feature] <= node.threshold ? node.left : node.right;
    }
    return nodes[at];
}

// An unfitted tree returns zeros. Chunks write separate positions of `out`, so they need no lock.
std::vector<std::int32_t> DecisionTreeClassifier::predict(const double* x, std::size_t rows) const {
    std::vector<std::int32_t> out(rows, 0);
    if (nodes.empty()) return out;
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r) out[r] = leaf_for(x + r * n_features).label;
    };
    if (rows < split_search::PARALLEL_PREDICT) run(0, rows);
    else
        worker_pool::for_each_chunk(rows, split_search::PARALLEL_PREDICT,
                                    [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    return out;
}

}  // namespace tarn::ml::tree
