/*
 * Draws filled, half-transparent bubbles and then writes a short name above each bubble that has
 * one. The layout decides the drawing order and the scale, and all coordinates come from the axis
 * plot opened with it. Names are handled in two passes: the first only measures their boxes to
 * learn whether they crowd, the second writes them, marked for fitting if so. Both passes must use
 * the same text and position, or the test would judge names other than those drawn.
 */
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::labeled {
namespace {

// A limit in bytes, not letters: "United States" takes 13 and stays whole, while accented or
// non-Latin names reach the limit with fewer letters.
constexpr std::size_t LABEL_BYTES = 18;

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, 76));
    draw_axes(p, s, *layout);
    const common::DistinctTexts groups(s.categories, layout->n, true);
    // A reference into p, so it must not be used once p is moved from at the end.
    std::string& out = p.frame.page;
    const std::uint32_t plain = single_colour(s);
    for (std::size_t i : layout->order) {
        std::uint32_t colour = plain;
        if (!s.categories.empty()) {
            // When categories are given but the list is too short for point i, or the text is not
            // found, the bubble takes palette entry 0, not the plain colour.
            const std::size_t k =
                i < s.categories.size() && !groups.empty() ? groups.find(s.categories[i]).value_or(0) : 0;
            colour = common::palette_color(s.palette, k);
        }
        out += "<circle";
        common::attr_index(out, "data-idx", i);
        common::attr_i(out, "cx", p.cx(s.x[i]));
        common::attr_i(out, "cy", p.cy(s.y[i]));
        common::attr_f2(out, "r", bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size));
        common::attr_color(out, "fill", colour);
        out += " fill-opacity=\"0.55\"";
        common::attr_color(out, "stroke", colour);
        common::attr_f2(out, "stroke-width", s.stroke_width);
        out += "/>";
    }
    // Names of bubbles that stand close (or past the picture) are fitted by
    // the page: of two over each other, the smaller bubble's gives way, its
    // bubble's tooltip still naming it.
    std::vector<common::NameBox> boxes;
    // A separate loop after the circles, since SVG paints in document order and names must lie
    // above all bubbles.
    for (std::size_t i : layout->order) {
        if (i >= s.labels.size() || s.labels[i].empty()) continue;
        const double r = bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size);
        boxes.push_back(common::name_box(kit::utf8_cut(s.labels[i], LABEL_BYTES), p.cx(s.x[i]),
                                         kit::sat_add(p.cy(s.y[i]), -static_cast<double>(kit::sat_i32(r)) - 4.0), 0,
                                         10));
    }
    const common::NameBox room{0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
    const bool fitted = common::boxes_crowd(boxes, room);
    for (std::size_t i : layout->order) {
        if (i >= s.labels.size() || s.labels[i].empty()) continue;
        const std::int32_t cx = p.cx(s.x[i]);
        const std::int32_t cy = p.cy(s.y[i]);
        const double r = bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size);
        out += "<text";
        common::attr_i(out, "x", cx);
        // The baseline sits 4 pixels above the bubble's top: centre 200 and radius 12 give 184.
        common::attr_i(out, "y", kit::sat_add(cy, -static_cast<double>(kit::sat_i32(r)) - 4.0));
        out +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"600\" "
            "fill=\"#e2e8f0\" stroke=\"#0f172a\" stroke-width=\"3\" paint-order=\"stroke\"";
        if (fitted) out += " class=\"tw-nm\"";
        out += '>';
        kit::escape_xml(out, kit::utf8_cut(s.labels[i], LABEL_BYTES));
        out += "</text>";
    }
    // Names the class set on the texts above; the two must match for the page to find them.
    if (fitted) p.frame.fitted_names = ".tw-nm";
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::labeled
