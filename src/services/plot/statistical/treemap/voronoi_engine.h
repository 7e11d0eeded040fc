// The geometry of the voronoi treemap: a disc split into one sector per group,
// each sector split into power-diagram cells (a Voronoi diagram of weighted
// sites) whose sites and weights are relaxed so that each cell's area
// approaches its item's share of the group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::treemap::voronoi_engine {

struct Point {
    double x = 0;
    double y = 0;
};
using Polygon = std::vector<Point>;

struct WeightedSite {
    double x = 0;
    double y = 0;
    double weight = 0;
};

struct Sector {
    double end = 0;    // the sector runs from `end` to `end + sweep`
    double sweep = 0;  // not negative
};

struct MemberCell {
    Polygon cell;  // may be empty
    Point site;
};

// Each group's sector from the group totals (in group order) and the grand
// total: from the top of the disc, counter-clockwise on screen.
std::vector<Sector> split_sectors(std::span<const double> group_totals, double grand_total);

// The centre (unless the sweep is a full turn) and 111 points on the arc.
Polygon sector_polygon(double cx, double cy, double radius, const Sector& s);

double polygon_area(const Polygon& p);
Point polygon_centroid(const Polygon& p);

// The jitter of member k: a fixed function of k, from -0.5 to 0.499999.
double jitter(std::uint64_t k);

// The cell of site i: the polygon clipped by the open half-plane of the points
// closer (in power distance) to site i than to each other site, in index order.
Polygon power_cell(const Polygon& polygon, std::span<const WeightedSite> sites, std::size_t i);

// The members of one group (values in member order, largest first), relaxed
// over 160 iterations. Only the first `laid_out` members take part in the
// relaxation; the others keep their starting spiral site and an empty cell.
std::vector<MemberCell> layout_group(double cx, double cy, double radius, const Sector& s,
                                     std::span<const double> values, std::size_t laid_out);

}  // namespace tarn::treemap::voronoi_engine
