// The shape tests of the packed variants: the seven mask shapes and the image
// mask, each judging the five points of a candidate box.
#include <cmath>
#include <numbers>

#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {
namespace {

struct Disc {
    double a;
    double b;
    double r2;
};

// The bird: seven discs in the ellipse's unit frame.
constexpr Disc BIRD[] = {
    {0.0, 0.0, 0.55 * 0.55},   {0.4, -0.2, 0.42 * 0.42},  {-0.35, 0.15, 0.42 * 0.42}, {0.25, 0.45, 0.36 * 0.36},
    {-0.15, -0.4, 0.32 * 0.32}, {0.55, 0.25, 0.3 * 0.3}, {0.1, -0.55, 0.28 * 0.28},
};

// Whether the point (u, v) of the unit frame (v downwards) lies in the shape;
// every comparison with NaN fails.
bool inside(MaskShape shape, double u, double v) {
    switch (shape) {
        case MaskShape::Rectangle:
            return std::abs(u) <= 1 && std::abs(v) <= 1;
        case MaskShape::Circle:
            return u * u + v * v <= 1;
        case MaskShape::Heart: {
            const double q = u * u + v * v - 1;
            return q * q * q + u * u * (v * v * v) <= 0;
        }
        case MaskShape::Bird:
            for (const Disc& d : BIRD) {
                const double du = u - d.a;
                const double dv = v - d.b;
                if (du * du + dv * dv <= d.r2) return true;
            }
            return false;
        case MaskShape::Glasses: {
            if (std::abs(v) <= 0.05 && std::abs(u) <= 0.55) return true;
            const double right = (u - 0.5) / 0.42;
            const double left = (u + 0.5) / 0.42;
            const double vv = v / 0.34;
            return right * right + vv * vv <= 1 || left * left + vv * vv <= 1;
        }
        case MaskShape::Diamond:
            return std::abs(u) + std::abs(v) <= 1;
        case MaskShape::Star: {
            const double r2 = u * u + v * v;
            if (r2 <= 0.0001) return true;
            // The edge 0.45 + 0.55 |cos| lies in [0.45, 1] as computed, so
            // points at most 0.45 away pass and points beyond 1 fail without
            // the angle.
            const double dist = std::sqrt(r2);
            if (dist <= 0.45) return true;
            if (!(dist <= 1)) return false;
            // With c = cos((atan2(v, u) + pi/2) / 2): |cos(5 (...) / 2)| is
            // |c| |16 c^4 - 20 c^2 + 5|, and c^2 = (1 - v / dist) / 2. This
            // value is within 1e-7 of the angle's (the square root near c = 0
            // magnifies rounding to about 1e-8), so away from the edge it
            // answers alone; near the edge the angle decides.
            const double c2 = std::max(0.0, (1 - v / dist) / 2);
            const double quick = 0.45 + 0.55 * std::sqrt(c2) * std::abs((16 * c2 - 20) * c2 + 5);
            if (quick - dist > 1e-6) return true;
            if (dist - quick > 1e-6) return false;
            const double edge = 0.45 + 0.55 * std::abs(std::cos((std::atan2(v, u) + std::numbers::pi / 2) * 5 * 0.5));
            return edge >= dist;
        }
    }
    // A code past the table (never made by the entry) is the rectangle.
    return std::abs(u) <= 1 && std::abs(v) <= 1;
}

// The five points of a box: centre, then the four corners.
template <class Point>
bool all_points(double x, double y, double w, double h, Point&& point) {
    return point(x + w / 2, y + h / 2) && point(x, y) && point(x + w, y) && point(x, y + h) && point(x + w, y + h);
}

bool shape_accepts(const void* context, double x, double y, double w, double h, double cx, double cy, double rx,
                   double ry) {
    return mask_shape_test(*static_cast<const MaskShape*>(context), x, y, w, h, cx, cy, rx, ry);
}

bool image_accepts(const void* context, double x, double y, double w, double h, double cx, double cy, double rx,
                   double ry) {
    return image_mask_test(*static_cast<const ImageMask*>(context), x, y, w, h, cx, cy, rx, ry);
}

bool always(const void*, double, double, double, double, double, double, double, double) { return true; }

// The point (u, v) of the unit frame and every point within M of it lie
// outside the shape. Each condition holds a margin well above M times the
// rate at which its left side can change, and above the rounding of both
// sides.
constexpr double M = 1e-9;

bool surely_outside(MaskShape shape, double u, double v) {
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    const double dist = std::sqrt(u * u + v * v);
    switch (shape) {
        case MaskShape::Rectangle:
            return std::abs(u) > 1 + 4 * M || std::abs(v) > 1 + 4 * M;
        case MaskShape::Circle:
            return dist > 1 + 4 * M;
        case MaskShape::Heart: {
            const double b = std::max(std::abs(u), std::abs(v)) + 1;
            const double q = u * u + v * v - 1;
            const double f = q * q * q + u * u * (v * v * v);
            return f > (48 * b * b * b * b * b + 5 * b * b * b * b + 1) * 1e-8;
        }
        case MaskShape::Bird:
            for (const Disc& d : BIRD) {
                const double du = u - d.a;
                const double dv = v - d.b;
                if (!(std::sqrt(du * du + dv * dv) > std::sqrt(d.r2) + 4 * M)) return false;
            }
            return true;
        case MaskShape::Glasses: {
            if (!(std::abs(v) > 0.05 + 4 * M || std::abs(u) > 0.55 + 4 * M)) return false;
            const double right = (u - 0.5) / 0.42;
            const double left = (u + 0.5) / 0.42;
            const double vv = v / 0.34;
            return std::sqrt(right * right + vv * vv) > 1 + 16 * M && std::sqrt(left * left + vv * vv) > 1 + 16 * M;
        }
        case MaskShape::Diamond:
            return std::abs(u) + std::abs(v) > 1 + 8 * M;
        case MaskShape::Star: {
            if (dist > 1 + 4 * M) return true;
            if (!(dist > 0.46)) return false;
            const double c2 = std::max(0.0, (1 - v / dist) / 2);
            const double quick = 0.45 + 0.55 * std::sqrt(c2) * std::abs((16 * c2 - 20) * c2 + 5);
            return dist - quick > 2e-6;
        }
    }
    return false;
}

// Whether the half-axes leave the rounding of a box centre (a few units in
// the last place of the picture's coordinates) far below M.
bool roomy(double px, double py, double cx, double cy, double rx, double ry) {
    const double scale = 1 + std::abs(px) + std::abs(py) + 2 * std::abs(cx) + 2 * std::abs(cy);
    return std::isfinite(scale) && rx > 1e-4 * scale && ry > 1e-4 * scale;
}

bool shape_rejects_near(const void* context, double px, double py, double cx, double cy, double rx, double ry) {
    if (!roomy(px, py, cx, cy, rx, ry)) return false;
    return surely_outside(*static_cast<const MaskShape*>(context), (px - cx) / rx, (py - cy) / ry);
}

// round(unit x (count - 1)) with halves away from zero, as a cell number in
// [0, count - 1], for `unit` in [0, 1] (NaN kept out by the caller). The
// product is then a number from 0 to count - 1 < 2^31, so truncation is its
// floor and the fraction is exact: no library rounding or saturation needed.
std::int64_t cell_of(double unit, std::int32_t count) {
    const double t = unit * (static_cast<double>(count) - 1);
    const auto whole = static_cast<std::int64_t>(t);
    const std::int64_t c = whole + (t - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    if (c < 0) return 0;
    if (c > count - 1) return count - 1;
    return c;
}

// The cell of a coordinate in [0, 1] is the same for every point within M
// of it: the product lies far from a rounding half.
bool settled_cell(double unit, std::int32_t count, std::int64_t& cell) {
    const double t = unit * (static_cast<double>(count) - 1);
    const double frac = t - std::floor(t);
    if (!(std::abs(frac - 0.5) > 1e-6 * (1 + std::abs(t)))) return false;
    cell = cell_of(unit, count);
    return true;
}

bool image_rejects_near(const void* context, double px, double py, double cx, double cy, double rx, double ry) {
    const ImageMask& mask = *static_cast<const ImageMask*>(context);
    if (mask.cells.empty() || mask.mask_width <= 0 || mask.mask_height <= 0) return false;
    if (!roomy(px, py, cx, cy, rx, ry)) return false;
    const double nx = ((px - cx) / rx + 1) * 0.5;
    const double ny = ((py - cy) / ry + 1) * 0.5;
    if (!std::isfinite(nx) || !std::isfinite(ny)) return false;
    if (nx < -4 * M || nx > 1 + 4 * M || ny < -4 * M || ny > 1 + 4 * M) return true;
    if (nx < 4 * M || nx > 1 - 4 * M || ny < 4 * M || ny > 1 - 4 * M) return false;
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (!settled_cell(nx, mask.mask_width, column) || !settled_cell(ny, mask.mask_height, row)) return false;
    const std::int64_t index = row * static_cast<std::int64_t>(mask.mask_width) + column;
    return static_cast<std::uint64_t>(index) >= mask.cells.size() || mask.cells[static_cast<std::size_t>(index)] == 0;
}

}  // namespace

bool mask_shape_test(MaskShape shape, double x, double y, double w, double h, double cx, double cy, double rx,
                     double ry) {
    return all_points(x, y, w, h, [&](double px, double py) { return inside(shape, (px - cx) / rx, (py - cy) / ry); });
}

bool image_mask_test(const ImageMask& mask, double x, double y, double w, double h, double cx, double cy, double rx,
                     double ry) {
    if (mask.cells.empty() || mask.mask_width <= 0 || mask.mask_height <= 0) return true;
    return all_points(x, y, w, h, [&](double px, double py) {
        const double nx = ((px - cx) / rx + 1) * 0.5;
        const double ny = ((py - cy) / ry + 1) * 0.5;
        // Written so that NaN fails too.
        if (!(nx >= 0 && nx <= 1 && ny >= 0 && ny <= 1)) return false;
        // 64-bit: a mask of 2^31 - 1 by 2^31 - 1 cells has indices far past 32 bits.
        const std::int64_t index =
            cell_of(ny, mask.mask_height) * static_cast<std::int64_t>(mask.mask_width) + cell_of(nx, mask.mask_width);
        return static_cast<std::uint64_t>(index) < mask.cells.size() && mask.cells[static_cast<std::size_t>(index)] != 0;
    });
}

ShapeTest shape_test(const MaskShape& shape) { return {&shape_accepts, &shape, &shape_rejects_near}; }
ShapeTest image_test(const ImageMask& mask) { return {&image_accepts, &mask, &image_rejects_near}; }
ShapeTest accept_all() { return {&always, nullptr}; }

}  // namespace tarn::wordcloud::common
