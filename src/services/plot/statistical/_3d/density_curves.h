// The Gaussian kernel density of groups of samples on one shared grid, as the
// 3D density, ridgeline and violin charts hand it to the page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

// One group of samples, in request order.
struct DensityGroup {
    std::string name;
    std::vector<double> values;
};

// Groups by the first appearance of their name: sample i joins the group
// names[i], for i below the shorter of the two lists.
std::vector<DensityGroup> group_samples(const std::vector<std::string>& names, const std::vector<double>& values);

// G grid points over every sample (padded by 12 % of the range taken as at
// least min(1, 10 x the range), or, for equal samples, as their magnitude
// when that is below 1, else 1), then for each group in order: x the grid point, y the group, z the
// density with the normal-reference bandwidth 1.06 s n^-1/5 (1 for fewer than
// two samples; kernel terms within four bandwidths), the group as its value;
// the group names as labels.
Arrays3d density_curves(const std::vector<DensityGroup>& groups, std::size_t grid_points);

// Where the three builders differ: the group names they take, whether they
// fall back to one "Series" group, the grid and the drawing mode.
struct DensityFamily {
    bool names_from_labels;  // `labels` when `categories` is absent
    bool whole_series;       // without group names, one group "Series" of every sample
    std::size_t grid_points;
    std::uint8_t kind;
};

// The family's page; the empty text, without the post-pass, when no group
// holds a sample.
html::Page density_page(chart_input::Request& request, const DensityFamily& family);

}  // namespace tarn::_3d
