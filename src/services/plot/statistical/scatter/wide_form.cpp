#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::wide_form {

std::string render(const ScatterSpec& s) {
    const std::size_t n = s.x.size();
    if (s.series.empty() || n == 0) return {};
    Extent ex, ey;
    for (std::size_t i = 0; i < n; ++i) {
        ex.add(s.x[i]);
        for (const NamedSeries& one : s.series)
            if (i < one.values.size()) ey.add(one.values[i]);
    }
    // No usable value, or a -infinity among them: nothing to scale by.
    if (!std::isfinite(ex.lo) || !std::isfinite(ey.lo)) return {};
    std::size_t marks = 0;
    for (const NamedSeries& one : s.series) marks += std::min(one.values.size(), n);
    Plot p = open_plot(s, kit::wrap_sub(s.width, 206), padded_scale(ex, ey), marks * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    for (std::size_t k = 0; k < s.series.size(); ++k) {
        const auto colour = common::hex6(palette_colour(s, k));
        const std::vector<double>& values = s.series[k].values;
        for (std::size_t i = 0; i < n && i < values.size(); ++i) {
            // Each series owns a block of n mark numbers, in 32-bit arithmetic.
            const std::uint32_t j =
                static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(i);
            out += "<g data-idx=\"";
            kit::put_int(out, static_cast<std::int32_t>(j));
            out += '"';
            attr_f2(out, "data-x", s.x[i]);
            attr_f2(out, "data-y", values[i]);
            out += '>';
            common::draw_marker(out, "circle", p.px(s.x[i]), p.py(values[i]), s.point_size, s.stroke_width, 0.78,
                                common::hex6_view(colour), common::hex6_view(colour));
            out += "</g>";
        }
    }
    for (std::size_t k = 0; k < s.series.size(); ++k) {
        const auto colour = common::hex6(palette_colour(s, k));
        const std::int32_t ys = kit::wrap_add(PLOT_TOP, static_cast<std::int64_t>(k) * 22);
        common::draw_marker(out, "circle", kit::wrap_sub(s.width, 132), kit::wrap_add(ys, 10), 6.0, 1.2, 0.85,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "<text x=\"";
        kit::put_int(out, kit::wrap_sub(s.width, 118));
        out += "\" y=\"";
        kit::put_int(out, kit::wrap_add(ys, 14));
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">";
        kit::escape_xml(out, s.series[k].name);
        out += "</text>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::wide_form
