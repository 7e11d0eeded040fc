/*
 * Draws each point as a glass-like ball on the shared axes: a blurred halo, a shaded body and a
 * white highlight, grouped as one mark. The gradients are written ahead of the marks, two per
 * point, with the point's index in their ids, and the marks refer to them by the same index.
 * Colours also go by index, so neither the size nor the drawing order changes them.
 */
#include <array>

#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::deluxe {
namespace {

// Four shades of one hue: deep, base, light, pale. Point i takes row i mod 7.
struct Shades {
    // `deep` colours the rim of the body gradient and `pale` its bright spot; `base` also paints
    // the halo and the outline.
    std::uint32_t deep;
    std::uint32_t base;
    std::uint32_t light;
    std::uint32_t pale;
};

// clang-format off
constexpr std::array<Shades, 7> DELUXE_SHADES{{
    {0x0d2a4a, 0x3b82f6, 0x93c5fd, 0xdbeafe},
    {0x1a0a2e, 0x7c3aed, 0xa78bfa, 0xede9fe},
    {0x052e1c, 0x059669, 0x34d399, 0xd1fae5},
    {0x2d1b00, 0xd97706, 0xfbbf24, 0xfef3c7},
    {0x2d0a1a, 0xdb2777, 0xf472b6, 0xfce7f3},
    {0x001a2d, 0x0284c7, 0x38bdf8, 0xe0f2fe},
    {0x1a0a2e, 0x9333ea, 0xc084fc, 0xf3e8ff},
}};
// clang-format on

const Shades& shades_of(std::size_t i) { return DELUXE_SHADES[i % DELUXE_SHADES.size()]; }

// Offset and opacity are passed as ready text and appear in the page exactly as given.
void stop(std::string& out, std::string_view offset, std::uint32_t colour, std::string_view opacity) {
    out += "<stop offset=\"";
    out += offset;
    out += '"';
    common::attr_color(out, "stop-color", colour);
    out += " stop-opacity=\"";
    out += opacity;
    out += "\"/>";
}

// The halo filter, then a body gradient and a highlight gradient for every
// point, in index order.
void definitions(std::string& out, std::size_t n) {
    // The filter area reaches half the halo's box beyond it on every side; SVG's default of 10%
    // could cut the blur off visibly.
    out +=
        "<defs><filter id=\"irdsf\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
        "<feGaussianBlur stdDeviation=\"6\" result=\"b\"/>"
        "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
    // Runs over the same n as the layout's order, so each id used by a mark exists. Point 9 takes
    // row 2 of the shades and the ids irdrg9 and irdsh9.
    for (std::size_t i = 0; i < n; ++i) {
        const Shades& c = shades_of(i);
        out += "<radialGradient id=\"irdrg";
        kit::put_uint(out, i);
        out += "\" cx=\"32%\" cy=\"28%\" r=\"72%\" fx=\"32%\" fy=\"28%\">";
        // Opacity falls along with the lightness, from 0.98 at the bright spot to 0.22 at the rim,
        // so overlapping balls show through at their edges.
        stop(out, "0", c.pale, "0.98");
        stop(out, "0.3", c.light, "0.82");
        stop(out, "0.65", c.base, "0.55");
        stop(out, "1", c.deep, "0.22");
        out += "</radialGradient><radialGradient id=\"irdsh";
        kit::put_uint(out, i);
        out +=
            "\" cx=\"38%\" cy=\"30%\" r=\"35%\"><stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.7\"/>"
            "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient>";
    }
    out += "</defs>";
}

// Leaves the tag open: the caller adds radius and paint, then closes it.
void centre(std::string& out, std::int32_t cx, std::int32_t cy) {
    out += "<circle";
    common::attr_i(out, "cx", cx);
    common::attr_i(out, "cy", cy);
}

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, 76));
    std::string& out = p.frame.page;
    definitions(out, layout->n);
    draw_axes(p, s, *layout);
    for (std::size_t i : layout->order) {
        const std::int32_t cx = p.cx(s.x[i]);
        const std::int32_t cy = p.cy(s.y[i]);
        const double r = bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size);
        const std::uint32_t base = shades_of(i).base;
        // Later elements cover earlier ones, so the halo must come first and the highlight last.
        // The group opened here is closed together with the highlight.
        open_point_group(out, s, i);
        centre(out, cx, cy);
        // A fifth wider than the body, so that it shows around it: a radius of 20 gets a halo of
        // 24.
        common::attr_f2(out, "r", 1.2 * r);
        common::attr_color(out, "fill", base);
        out += " fill-opacity=\"0.12\" filter=\"url(#irdsf)\"/>";
        centre(out, cx, cy);
        common::attr_f2(out, "r", r);
        out += " fill=\"url(#irdrg";
        kit::put_uint(out, i);
        out += ")\"";
        common::attr_color(out, "stroke", base);
        out += " stroke-width=\"0.8\" stroke-opacity=\"0.45\"/>";
        centre(out, cx, cy);
        common::attr_f2(out, "r", r);
        out += " fill=\"url(#irdsh";
        kit::put_uint(out, i);
        out += ")\"/></g>";
    }
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::deluxe
