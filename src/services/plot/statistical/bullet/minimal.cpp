/*
 * Strings each row along a hairline spanning the whole track, with the value bar painted over it
 * and the target tick over both. Bar, tick and value text share the row's scale maximum, so their
 * positions agree.
 */
#include "services/plot/statistical/bullet/minimal.h"

#include <algorithm>

#include "kit/numfmt.h"

namespace tarn::bullet::minimal {

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    const std::int64_t bh = kit::sat_i32(std::max(p.row_h * 0.18, 4.0));
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t by = p.row_y(i) + (p.row_h - bh) / 2;
        // Taken from the bar, not the row, so the hairline runs through the bar despite integer
        // halving: in a row 50 high the bar is 9 high at offset 20, and cy is 24, not 25.
        const std::int64_t cy = by + bh / 2;
        const std::int64_t vw = p.track(p.values[i], m);
        svg += "<line x1=\"";
        kit::put_int(svg, left);
        svg += "\" y1=\"";
        kit::put_int(svg, cy);
        svg += "\" x2=\"";
        kit::put_int(svg, left + p.plot_w);
        svg += "\" y2=\"";
        kit::put_int(svg, cy);
        svg += "\" stroke=\"#e2e8f0\" stroke-width=\"1\"/>";
        common::data_value_rect(svg, p, i, left, by, vw, 1.0f, bh, 0x636efa, bh / 2);
        if (p.targets[i] > 0) {
            common::vertical_line(svg, left + p.track(p.targets[i], m), by - 6, by + bh + 6, "#0f172a", "2");
        }
        common::label_left(svg, p, i, by, bh);
        // vw may be negative, so the text takes its place from drawn, which starts at 0.
        if (spec.show_text) common::value_text(svg, left + p.drawn(p.values[i], m) + 5, cy + 4, p.values[i]);
    }
}

}  // namespace tarn::bullet::minimal
