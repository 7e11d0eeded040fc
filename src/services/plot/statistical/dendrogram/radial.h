// The radial form: leaves evenly round a circle from the top, clockwise,
// inner nodes inside it on the mean angle of their children, nearer the
// centre the taller they are; links follow the parent's circle, then run out
// to the child.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"
#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::common {

// The centre and radius of a radial layout and the angle of every node.
struct RadialFrame {
    double cx;
    double cy;
    double radius;
    std::vector<double> angle;  // by node id, radians
};

// Places every node of the radial form for a picture of width by height.
RadialFrame assign_positions_radial(std::vector<TreeNode>& nodes, double width, double height);

}  // namespace tarn::dendrogram::common

namespace tarn::dendrogram::radial {

// The page, or the empty text when the request holds no tree.
std::string render(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::radial
