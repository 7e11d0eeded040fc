// The web plot's radial picture: a spoke per group, clockwise from the top in
// order of first appearance; every point on its group's spoke at a distance
// that grows with its x (or log10 x) from the inner radius 44 to the outer
// radius, sized by its y, its group's points chained along the spoke, the
// peaks of the groups joined by faint curves, and a card per point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/plot_web/common.h"
#include "services/plot/statistical/plot_web/spec.h"

namespace tarn::plot_web::radial {

inline constexpr double INNER_RADIUS = 44;
// Peak links are written among the first this many groups that have a peak:
// their count grows with the square of the peaked groups.
inline constexpr std::size_t MAX_LINKED_PEAKS = 1000;

// Everything the picture is laid out from, computed once per call.
struct Layout {
    std::size_t n = 0;  // points drawn
    double cx = 0;
    double cy = 0;
    double outer_radius = 0;
    common::Groups groups;
    std::vector<double> cosine;  // of each group's spoke angle
    std::vector<double> sine;
    std::vector<double> scale_x;  // log10(max(x, 1e-9)) under the log scale, else x
    common::Range x_range{};      // of scale_x
    common::Range y_range{};
    common::Range size_range{};      // 0 and 1 unless there is a size for every point
    std::vector<std::int64_t> peak;  // per group: its peak point, or -1
};

// The layout of a spec with at least one point.
Layout lay_out(const PlotWebSpec& spec, std::size_t n);

struct Pos {
    double x;
    double y;
};

// Where point i stands: on its group's spoke, at the radius of its x.
Pos point_pos(const Layout& layout, std::size_t i);

// The page, or the empty text when there is no point to draw.
std::string render(const PlotWebSpec& spec);

}  // namespace tarn::plot_web::radial
