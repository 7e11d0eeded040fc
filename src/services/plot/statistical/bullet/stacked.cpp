/*
 * Draws a flat band of zones per row and centres a thinner value bar on it, followed by the target
 * line and texts. The band never looks at the data; only the scale maximum ties it to amounts.
 * Value 80 and target 90 without a maximum give a scale of 108, with zone borders at 43.2 and 81.
 */
#include "services/plot/statistical/bullet/stacked.h"

#include <array>

#include "kit/numfmt.h"

namespace tarn::bullet::stacked {
namespace {

// The same three zones in every row, whatever the data.
constexpr std::array<common::Zone, 3> ZONES{{{0.4, 0xcbd5e1}, {0.75, 0xe0e7ff}, {1.0, 0xc7d2fe}}};

}  // namespace

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    // A row 50 high gives a bar of 17 at offset 16 and a band of 31 at offset 9.
    const std::int64_t bar_h = kit::sat_i32(0.34 * p.row_h);
    const std::int64_t band_h = kit::sat_i32(0.62 * p.row_h);
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t row_y = p.row_y(i);
        const std::int64_t yb = row_y + (p.row_h - band_h) / 2;
        const std::int64_t ybar = row_y + (p.row_h - bar_h) / 2;
        const std::int64_t value_w = p.track(p.values[i], m);
        // No inset and no rounding, so neighbouring zones touch without a gap.
        common::zones(svg, p, ZONES, yb, band_h, 0, "");
        common::data_value_rect(svg, p, i, left, ybar, value_w, 0.92f, bar_h, 0x1e293b, 2);
        if (p.targets[i] > 0) {
            // The line sticks out 2 pixels beyond the band at both ends, which sets it apart from
            // the zone borders.
            common::vertical_line(svg, left + p.track(p.targets[i], m), yb - 2, yb + band_h + 2, "#dc2626", "2.6");
        }
        common::label_left(svg, p, i, ybar, bar_h);
        if (spec.show_text) common::value_text(svg, left + p.drawn(p.values[i], m) + 5, ybar + bar_h / 2 + 4, p.values[i]);
    }
}

}  // namespace tarn::bullet::stacked
