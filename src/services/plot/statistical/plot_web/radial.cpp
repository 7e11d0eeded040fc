/*
 * Draws points on spokes around a centre, one spoke per group, with the distance from the centre
 * following x and the disc size following y. A layout step first works out the centre, directions,
 * ranges and peaks, and the renderer then reads positions from it without changing it. The picture
 * is written back to front: rings, spokes, peak links, chains, discs, then names and title. Each
 * point also yields a tooltip card, kept in a slot with the same index as its disc. The cards,
 * their style and the picture are joined into a page at the end.
 */
#include "services/plot/statistical/plot_web/radial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_point.h"

namespace tarn::plot_web::radial {
namespace {

// The groups' names' size (bold).
constexpr double NAME_PX = 8.5;

using tarn::common::put_point;

// The regions reach well past the shape's own box because a blur spreads outward and would be cut
// off at the region's edge. The two ids are the ones the discs refer to.
constexpr std::string_view GLOW_FILTERS =
    "<defs><filter id=\"pw-glow\" x=\"-60%\" y=\"-60%\" width=\"220%\" height=\"220%\"><feGaussianBlur "
    "stdDeviation=\"5\" result=\"blur\"/><feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/>"
    "</feMerge></filter><filter id=\"pw-glow-sm\" x=\"-40%\" y=\"-40%\" width=\"180%\" height=\"180%\">"
    "<feGaussianBlur stdDeviation=\"2.5\" result=\"blur\"/><feMerge><feMergeNode in=\"blur\"/><feMergeNode "
    "in=\"SourceGraphic\"/></feMerge></filter></defs>";

// Position of a value of scale_x between the inner and the outer radius.
double fraction(const Layout& l, double sx) {
    // When the x values are all equal there is nothing to divide by, and the points stand halfway
    // out.
    return l.x_range.hi > l.x_range.lo ? (sx - l.x_range.lo) / (l.x_range.hi - l.x_range.lo) : 0.5;
}

// Linear: t = 0 lands on the inner radius and t = 1 on the outer one.
double radius_at(const Layout& l, double t) { return (l.outer_radius - INNER_RADIUS) * t + INNER_RADIUS; }

// Draws from p to q, bending toward c without passing through it.
void put_quadratic(std::string& svg, Pos p, Pos c, Pos q, std::uint32_t rgb, std::string_view alpha,
                   std::string_view width) {
    svg += "<path d=\"M ";
    put_point(svg, p.x, p.y);
    svg += " Q ";
    put_point(svg, c.x, c.y);
    svg += ' ';
    put_point(svg, q.x, q.y);
    svg += "\" fill=\"none\" stroke=\"";
    common::put_colour_alpha(svg, rgb, alpha);
    svg += "\" stroke-width=\"";
    svg += width;
    svg += "\"/>";
}

}  // namespace

// Computes what the drawing needs before any markup is written. The caller passes n from the point
// count, so that x, y and groups can be indexed up to it.
Layout lay_out(const PlotWebSpec& spec, std::size_t n) {
    Layout l;
    l.n = n;
    const double w = spec.width;
    const double h = spec.height;
    l.cx = w / 2;
    l.cy = h / 2 + 10;
    // A 1440 by 580 picture gives 580 / 2 - 60 = 230. Below a shorter side of 280 the floor of 80
    // takes over, and the circle then no longer shrinks with the picture.
    l.outer_radius = std::max(std::min(w, h) / 2 - 60, 80.0);
    l.groups = common::group_points(spec, n);
    const std::size_t g_count = l.groups.names.size();
    l.cosine.resize(g_count);
    l.sine.resize(g_count);
    for (std::size_t g = 0; g < g_count; ++g) {
        // The first group points straight up and the rest follow clockwise, as y grows downward in
        // SVG. Three groups stand at -90, 30 and 150 degrees.
        const double a =
            static_cast<double>(g) * 2 * std::numbers::pi / static_cast<double>(g_count) - std::numbers::pi / 2;
        l.cosine[g] = std::cos(a);
        l.sine[g] = std::sin(a);
    }
    l.scale_x.resize(n);
    // On the log scale 1000 becomes 3, while zero and negative values are raised to 1e-9 and
    // become -9. One such value therefore stretches the range and pushes the ordinary points
    // outward.
    for (std::size_t i = 0; i < n; ++i)
        l.scale_x[i] = spec.log_scale ? std::log10(std::max(spec.x[i], 1e-9)) : spec.x[i];
    l.x_range = common::range_of(l.scale_x.data(), n);
    l.y_range = common::range_of(spec.y.data(), n);
    // Sizes count only when there is one for each drawn point. The 0..1 range is a filler that the
    // renderer does not read, because it makes the same length test before using the sizes.
    l.size_range = spec.sizes.size() >= n ? common::range_of(spec.sizes.data(), n) : common::Range{0, 1};

    // A group's peak: the point of largest y among those in the upper half of
    // the y range, the last in x order on a tie.
    const double threshold = l.y_range.lo + (l.y_range.hi - l.y_range.lo) * 0.5;
    // -1 marks a group without a peak, which happens when none of its points reaches the
    // threshold. With y from 18 to 72 the threshold is 45.
    l.peak.assign(g_count, -1);
    for (std::size_t g = 0; g < g_count; ++g) {
        double best = 0;
        for (std::size_t i : l.groups.members[g]) {
            const double y = spec.y[i];
            // Negated so that a NaN y is skipped as well.
            if (!(y >= threshold)) continue;
            // The first candidate is taken whatever its value, since best starts at 0 and y may be
            // negative. The >= lets a later point win a tie.
            if (l.peak[g] < 0 || y >= best) {
                l.peak[g] = static_cast<std::int64_t>(i);
                best = y;
            }
        }
    }
    return l;
}

// Points of one group differ only in radius, so they share one line through the centre. Links,
// chains and discs take their ends from here, which keeps them joined.
Pos point_pos(const Layout& l, std::size_t i) {
    const std::size_t g = l.groups.of_point[i];
    const double r = radius_at(l, fraction(l, l.scale_x[i]));
    return {l.cx + r * l.cosine[g], l.cy + r * l.sine[g]};
}

std::string render(const PlotWebSpec& spec) {
    const std::size_t n = common::point_count(spec);
    // Returning here also keeps the empty ranges of a layout without points out of the drawing.
    if (n == 0) return {};
    const Layout l = lay_out(spec, n);
    const std::size_t g_count = l.groups.names.size();
    std::vector<std::uint32_t> colour(g_count);
    for (std::size_t g = 0; g < g_count; ++g) colour[g] = tarn::common::palette_color(spec.palette, g);

    std::string svg;
    svg.reserve(tarn::common::page_reserve(n, 512, 8192));
    common::put_root(svg, spec.width, spec.height);
    svg += GLOW_FILTERS;

    // The rings mark quarters of the x range: for x from 12 to 85 they stand at 30.25, 48.5, 66.75
    // and 85. On the log scale they are quarters of the logarithms instead.
    for (int k = 1; k <= 4; ++k) {
        svg += "<circle cx=\"";
        kit::put_f2(svg, l.cx);
        svg += "\" cy=\"";
        kit::put_f2(svg, l.cy);
        svg += "\" r=\"";
        kit::put_f2(svg, radius_at(l, k * 0.25));
        svg += "\" fill=\"none\" stroke=\"#1e293b\" stroke-width=\"0.5\" stroke-dasharray=\"3,5\"/>";
    }

    for (std::size_t g = 0; g < g_count; ++g) {
        svg += "<line x1=\"";
        kit::put_f2(svg, l.cx + INNER_RADIUS * l.cosine[g]);
        svg += "\" y1=\"";
        kit::put_f2(svg, l.cy + INNER_RADIUS * l.sine[g]);
        svg += "\" x2=\"";
        kit::put_f2(svg, l.cx + l.outer_radius * l.cosine[g]);
        svg += "\" y2=\"";
        kit::put_f2(svg, l.cy + l.outer_radius * l.sine[g]);
        svg += "\" stroke=\"";
        common::put_colour_alpha(svg, colour[g], "22");
        svg += "\" stroke-width=\"1.5\"/>";
    }

    // Peak links, pulled towards the centre, among the first MAX_LINKED_PEAKS
    // peaked groups.
    std::vector<std::size_t> peaked;
    // Every pair of the chosen groups is linked below, so the number of curves grows with the
    // square of this list; the cap holds it down.
    for (std::size_t g = 0; g < g_count && peaked.size() < MAX_LINKED_PEAKS; ++g) {
        if (l.peak[g] >= 0) peaked.push_back(g);
    }
    for (std::size_t a = 0; a < peaked.size(); ++a) {
        const Pos p = point_pos(l, static_cast<std::size_t>(l.peak[peaked[a]]));
        for (std::size_t b = a + 1; b < peaked.size(); ++b) {
            const Pos q = point_pos(l, static_cast<std::size_t>(l.peak[peaked[b]]));
            // The control point is the sum of both offsets from the centre times 0.18, or 36
            // percent of the way to their midpoint. Offsets (100, 0) and (0, 100) give (18, 18),
            // where the midpoint is (50, 50). Opposite peaks cancel out and their curve runs near
            // the centre.
            const Pos c{((p.x - l.cx) + q.x - l.cx) * 0.18 + l.cx, ((p.y - l.cy) + q.y - l.cy) * 0.18 + l.cy};
            put_quadratic(svg, p, c, q, colour[peaked[a]], "1c", "1");
        }
    }

    // Chains along each group's spoke, bent a quarter turn clockwise.
    for (std::size_t g = 0; g < g_count; ++g) {
        // Already in ascending x order, so joining neighbours in the list walks outward along the
        // spoke without doubling back.
        const std::vector<std::size_t>& list = l.groups.members[g];
        if (list.size() < 2) continue;
        const double a =
            static_cast<double>(g) * 2 * std::numbers::pi / static_cast<double>(g_count) - std::numbers::pi / 2;
        const double ca = l.cosine[g], sa = l.sine[g];
        // The direction at right angles to the spoke. Both ends lie on the spoke, so without a
        // sideways control point the chain would be a straight line hidden on it.
        const double cb = std::cos(a + std::numbers::pi / 2), sb = std::sin(a + std::numbers::pi / 2);
        for (std::size_t k = 0; k + 1 < list.size(); ++k) {
            const std::size_t p = list[k], q = list[k + 1];
            const double t =
                l.x_range.hi > l.x_range.lo ? (fraction(l, l.scale_x[p]) + fraction(l, l.scale_x[q])) * 0.5 : 0.5;
            const double r = radius_at(l, t);
            // Halfway between the two points and 22 px to the side; the curve itself bulges by
            // half of that, 11 px. On the top spoke it bends to the right.
            const Pos c{ca * r + l.cx + 22 * cb, r * sa + l.cy + 22 * sb};
            put_quadratic(svg, point_pos(l, p), c, point_pos(l, q), colour[g], "50", "1.5");
        }
    }

    const std::string_view x_name = spec.x_label.empty() ? std::string_view("X") : spec.x_label;
    const std::string_view y_name = spec.y_label.empty() ? std::string_view("Y") : spec.y_label;
    const std::string_view size_name = spec.z_label.empty() ? std::string_view("Taille") : spec.z_label;
    // Must match the length test in the layout, which decides whether the size range is real.
    const bool sized = spec.sizes.size() >= n;
    std::vector<hover::HoverSlot> slots(n);
    // Each point's disc (its centre and radius), which the groups' names
    // stand clear of or on a halo.
    std::vector<std::array<double, 3>> discs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Pos p = point_pos(l, i);
        const std::size_t g = l.groups.of_point[i];
        const std::uint32_t rgb = colour[g];
        const double t_y =
            l.y_range.hi > l.y_range.lo ? (spec.y[i] - l.y_range.lo) / (l.y_range.hi - l.y_range.lo) : 0.5;
        // The radius runs from min_size to halfway between min_size and max_size. With 6 and 38
        // that is 6 to 22, and y = 42 in 18..72 gives 0.444 x 16 + 6 = 13.11. The size list shows
        // only in the card.
        const double radius = t_y * (spec.max_size - spec.min_size) * 0.5 + spec.min_size;
        discs[i] = {p.x, p.y, radius};
        svg += "<circle cx=\"";
        kit::put_f2(svg, p.x);
        svg += "\" cy=\"";
        kit::put_f2(svg, p.y);
        svg += "\" r=\"";
        kit::put_f2(svg, radius + 10);
        // The glow is 10 px wider than its disc and can lie over discs drawn earlier. Ignoring the
        // pointer, it leaves them reachable for hovering.
        svg += "\" fill=\"";
        common::put_colour_alpha(svg, rgb, "12");
        svg += "\" filter=\"url(#pw-glow)\" pointer-events=\"none\"/><circle data-idx=\"";
        kit::put_uint(svg, i);
        svg += "\" cx=\"";
        kit::put_f2(svg, p.x);
        svg += "\" cy=\"";
        kit::put_f2(svg, p.y);
        svg += "\" r=\"";
        kit::put_f2(svg, radius);
        svg += "\" fill=\"";
        common::put_colour_alpha(svg, rgb, "cc");
        svg += "\" stroke=\"";
        kit::put_hex_color(svg, rgb);
        svg += "\" stroke-width=\"1.5\" filter=\"url(#pw-glow-sm)\"/>";

        std::string card;
        card.reserve(560);
        common::put_group_chip(card, rgb, l.groups.shown[g]);
        // The text shows the raw x while the bar follows the scaled one. With x of 1, 10 and 100
        // on the log scale, 10 reads "10.0" and fills half the bar.
        common::put_meter_row(card, x_name, spec.x[i], common::meter_percent(l.scale_x[i], l.x_range.lo, l.x_range.hi),
                              "#e11d48");
        common::put_meter_row(card, y_name, spec.y[i], common::meter_percent(spec.y[i], l.y_range.lo, l.y_range.hi),
                              "#6366f1");
        if (sized) {
            common::put_meter_row(card, size_name, spec.sizes[i],
                                  common::meter_percent(spec.sizes[i], l.size_range.lo, l.size_range.hi), "#0891b2");
        }
        // Slot i belongs to the disc whose data-idx is i, so the two numberings must stay the
        // same.
        slots[i].title = spec.labels[i];
        slots[i].html = std::move(card);
    }

    // Names that may reach past the picture or into each other (long ones,
    // many groups) are fitted by the page, each whole in its tooltip.
    const auto name_at = [&](std::size_t g) {
        const double ca = l.cosine[g];
        return tarn::common::name_box(l.groups.names[g], l.cx + ca * (l.outer_radius + 22),
                                      l.cy + l.sine[g] * (l.outer_radius + 22) + 4, ca > 0.05 ? 1 : ca < -0.05 ? -1 : 0,
                                      NAME_PX * 1.1);
    };
    std::vector<tarn::common::NameBox> name_boxes(g_count);
    // The boxes are all gathered before any name is written, because the crowding test compares
    // them with one another and its answer decides the class each name gets.
    for (std::size_t g = 0; g < g_count; ++g) name_boxes[g] = name_at(g);
    const bool names_fitted = tarn::common::boxes_crowd(
        name_boxes, {0, 0, static_cast<double>(spec.width), static_cast<double>(spec.height)});
    for (std::size_t g = 0; g < g_count; ++g) {
        const double ca = l.cosine[g];
        // The same position as in name_at above; if one changes, the other must too, or the boxes
        // no longer describe the drawn text.
        const double name_x = l.cx + ca * (l.outer_radius + 22);
        const double name_y = l.cy + l.sine[g] * (l.outer_radius + 22) + 4;
        svg += "<text x=\"";
        kit::put_f2(svg, name_x);
        svg += "\" y=\"";
        kit::put_f2(svg, name_y);
        // Names right of the centre grow rightward and those on the left grow leftward, away from
        // the circle. The 0.05 margin centres names near the vertical, where the cosine of the top
        // spoke comes out as a tiny number instead of exactly 0.
        svg += ca > 0.05    ? "\" text-anchor=\"start\""
               : ca < -0.05 ? "\" text-anchor=\"end\""
                            : "\" text-anchor=\"middle\"";
        // A name a point's disc reaches under (many groups, large points)
        // stands on a halo of the ground, so that it reads on the disc.
        const tarn::common::NameBox& box = name_boxes[g];
        // Clamping the disc's centre to the box gives the box's nearest point, and the disc
        // reaches under the name when that point is closer than its radius. A centre 10 px left of
        // the box and level with it, with radius 13, gives 100 < 169. Merely touching does not
        // count.
        const bool under_disc = std::any_of(discs.begin(), discs.end(), [&](const std::array<double, 3>& d) {
            const double dx = d[0] - std::clamp(d[0], box.x0, box.x1);
            const double dy = d[1] - std::clamp(d[1], box.y0, box.y1);
            return dx * dx + dy * dy < d[2] * d[2];
        });
        // Written while the text tag is still open, so it has to stay ahead of the closing
        // bracket.
        if (under_disc) kit::put_text_halo(svg, 0xffffff);
        // The group's name in its colour at eight tenths where that reads on
        // the card, else a full shade of it that does.
        if (names_fitted) svg += " class=\"tw-pwn\"";
        svg += " font-family=\"system-ui,sans-serif\" font-size=\"8.5\" font-weight=\"700\" fill=\"";
        // The suffix cc is 204 of 255, the same 0.8 that the test is given; the two must change
        // together.
        if (kit::reads_at(0xffffff, colour[g], 0.8)) common::put_colour_alpha(svg, colour[g], "cc");
        else kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, colour[g]));
        svg += "\">";
        svg += l.groups.shown[g];
        svg += "</text>";
    }

    svg += "<circle cx=\"";
    kit::put_f2(svg, l.cx);
    svg += "\" cy=\"";
    kit::put_f2(svg, l.cy);
    svg += "\" r=\"36.00\" fill=\"none\" stroke=\"#6366f118\" stroke-width=\"1\"/><circle cx=\"";
    kit::put_f2(svg, l.cx);
    svg += "\" cy=\"";
    kit::put_f2(svg, l.cy);
    svg += "\" r=\"3\" fill=\"#6366f133\"/>";

    if (!spec.title.empty()) {
        svg += "<text x=\"";
        kit::put_f2(svg, l.cx);
        svg +=
            "\" y=\"20\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"11\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(svg, spec.title);
        svg += "</text>";
    }
    svg += "</svg>";
    // The selector has to match the class put on the names above, and it is added only when they
    // carry it.
    if (names_fitted) tarn::common::put_name_fit(svg, ".tw-pwn");
    svg += common::CARD_STYLE;
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::plot_web::radial
