#include "services/plot/statistical/circle_pack/bubble_packing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <unordered_map>

namespace tarn::circle_pack::bubble {
namespace {

using common::Point;

struct CellKey {
    std::int64_t x;
    std::int64_t y;
    bool operator==(const CellKey&) const = default;
};

struct CellHash {
    std::size_t operator()(const CellKey& k) const {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL ^
                                        static_cast<std::uint64_t>(k.y));
    }
};

std::int64_t cell_of(double v, double cell) {
    const double f = std::floor(v / cell);
    if (!(f > -9.0e18)) return std::numeric_limits<std::int64_t>::min() / 2;
    if (f > 9.0e18) return std::numeric_limits<std::int64_t>::max() / 2;
    return static_cast<std::int64_t>(f);
}

// The placed circles by size class: a class holds radii below 2^(e+1) on a
// grid of cells 2^(e+2) wide, so a look-up around a point visits few cells
// in each class, or the class's list when that is shorter.
class CircleGrid {
public:
    void insert(std::uint32_t index, Point p, double r) {
        const int e = exponent_of(r);
        Level& level = levels_[e];
        if (level.all.empty()) {
            level.cell = std::ldexp(1.0, e + 2);
            level.largest = std::ldexp(1.0, e + 1) * (1.0 + 1e-6);
        }
        level.all.push_back(index);
        level.cells[CellKey{cell_of(p.x, level.cell), cell_of(p.y, level.cell)}].push_back(index);
    }

    // Calls `visit(m)` for every circle m whose centre may lie within
    // r_m + reach of `p` (a superset; the caller tests the exact rule) until
    // `visit` answers false. Returns false when it was stopped.
    template <class Visit>
    bool near(Point p, double reach, Visit&& visit) const {
        for (const auto& [e, level] : levels_) {
            const double ext = reach + level.largest;
            const std::int64_t x0 = cell_of(p.x - ext, level.cell);
            const std::int64_t x1 = cell_of(p.x + ext, level.cell);
            const std::int64_t y0 = cell_of(p.y - ext, level.cell);
            const std::int64_t y1 = cell_of(p.y + ext, level.cell);
            const double cells = (static_cast<double>(x1) - static_cast<double>(x0) + 1.0) *
                                 (static_cast<double>(y1) - static_cast<double>(y0) + 1.0);
            if (cells >= static_cast<double>(level.all.size())) {
                for (std::uint32_t m : level.all) {
                    if (!visit(m)) return false;
                }
                continue;
            }
            for (std::int64_t cx = x0; cx <= x1; ++cx) {
                for (std::int64_t cy = y0; cy <= y1; ++cy) {
                    auto it = level.cells.find(CellKey{cx, cy});
                    if (it == level.cells.end()) continue;
                    for (std::uint32_t m : it->second) {
                        if (!visit(m)) return false;
                    }
                }
            }
        }
        return true;
    }

private:
    struct Level {
        double cell = 1.0;
        double largest = 1.0;  // above every radius of the class
        std::vector<std::uint32_t> all;
        std::unordered_map<CellKey, std::vector<std::uint32_t>, CellHash> cells;
    };

    static int exponent_of(double r) {
        if (!(r > 0.0)) return -64;
        return std::clamp(std::ilogb(r), -63, 1000);
    }

    std::map<int, Level> levels_;
};

double dist(Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Beyond this distance two placed circles can neither both touch a circle of
// radius `rk` nor hide a point that touches one of them from it; the margin
// covers the rounding of the touching points.
double reach_of(double ri, double rj, double rk) { return (ri + rj + 2.0 * rk) * (1.0 + 1e-6) + 1e-3; }

constexpr std::uint32_t NONE = 0xFFFFFFFF;

// Circles from `from` on, in order, on an Archimedean spiral around the
// packed ones: one circle width apart along the spiral and between its
// turns, starting outside every packed circle (radii only shrink, so the
// first of them is the widest). They touch neither each other nor the packing.
void set_on_spiral(std::vector<Point>& p, std::span<const double> radii, std::size_t from) {
    double extent = 0.0;
    for (std::size_t m = 0; m < from; ++m) {
        extent = std::max(extent, std::sqrt(p[m].x * p[m].x + p[m].y * p[m].y) + radii[m]);
    }
    const double width = std::max(2.0 * radii[from] * 1.05, 1e-6);
    double theta = 0.0;
    for (std::size_t k = from; k < radii.size(); ++k) {
        const double rho = extent + width + width * theta / (2.0 * std::numbers::pi);
        p[k] = Point{rho * std::cos(theta), rho * std::sin(theta)};
        theta += width / rho;
    }
}

// A placed circle within reach of another, with the circles that last hid
// the two touching points of the pair from the circle being placed.
struct Link {
    std::uint32_t other;
    std::uint32_t hit[2] = {NONE, NONE};
};

}  // namespace

std::vector<Point> pack_circles(std::span<const double> radii, std::uint64_t budget) {
    const std::size_t n = radii.size();
    std::vector<Point> p(n, Point{0.0, 0.0});
    if (n == 0) return p;
    // links[i]: the placed circles, ascending, that were within reach of
    // circle i when the later of the two was placed; entries out of reach of
    // the current radius are dropped as they are met (radii only shrink).
    // Whatever hides a point touching i and j lies in both lists.
    std::vector<std::vector<Link>> links(n);
    CircleGrid grid;

    auto place = [&](std::size_t k, Point at) {
        p[k] = at;
        const double rk = radii[k];
        std::vector<Link> found;
        grid.near(at, 3.0 * rk * (1.0 + 1e-6) + 1e-3, [&](std::uint32_t m) {
            if (dist(p[m], at) <= reach_of(radii[m], rk, rk)) found.push_back(Link{m});
            return true;
        });
        std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) { return a.other < b.other; });
        for (const Link& m : found) links[m.other].push_back(Link{static_cast<std::uint32_t>(k)});
        links[k] = std::move(found);
        grid.insert(static_cast<std::uint32_t>(k), at, rk);
    };

    place(0, Point{0.0, 0.0});
    if (n > 1) place(1, Point{radii[0] + radii[1], 0.0});

    std::uint64_t work = 0;  // pairs looked at
    for (std::size_t k = 2; k < n; ++k) {
        if (work > budget) {
            set_on_spiral(p, radii, k);
            break;
        }
        const double rk = radii[k];
        bool found = false;
        Point best{0.0, 0.0};
        double best_d2 = 0.0;
        auto hides = [&](std::uint32_t m, Point c) { return dist(c, p[m]) < radii[m] + rk - 1e-6; };
        for (std::size_t i = 0; i < k; ++i) {
            std::vector<Link>& list = links[i];
            const Point pi = p[i];
            const double ri = radii[i];
            std::erase_if(list, [&](const Link& m) { return dist(pi, p[m.other]) > reach_of(ri, radii[m.other], rk); });
            auto from = std::upper_bound(list.begin(), list.end(), static_cast<std::uint32_t>(i),
                                         [](std::uint32_t v, const Link& l) { return v < l.other; });
            work += static_cast<std::uint64_t>(list.end() - from) + 1;
            for (auto jt = from; jt != list.end(); ++jt) {
                const std::uint32_t j = jt->other;
                const Point pj = p[j];
                const double d = dist(pi, pj);
                const double a = ri + rk;
                const double b = radii[j] + rk;
                if (d < 1e-9 || d > a + b || std::fabs(a - b) > d) continue;
                const double x = (a * a - b * b + d * d) / (2.0 * d);
                const double h2 = a * a - x * x;
                if (h2 < 0.0) continue;
                const double h = std::sqrt(h2);
                const double ux = (pj.x - pi.x) / d;
                const double uy = (pj.y - pi.y) / d;
                const double vx = -uy;
                const double vy = ux;
                const double bx = pi.x + x * ux;
                const double by = pi.y + x * uy;
                const Point candidates[2] = {{bx + h * vx, by + h * vy}, {bx - h * vx, by - h * vy}};
                for (int q = 0; q < 2; ++q) {
                    const Point c = candidates[q];
                    const double d2 = c.x * c.x + c.y * c.y;
                    if (found && !(d2 < best_d2)) continue;
                    // The circle that hid this point last time is asked first.
                    const std::uint32_t last = jt->hit[q];
                    if (last != NONE && last != i && last != j && last < k && hides(last, c)) continue;
                    const std::vector<Link>& near = links[j].size() < list.size() ? links[j] : list;
                    std::uint32_t hit = NONE;
                    for (const Link& m : near) {
                        if (m.other != i && m.other != j && hides(m.other, c)) {
                            hit = m.other;
                            break;
                        }
                    }
                    jt->hit[q] = hit;
                    if (hit != NONE) continue;
                    found = true;
                    best = c;
                    best_d2 = d2;
                }
            }
        }
        if (!found) {
            double rho = rk + 5.0;
            double theta = 0.0;
            bool placed = false;
            for (int step = 0; step < 4000; ++step) {
                const Point c{rho * std::cos(theta), rho * std::sin(theta)};
                const bool clear = grid.near(c, rk, [&](std::uint32_t m) { return dist(c, p[m]) >= radii[m] + rk; });
                if (clear) {
                    best = c;
                    placed = true;
                    break;
                }
                rho += 0.7;
                theta += 0.28;
            }
            if (!placed) best = Point{rho, 0.0};
        }
        place(k, best);
    }
    return p;
}

}  // namespace tarn::circle_pack::bubble
