/*
 * Builds SVG path text by appending to one string, each coordinate pair passing through the same
 * two-decimal writer, and turns loose number lists into the points such a path takes. No state is
 * kept between calls.
 */
#include "services/plot/dashboard/geometry.h"

#include "kit/numfmt.h"

namespace tarn::dashboard::geometry {

namespace {

void put_xy(std::string& out, double x, double y) {
    kit::put_fixed(out, x, 2);
    out += ',';
    kit::put_fixed(out, y, 2);
}

}  // namespace

std::string catmull_rom(const Points& pts, double tension) {
    std::string d;
    const std::size_t n = pts.size();
    if (n == 0) return d;
    d.reserve(n * 44);
    d += "M ";
    put_xy(d, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end segments lack an outer neighbour, so the end point itself stands in: with two
        // points, p0 is p1 and p3 is p2.
        const Pt& p0 = pts[i == 0 ? 0 : i - 1];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[i + 1];
        const Pt& p3 = pts[i + 2 < n ? i + 2 : n - 1];
        // For p0 (0,0), p1 (6,0), p2 (12,6) and tension 1, the first control point is (8,1).
        const double c1x = p1.x + (p2.x - p0.x) * tension / 6.0;
        const double c1y = p1.y + (p2.y - p0.y) * tension / 6.0;
        const double c2x = p2.x - (p3.x - p1.x) * tension / 6.0;
        const double c2y = p2.y - (p3.y - p1.y) * tension / 6.0;
        d += " C ";
        put_xy(d, c1x, c1y);
        d += ' ';
        put_xy(d, c2x, c2y);
        d += ' ';
        put_xy(d, p2.x, p2.y);
    }
    return d;
}

Points parse_pts(const std::vector<std::vector<double>>& lists) {
    Points pts;
    pts.reserve(lists.size());
    for (const std::vector<double>& l : lists)
        if (l.size() >= 2) pts.push_back({l[0], l[1]});
    return pts;
}

}  // namespace tarn::dashboard::geometry
