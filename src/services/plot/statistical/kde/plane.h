// The two-dimensional density pictures (levels and contour): per set of
// (x, y) points a Gaussian density on a square grid over the common extent of
// all sets, drawn as a raster of small rectangles in the set's colour, then
// the points as small circles, then a legend for two or more sets, inside an
// axes frame with five-step grids. The two variants differ only in the grid
// size, the extent margin and the shading (`PlaneStyle`).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde {

// One drawable set: a view of the request's values; the first n of x and of y
// are used, n >= 1.
struct PointSet {
    std::string_view name;
    std::span<const double> x;
    std::span<const double> y;
    std::size_t n = 0;
};

// One set per category when there are two or more and y is grouped alike;
// otherwise one set "Series" from the first category's values and all of y.
// Empty when no set has a point.
std::vector<PointSet> point_sets(const KdeSpec& spec);

// Bandwidth of one axis: 1.06 * sd * n^(-0.2) of its n values (sd with divisor
// n - 1), 1 for fewer than two, and 0, with no floor, for an axis without
// spread.
double axis_bandwidth(std::span<const double> values);

// The density of the points at the nodes of a `size` by `size` grid over
// [x0, x0 + x_span] by [y0, y0 + y_span], row-major with row 0 at the bottom:
// at each node the sum, in point order, of exp(-0.5 * d2) * w with
// d2 = ((gx - x) / hx)^2 + ((gy - y) / hy)^2 and w = 1 / (2 pi n hx hy), over
// the points with d2 < 30. All zero when a bandwidth is 0 or less. Rows may be
// summed on the worker pool; every sum keeps point order, so the grid is the
// same on any number of threads.
struct GridBox {
    double x0 = 0.0;
    double x_span = 0.0;
    double y0 = 0.0;
    double y_span = 0.0;
};
std::vector<double> density_grid(const PointSet& set, const GridBox& box, std::size_t size, double hx, double hy);

enum class Shading : std::uint8_t {
    Bands,       // levels: five bands from pale to the set colour, outlined where the band changes
    Continuous,  // contour: tinted and made opaque in proportion to the density
};

struct PlaneStyle {
    std::size_t grid = 50;
    double margin = 0.12;  // extent margin, a fraction of the data range
    Shading shading = Shading::Bands;
    double min_single = 0.06;   // smallest share of the maximum that is drawn, one set
    double min_several = 0.06;  // the same with two or more sets
    std::string_view point_opacity = "0.6";
    std::size_t reserve_per_set = 225'000;
};

// The complete page, or the empty text when there is no point.
std::string render_plane(const KdeSpec& spec, const PlaneStyle& style);

}  // namespace tarn::kde
