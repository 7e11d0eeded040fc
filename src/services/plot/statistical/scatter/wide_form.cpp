#include <cmath>
#include <string_view>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::wide_form {
namespace {

// A key name: its size, and the room from where it starts to the picture's
// right edge.
constexpr double KEY_NAME_PX = 11;
constexpr double KEY_NAME_ROOM = 118 - 4;

}  // namespace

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
    // The key: a column of dots and names right of the plot, as long as its
    // entries stand within the picture's foot and its names within its
    // right edge; else the shared legend's column or grid, each name
    // shortened to its room and whole in its tooltip.
    const std::size_t count = s.series.size();
    bool fits = static_cast<double>(PLOT_TOP) + 22.0 * static_cast<double>(count) <= s.height - 8.0;
    for (std::size_t k = 0; fits && k < count; ++k)
        fits = !common::name_overruns(s.series[k].name, KEY_NAME_ROOM, KEY_NAME_PX);
    if (!fits) {
        const common::LegendRoom room{s.width - 136.0, PLOT_TOP + 4.0, s.width - 4.0, s.height - 8.0, 22, 14, 14};
        common::svg_legend_column(
            out, count, room, [&](std::size_t k) { return std::string_view(s.series[k].name); },
            [&](std::size_t k) { return palette_colour(s, k); });
        return close_plot(std::move(p), s.hover_slots);
    }
    for (std::size_t k = 0; k < count; ++k) {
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
