// The radial cluster heatmap: every matrix row a ring (the first innermost),
// every column a sector, the columns in the order of their clustering, whose
// tree stands inside the innermost ring as a radial dendrogram.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::radial_cluster {

// A straight dendrogram link along the angle `angle`, from radius r1 out or in
// to r2 around (cx, cy).
void radial_line(std::string& svg, double cx, double cy, double angle, double r1, double r2);

// The page of the "radial_cluster" variant, or the empty text when there is no
// row, fewer than two columns or fewer values than cells. More than 500
// columns keep their given order and get no dendrogram.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::radial_cluster
