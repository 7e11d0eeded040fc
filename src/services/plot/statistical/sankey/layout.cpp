/*
 * Turns edge lists into node columns, bar positions and heights, and writes the outline text of
 * single ribbons. `compute_layout` and `compute_layout_sorted` both forward to
 * `compute_layout_impl`, which packs the edges into successor rows, groups nodes into components
 * so that cycles cannot stall the column pass, and then derives positions, values and the vertical
 * scale in that order. Each step reads what the one before it left: the stacking needs the
 * columns, and the heights need the scale of the fullest column. The ribbon writers keep no state
 * and all end in `write_link_outline`, so both overloads give the same text for the same edges.
 */
#include "services/plot/statistical/sankey/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::sankey::layout {
namespace {

constexpr double MIN_NODE_HEIGHT = 4.0;
// Means "not visited" in `order` and "component still open" in `comp`. Visit numbers and component
// numbers stay below n, so neither can reach this value.
constexpr std::size_t UNSEEN = std::numeric_limits<std::size_t>::max();

// The counted edges as lists of successors per node (compressed rows).
struct Successors {
    // The successors of v are `node[first[v]]` up to, but not including, `node[first[v + 1]]`.
    // With three nodes and edges 0→1, 0→2, 2→1, `first` is [0, 2, 2, 3] and `node` is [1, 2, 1];
    // node 1 has an empty row.
    std::vector<std::size_t> first;  // n + 1 offsets into `node`
    std::vector<std::size_t> node;
};

// Works in two passes, counting and then filling. Both must skip the same edges, or the fill would
// run past the row that the count reserved. Repeated edges stay as separate entries.
Successors successors_of(std::size_t n, std::span<const std::int32_t> sources, std::span<const std::int32_t> targets,
                         std::size_t m) {
    Successors g;
    g.first.assign(n + 1, 0);
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    for (std::size_t k = 0; k < m; ++k) {
        // The count goes one slot to the right of its node, so the running sum below turns counts
        // straight into row starts.
        if (valid(sources[k]) && valid(targets[k])) ++g.first[static_cast<std::size_t>(sources[k]) + 1];
    }
    for (std::size_t v = 0; v < n; ++v) g.first[v + 1] += g.first[v];
    g.node.resize(g.first[n]);
    // A copy of the row starts that moves forward as rows fill, leaving `first` intact for the
    // readers. Leaving out the last offset gives one cursor per node, and none when n is 0.
    std::vector<std::size_t> fill(g.first.begin(), g.first.end() - 1);
    for (std::size_t k = 0; k < m; ++k) {
        if (valid(sources[k]) && valid(targets[k])) {
            g.node[fill[static_cast<std::size_t>(sources[k])]++] = static_cast<std::size_t>(targets[k]);
        }
    }
    return g;
}

// Strongly connected components (Tarjan's method, without recursion so a
// chain of a million nodes needs no deep stack): entry v names v's component.
std::vector<std::size_t> components_of(const Successors& g, std::size_t n) {
    // `order` is the visit number, and `low` the smallest visit number known to be reachable
    // within the open component. For 0→1→2→1, node 2 sees node 1 and gets low 1, so nodes 1 and 2
    // close together as component 0 and node 0 follows as component 1.
    std::vector<std::size_t> order(n, UNSEEN), low(n, 0), comp(n, UNSEEN);
    // Visited nodes whose component is not closed yet. It outlives the `walk` entries: a node
    // leaves `walk` when its successors are done, but stays here until the first-visited node of
    // its component is done.
    std::vector<std::size_t> stack;
    std::vector<std::pair<std::size_t, std::size_t>> walk;  // node and its next successor slot
    std::size_t counter = 0, components = 0;
    for (std::size_t root = 0; root < n; ++root) {
        if (order[root] != UNSEEN) continue;
        walk.push_back({root, g.first[root]});
        order[root] = low[root] = counter++;
        stack.push_back(root);
        while (!walk.empty()) {
            // These references point into `walk`, so a push may invalidate them. That is why the
            // slot is advanced before the push below and nothing reads `v` or `slot` after it in
            // the same round.
            auto& [v, slot] = walk.back();
            if (slot < g.first[v + 1]) {
                const std::size_t w = g.node[slot++];
                if (order[w] == UNSEEN) {
                    order[w] = low[w] = counter++;
                    stack.push_back(w);
                    walk.push_back({w, g.first[w]});
                } else if (comp[w] == UNSEEN) {
                    // Reached only for a successor whose component is still open. An edge into a
                    // closed component must not lower `low`, or two separate components would be
                    // merged.
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            // Copied because `v` refers to the entry that the next line removes.
            const std::size_t done = v;
            walk.pop_back();
            // Hands the finished node's result to the node it was reached from, as the return from
            // a recursive call would.
            if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[done]);
            // Nothing reachable in the open part was visited earlier, so this node was the first
            // of its component, and everything above it on `stack` belongs with it.
            if (low[done] == order[done]) {
                std::size_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    comp[w] = components;
                } while (w != done);
                ++components;
            }
        }
    }
    return comp;
}

// Longest chain of counted edges into each node, over the edges that join two
// components; those edges form no cycle, so one pass in topological order
// (Kahn's) settles every node. On input without cycles every edge joins two
// components and these are the columns of repeated relaxation.
std::vector<std::size_t> columns_of(const Successors& g, std::size_t n) {
    const std::vector<std::size_t> comp = components_of(g, n);
    std::vector<std::size_t> waiting(n, 0);
    for (std::size_t v = 0; v < n; ++v) {
        for (std::size_t s = g.first[v]; s < g.first[v + 1]; ++s) {
            // Counts edges, not distinct predecessors: two parallel edges add 2 here and are taken
            // off one by one below. The two loops must apply the same component test, or a node
            // would never reach 0 or would pass it early.
            if (comp[g.node[s]] != comp[v]) ++waiting[g.node[s]];
        }
    }
    std::vector<std::size_t> column(n, 0);
    std::vector<std::size_t> ready;
    for (std::size_t v = 0; v < n; ++v) {
        if (waiting[v] == 0) ready.push_back(v);
    }
    // Taking nodes from the back is fine, as a node enters only after every edge into it from
    // another component has been applied. Members of a cycle need not share a column: with 0→1,
    // 1→2, 2→1 and 2→3, the columns are 0, 1, 0 and 1.
    while (!ready.empty()) {
        const std::size_t v = ready.back();
        ready.pop_back();
        for (std::size_t s = g.first[v]; s < g.first[v + 1]; ++s) {
            const std::size_t w = g.node[s];
            if (comp[w] == comp[v]) continue;
            column[w] = std::max(column[w], column[v] + 1);
            if (--waiting[w] == 0) ready.push_back(w);
        }
    }
    return column;
}

}  // namespace

SankeyLayout compute_layout_impl(std::size_t n, std::span<const std::int32_t> sources,
                                 std::span<const std::int32_t> targets, std::span<const double> weights,
                                 std::int32_t left, std::int32_t top, std::int32_t inner_width,
                                 std::int32_t inner_height, std::int32_t node_width, std::int32_t gap, bool sorted) {
    const std::size_t m = std::min({sources.size(), targets.size(), weights.size()});
    SankeyLayout out;
    out.node_count = n;
    const Successors g = successors_of(n, sources, targets, m);
    out.column = columns_of(g, n);
    std::size_t largest = 0;
    for (std::size_t c : out.column) largest = std::max(largest, c);
    out.column_count = largest + 1;

    // Whole-pixel column step, divided as 32-bit integers (toward zero).
    std::int64_t dx = 0;
    // A single column keeps a step of 0, which also avoids dividing by zero. With an inner width
    // of 700, bars 20 wide and four columns, the step is 680 / 3 = 226, so the last column starts
    // at 678 and 2 pixels stay unused at the right.
    if (out.column_count > 1) {
        dx = static_cast<std::int64_t>(kit::wrap_sub(inner_width, node_width)) /
             static_cast<std::int64_t>(out.column_count - 1);
    }
    out.x.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        out.x[v] = static_cast<double>(left) + static_cast<double>(out.column[v]) * static_cast<double>(dx);
    }

    // Inflow and outflow are added together, so a node passing 5000 through has value 10000 while
    // a pure sender of 5000 has 5000. A self-loop adds its weight twice.
    std::vector<double> value(n, 0.0);
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    for (std::size_t k = 0; k < m; ++k) {
        if (!valid(sources[k]) || !valid(targets[k])) continue;
        value[static_cast<std::size_t>(sources[k])] += weights[k];
        value[static_cast<std::size_t>(targets[k])] += weights[k];
    }
    // Gives a node without counted edges, or whose weights sum to zero, a share of the scale.
    for (double& v : value) {
        if (v == 0.0) v = 1.0;
    }

    std::vector<std::vector<std::size_t>> members(out.column_count);
    for (std::size_t v = 0; v < n; ++v) members[out.column[v]].push_back(v);
    if (sorted) {
        // Largest value first, stable; a NaN value has no place on the scale
        // and goes after every number.
        std::vector<double> keys;
        for (std::vector<std::size_t>& col : members) {
            keys.clear();
            for (std::size_t v : col) keys.push_back(value[v]);
            col = common::sorted(col, common::sort_indices(keys, keys.size(), {}, "desc"));
        }
    }

    double most = 0.0;
    for (const std::vector<std::size_t>& col : members) {
        double total = 0.0;
        for (std::size_t v : col) total += value[v];
        if (total > most) most = total;  // a NaN total is passed over
    }
    // At least 1, unless the flows are so small that every bar would then be
    // under a pixel of its own (the 4 px floor would draw them all alike).
    const double room = static_cast<double>(inner_height) - static_cast<double>(n) * gap;
    most = common::floored_top(most, 0.0, 1.0, room);
    const double scale = room / most;

    out.y.resize(n);
    out.height.resize(n);
    for (const std::vector<std::size_t>& col : members) {
        if (col.empty()) continue;
        double scaled = 0.0;
        for (std::size_t v : col) scaled += value[v] * scale;
        double free = std::max(static_cast<double>(inner_height) - scaled, 0.0);
        // `std::max` returns its first argument when that is NaN, so the clamp above does not
        // catch it.
        if (std::isnan(free)) free = 0.0;
        double spacing = static_cast<double>(gap);
        double at = static_cast<double>(top);
        // A lone bar is centred in the free height. The branch also keeps the division by
        // `col.size() - 1` away from zero.
        if (col.size() == 1) {
            at += free / 2.0;
        } else {
            // Spreads the column over the full height, with `gap` as the least distance. Four bars
            // that together take 165 of 400 pixels leave 235, so they stand 78.33 apart.
            const double even = free / static_cast<double>(col.size() - 1);
            spacing = std::isnan(even) ? static_cast<double>(gap) : std::max(even, static_cast<double>(gap));
        }
        for (std::size_t v : col) {
            const double h = value[v] * scale;
            out.height[v] = std::isnan(h) ? MIN_NODE_HEIGHT : std::max(h, MIN_NODE_HEIGHT);
            out.y[v] = at;
            // Advances by the drawn height, not the scaled one, so a bar raised to the minimum
            // still keeps its distance from the next.
            at += out.height[v] + spacing;
        }
    }
    return out;
}

SankeyLayout compute_layout(std::size_t n, std::span<const std::int32_t> sources, std::span<const std::int32_t> targets,
                            std::span<const double> weights, std::int32_t left, std::int32_t top,
                            std::int32_t inner_width, std::int32_t inner_height, std::int32_t node_width,
                            std::int32_t gap) {
    return compute_layout_impl(n, sources, targets, weights, left, top, inner_width, inner_height, node_width, gap,
                               false);
}

// Sorting changes the stacking order inside a column only; the result is still indexed by node
// number, so callers need no mapping.
SankeyLayout compute_layout_sorted(std::size_t n, std::span<const std::int32_t> sources,
                                   std::span<const std::int32_t> targets, std::span<const double> weights,
                                   std::int32_t left, std::int32_t top, std::int32_t inner_width,
                                   std::int32_t inner_height, std::int32_t node_width, std::int32_t gap) {
    return compute_layout_impl(n, sources, targets, weights, left, top, inner_width, inner_height, node_width, gap,
                               true);
}

namespace {

// The outline from the right edge `x1` to the left edge `x2`: sixteen numbers
// of seven values, each value's text written once and copied where it recurs.
char* write_link_outline(char* at, double x1, const common::F2Text& x1_text, double x2,
                         const common::F2Text& x2_text, double source_top, double target_top,
                         double source_thickness, double target_thickness) {
    // Sixteen numbers, each with one character before it, plus the closing Z. Nothing checks the
    // room at run time, so this assertion is what ties the buffer size to the longest number text.
    static_assert(LINK_PATH_BYTES >= 16 * (kit::F2_BYTES + 1) + 1);
    // Both control points of each curve sit halfway across, level with the end they belong to.
    // From x 120 to 300 the middle is 210, so a top edge from y 50 to 80 reads
    // "M120.00,50.00C210.00,50.00 210.00,80.00 300.00,80.00".
    const common::F2Text xm((x1 + x2) * 0.5);
    const common::F2Text ys1(source_top);
    const common::F2Text yt1(target_top);
    const common::F2Text ys2(source_top + source_thickness);
    const common::F2Text yt2(target_top + target_thickness);
    // Captures `at` by reference, so each call continues where the last one stopped.
    auto point = [&at](char before, const common::F2Text& x, const common::F2Text& y) {
        *at++ = before;
        at = common::put(at, x);
        *at++ = ',';
        at = common::put(at, y);
    };
    point('M', x1_text, ys1);
    point('C', xm, ys1);
    point(' ', xm, yt1);
    point(' ', x2_text, yt1);
    // Drops down the target side and follows the lower edge back to the source, making a closed
    // shape that can be filled.
    point('L', x2_text, yt2);
    point('C', xm, yt2);
    point(' ', xm, ys2);
    point(' ', x1_text, ys2);
    *at++ = 'Z';
    return at;
}

}  // namespace

char* write_link_path(char* at, std::int32_t node_width, double source_x, double source_top, double target_x,
                      double target_top, double source_thickness, double target_thickness) {
    const double x1 = static_cast<double>(node_width) + source_x;
    return write_link_outline(at, x1, common::F2Text(x1), target_x, common::F2Text(target_x), source_top, target_top,
                              source_thickness, target_thickness);
}

// Reuses the texts stored in the two `BarEdges`, so only the middle x and the four y values are
// formatted per ribbon.
char* write_link_path(char* at, const BarEdges& source, const BarEdges& target, double source_top,
                      double target_top, double source_thickness, double target_thickness) {
    return write_link_outline(at, source.right, source.right_text, target.left, target.left_text, source_top,
                              target_top, source_thickness, target_thickness);
}

void sankey_link_path(std::string& path, std::int32_t node_width, double source_x, double source_top, double target_x,
                      double target_top, double source_thickness, double target_thickness) {
    char buf[LINK_PATH_BYTES];
    const char* end = write_link_path(buf, node_width, source_x, source_top, target_x, target_top, source_thickness,
                                      target_thickness);
    // The writer adds no terminating zero, so the length has to come from the returned end.
    path.append(buf, static_cast<std::size_t>(end - buf));
}

}  // namespace tarn::sankey::layout
