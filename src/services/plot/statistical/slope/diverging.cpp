/*
 * Measures every change before drawing anything, because a bar's length is relative to the largest
 * change. The centre line and its heading come next, then for each row its bar, its name and its
 * value. SVG paints later elements over earlier ones, so the bars cover the dashed line. Heights
 * come from a row's index and the pitch, not from its values.
 */
#include "services/plot/statistical/slope/diverging.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::diverging {
namespace {

// The limit counts bytes, not characters, so a label in a multi-byte script is cut after fewer
// letters.
constexpr std::size_t LABEL_BYTES = 14;

// Leaves the tag open: the caller adds a halo if needed, then the fill, then the closing bracket
// of the tag.
void text_open(std::string& svg, std::int64_t x, std::int64_t y, std::string_view anchor) {
    svg += "<text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += "\" text-anchor=\"";
    svg += anchor;
    svg += "\" font-family=\"Arial,sans-serif\" font-size=\"10\"";
}

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    std::vector<double> change(p.n);
    double largest = 0;
    for (std::size_t i = 0; i < p.n; ++i) {
        change[i] = p.rights[i] - p.lefts[i];
        const double d = std::fabs(change[i]);
        // A NaN change is kept out of the scale, so it cannot affect the other rows' bars.
        if (!std::isnan(d)) largest = std::max(largest, d);
    }
    // When no row changes, this floor keeps the division below from being 0/0, and the bars get
    // length 0.
    largest = std::max(largest, 1e-12);
    const std::int64_t top = p.top;
    const std::int64_t cx = spec.width / 2;
    // The longest bar stops 30 px short of half the distance between the ends: with ends at 100
    // and 600, reach is 500 / 2 - 30 = 220.
    const double reach = static_cast<double>((std::int64_t{p.right_x} - p.left_x) / 2 - 30);
    // The rows share the plot's height, however many; where their names
    // would run into each other, every k-th row is named (and valued), the
    // rest by their bars' tooltips.
    const double even = static_cast<double>(p.plot_h) / static_cast<double>(p.n);
    // With a positive plot height the pitch is the even share, even below 8: 400 px over 100 rows
    // gives 4. The 8 px minimum takes effect only when the plot has no height to share.
    const double pitch = even < 8.0 && p.plot_h > 0 ? even : std::max(even, 8.0);
    const std::size_t named_every = tarn::common::names_kept_every_down(pitch, 10);

    svg += "<line x1=\"";
    kit::put_int(svg, cx);
    svg += "\" y1=\"";
    kit::put_int(svg, top);
    svg += "\" x2=\"";
    kit::put_int(svg, cx);
    svg += "\" y2=\"";
    kit::put_int(svg, top + p.plot_h);
    svg += "\" stroke=\"#94a3b8\" stroke-width=\"1.4\" stroke-dasharray=\"4,3\"/>";
    svg += "<text x=\"";
    kit::put_int(svg, cx);
    svg += "\" y=\"";
    kit::put_int(svg, top - 10);
    svg +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" "
        "fill=\"#374151\">&#916; (";
    kit::escape_xml(svg, spec.right_label);
    svg += " - ";
    kit::escape_xml(svg, spec.left_label);
    svg += ")</text>";

    for (std::size_t i = 0; i < p.n; ++i) {
        const double di = static_cast<double>(i);
        // Both edges are computed from the index, not by adding up rounded heights, so a row's
        // lower edge is exactly the next row's upper edge and rounding does not pile up.
        const std::int64_t y0 = kit::sat_i32(di * pitch);
        const std::int64_t y1 = kit::sat_i32((di + 1.0) * pitch);
        // With a largest change of 25 and a reach of 220, a change of 15 gives 15 / 25 * 220 = 132
        // px.
        const std::int64_t bw = kit::sat_i32(std::fabs(change[i] / largest) * reach);
        const bool rise = change[i] >= 0;  // NaN: a fall
        const std::string_view colour = rise ? "#10B981" : "#F43F5E";
        const std::int64_t yc = ((top + y0) + (top + y1)) / 2;

        svg += "<rect";
        common::mark_attrs(svg, p, i);
        svg += " x=\"";
        // A rect extends rightwards from x, so a fall has to start bw to the left of the centre to
        // end on it.
        kit::put_int(svg, rise ? cx : cx - bw);
        svg += "\" y=\"";
        kit::put_int(svg, top + y0 + 2);
        svg += "\" width=\"";
        // A row without change still gets a visible sliver 1 px wide.
        kit::put_int(svg, std::max<std::int64_t>(bw, 1));
        svg += "\" height=\"";
        // Bars are inset by 2 px above and below, which leaves 4 px between neighbours. At a pitch
        // of 4 nothing would remain, so the height stays at 2.
        kit::put_int(svg, std::max<std::int64_t>(y1 - y0 - 4, 2));
        svg += "\" rx=\"3\" fill=\"";
        svg += colour;
        svg += "\" opacity=\"0.85\"/>";

        if (i % named_every != 0) continue;
        // Rows thinner than a name let the bars of its neighbours pass behind
        // it: a halo of the card it is inked for keeps it readable there.
        const bool haloed = named_every > 1;
        // The name stands across the centre line from its own bar, so the two cannot overlap
        // however long the bar is.
        text_open(svg, rise ? cx - 8 : cx + 8, yc + 4, rise ? "end" : "start");
        if (haloed) kit::put_fixed_halo(svg, 0xffffff);
        svg += " fill=\"#374151\">";
        kit::escape_xml(svg, kit::utf8_cut(p.labels[i], LABEL_BYTES));
        svg += "</text>";

        // show_text turns off only the values; the names above are written either way.
        if (!spec.show_text) continue;
        text_open(svg, rise ? cx + bw + 6 : cx - bw - 6, yc + 4, rise ? "start" : "end");
        // The value beside its bar in the rise or fall colour, a shade of it
        // that reads on the card.
        if (haloed) kit::put_fixed_halo(svg, 0xffffff);
        svg += " font-weight=\"700\" fill=\"";
        kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, kit::rgb_of(colour, 0x374151)));
        svg += "\">";
        // The sign is written by hand and the number as its absolute value, so a rise shows a plus
        // and a zero change shows no sign at all.
        if (change[i] > 0) svg += '+';
        if (change[i] < 0) svg += '-';
        kit::put_f2(svg, std::fabs(change[i]));
        svg += "</text>";
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 220, false, &rows); }

}  // namespace tarn::slope::diverging
