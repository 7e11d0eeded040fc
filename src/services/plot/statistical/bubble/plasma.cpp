/*
 * Draws each point as four circles around one centre, from a wide faint halo to a small bright
 * core, wrapped in one group per point. The blur filters are written once and the circles refer to
 * them by id, so the ids in the definitions and in the url(...) references must stay the same.
 */
#include <array>

#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::plasma {
namespace {

// One neon colour per point: point i takes entry i mod 8.
constexpr std::array<std::uint32_t, 8> PLASMA_COLORS{0x00e5ff, 0xff00c8, 0x00ff88, 0xffd600,
                                                     0xff4d00, 0x7b00ff, 0x00ffd0, 0xff0055};

// The glow and core filters; the same whatever the points.
constexpr std::string_view DEFINITIONS =
    "<defs><filter id=\"plsf\" x=\"-80%\" y=\"-80%\" width=\"360%\" height=\"360%\">"
    "<feGaussianBlur stdDeviation=\"4\" result=\"b\"/>"
    "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
    "<filter id=\"plscore\" x=\"-100%\" y=\"-100%\" width=\"400%\" height=\"400%\">"
    "<feGaussianBlur stdDeviation=\"2.5\" result=\"b\"/>"
    "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter></defs>";

// Writes the shared attributes and leaves the tag open; the caller adds paint and filter and must
// close it.
void circle(std::string& out, std::int32_t cx, std::int32_t cy, double r) {
    out += "<circle";
    common::attr_i(out, "cx", cx);
    common::attr_i(out, "cy", cy);
    common::attr_f2(out, "r", r);
}

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, 76));
    draw_axes(p, s, *layout);
    std::string& out = p.frame.page;
    out += DEFINITIONS;
    for (std::size_t i : layout->order) {
        const std::int32_t cx = p.cx(s.x[i]);
        const std::int32_t cy = p.cy(s.y[i]);
        const double r = bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size);
        // Chosen by the point's index, not its place in the drawing order, so sorting does not
        // change colours: point 9 takes entry 1.
        const std::uint32_t c = PLASMA_COLORS[i % PLASMA_COLORS.size()];
        // Opens the group that the core circle's closing text ends below.
        open_point_group(out, s, i);
        // The circles go from the outside in, so that the core is painted last and stays on top. A
        // radius of 10 gives 22, 16, 11.5 and 5.5; the halos therefore reach beyond the computed
        // bubble radius, and the core stays inside it.
        circle(out, cx, cy, 2.2 * r);
        out += " fill=\"none\"";
        common::attr_color(out, "stroke", c);
        out += " stroke-width=\"1\" stroke-opacity=\"0.12\" filter=\"url(#plsf)\"/>";
        circle(out, cx, cy, 1.6 * r);
        out += " fill=\"none\"";
        common::attr_color(out, "stroke", c);
        out += " stroke-width=\"1.5\" stroke-opacity=\"0.25\" filter=\"url(#plsf)\"/>";
        circle(out, cx, cy, 1.15 * r);
        common::attr_color(out, "fill", c);
        out += " fill-opacity=\"0.06\"";
        common::attr_color(out, "stroke", c);
        out += " stroke-width=\"2\" stroke-opacity=\"0.55\" filter=\"url(#plsf)\"/>";
        circle(out, cx, cy, 0.55 * r);
        common::attr_color(out, "fill", c);
        out += " fill-opacity=\"0.9\" filter=\"url(#plscore)\"/></g>";
    }
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::plasma
