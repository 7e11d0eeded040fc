// The horizontal layout of the grouped and stacked bar renderer (declared in
// render_grouped_bar_html.h): the wide margin is the top one, categories run
// down the left edge and the bars grow to the right.
#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/bar_range.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/grouped_bar/common.h"
#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"

namespace tarn::grouped_bar {
namespace {

constexpr std::int32_t LEFT = 38;
constexpr std::int32_t TOP = 120;

}  // namespace

std::string render_grouped_bar_horiz(const GroupedBarSpec& spec) {
    if (spec.labels.empty() || spec.series.empty()) return {};

    const Prepared p = prepare(spec, static_cast<double>(std::int64_t{spec.width} - 198));
    const std::size_t n = spec.labels.size();
    const std::size_t count = p.series_count;
    common::Frame f = open_page(spec, p, LEFT, TOP, std::int64_t{spec.width} - 198, std::int64_t{spec.height} - 158);
    const std::int32_t pw = f.plot_width;
    const std::int32_t ph = f.plot_height;

    const std::int32_t bottom = kit::clamp_i32(std::int64_t{TOP} + ph);
    const std::int32_t tick_y = kit::clamp_i32(std::int64_t{TOP} + ph + 14);
    const kit::TickForm form = common::x_tick_form(p.below_zero() ? p.vlo : 0.0, p.vmax, 6);
    for (int i = 0; i <= 6; ++i) {
        const double t = i / 6.0;
        const std::int32_t x = kit::clamp_i32(std::int64_t{LEFT} + kit::sat_i32(pw * t));
        if (i > 0) common::svg_vgrid_vis(f.page, x, TOP, bottom, spec.gridlines);
        common::svg_tick_x(f.page, x, tick_y, p.below_zero() ? common::axis_value(p.vlo, p.span(), t) : t * p.vmax, form);
    }
    common::axes_block(f, spec.x_label, spec.y_label);
    // The bars start at the plot's left edge, or at the zero line where some
    // run left of it.
    const double span = p.span();
    const double zero = p.below_zero() ? LEFT + pw * (-p.vlo / span) : static_cast<double>(LEFT);
    if (p.below_zero()) {
        const std::int32_t x = kit::sat_i32(zero);
        common::svg_zero_line(f.page, x, TOP, x, bottom);
    }

    const double gh = ph / static_cast<double>(n);
    const double bh = spec.stacked ? 0.62 * gh : gh / (static_cast<double>(count) + 0.8) * 0.88;
    // Parts of a stack, and bars reaching left of zero, start at more than
    // one left edge.
    f.lying_apart = p.below_zero() || (spec.stacked && count > 1);
    const bool crowded = captions_crowd(spec, gh, false);
    if (crowded) f.fitted_names = ".tw-yt";
    for (std::size_t j = 0; j < n; ++j) {
        const double gy = TOP + static_cast<double>(j) * gh;
        const std::string& label = spec.labels[p.order[j]];
        f.page += "<text x=\"";
        kit::put_int(f.page, LEFT - 6);
        f.page += "\" y=\"";
        kit::put_f2(f.page, gy + gh / 2 + 4);
        caption_tail(f.page, "end", "tw-yt", label, crowded);

        double start = zero;
        double back = zero;
        for (std::size_t s = 0; s < count; ++s) {
            const NamedSeries& series = spec.series[s];
            const double v = shown(value_at(series, p, j));
            const double w = std::fabs(v / span * pw);
            const std::uint64_t idx = static_cast<std::uint64_t>(j) * count + s;
            const std::uint32_t color = common::palette_color(spec.palette, s);
            if (spec.stacked) {
                // A negative part runs left of those before it.
                const double x = v < 0 ? (back -= w) : start;
                if (!(v < 0)) start += w;
                bar_head(f.page, idx, s, v, series.first, label, x, gy + (gh - bh) / 2, w, bh, color);
                f.page += " rx=\"3\" stroke=\"#fff\" stroke-width=\"0.5\"/>";
            } else {
                const double y = gy + (gh - static_cast<double>(count) * bh) / 2 + static_cast<double>(s) * bh;
                const double x = v < 0 ? zero - w : zero;
                bar_head(f.page, idx, s, v, series.first, label, x, y, std::max(w, 1.0), bh, color);
                f.page += " rx=\"3\" fill-opacity=\"0.88\" stroke=\"#fff\" stroke-width=\"0.4\"/>";
                if (spec.show_values && kit::sat_i32(w) >= static_cast<std::int64_t>(spec.value_label_min_px)) {
                    // After a bar's end, before the end of one running left.
                    if (v < 0) value_label(f.page, x - 3, y + bh / 2 + 4, "end", v);
                    else value_label(f.page, zero + w + 3, y + bh / 2 + 4, "start", v);
                }
            }
        }
    }
    return close_page(std::move(f), spec, p);
}

}  // namespace tarn::grouped_bar
