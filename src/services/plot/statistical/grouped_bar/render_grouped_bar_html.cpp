/*
 * Draws the upright layout of the grouped and stacked charts and hands 'h' requests to the
 * horizontal one. prepare settles the category order and the value range, open_page starts the
 * frame, and the helpers then append to that frame's page text until close_page takes it over.
 * Later SVG elements paint over earlier ones, so levels and axes are written before the bars.
 */
#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/grouped_bar/common.h"

namespace tarn::grouped_bar {
namespace {

// LEFT and TOP are part of the 216 and 94 pixels subtracted below, leaving 160 to the right of the
// plot and 52 under it.
constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;

}  // namespace

std::string render_grouped_bar_html(const GroupedBarSpec& spec) {
    if (spec.orientation == 'h') return render_grouped_bar_horiz(spec);
    if (spec.labels.empty() || spec.series.empty()) return {};

    // The height is widened to 64 bits first, since subtracting 94 from a very negative one would
    // overflow 32 bits.
    const Prepared p = prepare(spec, static_cast<double>(std::int64_t{spec.height} - 94));
    const std::size_t n = spec.labels.size();
    const std::size_t count = p.series_count;
    common::Frame f = open_page(spec, p, LEFT, TOP, std::int64_t{spec.width} - 216, std::int64_t{spec.height} - 94);
    const std::int32_t pw = f.plot_width;
    const std::int32_t ph = f.plot_height;
    const double span = p.span();
    common::value_levels(f, 6, p.vlo, span, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    const double gw = pw / static_cast<double>(n);
    // With 221 px per category and three series, a grouped bar is 221 / 3.8 * 0.88 = 51.2 px wide,
    // and the remaining 67.5 px separate the groups.
    const double bw = spec.stacked ? 0.62 * gw : gw / (static_cast<double>(count) + 0.8) * 0.88;
    // The bars stand on the plot's bottom edge, or on the zero line where
    // some hang below it.
    const double bottom = p.below_zero() ? TOP + ph * (p.vmax / span) : static_cast<double>(TOP) + ph;
    if (p.below_zero()) {
        const std::int32_t zero = kit::sat_i32(bottom);
        common::svg_zero_line(f.page, LEFT, zero, kit::clamp_i32(std::int64_t{LEFT} + pw), zero);
    }
    const std::int32_t caption_y = kit::clamp_i32(std::int64_t{TOP} + ph + 16);
    const bool crowded = captions_crowd(spec, gw, true);
    if (crowded) f.fitted_names = ".tw-xt";
    for (std::size_t j = 0; j < n; ++j) {
        const double gx = LEFT + static_cast<double>(j) * gw;
        const std::string& label = spec.labels[p.order[j]];
        f.page += "<text x=\"";
        kit::put_f2(f.page, gx + gw / 2);
        f.page += "\" y=\"";
        kit::put_int(f.page, caption_y);
        caption_tail(f.page, "middle", "tw-xt", label, crowded);

        double base = bottom;
        double foot = bottom;
        for (std::size_t s = 0; s < count; ++s) {
            const NamedSeries& series = spec.series[s];
            const double v = shown(value_at(series, p, j));
            const double h = std::fabs(v / span * ph);
            // The index follows the drawn order, after sorting: with three series, the last bar of
            // the second category drawn is 1 * 3 + 2 = 5.
            const std::uint64_t idx = static_cast<std::uint64_t>(j) * count + s;
            const std::uint32_t color = common::palette_color(spec.palette, s);
            if (spec.stacked) {
                // A negative part hangs below those hanging before it.
                const double y = v < 0 ? foot : (base -= h);
                // SVG places a rectangle by its top, so base moves before use and foot after it.
                // From a zero line at 350, heights 90, -40 and 50 start at 260, 350 and 210.
                if (v < 0) foot += h;
                bar_head(f.page, idx, s, v, series.first, label, gx + (gw - bw) / 2, y, bw, h, color);
                f.page += " rx=\"3\" stroke=\"#fff\" stroke-width=\"0.5\"/>";
            } else {
                const double x = gx + (gw - static_cast<double>(count) * bw) / 2 + static_cast<double>(s) * bw;
                const double y = v < 0 ? bottom : bottom - h;
                // Only the drawn width is raised to 1 px; x still advances by bw, so very thin
                // bars overlap instead of leaving the plot.
                bar_head(f.page, idx, s, v, series.first, label, x, y, std::max(bw, 1.0), h, color);
                f.page += " rx=\"3\" fill-opacity=\"0.88\" stroke=\"#fff\" stroke-width=\"0.4\"/>";
                if (spec.show_values && kit::sat_i32(h) >= static_cast<std::int64_t>(spec.value_label_min_px)) {
                    // Above a bar's top, below a hanging bar's foot.
                    value_label(f.page, x + bw / 2, v < 0 ? y + h + 9 : y - 2, "middle", v);
                }
            }
        }
    }
    return close_page(std::move(f), spec, p);
}

}  // namespace tarn::grouped_bar
