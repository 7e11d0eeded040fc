/*
 * Draws senders that receive nothing as dots down the left, receiving nodes as segments of an open
 * ring on the right, and the edges between them as curves through one shared waist point. render()
 * splits the nodes into the two sides, sizes the segments by the square root of their inflow,
 * draws the ribbons lightest first, then the dots, segments and names on top. ring_name() fixes
 * where a ring name stands, and both names_crowd() and the drawing use that position. A mark's
 * data-idx is its node's index in the labels, with ribbons numbered after the nodes.
 */
#include "services/plot/statistical/sankey/hourglass.h"

#include <algorithm>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/sankey/cards.h"
#include "services/plot/statistical/sankey/heading.h"
#include "services/plot/statistical/sankey/roles.h"

namespace tarn::sankey::hourglass {
namespace {

constexpr std::int64_t NONE = -1;
constexpr double PI = 3.141592653589793;
constexpr double FULL_SPAN = 4.276056667386108;       // 245 degrees
constexpr double SEGMENT_GAP = 0.015707963267948967;  // 0.9 degrees
// SVG's y axis points down, so angles grow clockwise from the right. Starting at -100 degrees,
// just left of the top, a 245 degree span ends at 145, at the lower left; the opening faces the
// senders.
constexpr double FIRST_ANGLE = -1.7453292519943295;   // -100 degrees
constexpr double SMALLEST_SHARE = 0.006;
constexpr double TO_DEGREES = 57.29577951308232;
constexpr double BAND = 24.0;

void put_point(std::string& page, double x, double y) {
    kit::put_f2(page, x);
    page += ' ';
    kit::put_f2(page, y);
}

// These three repeat numbers that stand as literal text in render()'s markup (font sizes 8.6 and
// 11, x 182.00). Change both places together, or names_crowd() measures other text than the page
// shows.
constexpr double SENDER_PX = 8.6;
constexpr double SENDER_X = 182;
constexpr double RING_PX = 11;

// A ring segment's name: outward along its middle's ray, from just beyond
// the ring.
common::RayName ring_name(std::string_view name, double cx, double cy, double outer, double start, double end) {
    const double mid = (start + end) * 0.5;
    return {name, cx + (outer + 10) * std::cos(mid), cy + (outer + 10) * std::sin(mid), mid};
}

// Whether the senders' names (one under another, ending left of their dots)
// or the ring's names may run into each other or past the picture.
bool names_crowd(const SankeySpec& spec, const std::vector<std::size_t>& left, double pitch,
                 std::span<const common::RayName> ring) {
    if (common::names_crowd_down(left.size(), pitch, SENDER_PX)) return true;
    // Sender names end at SENDER_X and run left, so their room is what lies between there and a
    // margin of 2 at the picture's edge.
    for (std::size_t v : left)
        if (common::name_overruns(spec.labels[v], SENDER_X - 2, SENDER_PX)) return true;
    const common::NameBox room{2, 2, static_cast<double>(spec.width) - 2, static_cast<double>(spec.height) - 2};
    return common::ray_names_crowd(ring, RING_PX, room);
}

}  // namespace

std::string render(const SankeySpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    if (n == 0 || m == 0) return {};
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };

    const NodeRoles roles = node_roles(spec);
    const std::vector<char>& sends = roles.sends;
    const std::vector<char>& receives = roles.receives;
    std::vector<std::int64_t> left_pos(n, NONE), ring_pos(n, NONE);
    std::vector<std::size_t> left, ring;
    for (std::size_t v = 0; v < n; ++v) {
        // Receiving is tested first: a node that both sends and receives goes on the ring, and a
        // node with no edges goes on neither side and gets no mark.
        if (receives[v]) {
            ring_pos[v] = static_cast<std::int64_t>(ring.size());
            ring.push_back(v);
        } else if (sends[v]) {
            left_pos[v] = static_cast<std::int64_t>(left.size());
            left.push_back(v);
        }
    }
    if (left.empty() || ring.empty()) return {};

    // The id is taken only after the early returns, so a request with nothing to draw uses none
    // up.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    kit::reserve_large(page, 200 * n + 300 * m + 8192);
    hover::html_prefix(page, spec.title, id);
    common::svg_open(page, spec.width, spec.height);
    heading(page, spec.title, std::to_string(spec.width / 2), "32");

    // At 900 by 520, wide is 620 and tall 430. That puts the ring's centre at (611.6, 262.1), its
    // radii at 114.7 and 90.7, the waist at x = 438 and the first bend at 314. The left 190 is
    // kept for the senders' names.
    const double wide = kit::wrap_sub(spec.width, 280);
    const double tall = kit::wrap_sub(spec.height, 90);
    const double cx = 190 + 0.68 * wide;
    const double cy = 60 + 0.47 * tall;
    const double outer = std::max(0.185 * wide, 60.0);
    const double inner = outer - BAND;
    const double waist = 190 + 0.4 * wide;
    const double bend = (190 + waist) * 0.5;
    const double span = FULL_SPAN - static_cast<double>(ring.size()) * SEGMENT_GAP;

    std::vector<double> dot_y(left.size());
    for (std::size_t p = 0; p < left.size(); ++p) {
        // Each dot sits in the middle of an equal row: two senders in a height of 430 stand at
        // 167.5 and 382.5.
        dot_y[p] = 60 + (static_cast<double>(p) + 0.5) * tall / static_cast<double>(left.size());
    }

    std::vector<double> inflow(n, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        // Edges from ring nodes count here too, although they get no ribbon below; their part of
        // the segment is left without ribbon ends.
        if (valid(spec.targets[k])) inflow[static_cast<std::size_t>(spec.targets[k])] += spec.weights[k];
    }
    double root_sum = -0.0;
    for (std::size_t v : ring) root_sum += std::sqrt(inflow[v]);
    // Square roots soften the differences: inflows 400 and 100 give 20/30 and 10/30 of the span,
    // not 4/5 and 1/5. A sum below 1 is divided by 1, so very small flows leave part of the span
    // unused.
    const double divisor = std::isnan(root_sum) ? 1.0 : std::max(root_sum, 1.0);
    std::vector<double> start(n, 0.0), end(n, 0.0);
    double angle = FIRST_ANGLE;
    for (std::size_t v : ring) {
        double share = std::sqrt(inflow[v]) / divisor;
        // Written as a negated comparison so that a NaN share also becomes the smallest one. A NaN
        // let through would spoil the running angle, and with it each later segment.
        if (!(share >= SMALLEST_SHARE)) share = SMALLEST_SHARE;
        const double size = share * span;
        start[v] = angle;
        end[v] = angle + size;
        angle = angle + size + SEGMENT_GAP;
    }

    double wmax = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        if (spec.weights[k] > wmax) wmax = spec.weights[k];
    }
    // At least 1, so weights that are all zero do not lead to 0/0 in the stroke width.
    wmax = std::max(wmax, 1.0);

    // Lightest first, equal weights in edge order; a NaN weight goes after
    // every number.
    const common::Order order = common::sort_indices(std::span(spec.weights.data(), m), m, {}, "asc");
    // How much of each ring node's inflow already has its ribbon. It grows in drawing order, so
    // light ribbons end near a segment's start and heavy ones near its end, painted on top.
    std::vector<double> filled(n, 0.0);
    std::string bend_text = kit::fmt_f2(bend);
    std::string waist_point;
    put_point(waist_point, waist, cy);
    page += "<g fill=\"none\">";
    for (std::size_t k : order) {
        const std::int32_t s = spec.sources[k];
        const std::int32_t t = spec.targets[k];
        // Skips edges with an end outside the labels and edges whose source is not on the left,
        // since those have no dot to start from.
        if (!valid(s) || !valid(t) || left_pos[static_cast<std::size_t>(s)] == NONE) continue;
        const auto tu = static_cast<std::size_t>(t);
        const double w = spec.weights[k];
        const double o = filled[tu];
        filled[tu] = o + w;
        // Keeps the division below off zero. std::max() returns its first argument when that is
        // NaN, hence the separate test.
        double v = std::max(inflow[tu], 1e-9);
        if (std::isnan(v)) v = 1e-9;
        // The ribbon ends at the middle of its slice of the segment. With inflow 10 and weights 3
        // and 7, the slices are 0 to 0.3 and 0.3 to 1, so the ends lie at 0.15 and 0.65 of the
        // way.
        const double th = ((o + w) / v + o / v) * (end[tu] - start[tu]) * 0.5 + start[tu];
        const double x2 = cx + inner * std::cos(th);
        const double y2 = cy + inner * std::sin(th);
        const double y = dot_y[static_cast<std::size_t>(left_pos[static_cast<std::size_t>(s)])];
        const double mx = (waist + x2) * 0.5;
        page += "<path data-src=\"";
        kit::put_int(page, s);
        page += "\" data-tgt=\"";
        kit::put_int(page, t);
        // Two cubic curves joined at the waist. The control points on both sides of the joint lie
        // at height cy, so the line passes through it level and without a kink; it also leaves the
        // dot and reaches the ring level.
        page += "\" d=\"M 190.00 ";
        kit::put_f2(page, y);
        page += " C ";
        page += bend_text;
        page += ' ';
        kit::put_f2(page, y);
        page += ' ';
        page += bend_text;
        page += ' ';
        kit::put_f2(page, cy);
        page += ' ';
        page += waist_point;
        page += " C ";
        put_point(page, mx, cy);
        page += ' ';
        put_point(page, mx, y2);
        page += ' ';
        put_point(page, x2, y2);
        page += "\" stroke=\"";
        // Coloured by the target's place on the ring, the same index the segments use below, so a
        // ribbon matches the segment it enters.
        kit::put_hex_color(page, common::palette_color(spec.palette, static_cast<std::size_t>(ring_pos[tu])));
        page += "\" stroke-width=\"";
        // The heaviest ribbon is 5.55 wide when its weight is 1 or more, one of a quarter of that
        // weight 2.95; the added 0.35 keeps a zero weight visible.
        kit::put_f2(page, std::sqrt(w / wmax) * 5.2 + 0.35);
        page += "\" stroke-opacity=\"0.55\" stroke-linecap=\"round\"";
        put_ribbon_card(page, ribbon_index(spec, k), w);
        page += "/>";
    }
    page += "</g>";

    std::vector<common::RayName> ring_names;
    ring_names.reserve(ring.size());
    for (std::size_t v : ring) ring_names.push_back(ring_name(spec.labels[v], cx, cy, outer, start[v], end[v]));
    // Decided once for both sides and before any name is written, because the answer chooses the
    // class on each name.
    const bool fitted = names_crowd(spec, left, tall / static_cast<double>(left.size()), ring_names);

    const std::vector<double> totals = node_totals(spec);
    for (std::size_t p = 0; p < left.size(); ++p) {
        page += "<circle data-idx=\"";
        kit::put_uint(page, left[p]);
        page += '"';
        put_node_card(page, spec.labels[left[p]], totals[left[p]]);
        page += " cx=\"190.00\" cy=\"";
        kit::put_f2(page, dot_y[p]);
        page += "\" r=\"2\" fill=\"#1a202c\"/><text x=\"182.00\" y=\"";
        kit::put_f2(page, dot_y[p] + 3);
        page += fitted ? "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"8.6\" fill=\"#6b7280\" class=\"tw-hl\">"
                       : "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"8.6\" fill=\"#6b7280\">";
        kit::escape_xml(page, spec.labels[left[p]]);
        page += "</text>";
    }

    for (std::size_t r = 0; r < ring.size(); ++r) {
        const std::size_t k = ring[r];
        const double s = start[k];
        const double e = end[k];
        const std::uint32_t colour = common::palette_color(spec.palette, r);
        // An SVG arc takes the short way round unless this flag is 1. A lone segment with an
        // inflow of 1 or more spans about 244 degrees and needs it.
        const char large = std::fabs(e - s) > PI ? '1' : '0';
        // The outline runs from the inner to the outer radius at the start angle, forward along
        // the outer arc (sweep 1), in at the end angle and back along the inner arc (sweep 0).
        page += "<path data-idx=\"";
        kit::put_uint(page, k);
        page += '"';
        put_node_card(page, spec.labels[k], totals[k]);
        page += " d=\"M ";
        put_point(page, cx + inner * std::cos(s), cy + inner * std::sin(s));
        page += " L ";
        put_point(page, cx + outer * std::cos(s), cy + outer * std::sin(s));
        page += " A ";
        put_point(page, outer, outer);
        page += " 0 ";
        page += large;
        page += " 1 ";
        put_point(page, cx + outer * std::cos(e), cy + outer * std::sin(e));
        page += " L ";
        put_point(page, cx + inner * std::cos(e), cy + inner * std::sin(e));
        page += " A ";
        put_point(page, inner, inner);
        page += " 0 ";
        page += large;
        page += " 0 ";
        put_point(page, cx + inner * std::cos(s), cy + inner * std::sin(s));
        page += " Z\" fill=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke=\"#ffffff\" stroke-width=\"1.4\"/>";

        const double mid = ring_names[r].angle;
        const double lx = ring_names[r].x;
        const double ly = ring_names[r].y;
        const bool left_half = std::cos(mid) < 0;
        // Names on the left half get another half turn so they do not read upside down, and are
        // anchored at their end so they still run outward. A middle at 120 degrees is drawn turned
        // by 300.
        const double deg = (left_half ? mid + PI : mid) * TO_DEGREES;
        page += "<text x=\"";
        kit::put_f2(page, lx);
        page += "\" y=\"";
        kit::put_f2(page, ly);
        page += left_half ? "\" text-anchor=\"end\"" : "\" text-anchor=\"start\"";
        tarn::common::attr_rotate(page, deg, lx, ly, tarn::common::TURN_F2);
        // Beside its segment, on the card, in the segment's own colour where
        // that reads there, else a shade of it that does.
        page += " font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"700\" fill=\"";
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, colour));
        page += fitted ? "\" dominant-baseline=\"middle\" class=\"tw-hr\">" : "\" dominant-baseline=\"middle\">";
        kit::escape_xml(page, spec.labels[k]);
        page += "</text>";
    }
    page += "</svg>";
    // The selectors must match the classes written on the names above, which are there only when
    // fitted is true.
    if (fitted) common::put_name_fit(page, ".tw-hl;.tw-hr", "text");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover), hover::Links::by_ends);
    return page;
}

}  // namespace tarn::sankey::hourglass
