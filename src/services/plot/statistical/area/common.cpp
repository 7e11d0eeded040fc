/*
 * Writes the edges of the areas as SVG path text, appended to the caller's string. `append_curve`
 * picks the shape of an edge and keeps lists that are too short away from the helpers. Each
 * command is put together in a stack buffer of fixed size and appended in one go.
 */
#include "services/plot/statistical/area/common.h"

#include "kit/numfmt.h"

namespace tarn::area {
namespace {

// Room for a blank, a command letter and three coordinate pairs.
constexpr std::size_t COMMAND_BYTES = 2 + 6 * (kit::F2_BYTES + 1);

char* write_pair(char* at, Point p) {
    at = kit::write_f2(at, p.x);
    *at++ = ',';
    return kit::write_f2(at, p.y);
}

// For (0,10) and (20,30) the path runs through 0,10, then 10,10, 10,30 and 20,30. The midpoint is
// the same from either end, so a lower edge walked right to left meets the top of the stack below.
void steps(std::string& out, std::span<const Point> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const double mid = (points[i - 1].x + points[i].x) * 0.5;
            append_point(out, 'L', {mid, points[i - 1].y});
            append_point(out, 'L', {mid, points[i].y});
        }
        append_point(out, 'L', points[i]);
    }
}

// An empty list would wrap `last` around; `append_curve` sends three points or more. For (0,0),
// (6,6), (12,0) the first segment gets the control points (1,1) and (4,6).
void smooth(std::string& out, std::span<const Point> points) {
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const Point p0 = points[i == 0 ? 0 : i - 1];
        const Point p1 = points[i];
        const Point p2 = points[i + 1];
        const Point p3 = points[i + 2 > last ? i + 1 : i + 2];
        const Point c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
        const Point c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
        char buf[COMMAND_BYTES];
        char* at = buf;
        *at++ = ' ';
        *at++ = 'C';
        at = write_pair(at, c1);
        *at++ = ' ';
        at = write_pair(at, c2);
        *at++ = ' ';
        at = write_pair(at, p2);
        out.append(buf, static_cast<std::size_t>(at - buf));
    }
}

}  // namespace

void append_point(std::string& out, char command, Point p) {
    char buf[COMMAND_BYTES];
    char* at = buf;
    *at++ = ' ';
    *at++ = command;
    at = write_pair(at, p);
    out.append(buf, static_cast<std::size_t>(at - buf));
}

void append_curve(std::string& out, std::span<const Point> points, AreaStyle::Curve curve) {
    if (points.size() < 2) return;
    switch (curve) {
    case AreaStyle::Straight:
        for (const Point& p : points) append_point(out, 'L', p);
        return;
    case AreaStyle::Steps: steps(out, points); return;
    default:
        if (points.size() == 2) {
            append_point(out, 'L', points[1]);
        } else {
            smooth(out, points);
        }
        return;
    }
}

}  // namespace tarn::area
