#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/colour_ramp.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::continuous_hue {

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    const std::int32_t pw = kit::wrap_sub(s.width, 136);
    Plot p = open_plot(s, pw, padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;

    Extent v;
    const std::size_t m = std::min(s.color_values.size(), n);
    for (std::size_t i = 0; i < m; ++i) v.add(s.color_values[i]);
    // No usable value: the range 0 to 1, as the sized drawing does, so every
    // point takes the low colour and the bar reads the two ends of that range.
    if (v.lo > v.hi) {
        v.lo = 0;
        v.hi = 1;
    }
    const double vspan = std::max(v.hi - v.lo, 1e-9);
    for (std::size_t i = 0; i < n; ++i) {
        const double value = i < s.color_values.size() ? s.color_values[i] : v.lo;
        const double ratio = (value - v.lo) / vspan;
        const double t = std::isnan(ratio) ? ratio : std::min(1.0, std::max(0.0, ratio));  // NaN stays NaN: black
        const auto colour = common::hex6(ramp_colour(s.color_low, s.color_high, t));
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        attr_f2(out, "data-v", value);
        out += '>';
        common::draw_marker(out, s.symbol, p.px_scaled(s.x[i]), p.py_scaled(s.y[i]), s.point_size, s.stroke_width, 0.82,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }

    // The colour bar; its gradient id is the same on every page.
    out += "<defs><linearGradient id=\"twschg\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    for (int k = 0; k <= 7; ++k) {
        out += "<stop offset=\"";
        kit::put_f2(out, k / 7.0);
        out += "\" stop-color=\"";
        kit::put_hex_color(out, ramp_colour(s.color_low, s.color_high, std::min(k / 7.0, 1.0)));
        out += "\"/>";
    }
    out += "</linearGradient></defs>";
    const std::int32_t bar_height = std::max(kit::wrap_sub(p.frame.plot_height, 12), 40);
    out += "<rect x=\"";
    kit::put_int(out, kit::wrap_sub(s.width, 66));
    out += "\" y=\"";
    kit::put_int(out, PLOT_TOP + 6);
    out += "\" width=\"14\" height=\"";
    kit::put_int(out, bar_height);
    out += "\" fill=\"url(#twschg)\" stroke=\"#475569\" stroke-width=\"0.5\"/>";
    // The bar's two figures in the kit's one tick form ("15.00T", not a
    // dozen digits past the picture's edge).
    const kit::TickForm form = kit::tick_form(v.lo, v.hi, v.hi - v.lo, kit::TickBase::TwoDecimals);
    const auto bar_label = [&](std::int32_t y, double value) {
        out += "<text x=\"";
        kit::put_int(out, kit::wrap_sub(s.width, 48));
        out += "\" y=\"";
        kit::put_int(out, y);
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">";
        kit::put_tick(out, value, form);
        out += "</text>";
    };
    bar_label(PLOT_TOP + 14, v.hi);
    bar_label(kit::wrap_add(PLOT_TOP + 6, bar_height), v.lo);
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::continuous_hue
