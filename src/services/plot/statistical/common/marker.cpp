/*
 * Draws a named marker as SVG text appended to the caller's string. A table turns the name into a
 * shape, whose branch scales the clamped radius by its own factor and writes the geometry. Filled
 * shapes share one tail of paint attributes that also closes the element, while the plus and the
 * cross put their stroke on a group around two lines.
 */
#include "services/plot/statistical/common/marker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::common {
namespace {

// A new shape needs a row in SHAPE_NAMES, or its name draws a circle, and a case in draw_marker,
// or nothing is appended. The order here is independent of MARKER_CYCLE.
enum class Shape { Circle, Square, Diamond, TriangleUp, TriangleDown, Star, Plus, Cross };

// clang-format off
struct ShapeName {
    std::string_view name;
    Shape shape;
};
constexpr ShapeName SHAPE_NAMES[] = {
    {"circle", Shape::Circle},          {"o", Shape::Circle},
    {"square", Shape::Square},          {"s", Shape::Square},
    {"diamond", Shape::Diamond},        {"D", Shape::Diamond},      {"d", Shape::Diamond},
    {"triangle", Shape::TriangleUp},    {"triangle-up", Shape::TriangleUp}, {"^", Shape::TriangleUp},
    {"triangle-down", Shape::TriangleDown}, {"v", Shape::TriangleDown},
    {"star", Shape::Star},              {"*", Shape::Star},
    {"plus", Shape::Plus},              {"+", Shape::Plus},
    {"cross", Shape::Cross},            {"x", Shape::Cross},
};
// clang-format on

Shape shape_of(std::string_view name) {
    for (const ShapeName& row : SHAPE_NAMES)
        if (row.name == name) return row.shape;
    return Shape::Circle;
}

// Centre plus or minus an offset: 32-bit arithmetic that wraps, never overflows.
std::int32_t at(std::int32_t c, std::int32_t d) { return kit::wrap_add(c, d); }
std::int32_t back(std::int32_t c, std::int32_t d) { return kit::wrap_sub(c, d); }

void point(std::string& out, std::int32_t x, std::int32_t y) {
    kit::put_int(out, x);
    out += ',';
    kit::put_int(out, y);
}

// Completes an element whose geometry is written but whose tag is still open; the leading space
// separates the attributes.
void paint_tail(std::string& out, double opacity, double stroke_width, std::string_view fill, std::string_view stroke) {
    out += " fill=\"#";
    out += fill;
    out += "\" fill-opacity=\"";
    kit::put_f2(out, opacity);
    out += "\" stroke=\"#";
    out += stroke;
    out += "\" stroke-width=\"";
    kit::put_f2(out, stroke_width);
    out += "\"/>";
}

// Carries no stroke of its own: it inherits colour, width and caps from the enclosing group.
void line(std::string& out, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    out += "<line x1=\"";
    kit::put_int(out, x1);
    out += "\" y1=\"";
    kit::put_int(out, y1);
    out += "\" x2=\"";
    kit::put_int(out, x2);
    out += "\" y2=\"";
    kit::put_int(out, y2);
    out += "\"/>";
}

}  // namespace

std::array<char, 6> hex6(std::uint32_t rgb) {
    constexpr char DIGITS[] = "0123456789abcdef";
    std::array<char, 6> d{};
    // Fills from the last digit back, as the lowest four bits come off first: 0x1a2b3c puts 'c' at
    // index 5 and '1' at index 0. There is no terminating zero, so readers need the length, as
    // hex6_view gives it.
    for (int i = 5; i >= 0; --i) {
        d[static_cast<std::size_t>(i)] = DIGITS[rgb & 0xfu];
        rgb >>= 4;
    }
    return d;
}

void draw_marker(std::string& out, std::string_view shape, std::int32_t cx, std::int32_t cy, double size,
                 double stroke_width, double opacity, std::string_view fill, std::string_view stroke) {
    // NaN is tested first because std::max(NaN, 1.0) returns its first argument.
    const double r = std::isnan(size) ? 1.0 : std::max(size, 1.0);
    switch (shape_of(shape)) {
    case Shape::Circle:
        out += "<circle cx=\"";
        kit::put_int(out, cx);
        out += "\" cy=\"";
        kit::put_int(out, cy);
        out += "\" r=\"";
        // Only the circle keeps a fractional radius; the other shapes are placed on whole pixels.
        kit::put_f2(out, r);
        out += '"';
        paint_tail(out, opacity, stroke_width, fill, stroke);
        return;
    case Shape::Square: {
        const std::int32_t side = kit::sat_i32(1.7 * r);
        // Integer halving leaves an odd side one pixel longer to the right and below: r = 10 gives
        // side 17 and h 8, so the square runs from cx - 8 to cx + 9.
        const std::int32_t h = side / 2;
        out += "<rect x=\"";
        kit::put_int(out, back(cx, h));
        out += "\" y=\"";
        kit::put_int(out, back(cy, h));
        out += "\" width=\"";
        kit::put_int(out, side);
        out += "\" height=\"";
        kit::put_int(out, side);
        out += '"';
        paint_tail(out, opacity, stroke_width, fill, stroke);
        return;
    }
    case Shape::Diamond:
    case Shape::TriangleUp:
    case Shape::TriangleDown: {
        // With r = 8, s is 10, so each of these polygons spans 20 px both ways. SVG's y grows
        // downward, so back(cy, s) is the top edge.
        const std::int32_t s = kit::sat_i32(1.25 * r);
        const Shape kind = shape_of(shape);
        out += "<polygon points=\"";
        if (kind == Shape::Diamond) {
            point(out, cx, back(cy, s));
            out += ' ';
            point(out, at(cx, s), cy);
            out += ' ';
            point(out, cx, at(cy, s));
            out += ' ';
            point(out, back(cx, s), cy);
        } else if (kind == Shape::TriangleUp) {
            point(out, cx, back(cy, s));
            out += ' ';
            point(out, at(cx, s), at(cy, s));
            out += ' ';
            point(out, back(cx, s), at(cy, s));
        } else {
            point(out, back(cx, s), back(cy, s));
            out += ' ';
            point(out, at(cx, s), back(cy, s));
            out += ' ';
            point(out, cx, at(cy, s));
        }
        out += '"';
        paint_tail(out, opacity, stroke_width, fill, stroke);
        return;
    }
    case Shape::Star: {
        const double outer = 1.3 * r;
        const double inner = 0.45 * outer;
        out += "<polygon points=\"";
        for (int i = 0; i < 10; ++i) {
            // Ten vertices 36 degrees apart, starting straight up. For r = 10 the even ones lie 13
            // from the centre and the odd ones 5.85, so i = 0 is the tip at (cx, cy - 13) and i =
            // 5 the notch below the centre.
            const double a = (i * std::numbers::pi) / 5 - std::numbers::pi / 2;
            const double radius = i % 2 == 0 ? outer : inner;
            if (i > 0) out += ' ';
            point(out, at(cx, kit::sat_i32(std::cos(a) * radius)), at(cy, kit::sat_i32(std::sin(a) * radius)));
        }
        out += '"';
        paint_tail(out, opacity, stroke_width, fill, stroke);
        return;
    }
    case Shape::Plus:
    case Shape::Cross: {
        const bool plus = shape_of(shape) == Shape::Plus;
        // h is the reach along each axis, so the cross's diagonal arms are longer than h itself.
        const std::int32_t h = kit::sat_i32((plus ? 1.2 : 1.1) * r);
        const double w = std::isnan(stroke_width) ? 1.5 : std::max(stroke_width, 1.5);
        // Only the stroke colour paints these two shapes; fill and opacity are not used.
        out += "<g stroke=\"#";
        out += stroke;
        out += "\" stroke-width=\"";
        kit::put_f2(out, w);
        out += "\" stroke-linecap=\"round\">";
        if (plus) {
            line(out, back(cx, h), cy, at(cx, h), cy);
            line(out, cx, back(cy, h), cx, at(cy, h));
        } else {
            line(out, back(cx, h), back(cy, h), at(cx, h), at(cy, h));
            line(out, back(cx, h), at(cy, h), at(cx, h), back(cy, h));
        }
        out += "</g>";
        return;
    }
    }
}

}  // namespace tarn::common
