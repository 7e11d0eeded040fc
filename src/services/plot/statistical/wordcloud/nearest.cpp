// The nearest two other nodes of every node of a net, nearest first, equal
// distances to the lower node number, NaN distances last.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {
namespace {

double squared_distance(double xp, double yp, double xq, double yq) {
    return (xq - xp) * (xq - xp) + (yq - yp) * (yq - yp);
}

// Whether (d2a, a) comes before (d2b, b): smaller distance first, NaN last,
// ties to the lower number.
bool before(double d2a, std::uint32_t a, double d2b, std::uint32_t b) {
    const bool nan_a = std::isnan(d2a);
    const bool nan_b = std::isnan(d2b);
    if (nan_a != nan_b) return nan_b;
    if (!nan_a && d2a != d2b) return d2a < d2b;
    return a < b;
}

// The best two candidates offered so far.
struct Best {
    std::uint32_t count = 0;
    std::array<std::uint32_t, 2> node{};
    std::array<double, 2> d2{};

    void offer(double d2q, std::uint32_t q) {
        if (count < 2) {
            node[count] = q;
            d2[count] = d2q;
            ++count;
            if (count == 2 && before(d2[1], node[1], d2[0], node[0])) {
                std::swap(node[0], node[1]);
                std::swap(d2[0], d2[1]);
            }
            return;
        }
        if (!before(d2q, q, d2[1], node[1])) return;
        if (before(d2q, q, d2[0], node[0])) {
            node[1] = node[0];
            d2[1] = d2[0];
            node[0] = q;
            d2[0] = d2q;
        } else {
            node[1] = q;
            d2[1] = d2q;
        }
    }
    // Whether a candidate at distance `bound` or more might still enter.
    bool wants(double bound) const { return count < 2 || std::isnan(d2[1]) || !(bound > d2[1]); }

    NearestTwo result(std::uint32_t wanted) const {
        NearestTwo r;
        r.count = std::min(count, wanted);
        for (std::uint32_t i = 0; i < r.count; ++i) {
            r.node[i] = node[i];
            r.d2[i] = d2[i];
        }
        return r;
    }
};

// The distinct finite points, each with its nodes in increasing number.
struct Group {
    double x;
    double y;
    std::uint32_t first;  // into `members`
    std::uint32_t size;
};

// A k-d tree over the groups.
struct Tree {
    struct Node {
        double x0, y0, x1, y1;   // bounding box of the groups below
        std::uint32_t from, to;  // range of `order`
        std::int32_t left = -1, right = -1;
    };
    std::vector<Node> nodes;
    std::vector<std::uint32_t> order;  // group numbers
    const std::vector<Group>* groups = nullptr;

    static constexpr std::uint32_t LEAF = 8;

    std::int32_t build(std::uint32_t from, std::uint32_t to) {
        Node n{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), from, to};
        for (std::uint32_t i = from; i < to; ++i) {
            const Group& g = (*groups)[order[i]];
            n.x0 = std::min(n.x0, g.x);
            n.y0 = std::min(n.y0, g.y);
            n.x1 = std::max(n.x1, g.x);
            n.y1 = std::max(n.y1, g.y);
        }
        const auto at = static_cast<std::int32_t>(nodes.size());
        nodes.push_back(n);
        if (to - from > LEAF) {
            const bool by_x = (n.x1 - n.x0) >= (n.y1 - n.y0);
            const std::uint32_t mid = from + (to - from) / 2;
            std::nth_element(order.begin() + from, order.begin() + mid, order.begin() + to,
                             [&](std::uint32_t a, std::uint32_t b) {
                                 const Group& ga = (*groups)[a];
                                 const Group& gb = (*groups)[b];
                                 return by_x ? ga.x < gb.x : ga.y < gb.y;
                             });
            const std::int32_t left = build(from, mid);
            const std::int32_t right = build(mid, to);
            nodes[static_cast<std::size_t>(at)].left = left;
            nodes[static_cast<std::size_t>(at)].right = right;
        }
        return at;
    }

    // The squared distance from (x, y) to a box, computed so that it never
    // exceeds the computed squared distance to a point inside it.
    static double box_bound(const Node& n, double x, double y) {
        double dx = 0;
        if (x < n.x0) dx = n.x0 - x;
        else if (x > n.x1) dx = x - n.x1;
        double dy = 0;
        if (y < n.y0) dy = n.y0 - y;
        else if (y > n.y1) dy = y - n.y1;
        return dx * dx + dy * dy;
    }
};

}  // namespace

std::vector<NearestTwo> nearest_two_plain(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    const auto wanted = static_cast<std::uint32_t>(std::min<std::size_t>(2, n > 0 ? n - 1 : 0));
    std::vector<NearestTwo> out(n);
    for (std::size_t p = 0; p < n; ++p) {
        Best best;
        for (std::size_t q = 0; q < n; ++q) {
            if (q != p) best.offer(squared_distance(x[p], y[p], x[q], y[q]), static_cast<std::uint32_t>(q));
        }
        out[p] = best.result(wanted);
    }
    return out;
}

std::vector<NearestTwo> nearest_two(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<NearestTwo> out(n);
    if (n < 2) return out;
    const auto wanted = static_cast<std::uint32_t>(std::min<std::size_t>(2, n - 1));

    // Nodes with a NaN coordinate are NaN away from everyone; nodes with an
    // infinite one are infinitely far from every finite node.
    std::vector<std::uint32_t> finite;
    std::vector<std::uint32_t> nan_nodes;
    std::vector<std::uint32_t> infinite;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (std::isnan(x[i]) || std::isnan(y[i])) nan_nodes.push_back(i);
        else if (std::isinf(x[i]) || std::isinf(y[i])) infinite.push_back(i);
        else finite.push_back(i);
    }

    // Every node with a non-finite coordinate measures everyone: such nodes
    // are rare (a word box of infinite size), and all distances from a NaN
    // node are NaN, so its answer is the two lowest other numbers.
    for (std::uint32_t p : nan_nodes) {
        Best best;
        for (std::uint32_t q = 0; q < n && best.count < 2; ++q)
            if (q != p) best.offer(std::numeric_limits<double>::quiet_NaN(), q);
        out[p] = best.result(wanted);
    }
    for (std::uint32_t p : infinite) {
        Best best;
        for (std::uint32_t q = 0; q < n; ++q)
            if (q != p) best.offer(squared_distance(x[p], y[p], x[q], y[q]), q);
        out[p] = best.result(wanted);
    }
    if (finite.empty()) return out;

    // Groups of equal finite points.
    std::sort(finite.begin(), finite.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (x[a] != x[b]) return x[a] < x[b];
        if (y[a] != y[b]) return y[a] < y[b];
        return a < b;
    });
    std::vector<Group> groups;
    std::vector<std::uint32_t> group_of(n, 0);
    for (std::uint32_t i = 0; i < finite.size(); ++i) {
        const std::uint32_t p = finite[i];
        // -0.0 and 0.0 are the same point: == compares them equal.
        if (i == 0 || x[finite[i - 1]] != x[p] || y[finite[i - 1]] != y[p]) {
            groups.push_back({x[p], y[p], i, 0});
        }
        ++groups.back().size;
        group_of[p] = static_cast<std::uint32_t>(groups.size() - 1);
    }

    Tree tree;
    tree.groups = &groups;
    tree.order.resize(groups.size());
    std::iota(tree.order.begin(), tree.order.end(), 0u);
    tree.nodes.reserve(2 * groups.size() / Tree::LEAF + 2);
    tree.build(0, static_cast<std::uint32_t>(groups.size()));

    // The non-finite nodes every finite node also sees: the two lowest
    // infinite ones (at infinity) and the two lowest NaN ones (last).
    std::vector<std::uint32_t> far;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, infinite.size()); ++i) far.push_back(infinite[i]);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, nan_nodes.size()); ++i) far.push_back(nan_nodes[i]);

    std::vector<std::int32_t> stack;
    for (std::uint32_t p : finite) {
        const double xp = x[p];
        const double yp = y[p];
        const std::uint32_t own = group_of[p];
        Best best;
        // Others at the same point: distance 0, the lowest numbers first.
        const Group& g = groups[own];
        for (std::uint32_t m = 0, taken = 0; m < g.size && taken < 2; ++m) {
            const std::uint32_t q = finite[g.first + m];
            if (q == p) continue;
            best.offer(squared_distance(xp, yp, x[q], y[q]), q);
            ++taken;
        }
        stack.assign(1, 0);
        while (!stack.empty()) {
            const Tree::Node& node = tree.nodes[static_cast<std::size_t>(stack.back())];
            stack.pop_back();
            if (!best.wants(Tree::box_bound(node, xp, yp))) continue;
            if (node.left < 0) {
                for (std::uint32_t i = node.from; i < node.to; ++i) {
                    const std::uint32_t h = tree.order[i];
                    if (h == own) continue;
                    const Group& other = groups[h];
                    const double d2 = squared_distance(xp, yp, other.x, other.y);
                    if (!best.wants(d2)) continue;
                    // Every node of a group is as far: only its lowest two can enter.
                    for (std::uint32_t m = 0; m < std::min<std::uint32_t>(2, other.size); ++m)
                        best.offer(d2, finite[other.first + m]);
                }
                continue;
            }
            // The nearer child last, so it is searched first.
            const Tree::Node& l = tree.nodes[static_cast<std::size_t>(node.left)];
            const Tree::Node& r = tree.nodes[static_cast<std::size_t>(node.right)];
            if (Tree::box_bound(l, xp, yp) <= Tree::box_bound(r, xp, yp)) {
                stack.push_back(node.right);
                stack.push_back(node.left);
            } else {
                stack.push_back(node.left);
                stack.push_back(node.right);
            }
        }
        for (std::uint32_t q : far) best.offer(squared_distance(xp, yp, x[q], y[q]), q);
        out[p] = best.result(wanted);
    }
    return out;
}

}  // namespace tarn::wordcloud::common
