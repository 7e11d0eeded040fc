#include "services/plot/statistical/kde/rug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/areas.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::rug {
namespace {

// Height of all the rug bands together, under the plot.
constexpr std::int64_t RUG_HEIGHT = 12;
// A series of more values shows every (n / TICKS)-th one.
constexpr std::size_t TICKS = 200;

void put_rug(DensityFrame& f, const KdeSpec& spec, std::span<const Series> series) {
    std::string& page = f.page();
    // From 13 series on the bands have no height and every rug stands in
    // the same place.
    const std::int64_t count = static_cast<std::int64_t>(std::min<std::size_t>(series.size(), INT32_MAX));
    const std::int64_t band = RUG_HEIGHT / count;
    const std::int64_t rug_top = static_cast<std::int64_t>(f.frame.top) + f.frame.plot_height + 6;
    for (std::size_t s = 0; s < series.size(); ++s) {
        page += "<g stroke=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, s));
        page += "\" stroke-width=\"1\" stroke-opacity=\"0.55\">";
        // 64-bit sums held to 32 bits: a band offset of many series cannot wrap.
        const std::int32_t y1 = kit::clamp_i32(rug_top + static_cast<std::int64_t>(s) * band);
        const std::int32_t y2 = kit::clamp_i32(static_cast<std::int64_t>(y1) + band - 2);
        const std::vector<double>& values = series[s].values;
        const std::size_t step = values.size() > TICKS ? values.size() / TICKS : 1;
        for (std::size_t i = 0; i < values.size(); i += step) {
            const double v = values[i];
            if (!std::isfinite(v)) continue;
            char digits[kit::F2_BYTES];
            const std::string_view x(digits, static_cast<std::size_t>(kit::write_f2(digits, f.px(v)) - digits));
            page += "<line x1=\"";
            page += x;
            page += "\" y1=\"";
            kit::put_int(page, y1);
            page += "\" x2=\"";
            page += x;
            page += "\" y2=\"";
            kit::put_int(page, y2);
            page += "\"/>";
        }
        page += "</g>";
    }
}

}  // namespace

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 40);
    if (!c) return {};
    const FrameStyle style{112, LevelOrder::FractionFirst, reserve_for(22, c->xs.size(), c->series.size(), 18096)};
    DensityFrame f = open_frame(spec, *c, curves_top(c->curves), spec.y_label, style);
    put_filled_curves(f, spec, c->xs, c->curves, static_cast<double>(spec.fill_opacity) / 255.0 * 0.6);
    put_rug(f, spec, c->series);
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::rug
