// What the voronoi and neural pages share: the points in picture pixels, the
// clip box of their cells, and the cell values with their ranks.
#pragma once

#include <cstddef>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::point_cells {

// The first min(|x|, |y|) points mapped onto the frame's plot rectangle: each
// axis' extent widened by 5 % of its range on each side, then by `extra`
// times the widened range on each side again (the neural page's 0.07), y up.
std::vector<common::Point> pixel_positions(const HexbinSpec& spec, const tarn::common::Frame& frame, double extra);

// The plot rectangle as a clip box.
common::ClipBox clip_box(const tarn::common::Frame& frame);

// The cell values (the request's values when it has one per point, else one
// over each cell's area, at least 1), their range (NaN passed over) and each
// point's rank position k / (n - 1) in the stable ascending order.
struct Ranked {
    std::vector<double> values;
    std::vector<double> rank;
    std::vector<std::size_t> order;  // point indices by ascending value
    double vmin = 0.0;
    double vmax = 0.0;
};
Ranked rank_values(const HexbinSpec& spec, const std::vector<common::Polygon>& cells);

}  // namespace tarn::hexbin::point_cells
