// The genealogy form, for deep family trees: the tree on a disc, every
// generation turned further clockwise (up to 0.9 pi at the deepest) so that
// lines of descent curl out as spiral arms; each node coloured by its
// direction (hue), distance (lightness) and subtree size (saturation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"
#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::genealogy {

// The centre and radius of the spiral layout.
struct SpiralFrame {
    double cx;
    double cy;
    double radius;
};

// Places every node for a picture of width by height.
SpiralFrame assign_positions_spiral(std::vector<common::TreeNode>& nodes, double width, double height);

// The colour of a node at offset (dx, dy) from the centre of a disc of radius
// `radius`, with `share` its subtree's size over the largest.
std::uint32_t spiral_colour(double dx, double dy, double radius, double share);

// Sizes, colours and the page of the laid-out tree.
std::string render_impl(const DendrogramSpec& spec, const std::vector<common::TreeNode>& nodes,
                        const SpiralFrame& frame);

// The page, or the empty text when the request holds no tree.
std::string render(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::genealogy
