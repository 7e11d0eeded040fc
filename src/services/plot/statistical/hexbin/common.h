// What the hexbin renderers share: the hexagonal binning of the points into
// picture-space cells, the hexagon outline and cell writers, the count legend,
// the page end, and the clipping of one Voronoi cell (voronoi and neural).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::common {

// One occupied cell: its centre in picture pixels (y down) and its point count.
struct Bin {
    double cx = 0.0;
    double cy = 0.0;
    std::uint32_t count = 0;
};

// A binning run: every occupied cell once, top row first and left to right,
// the hexagon radius and the count range.
struct HexBins {
    std::vector<Bin> bins;
    double radius = 0.0;
    std::uint32_t min = 0;
    std::uint32_t max = 0;
};

// One occupied cell of the weighted page: centre, mean of its values, count.
struct WBin {
    double cx = 0.0;
    double cy = 0.0;
    double mean = 0.0;
    std::uint32_t count = 0;
};

// The data window mapped onto the plot rectangle: x0 and y0 at the left and
// bottom edges, x1 and y1 at the right and top edges.
struct DataBox {
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
};

// The smallest and largest of the first n values, NaN passed over (+inf and
// -inf when none is a number).
std::pair<double, double> extent(std::span<const double> values, std::size_t n);

// The lattice of a plot `plot_width` wide cut into `gridsize` steps: radius
// r = max(plot_width / max(gridsize, 2) / 1.5, 2), steps 1.5 r across and
// sqrt(3) r down.
struct Lattice {
    double radius = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double inv_dx = 0.0;  // 1 / dx and 1 / dy, for the binning loop
    double inv_dy = 0.0;
};
Lattice lattice(std::size_t gridsize, double plot_width);

// The cell of a pixel: column, row and whether it lies on the shifted lattice
// (centres half a step right and down). The shifted centre wins only when it
// is strictly nearer.
struct CellKey {
    std::int64_t col = 0;
    std::int64_t row = 0;
    bool shifted = false;
    friend bool operator==(const CellKey&, const CellKey&) = default;
};
CellKey nearest_cell(double px, double py, const Lattice& lattice);
// The drawing order of two cells: top row first, left to right; the keys
// break the ties that only indices near the 64-bit limits could make, so the
// order never depends on where a hash map kept the cells.
bool drawn_before(double ay, double ax, const CellKey& a, double by, double bx, const CellKey& b);
// The centre of a cell in picture pixels.
std::pair<double, double> cell_centre(const CellKey& key, const Lattice& lattice);

// The binning of the request's points over the frame's plot rectangle, the data
// window `box`; nothing when there is no point.
std::optional<HexBins> prepare(const HexbinSpec& spec, const tarn::common::Frame& frame, const DataBox& box);
// The counting core of `prepare`, over plain arguments.
std::optional<HexBins> prepare_raw(std::span<const double> x, std::span<const double> y, std::size_t gridsize,
                                   std::int32_t left, std::int32_t top, std::int32_t plot_width,
                                   std::int32_t plot_height, const DataBox& box);

// Path data of the flat-topped hexagon of centre (cx, cy) and radius r,
// corners from the right-hand one clockwise on the page.
void hex_path(std::string& out, double cx, double cy, double r);

// One cell path with data-idx and data-y (the count); with `opacity` a fill
// opacity, with `stroke` a white outline, with `label` the count over it.
void draw_hex_cell(std::string& out, std::int32_t idx, const Bin& bin, std::uint32_t colour,
                   std::optional<double> opacity, bool stroke, double radius, bool label);

// A vertical gradient for the colour bars: `<defs><linearGradient id=...>`
// with `stops` stops at offsets i / (stops - 1), offset 0 at the bottom,
// each coloured `colour(scale, offset)`.
void vertical_gradient(std::string& out, std::string_view id, int stops, std::string_view scale,
                       std::uint32_t (*colour)(std::string_view scale, double t));

// The vertical colour bar right of the plot for counts low..high.
void legend_bar(tarn::common::Frame& frame, std::string_view colorscale, std::uint32_t low, std::uint32_t high);

// The same bar with a gradient id and value labels of the caller's (the
// weighted page labels means).
void legend_bar_with(tarn::common::Frame& frame, std::string_view colorscale, std::string_view gradient_id,
                     std::string_view high_label, std::string_view low_label);

// Closes the picture and the page, with the request's slots as hover data.
std::string finalize(tarn::common::Frame frame, const std::vector<hover::HoverSlot>& hover);

// A point of picture space and a polygon of them (implicitly closed).
using Point = std::pair<double, double>;
using Polygon = std::vector<Point>;
// The clip box x0, y0, x1, y1.
struct ClipBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

// The Voronoi cell of site i inside the box: the box cut by the bisector
// towards every other site in list order; may be empty. `i` < sites.size().
Polygon voronoi_cell(std::size_t i, std::span<const Point> sites, const ClipBox& box);
// The cells of every site, computed in parallel; the same cells as one call
// per site in order.
std::vector<Polygon> voronoi_cells(std::span<const Point> sites, const ClipBox& box);
// Path data of a closed polygon: "M x y", " L x y" per further vertex, " Z",
// two decimals; nothing for an empty polygon.
void polygon_path(std::string& out, const Polygon& polygon);
// Shoelace area; 0 for fewer than three vertices.
double polygon_area(const Polygon& cell);

// The unit value of the jitter hash for key k: the SplitMix64 mix of
// k XOR 0x9E3779B97F4A7C15, modulo 1,000,000, over 1,000,000.
double jitter_unit(std::uint64_t k);

}  // namespace tarn::hexbin::common
