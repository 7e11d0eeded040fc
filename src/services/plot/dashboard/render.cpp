/*
 * Turns dashboard elements into SVG text. render_el looks at the type held in the element's
 * variant and calls the matching overload of draw, which appends to two strings: arrow heads and
 * gradients go to `defs`, visible shapes to `out`. The small helpers ahead of the overloads write
 * attributes, points and arcs, so number formats and escaping stay alike across shapes. Both
 * strings are only appended to, so within one layer the order of calls is the order of painting.
 * The one state kept between calls is the marker counter, which ties an arrow's line to its head.
 */
#include "services/plot/dashboard/render.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/dashboard/geometry.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::dashboard::render {

// fetch_add hands out the value before the increment, so the first marker is number 0, and threads
// that draw at the same time still get different numbers.
std::atomic<std::uint64_t> MARKER_ID{0};

namespace {

// Digits after the point of each kind of number.
constexpr int LENGTH = 2;
constexpr int OPACITY = 4;
// Gradient coordinates are fractions of the painted shape's box, not lengths, so they get one
// digit more than LENGTH.
constexpr int GRADIENT = 3;
constexpr int MARKER = 1;

// Writes ` {name}="` and returns the text, for the attribute's value.
std::string& open_attr(std::string& out, std::string_view name) {
    out += ' ';
    out += name;
    out += "=\"";
    // The caller appends the value and must then write the closing quote itself.
    return out;
}

void num_attr(std::string& out, std::string_view name, double v, int digits) {
    kit::put_fixed(open_attr(out, name), v, digits);
    out += '"';
}

// Escaping matters here because the value stands between double quotes: a quote or `<` inside a
// name or colour would otherwise end the attribute or break the markup.
void text_attr(std::string& out, std::string_view name, std::string_view v) {
    kit::escape_xml(open_attr(out, name), v);
    out += '"';
}

// The comma form serves path data, point lists and the radius pair of an arc alike.
void put_xy(std::string& out, double x, double y) {
    kit::put_fixed(out, x, LENGTH);
    out += ',';
    kit::put_fixed(out, y, LENGTH);
}

void name_attr(std::string& out, const std::string& name) {
    if (!name.empty()) text_attr(out, "data-tw-name", name);
}

// The group is written under two attribute names with the same value. Grouped lines don't use this
// helper and carry data-tw-grp alone.
void group_attrs(std::string& out, const std::string& group) {
    if (group.empty()) return;
    text_attr(out, "data-tw-grp", group);
    text_attr(out, "data-group", group);
}

void dash_attr(std::string& out, const std::string& dash) {
    if (!dash.empty()) text_attr(out, "stroke-dasharray", dash);
}

void rotate_attr(std::string& out, double rotation, double px, double py) {
    // Tilts of up to 0.001 degrees either way count as none, so unrotated elements get no
    // transform at all.
    if (!(std::fabs(rotation) > 0.001)) return;  // NaN writes nothing too
    // The angle and the centre in the lengths' form.
    static_assert(LENGTH == 2);
    // Fixed2 has to agree with LENGTH. The assertion above stops the build when LENGTH changes, so
    // that this form is changed with it.
    constexpr tarn::common::TurnForm TURN = {tarn::common::TurnNumber::Fixed2, tarn::common::TurnNumber::Fixed2,
                                             tarn::common::TurnNumber::Fixed2, ','};
    tarn::common::attr_rotate(out, rotation, px, py, TURN);
}

// With "all" an element reacts to the mouse even where its fill is none or transparent. The
// leading space lets it follow any attribute directly.
constexpr std::string_view EVENTS = " pointer-events=\"all\"";

// The point at `deg` degrees (0 up, clockwise) on the circle of radius `r`.
Pt on_circle(double cx, double cy, double r, double deg) {
    // SVG's y axis points down and cosine starts at the right, so a quarter turn is taken off. For
    // 0 degrees t is -90 degrees, giving (cx, cy - r), the top; for 90 degrees t is 0, giving (cx
    // + r, cy), the right.
    const double t = (deg - 90.0) * std::numbers::pi / 180.0;
    return {cx + r * std::cos(t), cy + r * std::sin(t)};
}

void put_pt(std::string& out, const Pt& p) { put_xy(out, p.x, p.y); }

// `text` cut at every line feed (an empty text is one empty line).
template <class F>
void each_line(std::string_view text, F&& f) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) {
            f(text.substr(from));
            return;
        }
        f(text.substr(from, nl - from));
        // When the text ends in a line feed, `from` now equals the text's length. That is still a
        // valid start for substr, and the next round passes on one last empty line.
        from = nl + 1;
    }
}

// SVG text doesn't wrap, so each line becomes a tspan that goes back to the same x. dy counts from
// the line before: a size of 16 with a step of 20 puts the lines at y, y + 20 and y + 40, the
// first staying on the element's own y.
void tspans(std::string& out, std::string_view text, double x, double step) {
    bool first = true;
    each_line(text, [&](std::string_view line) {
        out += "<tspan";
        num_attr(out, "x", x, LENGTH);
        num_attr(out, "dy", first ? 0.0 : step, LENGTH);
        out += '>';
        out += kit::html_text_esc(line);
        out += "</tspan>";
        first = false;
    });
}

// The unnamed parameter is the definitions string. It stays in the signature so that render_el can
// call each overload in the same way.
void draw(const El::Text& e, std::string&, std::string& out) {
    out += "<text";
    num_attr(out, "x", e.x, LENGTH);
    num_attr(out, "y", e.y, LENGTH);
    num_attr(out, "font-size", e.size, LENGTH);
    text_attr(out, "fill", e.color);
    num_attr(out, "opacity", e.opacity, OPACITY);
    text_attr(out, "font-weight", e.weight);
    text_attr(out, "text-anchor", e.anchor);
    text_attr(out, "font-family", e.font);
    num_attr(out, "letter-spacing", e.ls, LENGTH);
    // The text turns around its own anchor point, so (x, y) stays put at any angle.
    rotate_attr(out, e.rotation, e.x, e.y);
    name_attr(out, e.name);
    group_attrs(out, e.group);
    if (!e.group.empty()) out += EVENTS;
    // The text named "title" is the dashboard's title, which the chart
    // methods of titles find by its class (written last, as on charts).
    if (e.name == "title") out += " class=\"tw-ttl\"";
    out += ">\n";
    tspans(out, e.content, e.x, e.size * 1.25);
    out += "</text>\n";
}

void line_ends(std::string& out, double x1, double y1, double x2, double y2) {
    num_attr(out, "x1", x1, LENGTH);
    num_attr(out, "y1", y1, LENGTH);
    num_attr(out, "x2", x2, LENGTH);
    num_attr(out, "y2", y2, LENGTH);
}

// A line without a group is a single element. A grouped one becomes two on the same ends: the
// visible line, which ignores the mouse, and after it a wide transparent line that catches it, so
// a thin line is still easy to hit.
void draw(const El::Line& e, std::string&, std::string& out) {
    if (e.group.empty()) {
        out += "<line";
        line_ends(out, e.x1, e.y1, e.x2, e.y2);
        text_attr(out, "stroke", e.color);
        num_attr(out, "stroke-width", e.width, LENGTH);
        num_attr(out, "opacity", e.opacity, OPACITY);
        text_attr(out, "stroke-linecap", e.cap);
        dash_attr(out, e.dash);
        name_attr(out, e.name);
        out += "/>\n";
        return;
    }
    out += "<line class=\"tw-hvl\"";
    text_attr(out, "data-tw-grp", e.group);
    // The width and opacity are stored a second time as data, so a script that changes the stroke
    // can still read the starting values.
    num_attr(out, "data-sw", e.width, LENGTH);
    num_attr(out, "data-op", e.opacity, OPACITY);
    line_ends(out, e.x1, e.y1, e.x2, e.y2);
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.width, LENGTH);
    num_attr(out, "stroke-opacity", e.opacity, OPACITY);
    text_attr(out, "stroke-linecap", e.cap);
    dash_attr(out, e.dash);
    name_attr(out, e.name);
    out += " pointer-events=\"none\"/>\n<line class=\"tw-hvh\"";
    text_attr(out, "data-tw-grp", e.group);
    line_ends(out, e.x1, e.y1, e.x2, e.y2);
    // This line comes second and so lies on top. pointer-events="stroke" makes it react along its
    // 12 units of width although its colour is transparent.
    out += " stroke=\"transparent\" stroke-width=\"12\" pointer-events=\"stroke\" fill=\"none\"/>\n";
}

void draw(const El::Curve& e, std::string&, std::string& out) {
    out += "<path";
    text_attr(out, "d", geometry::catmull_rom(e.pts, e.tension));
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.width, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    out += " stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    name_attr(out, e.name);
    out += "/>\n";
}

// Draws a cubic curve that leaves and arrives along the longer of the two directions, with `bend`
// as the share of the way at which both control points sit. From (0,0) to (100,40) with a bend of
// 0.5, m is 50 and the control points are (50,0) and (50,40), so both ends run level. Equal
// distances count as horizontal.
void draw(const El::Connector& e, std::string&, std::string& out) {
    const double dx = e.x2 - e.x1;
    const double dy = e.y2 - e.y1;
    Pt c1, c2;
    if (std::fabs(dx) >= std::fabs(dy)) {
        const double m = e.x1 + dx * e.bend;
        c1 = {m, e.y1};
        c2 = {m, e.y2};
    } else {
        const double m = e.y1 + dy * e.bend;
        c1 = {e.x1, m};
        c2 = {e.x2, m};
    }
    out += "<path d=\"M ";
    put_xy(out, e.x1, e.y1);
    out += " C ";
    put_pt(out, c1);
    out += ' ';
    put_pt(out, c2);
    out += ' ';
    put_xy(out, e.x2, e.y2);
    out += "\" fill=\"none\"";
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.width, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    out += " stroke-linecap=\"round\"";
    name_attr(out, e.name);
    out += "/>\n";
}

void draw(const El::Circle& e, std::string&, std::string& out) {
    out += "<circle";
    if (!e.group.empty()) {
        out += " class=\"tw-anch\"";
        group_attrs(out, e.group);
    }
    // A negative index means the circle has no tooltip; 0 is a valid index.
    if (e.tip_idx >= 0) {
        out += " data-idx=\"";
        kit::put_int(out, e.tip_idx);
        out += '"';
    }
    num_attr(out, "cx", e.cx, LENGTH);
    num_attr(out, "cy", e.cy, LENGTH);
    num_attr(out, "r", e.r, LENGTH);
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    name_attr(out, e.name);
    // Either role, group member or tooltip mark, is enough to need mouse events.
    if (!e.group.empty() || e.tip_idx >= 0) out += EVENTS;
    out += "/>\n";
}

// One full circle of radius `r` around (cx, cy) as two half arcs.
void full_circle(std::string& out, double cx, double cy, double r, const char* flags) {
    out += "M ";
    put_xy(out, cx + r, cy);
    // SVG leaves out an arc whose start and end are the same point, so a circle needs two. With cx
    // 50 and r 10 the path starts at x 60, goes to 40 and comes back to 60; the same sweep flag in
    // both halves makes them close into a circle.
    for (double to : {cx - r, cx + r}) {
        out += " A ";
        put_xy(out, r, r);
        out += " 0 ";
        out += flags;
        out += ' ';
        put_xy(out, to, cy);
    }
    out += " Z";
}

void draw(const El::Ring& e, std::string&, std::string& out) {
    // The radii may come in either order: the larger is taken as the outer one.
    const double ro = std::fmax(e.r_inner, e.r_outer);
    const double ri = std::fmin(e.r_inner, e.r_outer);
    out += "<path d=\"";
    full_circle(out, e.cx, e.cy, ro, "1,0");
    out += ' ';
    full_circle(out, e.cx, e.cy, ri, "1,1");
    out += "\"";
    text_attr(out, "fill", e.fill);
    // With the even-odd rule a point inside the inner circle lies within two outlines and stays
    // unpainted, whichever way the circles are drawn. This is what makes the hole.
    out += " fill-rule=\"evenodd\"";
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    out += "/>\n";
}

void draw(const El::Rect& e, std::string&, std::string& out) {
    out += "<rect";
    num_attr(out, "x", e.x, LENGTH);
    num_attr(out, "y", e.y, LENGTH);
    num_attr(out, "width", e.w, LENGTH);
    num_attr(out, "height", e.h, LENGTH);
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "rx", e.rx, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    // Unlike text, a rectangle turns around its centre: x 10 and w 40 give a pivot at x 30.
    rotate_attr(out, e.rotation, e.x + e.w * 0.5, e.y + e.h * 0.5);
    name_attr(out, e.name);
    group_attrs(out, e.group);
    if (!e.group.empty()) out += EVENTS;
    out += "/>\n";
}

void draw(const El::Polygon& e, std::string&, std::string& out) {
    out += "<polygon";
    if (!e.group.empty()) out += " class=\"tw-anch\"";
    out += " points=\"";
    for (std::size_t i = 0; i < e.pts.size(); ++i) {
        // Separators go between points only, and an empty list gives an empty attribute.
        if (i > 0) out += ' ';
        put_pt(out, e.pts[i]);
    }
    out += '"';
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    group_attrs(out, e.group);
    if (e.tip_idx >= 0) {
        out += " data-idx=\"";
        kit::put_int(out, e.tip_idx);
        out += '"';
    }
    name_attr(out, e.name);
    if (!e.group.empty() || e.tip_idx >= 0) out += EVENTS;
    out += "/>\n";
}

void draw(const El::RawPath& e, std::string&, std::string& out) {
    out += "<path";
    text_attr(out, "d", e.d);
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    name_attr(out, e.name);
    out += "/>\n";
}

void draw(const El::Arrow& e, std::string& defs, std::string& out) {
    // The number is taken once and used in both strings: the marker's id in `defs` and the
    // reference to it in `out`. A second fetch would break that link.
    const std::uint64_t n = MARKER_ID.fetch_add(1);
    const double h = e.head_size * 2.5;
    defs += "<marker id=\"tw-arr-";
    kit::put_uint(defs, n);
    defs += '"';
    num_attr(defs, "markerWidth", h, MARKER);
    num_attr(defs, "markerHeight", h, MARKER);
    // The reference point is what lands on the line's end, so the tip reaches half a marker unit
    // past it.
    num_attr(defs, "refX", h - 0.5, MARKER);
    num_attr(defs, "refY", h * 0.5, MARKER);
    defs += " orient=\"auto\" markerUnits=\"strokeWidth\"><polygon points=\"0,0 ";
    kit::put_fixed(defs, h, MARKER);
    defs += ',';
    kit::put_fixed(defs, h * 0.5, MARKER);
    defs += " 0,";
    kit::put_fixed(defs, h, MARKER);
    defs += '"';
    // The head has its own fill, which is why each arrow defines its own marker instead of sharing
    // one.
    text_attr(defs, "fill", e.color);
    defs += "/></marker>\n";

    out += "<line";
    line_ends(out, e.x1, e.y1, e.x2, e.y2);
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.width, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    out += " marker-end=\"url(#tw-arr-";
    kit::put_uint(out, n);
    out += ")\"";
    name_attr(out, e.name);
    out += "/>\n";
}

// Paints the leader line first, then the optional box, then the text, so that the box covers the
// end of the leader and the text stays readable on top.
void draw(const El::Annotate& e, std::string&, std::string& out) {
    const double dx = e.tx - e.ax;
    const double dy = e.ty - e.ay;
    // The leader runs along the longer direction first and then turns once. From (0,0) to (80,30)
    // the elbow is (80,0); from (0,0) to (30,80) it is (0,80).
    const Pt elbow = std::fabs(dx) >= std::fabs(dy) ? Pt{e.tx, e.ay} : Pt{e.ax, e.ty};
    out += "<polyline points=\"";
    put_xy(out, e.ax, e.ay);
    out += ' ';
    put_pt(out, elbow);
    out += ' ';
    put_xy(out, e.tx, e.ty);
    out += "\" fill=\"none\"";
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.lw, LENGTH);
    out += " stroke-linejoin=\"round\" opacity=\"0.65\"";
    dash_attr(out, e.line_dash);
    out += "/>\n";

    if (!e.bg.empty() && e.bg != "none") {
        double widest = 0.0;
        std::size_t lines = 0;
        each_line(e.text, [&](std::string_view line) {
            // No font is measured here: the width is estimated as 0.58 of the font size for each
            // byte. At size 10 the lines "abcd" and "ab" give 23.2, the wider of the two.
            widest = std::fmax(widest, static_cast<double>(line.size()) * e.size * 0.58);
            ++lines;
        });
        out += "<rect";
        num_attr(out, "x", e.tx - 5.0, LENGTH);
        num_attr(out, "y", e.ty - e.size * 0.85, LENGTH);
        num_attr(out, "width", 10.0 + widest, LENGTH);
        // The line height of 1.3 sizes has to match the step given to tspans below, or the box and
        // the text drift apart. Two lines at size 10 need 2 * 13 + 6 = 32.
        num_attr(out, "height", static_cast<double>(lines) * (e.size * 1.3) + 6.0, LENGTH);
        text_attr(out, "fill", e.bg);
        out += " rx=\"3\"/>\n";
    }

    out += "<text";
    num_attr(out, "x", e.tx, LENGTH);
    num_attr(out, "y", e.ty, LENGTH);
    num_attr(out, "font-size", e.size, LENGTH);
    text_attr(out, "fill", e.color);
    name_attr(out, e.name);
    out += ">\n";
    tspans(out, e.text, e.tx, e.size * 1.3);
    out += "</text>\n";
}

// Starts with an attribute and then closes the opening tag, so the caller must have written the
// tag's name and coordinates, without `>`, before this call. The closing tag is left to the caller
// too.
void gradient_stops(std::string& out, const std::string& from, const std::string& to) {
    out += " gradientUnits=\"objectBoundingBox\"><stop offset=\"0\"";
    text_attr(out, "stop-color", from);
    out += "/><stop offset=\"1\"";
    text_attr(out, "stop-color", to);
    out += "/>";
}

void draw(const El::GradDef& e, std::string& defs, std::string&) {
    defs += "<linearGradient";
    text_attr(defs, "id", e.id);
    num_attr(defs, "x1", e.x1, GRADIENT);
    num_attr(defs, "y1", e.y1, GRADIENT);
    num_attr(defs, "x2", e.x2, GRADIENT);
    num_attr(defs, "y2", e.y2, GRADIENT);
    gradient_stops(defs, e.from_color, e.to_color);
    defs += "</linearGradient>\n";
}

void draw(const El::RadialGradDef& e, std::string& defs, std::string&) {
    defs += "<radialGradient";
    text_attr(defs, "id", e.id);
    num_attr(defs, "cx", e.cx, GRADIENT);
    num_attr(defs, "cy", e.cy, GRADIENT);
    num_attr(defs, "r", e.r, GRADIENT);
    gradient_stops(defs, e.from_color, e.to_color);
    defs += "</radialGradient>\n";
}

// The angles are compared as given, without wrapping. From 350 to 370 the span is 20 and the flag
// is 0; from 350 to 10 it is 340 and the flag is 1. Exactly 180 counts as small.
char large_arc(double from, double to) { return std::fabs(to - from) > 180.0 ? '1' : '0'; }

// " A r,r 0 {large},{sweep} x,y"
void arc_to(std::string& out, double r, char large, char sweep, const Pt& to) {
    out += " A ";
    put_xy(out, r, r);
    out += " 0 ";
    out += large;
    out += ',';
    out += sweep;
    out += ' ';
    put_pt(out, to);
}

void draw(const El::Arc& e, std::string&, std::string& out) {
    const Pt p0 = on_circle(e.cx, e.cy, e.r, e.start_deg);
    const Pt p1 = on_circle(e.cx, e.cy, e.r, e.end_deg);
    out += "<path d=\"M ";
    put_pt(out, p0);
    // Rising angles sweep clockwise and falling ones the other way, so 350 to 10 goes back through
    // 340 degrees instead of ahead through 20.
    arc_to(out, e.r, large_arc(e.start_deg, e.end_deg), e.end_deg >= e.start_deg ? '1' : '0', p1);
    out += "\" fill=\"none\"";
    text_attr(out, "stroke", e.color);
    num_attr(out, "stroke-width", e.width, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    text_attr(out, "stroke-linecap", e.cap);
    name_attr(out, e.name);
    out += "/>\n";
}

// The outer arc runs clockwise from start_deg to end_deg, so the angles are expected in rising
// order.
void draw(const El::Wedge& e, std::string&, std::string& out) {
    const char large = large_arc(e.start_deg, e.end_deg);
    const Pt o0 = on_circle(e.cx, e.cy, e.r_outer, e.start_deg);
    const Pt o1 = on_circle(e.cx, e.cy, e.r_outer, e.end_deg);
    out += "<path d=\"";
    // With practically no inner radius the shape is a pie slice that starts at the centre.
    // Otherwise it is a piece of a ring: out along the outer arc, across to the inner radius at
    // end_deg, and back to start_deg with the opposite sweep.
    if (e.r_inner <= 0.001) {
        out += "M ";
        put_xy(out, e.cx, e.cy);
        out += " L ";
        put_pt(out, o0);
        arc_to(out, e.r_outer, large, '1', o1);
    } else {
        const Pt i0 = on_circle(e.cx, e.cy, e.r_inner, e.start_deg);
        const Pt i1 = on_circle(e.cx, e.cy, e.r_inner, e.end_deg);
        out += "M ";
        put_pt(out, o0);
        arc_to(out, e.r_outer, large, '1', o1);
        out += " L ";
        put_pt(out, i1);
        arc_to(out, e.r_inner, large, '0', i0);
    }
    out += " Z\"";
    text_attr(out, "fill", e.fill);
    text_attr(out, "stroke", e.stroke);
    num_attr(out, "stroke-width", e.sw, LENGTH);
    num_attr(out, "opacity", e.opacity, OPACITY);
    out += " class=\"tw-wedge\"";
    name_attr(out, e.name);
    group_attrs(out, e.group);
    if (!e.group.empty()) out += EVENTS;
    out += "/>\n";
}

void draw(const El::Ribbon& e, std::string&, std::string& out) {
    const Pt a0 = on_circle(e.cx, e.cy, e.r, e.a_start);
    const Pt a1 = on_circle(e.cx, e.cy, e.r, e.a_end);
    const Pt b0 = on_circle(e.cx, e.cy, e.r, e.b_start);
    const Pt b1 = on_circle(e.cx, e.cy, e.r, e.b_end);
    out += "<path d=\"M ";
    put_pt(out, a0);
    arc_to(out, e.r, large_arc(e.a_start, e.a_end), '1', a1);
    // The circle's centre is the control point of both joining curves, which pulls the ribbon's
    // sides towards the middle.
    out += " Q ";
    put_xy(out, e.cx, e.cy);
    out += ' ';
    put_pt(out, b1);
    arc_to(out, e.r, large_arc(e.b_end, e.b_start), '1', b0);
    out += " Q ";
    put_xy(out, e.cx, e.cy);
    out += ' ';
    put_pt(out, a0);
    out += " Z\"";
    text_attr(out, "fill", e.fill);
    num_attr(out, "opacity", e.opacity, OPACITY);
    name_attr(out, e.name);
    out += "/>\n";
}

// These empty overloads are needed: std::visit requires a call that compiles for each type the
// variant can hold.
void draw(const El::Chart&, std::string&, std::string&) {}
void draw(const El::Image&, std::string&, std::string&) {}

}  // namespace

void render_el(const El& element, std::string& defs, std::string& out) {
    std::visit([&](const auto& e) { draw(e, defs, out); }, element.v);
}

}  // namespace tarn::dashboard::render
