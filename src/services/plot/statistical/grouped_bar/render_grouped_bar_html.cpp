#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/grouped_bar/common.h"

namespace tarn::grouped_bar {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;

}  // namespace

std::string render_grouped_bar_html(const GroupedBarSpec& spec) {
    if (spec.orientation == 'h') return render_grouped_bar_horiz(spec);
    if (spec.labels.empty() || spec.series.empty()) return {};

    const Prepared p = prepare(spec);
    const std::size_t n = spec.labels.size();
    const std::size_t count = p.series_count;
    common::Frame f = open_page(spec, p, LEFT, TOP, std::int64_t{spec.width} - 216, std::int64_t{spec.height} - 94);
    const std::int32_t pw = f.plot_width;
    const std::int32_t ph = f.plot_height;
    common::value_levels(f, 6, 0.0, p.vmax, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    const double gw = pw / static_cast<double>(n);
    const double bw = spec.stacked ? 0.62 * gw : gw / (static_cast<double>(count) + 0.8) * 0.88;
    const double bottom = static_cast<double>(TOP) + ph;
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
        for (std::size_t s = 0; s < count; ++s) {
            const NamedSeries& series = spec.series[s];
            const double v = shown(value_at(series, p, j));
            const double h = std::max(v / p.vmax * ph, 0.0);
            const std::uint64_t idx = static_cast<std::uint64_t>(j) * count + s;
            const std::uint32_t color = common::palette_color(spec.palette, s);
            if (spec.stacked) {
                base -= h;
                bar_head(f.page, idx, s, v, series.first, label, gx + (gw - bw) / 2, base, bw, h, color);
                f.page += " rx=\"3\" stroke=\"#fff\" stroke-width=\"0.5\"/>";
            } else {
                const double x = gx + (gw - static_cast<double>(count) * bw) / 2 + static_cast<double>(s) * bw;
                const double y = bottom - h;
                bar_head(f.page, idx, s, v, series.first, label, x, y, std::max(bw, 1.0), h, color);
                f.page += " rx=\"3\" fill-opacity=\"0.88\" stroke=\"#fff\" stroke-width=\"0.4\"/>";
                if (spec.show_values && kit::sat_i32(h) >= static_cast<std::int64_t>(spec.value_label_min_px)) {
                    value_label(f.page, x + bw / 2, y - 2, "middle", v);
                }
            }
        }
    }
    return close_page(std::move(f), spec, p);
}

}  // namespace tarn::grouped_bar
