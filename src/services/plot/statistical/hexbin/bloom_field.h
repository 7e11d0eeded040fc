// The two sums over all points behind the bloom page: each point's distance
// to its nearest neighbour, and the kernel density at a pixel. Both visit only
// the points a bucket index finds near the pixel, in index order, so they give
// the very numbers the loops over every point give (the plain forms are kept
// for the tests that compare them).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "services/plot/statistical/hexbin/common.h"

namespace tarn::hexbin::bloom {

// The distance from each point to its nearest other point: the square root of
// the smallest squared distance, starting from the largest finite double (a
// point alone, or one that is not a number, gets 1.3407807929942596e154).
std::vector<double> nearest_distances(std::span<const common::Point> points, bool indexed = true);

// The kernel density at each query pixel: over the points j in index order
// whose squared distance d2 is at most 5 s, the sum of w_j exp(-d2 / s), w_j
// from `weights` (1 for every point when it is empty).
std::vector<double> kernel_sums(std::span<const common::Point> points, std::span<const double> weights, double s,
                                std::span<const common::Point> queries, bool indexed = true);

}  // namespace tarn::hexbin::bloom
