#include "services/plot/statistical/heatmap/dendrogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::heatmap {
namespace {

// Pairs from this many vectors on are measured on the worker pool; each
// distance is still summed alone, in index order, so the table is the same.
constexpr std::size_t PARALLEL_DISTANCES_FROM = 64;

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    const std::size_t m = std::min(a.size(), b.size());
    double sum = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const double d = a[k] - b[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

struct Cluster {
    std::vector<std::size_t> members;
    std::unique_ptr<ClusterTree> tree;
};

}  // namespace

void collect_leaves(const ClusterTree& tree, std::vector<std::size_t>& out) {
    if (tree.is_leaf()) {
        out.push_back(tree.leaf);
        return;
    }
    collect_leaves(*tree.left, out);
    collect_leaves(*tree.right, out);
}

std::pair<double, double> place(const ClusterTree& tree, const std::vector<double>& leaf_pos,
                                std::vector<MergeSegment>& out) {
    if (tree.is_leaf()) return {leaf_pos[tree.leaf], 0.0};
    const auto [lp, lh] = place(*tree.left, leaf_pos, out);
    const auto [rp, rh] = place(*tree.right, leaf_pos, out);
    out.push_back({lp, lh, rp, rh, tree.height});
    return {(lp + rp) * 0.5, tree.height};
}

Dendrogram hierarchical_dendrogram(const std::vector<std::vector<double>>& vectors) {
    const std::size_t n = vectors.size();
    Dendrogram d;
    if (n > MAX_CLUSTERED) {
        d.max_height = 1.0;
        return d;
    }
    if (n <= 1) {
        if (n == 1) d.order = {0};
        return d;
    }

    std::vector<double> table(n * n, 0.0);
    auto fill_row = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < n; ++j) table[i * n + j] = table[j * n + i] = distance(vectors[i], vectors[j]);
    };
    if (n >= PARALLEL_DISTANCES_FROM) {
        // Row i holds n - i - 1 pairs: small chunks keep the threads evenly loaded.
        core::worker_pool::for_each_chunk(n, 8, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) fill_row(i);
        });
    } else {
        for (std::size_t i = 0; i < n; ++i) fill_row(i);
    }

    std::vector<Cluster> clusters;
    clusters.reserve(2 * n - 1);
    std::vector<std::size_t> active;
    active.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto leaf = std::make_unique<ClusterTree>();
        leaf->leaf = i;
        clusters.push_back({{i}, std::move(leaf)});
        active.push_back(i);
    }
    while (active.size() > 1) {
        std::size_t best_p = 0;
        std::size_t best_q = 1;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t p = 0; p < active.size(); ++p) {
            const std::vector<std::size_t>& a = clusters[active[p]].members;
            for (std::size_t q = p + 1; q < active.size(); ++q) {
                const std::vector<std::size_t>& b = clusters[active[q]].members;
                double sum = 0;
                for (std::size_t x : a) {
                    const double* row = &table[x * n];
                    for (std::size_t y : b) sum += row[y];
                }
                const double dist = sum / static_cast<double>(a.size() * b.size());
                if (dist < best) {
                    best = dist;
                    best_p = p;
                    best_q = q;
                }
            }
        }
        Cluster& a = clusters[active[best_p]];
        Cluster& b = clusters[active[best_q]];
        Cluster merged;
        merged.members = a.members;
        merged.members.insert(merged.members.end(), b.members.begin(), b.members.end());
        merged.tree = std::make_unique<ClusterTree>();
        merged.tree->height = best;
        merged.tree->left = std::move(a.tree);
        merged.tree->right = std::move(b.tree);
        a.members.clear();
        b.members.clear();
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_q));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_p));
        active.push_back(clusters.size());
        clusters.push_back(std::move(merged));
    }
    const ClusterTree& root = *clusters[active[0]].tree;
    collect_leaves(root, d.order);
    std::vector<double> leaf_pos(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) leaf_pos[d.order[k]] = static_cast<double>(k);
    d.segments.reserve(n - 1);
    place(root, leaf_pos, d.segments);
    d.max_height = root.height > 1e-9 ? root.height : 1e-9;
    return d;
}

std::vector<std::size_t> display_order(const Dendrogram& d, std::size_t n) {
    if (d.order.size() == n) return d.order;
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

}  // namespace tarn::heatmap
