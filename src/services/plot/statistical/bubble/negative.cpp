/*
 * Draws bubbles whose style tells the sign of their size: strong fill and plain outline from zero
 * up, faint fill and dashed outline below. One test per point picks colour, opacity, outline width
 * and dashes together, so they cannot disagree. The key is written after the bubbles, in the
 * margin kept free when the plot was opened, and repeats the same two styles by hand; a change to
 * one needs the same change in the other.
 */
#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::negative {
namespace {

// The two-entry key right of the plot: a solid swatch for sizes of zero or
// more, a faint dashed one (always 1.5 wide) for negative sizes.
void sign_legend(std::string& out, const BubbleSpec& s) {
    // The swatch is 12 wide and ends at width − 118, which leaves 6 pixels before the text at
    // width − 112.
    const std::int32_t swatch_x = kit::sat_add(s.width, -130.0);
    const std::int32_t text_x = kit::sat_add(s.width, -112.0);
    out += "<rect";
    common::attr_i(out, "x", swatch_x);
    common::attr_i(out, "y", PLOT_TOP + 6);
    out += " width=\"12\" height=\"12\"";
    common::attr_color(out, "fill", s.color_high);
    out += " fill-opacity=\"0.6\"/><text";
    common::attr_i(out, "x", text_x);
    // Text is placed by its baseline, so it sits 10 below the swatch's top edge. The second entry
    // repeats both offsets 20 pixels lower.
    common::attr_i(out, "y", PLOT_TOP + 16);
    out += " font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">positive</text><rect";
    common::attr_i(out, "x", swatch_x);
    common::attr_i(out, "y", PLOT_TOP + 26);
    out += " width=\"12\" height=\"12\"";
    common::attr_color(out, "fill", s.color_low);
    out += " fill-opacity=\"0.25\"";
    common::attr_color(out, "stroke", s.color_low);
    out += " stroke-width=\"1.5\" stroke-dasharray=\"4,3\"/><text";
    common::attr_i(out, "x", text_x);
    common::attr_i(out, "y", PLOT_TOP + 36);
    out += " font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">negative</text>";
}

}  // namespace

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    // The wider margin of 196 holds the key, which starts 130 pixels from the right edge.
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, 196));
    draw_axes(p, s, *layout);
    std::string& out = p.frame.page;
    // Both outline widths are written once; the bubbles copy them.
    const std::string positive_width = kit::fmt_f2(s.stroke_width);
    // Dashed outlines are at least 2 wide so that they stay visible: a stroke width of 1 gives
    // 1.00 for positive and 2.00 for negative bubbles, while 3 gives 3.00 for both.
    const std::string negative_width = kit::fmt_f2(std::max(s.stroke_width, 2.0));
    for (std::size_t i : layout->order) {
        const double size = s.sizes[i];
        const bool positive = size >= 0.0;  // a NaN size is drawn as a negative one
        const std::uint32_t colour = positive ? s.color_high : s.color_low;
        out += "<circle";
        common::attr_index(out, "data-idx", i);
        common::attr_f2(out, "data-y", s.y[i]);
        common::attr_f2(out, "data-s", size);
        // A point past the end of the labels gets no attribute at all, whereas an empty label
        // within the list still passes this test.
        if (i < s.labels.size()) common::attr_text(out, "data-lbl", s.labels[i]);
        common::attr_i(out, "cx", p.cx(s.x[i]));
        common::attr_i(out, "cy", p.cy(s.y[i]));
        common::attr_f2(out, "r", bubble_radius(size, *layout, s.min_size, s.max_size));
        common::attr_color(out, "fill", colour);
        out += positive ? " fill-opacity=\"0.6\"" : " fill-opacity=\"0.25\"";
        common::attr_color(out, "stroke", colour);
        common::attr_raw(out, "stroke-width", positive ? positive_width : negative_width);
        if (!positive) out += " stroke-dasharray=\"4,3\"";
        out += "/>";
    }
    sign_legend(out, s);
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::negative
