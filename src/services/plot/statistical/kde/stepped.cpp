/*
 * Writes each estimated curve as one closed path that starts at the baseline, climbs and falls in
 * steps and returns to the baseline. All curves share one grid and one frame, whose px, py and
 * baseline turn data into pixels; close_frame takes the frame over and finishes the page.
 */
#include "services/plot/statistical/kde/stepped.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::stepped {

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 40);
    if (!c) return {};
    const FrameStyle style{94, LevelOrder::FractionFirst, reserve_for(28, c->xs.size(), c->series.size(), 16048)};
    DensityFrame f = open_frame(spec, *c, curves_top(c->curves), spec.y_label, style);
    std::string& page = f.page();
    const double base = f.baseline();
    const std::size_t g = c->xs.size();
    std::vector<double> xs(g);
    // The pixel positions are the same for every curve, so they are computed once.
    for (std::size_t k = 0; k < g; ++k) xs[k] = f.px(c->xs[k]);
    for (std::size_t s = 0; s < c->curves.size(); ++s) {
        std::string colour;
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, s));
        const std::vector<double>& d = c->curves[s];
        open_series_group(page, s);
        page += "<path d=\"M";
        kit::put_f2(page, xs.front());
        page += ',';
        kit::put_f2(page, base);
        for (std::size_t k = 0; k < g; ++k) {
            // The tread from this grid position to the next; the last one has
            // no width.
            const double y = f.py(k < d.size() ? d[k] : 0.0);
            // Both ends of a tread have the same y, and the next round starts at this x with its
            // own y, which draws the riser. A curve shorter than the grid continues at density 0.
            const double next = k + 1 < g ? xs[k + 1] : xs[k];
            page += " L";
            kit::put_f2(page, xs[k]);
            page += ',';
            kit::put_f2(page, y);
            page += " L";
            kit::put_f2(page, next);
            page += ',';
            kit::put_f2(page, y);
        }
        page += " L";
        kit::put_f2(page, xs.back());
        page += ',';
        kit::put_f2(page, base);
        page += " Z\" fill=\"";
        page += colour;
        page += "\" fill-opacity=\"";
        kit::put_f2(page, static_cast<double>(spec.fill_opacity) / 255.0);
        page += "\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"1.6\" stroke-linejoin=\"miter\"/></g>";
    }
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::stepped
