/*
 * Builds SVG path data for a hierarchy drawn as rings, one ring per depth, and appends the marks
 * to a picture the caller has opened. Spans arrive as fractions of a turn, are turned into angles,
 * and become either a sector or, for a node filling the turn, a closed ring. Helpers append to the
 * one output string, so the order of calls is the order of the markup. Labels follow their own
 * path, cut first by arc length and then by measured room.
 */
#include "services/plot/statistical/icicle/radial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::icicle::radial {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double QUARTER = std::numbers::pi / 2.0;

// SVG's y axis points down, so growing angles run clockwise. Taking off a quarter turn puts
// fraction 0 at the top: 0 gives -pi/2, 0.25 gives 0, which is 3 o'clock.
double angle_of(double fraction) { return fraction * TWO_PI - QUARTER; }

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

void put_radii(std::string& out, double r) {
    kit::put_f2(out, r);
    out += ',';
    kit::put_f2(out, r);
}

// "M {cx-r},{cy} A r,r 0 1,{sweep} {cx+r},{cy} A r,r 0 1,{sweep} {cx-r},{cy} Z"
void circle(std::string& out, double cx, double cy, double r, char sweep) {
    out += "M ";
    put_point(out, cx - r, cy);
    out += " A ";
    put_radii(out, r);
    out += " 0 1,";
    out += sweep;
    out += ' ';
    put_point(out, cx + r, cy);
    out += " A ";
    put_radii(out, r);
    out += " 0 1,";
    out += sweep;
    out += ' ';
    put_point(out, cx - r, cy);
    out += " Z";
}

}  // namespace

// Runs out along the a0 edge, clockwise along the outer arc, in along the a1 edge and back along
// the inner arc. With centre 100,100, radii 20 and 40 and fractions 0 to 0.25, the points are
// 100,80, then 100,60, then 140,100, then 120,100, then 100,80.
void arc_sector(std::string& out, double cx, double cy, double r0, double r1, double a0, double a1) {
    const double t0 = angle_of(a0);
    const double t1 = angle_of(a1);
    const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    // Two arcs of one radius join the same end points, so a sector over half a turn has to ask for
    // the longer one. Inner and outer arc span the same angle and share the flag.
    const char large = a1 - a0 > 0.5 ? '1' : '0';
    if (r0 < 0.5) {
        out += "M ";
        put_point(out, cx, cy);
    } else {
        out += "M ";
        put_point(out, r0 * c0 + cx, r0 * s0 + cy);
    }
    out += " L ";
    put_point(out, r1 * c0 + cx, r1 * s0 + cy);
    out += " A ";
    put_radii(out, r1);
    out += " 0 ";
    out += large;
    out += ",1 ";
    put_point(out, r1 * c1 + cx, r1 * s1 + cy);
    if (r0 >= 0.5) {
        out += " L ";
        put_point(out, r0 * c1 + cx, r0 * s1 + cy);
        out += " A ";
        put_radii(out, r0);
        out += " 0 ";
        out += large;
        out += ",0 ";
        put_point(out, r0 * c0 + cx, r0 * s0 + cy);
    }
    out += " Z";
}

// An SVG arc that ends where it starts draws nothing, hence the two half circles per outline. The
// inner outline runs the other way round, so the default nonzero fill rule leaves the hole open.
void arc_ring(std::string& out, double cx, double cy, double r0, double r1) {
    circle(out, cx, cy, r1, '1');
    if (r0 >= 0.5) {
        out += ' ';
        circle(out, cx, cy, r0, '0');
    }
}

void draw(std::string& svg, const IcicleSpec& spec, const common::Prepared& p) {
    const double cx = spec.width * 0.5;
    const double cy = spec.height * 0.5 + (spec.title.empty() ? 0.0 : 8.0);
    const double radius = std::max(std::min(spec.width, spec.height) * 0.5 - 24.0, 30.0);
    // Depths count from 0, so a deepest level of 3 makes four rings: a 760 by 520 picture has
    // radius 236 and rings 59 wide.
    const double ring = radius / (static_cast<double>(p.deepest) + 1.0);
    for (std::size_t i : p.order) {
        const common::Span sp = p.span[i];
        const double s = sp.x1 - sp.x0;
        // Written as a negated comparison so that a NaN share is skipped too.
        if (!(s >= 0.0008) || p.depth[i] > common::MAX_DRAWN_DEPTH) continue;
        const double r0 = p.depth[i] * ring;
        const double r1 = ring + p.depth[i] * ring;
        svg += "<path";
        common::node_data_attrs(svg, p, i);
        svg += R"( d=")";
        if (s > 0.999) arc_ring(svg, cx, cy, r0, r1);
        else arc_sector(svg, cx, cy, r0, r1, sp.x0, sp.x1);
        svg += R"(" fill="#)";
        const std::string hex = common::shaded_color_hex(p, i);
        svg += hex;
        svg += R"(" stroke="#fff" stroke-width="1"/>)";
        if (s > 0.05 && r1 - r0 > 12) {
            const double rm = (r0 + r1) * 0.5;
            const double tm = (sp.x0 + sp.x1) * 0.5 * TWO_PI - QUARTER;
            // Allows roughly one unit of text per 7 pixels of arc at mid-ring, and at least 1: a
            // quarter turn at radius 100 is about 157 pixels, so about 22.
            const std::uint64_t budget = std::max<std::uint64_t>(kit::sat_u64(s * TWO_PI * rm / 7.0), 1);
            svg += R"(<text x=")";
            kit::put_f2(svg, rm * std::cos(tm) + cx);
            svg += R"(" y=")";
            kit::put_f2(svg, rm * std::sin(tm) + cy + 3);
            svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill=")";
            common::put_label_ink(svg, true, common::hex6_rgb(hex));
            svg += R"(" pointer-events="none">)";
            // The name is written level across its sector: by the rim's sides
            // it runs out across the ring, at its top and foot along the arc.
            // One longer than that room is shortened to it, whole in its
            // tooltip.
            const std::string_view cut = kit::utf8_cut(p.labels[i], budget);
            const double across = std::abs(std::cos(tm)), along = std::abs(std::sin(tm));
            // The nearer limit wins, less 4 pixels in all. At 3 o'clock only the ring width
            // counts, so a ring 59 wide leaves 55. The 1e-9 tests keep a vanishing cosine or sine
            // from dividing.
            const double room = 2 * std::min(across > 1e-9 ? (r1 - r0) / 2 / across : INFINITY,
                                             along > 1e-9 ? s * TWO_PI / 2 * rm / along : INFINITY) - 4;
            if (tarn::common::name_overruns(cut, room, 9)) {
                const tarn::common::FittedName fitted = tarn::common::fit_legend_name(cut, cut.size(), room, 9);
                if (!fitted.name.empty()) tarn::common::put_shortened_name(svg, fitted.name, p.labels[i]);
            } else {
                kit::escape_xml(svg, cut);
            }
            svg += "</text>";
        }
    }
}

}  // namespace tarn::icicle::radial
