/*
 * Lays out a hierarchy as nested circles and tells whether the names written in them need fitting.
 * build_circles links the nodes by parent text, sums values from the leaves up, gives out depths
 * and colour slots, places the roots, and then has pack_node fill each root. The order matters:
 * rings are sized from the summed values, and a ring can be placed only once the circle around it
 * has its final centre and radius.
 */
#include "services/plot/statistical/circle_pack/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::circle_pack::common {
namespace {

// sqrt of the value held at 0 or more (what sizes a circle on a ring).
double root_of(double v) { return std::sqrt(v > 0.0 ? v : 0.0); }

double clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Children of `node`'s circle on one ring (or the only child in the middle).
void place_children(std::vector<Circle>& circles, std::span<const double> values, std::size_t node, double padding) {
    const Circle& parent = circles[node];
    const std::vector<std::size_t>& kids = parent.children;
    if (kids.empty()) return;
    const double px = parent.x;
    const double py = parent.y;
    // The floor of 1 keeps the ring's sizes above zero when the padding eats up a small parent. A
    // parent of radius 100 with padding 2 leaves 96, and an only child then gets 84.48.
    const double inner = std::max(parent.r - 2.0 * padding, 1.0);
    if (kids.size() == 1) {
        Circle& only = circles[kids[0]];
        only.x = px;
        only.y = py;
        only.r = inner * 0.88;
        return;
    }
    const double k = static_cast<double>(kids.size());
    // The radius at which k equal circles on a ring touch both their neighbours and the enclosing
    // circle. With 6 children 1 / sin(30 degrees) + 1 is 3, so each slot is a third of the inner
    // radius; with 2 it is half.
    const double slot = inner / std::max(1.0 / std::sin(std::numbers::pi / k) + 1.0, 2.0);
    double largest = 0.0;
    for (std::size_t c : kids) largest = std::max(largest, root_of(values[c]));
    // At least 1, so that children which are all 0 do not divide by zero. It also means that
    // values below 1 are not scaled up to fill their slot.
    const double scale = std::max(largest, 1.0);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Circle& child = circles[kids[i]];
        // The quarter turn back puts the first child at the top; as y grows downwards on the page,
        // the others follow clockwise.
        const double angle = static_cast<double>(i) * 2.0 * std::numbers::pi / k - std::numbers::pi / 2.0;
        // The radius follows the square root of the value but stays between 42 and 100 percent of
        // the largest one's, so small children remain visible. Values 100 and 1 have roots 10 and
        // 1, giving ratios 1 and 0.1, and the second is raised to 0.42.
        const double rho = std::max(clamp(root_of(values[kids[i]]) / scale, 0.42, 1.0) * slot * 0.9, 2.0);
        // Puts the child's outer edge one padding inside the inner radius. Held at 0, since a
        // negative distance would throw the child to the opposite side.
        const double dist = std::max(inner - rho - padding, 0.0);
        child.x = px + dist * std::cos(angle);
        child.y = py + dist * std::sin(angle);
        child.r = rho;
    }
}

}  // namespace

void pack_node(std::vector<Circle>& circles, std::span<const double> values, std::size_t node, double padding) {
    // Each node's ring depends on its own circle only, so a plain stack
    // gives the placements of the recursive walk.
    std::vector<std::size_t> stack{node};
    while (!stack.empty()) {
        const std::size_t p = stack.back();
        stack.pop_back();
        place_children(circles, values, p, padding);
        const std::vector<std::size_t>& kids = circles[p].children;
        // Pushed in reverse so that the first child is popped first; leaves are left out, having
        // no ring to place.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (!circles[*it].children.empty()) stack.push_back(*it);
        }
    }
}

std::vector<Circle> build_circles(std::span<const std::string> labels, std::span<const std::string> parents,
                                  std::span<const double> values, Point centre, double radius, double padding) {
    const std::size_t n = std::min({labels.size(), parents.size(), values.size()});
    std::vector<Circle> circles(n);

    // Links: a parent text is looked up as a label, the last node of that
    // label winning.
    std::unordered_map<std::string_view, std::size_t> by_label;
    by_label.reserve(n);
    for (std::size_t i = 0; i < n; ++i) by_label[labels[i]] = i;
    std::vector<std::size_t> roots;
    for (std::size_t k = 0; k < n; ++k) {
        // A node enters the roots or at most one child list, so a walk from a root meets no node
        // twice and must end. A node naming itself as parent becomes its own child and is reached
        // by no root.
        if (parents[k].empty()) {
            roots.push_back(k);
        } else if (auto it = by_label.find(parents[k]); it != by_label.end()) {
            circles[it->second].children.push_back(k);
        }
    }

    // Aggregated values, children finished before their parent.
    std::vector<double> value(n);
    for (std::size_t i = 0; i < n; ++i) value[i] = std::isfinite(values[i]) ? values[i] : 0.0;
    std::vector<std::pair<std::size_t, std::size_t>> walk;  // (node, next child)
    for (std::size_t root : roots) {
        walk.emplace_back(root, 0);
        circles[root].reached = true;
        while (!walk.empty()) {
            // These are references into the top entry of walk, which emplace_back may move. So
            // next is advanced before the push, and the loop starts over right after it.
            auto& [node, next] = walk.back();
            const std::vector<std::size_t>& kids = circles[node].children;
            if (next < kids.size()) {
                const std::size_t child = kids[next++];
                circles[child].reached = true;
                walk.emplace_back(child, 0);
                continue;
            }
            double sum = 0.0;
            for (std::size_t c : kids) sum += value[c];
            // A parent keeps its own value when that is larger than its children's sum: with
            // children 3 and 4, a parent of 10 stays 10 and one of 5 becomes 7.
            if (sum > value[node]) value[node] = sum;
            walk.pop_back();
        }
    }
    double root_sum = 0.0;
    for (std::size_t root : roots) root_sum += value[root];
    const double total = std::max(root_sum, 1.0);

    // Depth and colour slot, breadth first from the roots.
    std::vector<std::size_t> queue(roots);
    std::uint64_t counter = 0;
    // The roots fill the front of the queue, and each passes on its slot before the counter moves.
    // With two roots, the first and its children take slot 0, the second and its children slot 1,
    // and all deeper nodes slot 2.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        Circle& s = circles[queue[head]];
        for (std::size_t k : s.children) {
            circles[k].depth = s.depth + 1;
            circles[k].colour_slot = counter;
            queue.push_back(k);
        }
        if (s.depth == 0) s.colour_slot = counter++;
    }

    for (std::size_t i = 0; i < n; ++i) {
        circles[i].label = labels[i];
        // A first radius from the share of the total. For reached nodes it is replaced below, by
        // the root loop or by pack_node.
        circles[i].r = std::sqrt(value[i] / total) * radius;
    }

    // The roots: one in the middle, or a ring around the page centre.
    const std::size_t m = roots.size();
    double largest = 0.0;
    for (std::size_t root : roots) largest = std::max(largest, root_of(value[root]));
    const double scale = std::max(largest, 1.0);
    for (std::size_t j = 0; j < m; ++j) {
        Circle& c = circles[roots[j]];
        if (m == 1) {
            c.x = centre.x;
            c.y = centre.y;
            c.r = 0.92 * radius;
            continue;
        }
        const double angle =
            static_cast<double>(j) * 2.0 * std::numbers::pi / static_cast<double>(m) - std::numbers::pi / 2.0;
        // With radius 300 and roots of value 100 and 25, the first gets 102; the second's ratio of
        // 0.5 is raised to 0.55, which gives 56.1.
        c.r = clamp(root_of(value[roots[j]]) / scale, 0.55, 1.0) * 0.34 * radius;
        const double dist = std::max(radius - c.r - padding, 0.0) * 0.82;
        c.x = centre.x + dist * std::cos(angle);
        c.y = centre.y + dist * std::sin(angle);
    }
    for (std::size_t root : roots) pack_node(circles, value, root, padding);
    return circles;
}

bool circle_names_crowd(std::span<const CircleName> names) {
    std::vector<tarn::common::NameBox> boxes;
    boxes.reserve(names.size());
    for (const CircleName& n : names) {
        if (tarn::common::name_overruns(n.name, n.room, n.font_px)) return true;
        boxes.push_back(tarn::common::name_box(n.name, n.x, n.y, 0, n.font_px));
    }
    // Compares each pair once, so the cost grows with the square of the names.
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].meets(boxes[b])) return true;
    return false;
}

void put_fitted_name_attrs(std::string& page, double room) {
    page += " class=\"tw-nm\"";
    tarn::common::attr_f2(page, "data-tw-room", room);
}

}  // namespace tarn::circle_pack::common
