// The clustered heatmap: rows and columns reordered by their dendrograms, the
// grid drawn by the core renderer with room on the left and at the top, and
// the two merge trees drawn there.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::cluster {

// A dendrogram line across, from x1 to x2 at height y (two-decimal coordinates).
void hline(std::string& svg, double x1, double x2, double y);
// A dendrogram line down, at x from y1 to y2.
void vline(std::string& svg, double x, double y1, double y2);

// The page of the "cluster" variant, or the empty text for an unusable matrix.
// A direction of more than 500 vectors keeps its input order and gets no
// dendrogram; the other direction is clustered as usual.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::cluster
