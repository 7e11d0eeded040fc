/*
 * Folds a laid-out tree for the compact form. collapse_frontier picks the nodes at which drawing
 * stops, hidden_set marks what lies below them, and write_folded_marks draws a triangle for each
 * picked node that has children. All the walks go through one stack-based pre-order whose visitor
 * decides whether to descend. Depths must be set before the frontier is taken, and positions
 * before the marks are written.
 */
#include "services/plot/statistical/dendrogram/compact.h"

#include <cmath>
#include <limits>

#include "kit/numfmt.h"

namespace tarn::dendrogram::compact {
namespace {

constexpr std::size_t COLLAPSE_DEPTH = 2;

// Pre-order below `node` (itself first when `with_self`), children in list order.
template <class Visit>
void preorder(const std::vector<common::TreeNode>& nodes, std::size_t node, bool with_self, Visit&& visit) {
    // An explicit stack instead of recursion, so that a very deep tree cannot exhaust the call
    // stack.
    std::vector<std::size_t> stack;
    auto push_children = [&](std::size_t at) {
        const std::vector<std::size_t>& ch = nodes[at].children;
        // Pushed in reverse because the stack gives back the last entry first: children 4 and 7 go
        // in as 7, 4 and come out as 4, 7.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    };
    if (with_self) {
        stack.push_back(node);
    } else {
        push_children(node);
    }
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        stack.pop_back();
        // The visitor's answer steers the walk: on false, nothing below this node is visited.
        if (visit(at)) push_children(at);
    }
}

}  // namespace

std::vector<std::size_t> collapse_frontier(const std::vector<common::TreeNode>& nodes,
                                           const std::vector<std::size_t>& roots) {
    std::vector<std::size_t> frontier;
    for (std::size_t root : roots) {
        preorder(nodes, root, true, [&](std::size_t at) {
            // Returning false at a frontier node ends the descent, so no frontier node lies below
            // another. A childless node at depth 1 enters the frontier as itself.
            if (!nodes[at].children.empty() && nodes[at].depth < COLLAPSE_DEPTH) return true;
            frontier.push_back(at);
            return false;
        });
    }
    return frontier;
}

void collect_descendants(const std::vector<common::TreeNode>& nodes, std::size_t node, std::vector<std::size_t>& out) {
    preorder(nodes, node, false, [&](std::size_t at) {
        out.push_back(at);
        return true;
    });
}

void collect_leaves(const std::vector<common::TreeNode>& nodes, std::size_t node, std::vector<std::size_t>& out) {
    preorder(nodes, node, true, [&](std::size_t at) {
        if (nodes[at].children.empty()) out.push_back(at);
        return true;
    });
}

// The result is indexed by node id. Frontier nodes keep 0, since collect_descendants leaves out
// its starting node, and so they are still drawn.
std::vector<char> hidden_set(const std::vector<common::TreeNode>& nodes, const std::vector<std::size_t>& frontier) {
    std::vector<char> hidden(nodes.size(), 0);
    std::vector<std::size_t> below;
    for (std::size_t f : frontier) {
        below.clear();
        collect_descendants(nodes, f, below);
        for (std::size_t id : below) hidden[id] = 1;
    }
    return hidden;
}

void write_folded_marks(std::string& out, const std::vector<common::TreeNode>& nodes,
                        const std::vector<std::size_t>& frontier, const std::vector<std::uint32_t>& pal) {
    std::vector<std::size_t> leaves;
    for (std::size_t f : frontier) {
        // A childless frontier node has nothing to fold and is drawn as an ordinary leaf.
        if (nodes[f].children.empty()) continue;
        leaves.clear();
        collect_leaves(nodes, f, leaves);
        double xmin = std::numeric_limits<double>::infinity();
        double xmax = -std::numeric_limits<double>::infinity();
        for (std::size_t id : leaves) {
            const double x = nodes[id].x;
            // A position that is not a number is passed over and leaves the extent to the other
            // leaves.
            if (std::isnan(x)) continue;
            if (x < xmin) xmin = x;
            if (x > xmax) xmax = x;
        }
        // A node with children has at least one leaf below it, so front() exists here. The whole
        // base of the triangle takes the y of the first leaf in drawing order.
        const double yl = nodes[leaves.front()].y;
        const std::uint32_t colour = common::node_colour(nodes[f], pal);
        out += "<path d=\"M";
        kit::put_f2(out, nodes[f].x);
        out += ',';
        kit::put_f2(out, nodes[f].y);
        out += 'L';
        kit::put_f2(out, xmin);
        out += ',';
        kit::put_f2(out, yl);
        out += 'L';
        kit::put_f2(out, xmax);
        out += ',';
        kit::put_f2(out, yl);
        out += "Z\" fill=\"";
        kit::put_hex_color(out, colour);
        out += "\" fill-opacity=\"0.28\" stroke=\"";
        kit::put_hex_color(out, colour);
        out += "\" stroke-width=\"1.2\" data-idx=\"";
        // The triangle carries the id of the folded node, the same data-idx as that node's circle.
        kit::put_int(out, static_cast<std::int32_t>(f));
        out += "\"/><text x=\"";
        kit::put_f2(out, (xmin + xmax) / 2);
        out += "\" y=\"";
        kit::put_f2(out, yl + 14);
        out += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" "
               "fill=\"#374151\">(";
        kit::put_uint(out, leaves.size());
        out += ")</text>";
    }
}

}  // namespace tarn::dendrogram::compact
