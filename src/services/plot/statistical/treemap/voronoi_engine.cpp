/*
 * Cuts a disc into sectors and relaxes weighted sites inside each sector until cell areas come
 * close to their targets. split_sectors gives the angles that sector_polygon turns into an
 * outline, and layout_group repeatedly clips that outline with power_cell, then corrects weights
 * and sites from the measured areas and centroids. No state is kept between calls, and even the
 * jitter is a fixed function of the index, so equal input gives an equal layout.
 */
#include "services/plot/statistical/treemap/voronoi_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/worker_pool.h"
#include "kit/splitmix.h"

namespace tarn::treemap::voronoi_engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double GOLDEN_ANGLE = 2.399963229728653;
constexpr int ITERATIONS = 160;
constexpr std::size_t ARC_POINTS = 111;

// Shoelace sum whose sign follows the winding; polygon_centroid needs that sign so that it cancels
// against its own sums.
double signed_area(const Polygon& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s * 0.5;
}

}  // namespace

std::vector<Sector> split_sectors(std::span<const double> group_totals, double grand_total) {
    const double total = std::max(grand_total, 1e-9);
    std::vector<Sector> out;
    out.reserve(group_totals.size());
    double running = -std::numbers::pi / 2.0;
    for (double g : group_totals) {
        // Angles decrease from -pi/2, and each sector stores its lower angle. Totals 3 and 1 of 4
        // give {-2 pi, 1.5 pi}, then {-2.5 pi, 0.5 pi}.
        const double d = TWO_PI * (g / total);
        out.push_back({running - d, d});
        running -= d;
    }
    return out;
}

Polygon sector_polygon(double cx, double cy, double radius, const Sector& s) {
    Polygon p;
    p.reserve(ARC_POINTS + 1);
    // The bound lies 1e-6 below a full turn, so a single group whose share rounds just under 1
    // still gets a plain circle without a notch to the centre.
    if (s.sweep < 6.283184307179586) p.push_back({cx, cy});
    for (std::size_t k = 0; k < ARC_POINTS; ++k) {
        const double a = s.end + (static_cast<double>(k) / 110.0) * s.sweep;
        p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return p;
}

double polygon_area(const Polygon& p) { return std::fabs(signed_area(p)); }

Point polygon_centroid(const Polygon& p) {
    const double a = signed_area(p);
    // A degenerate outline, or a NaN area caught by the negated test, falls back to the mean of
    // the corners, since the division by 6a below would be meaningless.
    if (std::fabs(a) < 1e-9 || !(std::fabs(a) >= 1e-9)) {
        Point m;
        if (p.empty()) return m;
        for (const Point& q : p) {
            m.x += q.x;
            m.y += q.y;
        }
        m.x /= static_cast<double>(p.size());
        m.y /= static_cast<double>(p.size());
        return m;
    }
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        const double c = u.x * v.y - v.x * u.y;
        sx += (u.x + v.x) * c;
        sy += (u.y + v.y) * c;
    }
    return {sx / (6 * a), sy / (6 * a)};
}

double jitter(std::uint64_t k) {
    const std::uint64_t z = kit::splitmix64_mix((3 + 7 * k) ^ 0x9e3779b97f4a7c15ULL);
    return static_cast<double>(z % 1000000) / 1000000.0 - 0.5;
}

Polygon power_cell(const Polygon& polygon, std::span<const WeightedSite> sites, std::size_t i) {
    Polygon current = polygon;
    Polygon next;
    const WeightedSite& si = sites[i];
    const double self = si.x * si.x + si.y * si.y;
    for (std::size_t j = 0; j < sites.size(); ++j) {
        if (j == i) continue;
        const WeightedSite& sj = sites[j];
        // Equating the two power distances (squared distance minus weight) cancels the quadratic
        // terms and leaves the line lx*x + ly*y = h. With sites at x = 0 and x = 10 and equal
        // weights, the border is x = 5; 20 more weight on the first moves it to x = 6.
        const double h = sj.x * sj.x + sj.y * sj.y - sj.weight + si.weight - self;
        const double lx = 2 * (sj.x - si.x), ly = 2 * (sj.y - si.y);
        next.clear();
        const std::size_t n = current.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Point& cur = current[k];
            const Point& prev = current[(k + n - 1) % n];
            const double dc = lx * cur.x + ly * cur.y - h;
            const double dp = lx * prev.x + ly * prev.y - h;
            const bool in_cur = dc < 0;
            const bool in_prev = dp < 0;
            if (in_cur != in_prev) {
                // Exactly one of dp and dc is negative here, so the divisor is never zero. The
                // crossing goes in before `cur` to keep the corners in order.
                const double t = dp / (dp - dc);
                next.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
            if (in_cur) next.push_back(cur);
        }
        current.swap(next);
        if (current.empty()) return current;
    }
    return current;
}

std::vector<MemberCell> layout_group(double cx, double cy, double radius, const Sector& s,
                                     std::span<const double> values, std::size_t laid_out) {
    const std::size_t m = values.size();
    laid_out = std::min(laid_out, m);
    const Polygon sector = sector_polygon(cx, cy, radius, s);
    const double area = std::max(polygon_area(sector), 1e-6);
    double sum = 0;
    // Only laid-out members share the sector, so their targets add up to its area: values 3 and 1
    // in an area of 400 aim at 300 and 100.
    for (std::size_t k = 0; k < laid_out; ++k) sum += values[k];
    sum = std::max(sum, 1e-9);

    std::vector<WeightedSite> sites(m);
    std::vector<double> target(m);
    for (std::size_t k = 0; k < m; ++k) {
        target[k] = values[k] / sum * area;
        // The square root spreads the sites evenly by area rather than by radius.
        const double r = std::sqrt((static_cast<double>(k) + 0.5) / static_cast<double>(m)) * 0.9 * radius;
        // A group whose values are all 0 has no sweep to turn its sites in:
        // they all take the angle `end`.
        const double theta =
            s.sweep > 0 ? std::fmod(static_cast<double>(k) * GOLDEN_ANGLE, s.sweep) + s.end + jitter(k) * 0.06 * s.sweep
                        : s.end;
        // The starting weight is the squared radius of a circle of the target area; the floor of 1
        // keeps it positive, as later steps only multiply it.
        sites[k] = {cx + r * std::cos(theta), cy + r * std::sin(theta), std::max(target[k] / std::numbers::pi, 1.0)};
    }

    std::vector<MemberCell> out(m);
    for (std::size_t k = 0; k < m; ++k) out[k].site = {sites[k].x, sites[k].y};
    if (laid_out == 0) return out;
    // A view, not a copy: each pass sees the weights and positions updated by the previous one.
    const std::span<const WeightedSite> active(sites.data(), laid_out);
    std::vector<Polygon> cells(laid_out);
    const auto compute_cells = [&] {
        // Every cell of one iteration reads the same sites: they may run side by side.
        core::worker_pool::for_each_chunk(laid_out, laid_out >= 64 ? 16 : laid_out,
                                          [&](std::size_t, std::size_t begin, std::size_t end) {
                                              for (std::size_t k = begin; k < end; ++k)
                                                  cells[k] = power_cell(sector, active, k);
                                          });
    };
    for (int r = 0; r < ITERATIONS; ++r) {
        compute_cells();
        // Sites first move in round 5, then every third round, leaving the weights time to settle
        // in between.
        const bool move = r >= 5 && r % 3 == 2;
        for (std::size_t k = 0; k < laid_out; ++k) {
            const Polygon& cell = cells[k];
            const double a = cell.size() >= 3 ? polygon_area(cell) : 0.0;
            // The clamp and the exponent damp each step to a factor between about 0.81 and 1.25: a
            // cell at half its target has ratio 2, cut to 1.7, giving 1.25. A vanished cell has no
            // usable ratio and grows by 1.9 to win space back.
            const double f =
                cell.size() >= 3 && a > 1e-6 ? std::pow(std::min(std::max(target[k] / a, 0.6), 1.7), 0.42) : 1.9;
            sites[k].weight *= f;
            if (move && !cell.empty()) {
                const Point c = polygon_centroid(cell);
                sites[k].x += 0.4 * (c.x - sites[k].x);
                sites[k].y += 0.4 * (c.y - sites[k].y);
            }
        }
    }
    // The last round changed the weights after its cells were cut, so cut them again to match the
    // returned sites.
    compute_cells();
    for (std::size_t k = 0; k < laid_out; ++k) {
        out[k].cell = std::move(cells[k]);
        out[k].site = {sites[k].x, sites[k].y};
    }
    return out;
}

}  // namespace tarn::treemap::voronoi_engine
