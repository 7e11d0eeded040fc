// Test helper for the violin family: render inputs and the readings of a
// violin outline the page tests share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/violin/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

// A render input of these groups (group i labelled names[i]) and variant.
inline tarn::violin::ViolinSpec violin_groups(
    const std::vector<std::string>& names, const std::vector<std::vector<double>>& groups,
    tarn::violin::ViolinVariant::Code variant = tarn::violin::ViolinVariant::Basic) {
    tarn::violin::ViolinSpec s;
    s.variant = variant;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (double v : groups[i]) {
            s.labels.push_back(names[i]);
            s.values.push_back(v);
        }
    }
    return s;
}

struct PathPoint {
    int x;
    int y;
};

// The points of an outline's path data ("M x y L x y ... Z").
inline std::vector<PathPoint> path_points(const std::string& d) {
    std::vector<PathPoint> out;
    std::istringstream in(d);
    std::string command;
    PathPoint p{};
    while (in >> command && command != "Z") {
        in >> p.x >> p.y;
        out.push_back(p);
    }
    return out;
}

// The centre line and the widest half-width of an outline drawn with the
// given side code (0 both halves, 1 left half, other right half).
inline std::pair<int, int> centre_and_width(const std::string& d, std::uint8_t side) {
    const std::vector<PathPoint> pts = path_points(d);
    const std::size_t n = pts.size() / 2;
    int cx = 0;
    if (side == 0) cx = (pts[0].x + pts.back().x) / 2;
    else if (side == 1) cx = pts[0].x;
    else cx = pts.back().x;
    int w = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) w = std::max(w, std::abs(pts[i].x - cx));
    (void)n;
    return {cx, w};
}

}  // namespace tarn_test
