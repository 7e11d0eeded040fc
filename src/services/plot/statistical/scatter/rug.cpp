/*
 * Draws a scatter plot whose points also leave a tick in a band along the bottom and in another
 * along the left edge, so that the spread on each axis can be read alone. The bands are written
 * first because SVG paints later elements over earlier ones. One loop then writes each marker and
 * its two ticks from the same pixel pair, which keeps them in line.
 */
#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/tint.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::rug {

// Only the upper edge of the bottom band is computed from this. The page text below spells out
// 16.00 and 72.00 (56 + 16), so a new depth must be entered there too.
constexpr std::int32_t BAND = 16;  // depth of both rug bands and length of every tick

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    Plot p = open_plot(s, kit::wrap_sub(s.width, 76), padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    const std::uint32_t c = s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR;
    const auto colour = common::hex6(c);
    const auto band = common::hex6(common::tint(c, common::WHITE, 0.88));
    const std::int32_t b = p.bottom();
    // Formatted once, since the bottom band and every vertical tick use it; a bottom at 400 puts
    // the edge at 384.
    std::string band_edge;
    kit::put_f2(band_edge, static_cast<double>(b) - BAND);

    out += "<rect x=\"56\" y=\"";
    out += band_edge;
    out += "\" width=\"";
    kit::put_int(out, p.frame.plot_width);
    out += "\" height=\"16.00\" fill=\"#";
    out += common::hex6_view(band);
    out += "\"/><rect x=\"56\" y=\"38\" width=\"16.00\" height=\"";
    kit::put_int(out, p.frame.plot_height);
    out += "\" fill=\"#";
    out += common::hex6_view(band);
    out += "\"/>";
    // Begins by closing the quote of the attribute before it, so it must be called straight after
    // the y2 value.
    const auto tick_tail = [&] {
        out += "\" stroke=\"#";
        out += common::hex6_view(colour);
        out += "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-opacity=\"0.8\"/>";
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t x = p.px_scaled(s.x[i]);
        const std::int32_t y = p.py_scaled(s.y[i]);
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        if (i < s.labels.size()) attr_text(out, "data-lbl", s.labels[i]);
        out += '>';
        common::draw_marker(out, s.symbol, x, y, s.point_size, s.stroke_width, 0.82, common::hex6_view(colour),
                            common::hex6_view(colour));
        // The ticks follow the closed group, so they are not part of the element that carries the
        // point's data.
        out += "</g><line x1=\"";
        kit::put_int(out, x);
        out += "\" y1=\"";
        kit::put_int(out, b);
        out += "\" x2=\"";
        kit::put_int(out, x);
        out += "\" y2=\"";
        out += band_edge;
        tick_tail();
        out += "<line x1=\"56\" y1=\"";
        kit::put_int(out, y);
        out += "\" x2=\"72.00\" y2=\"";
        kit::put_int(out, y);
        tick_tail();
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::rug
