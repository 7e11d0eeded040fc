/*
 * Draws each prepared row from back to front: a grey track, the shaded range, the value bar, the
 * target line, then the texts. SVG paints in document order, so the order of the appends decides
 * what stays visible. Positions and scaling come from Prepared, which must be filled before this
 * runs.
 */
#include "services/plot/statistical/bullet/basic.h"

#include <algorithm>

#include "kit/numfmt.h"

namespace tarn::bullet::basic {

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    const std::int64_t bar_h = kit::sat_i32(0.38 * p.row_h);
    const std::int64_t band_h = kit::sat_i32(0.6 * p.row_h);
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t row_y = p.row_y(i);
        // Band and bar are each centred in the row: a row 50 high has a band of 30 starting 10
        // down.
        const std::int64_t yb = row_y + (p.row_h - band_h) / 2;
        const std::int64_t ybar = row_y + (p.row_h - bar_h) / 2;
        const std::int64_t value_w = p.track(p.values[i], m);
        svg += "<rect";
        common::put_box(svg, left, yb, p.plot_w, band_h);
        svg += " fill=\"#e5e7eb\" rx=\"3\"/>";
        // A range of 30 on a scale of 120 shades a quarter of the track; one beyond the scale
        // stops at the full width, and a row without a positive range is shaded to three quarters.
        const double f = p.ranges[i] > 0 ? std::min(p.ranges[i] / m, 1.0) : 0.75;
        svg += "<rect";
        common::put_box(svg, left, yb, kit::sat_i32(p.plot_w * f), band_h);
        svg += " fill=\"#c7d2fe\" rx=\"3\"/>";
        common::data_value_rect(svg, p, i, left, ybar, value_w, 0.9f, bar_h, 0x636efa, 2);
        if (p.targets[i] > 0) {
            common::vertical_line(svg, left + p.track(p.targets[i], m), yb, yb + band_h, "#1a202c", "2.5");
        }
        common::label_left(svg, p, i, ybar, bar_h);
        // Uses drawn, not track, so the text of a negative value stays beside the track's left
        // edge.
        if (spec.show_text) common::value_text(svg, left + p.drawn(p.values[i], m) + 5, ybar + bar_h / 2 + 4, p.values[i]);
    }
}

}  // namespace tarn::bullet::basic
