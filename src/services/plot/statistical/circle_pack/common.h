// The layout of the nested variants (basic, outlined, leaf_focus): every node
// of a hierarchy a circle, the children of a node on one ring inside it, the
// top-level nodes in the middle of the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarn::circle_pack::common {

// One laid-out node. Nodes that no root reaches (an unknown parent, a loop of
// parents) keep `reached` false and are not part of the picture.
struct Circle {
    std::string label;
    std::vector<std::size_t> children;  // node indices, ascending
    double x = 0.0;                     // centre in page pixels
    double y = 0.0;
    double r = 0.0;                     // radius in page pixels
    std::uint64_t depth = 0;            // 0 for a root
    std::uint64_t colour_slot = 0;      // palette entry (mod the palette length)
    bool reached = false;
};

struct Point {
    double x;
    double y;
};

// One record per node, in node order; n is the shortest of the three lists.
// Values that are negative or not finite count as 0. Every walk runs on an
// explicit stack, so a chain of any depth lays out.
std::vector<Circle> build_circles(std::span<const std::string> labels, std::span<const std::string> parents,
                                  std::span<const double> values, Point centre, double radius, double padding);

// Lays out the descendants of the placed node `node` inside its circle from
// its children's aggregated `values`; changes only x, y and r below it.
void pack_node(std::vector<Circle>& circles, std::span<const double> values, std::size_t node, double padding);

}  // namespace tarn::circle_pack::common
