/*
 * Lays three coloured zones under each value bar, then adds the target line and texts on top.
 * Zones are shares of the track while bar and target are measured against the row's scale maximum,
 * so a zone border means a different amount in each scale.
 */
#include "services/plot/statistical/bullet/segmented.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"

namespace tarn::bullet::segmented {
namespace {

// Ends are cumulative and must rise to 1.0 to cover the track. With a maximum of 120 the borders
// fall at 48 and 90, so a target of 90 stands exactly where amber meets green.
constexpr std::array<common::Zone, 3> ZONES{{{0.4, 0xfca5a5}, {0.75, 0xfcd34d}, {1.0, 0x86efac}}};

}  // namespace

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    // In a row 50 high the zones are 30 high and the bar 16, which leaves the colours visible
    // above and below it.
    const std::int64_t bh = kit::sat_i32(0.32 * p.row_h);
    const std::int64_t zh = kit::sat_i32(p.row_h * 0.6);
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t row_y = p.row_y(i);
        const std::int64_t zy = row_y + (p.row_h - zh) / 2;
        const std::int64_t by = row_y + (p.row_h - bh) / 2;
        const std::int64_t vw = p.track(p.values[i], m);
        common::zones(svg, p, ZONES, zy, zh, 1, "3");
        common::data_value_rect(svg, p, i, left, by, vw, 0.92f, bh, 0x111827, 2);
        if (p.targets[i] > 0) {
            common::vertical_line(svg, left + p.track(p.targets[i], m), zy - 3, zy + zh + 3, "#0f172a", "2.6");
        }
        common::label_left(svg, p, i, by, bh);
        if (spec.show_text) common::value_text(svg, left + p.drawn(p.values[i], m) + 5, by + bh / 2 + 4, p.values[i]);
    }
}

}  // namespace tarn::bullet::segmented
