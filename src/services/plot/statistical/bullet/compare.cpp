/*
 * Paints each row back to front, as SVG draws in document order: track, ghost bar, value bar,
 * target line, texts. One scale maximum per row measures value, prior and target, so their lengths
 * compare directly. The caller opens the picture first and ends the page afterwards.
 */
#include "services/plot/statistical/bullet/compare.h"

#include "kit/numfmt.h"

namespace tarn::bullet::compare {

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    // The ghost is the taller, so it shows around the value bar: a row 50 high gives 25 and 16,
    // placed 12 and 17 below its top.
    const std::int64_t th = kit::sat_i32(p.row_h * 0.5);
    const std::int64_t bh = kit::sat_i32(p.row_h * 0.32);
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t row_y = p.row_y(i);
        const std::int64_t ty = row_y + (p.row_h - th) / 2;
        const std::int64_t by = row_y + (p.row_h - bh) / 2;
        // The prior value: the comparison when above 0, else the range value
        // (which takes no part in the row's scale).
        const double prior = p.comparisons[i] > 0 ? p.comparisons[i] : p.ranges[i];
        const std::int64_t vw = p.track(p.values[i], m);
        svg += "<rect";
        common::put_box(svg, left, ty, p.plot_w, th);
        svg += " fill=\"#e5e7eb\" rx=\"3\"/>";
        // A range used as prior may exceed the scale, and track then stops it at full length:
        // value 80 and range 200 alone give m = 96.
        if (prior > 0) {
            svg += "<rect";
            common::put_box(svg, left, ty, p.track(prior, m), th);
            svg += " fill=\"#cbd5e1\" rx=\"3\"/>";
        }
        common::data_value_rect(svg, p, i, left, by, vw, 0.95f, bh, 0x636efa, 2);
        if (p.targets[i] > 0) {
            common::vertical_line(svg, left + p.track(p.targets[i], m), ty - 2, ty + th + 2, "#dc2626", "2.4");
        }
        common::label_left(svg, p, i, by, bh);
        if (spec.show_text) common::value_text(svg, left + p.drawn(p.values[i], m) + 5, by + bh / 2 + 4, p.values[i]);
    }
}

}  // namespace tarn::bullet::compare
