/*
 * Places everything in a row around one centre line, cy, and one radius shared by all rows. The
 * target line is written before the circle, so the dot covers its middle where the two meet. Rows
 * go into a picture the caller has already opened and will finish.
 */
#include "services/plot/statistical/bullet/dot.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::bullet::dot {

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    // A row 50 high gives a radius of 11.
    const std::int64_t r = kit::sat_i32(std::max(p.row_h * 0.22, 7.0));
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t cy = p.row_y(i) + p.row_h / 2;
        // The dot's centre uses drawn, not track: a negative value then sits at the track's start
        // instead of among the row names.
        const std::int64_t cx = left + p.drawn(p.values[i], m);
        svg += "<rect";
        common::put_box(svg, left, cy - 3, p.plot_w, 6);
        svg += " fill=\"#e5e7eb\" rx=\"3\"/>";
        // Prepared holds 0 for a row without a target, so such a row gets no line. It is written
        // out here because vertical_line takes no dash pattern.
        if (p.targets[i] > 0) {
            svg += "<line x1=\"";
            const std::int64_t tx = left + p.track(p.targets[i], m);
            kit::put_int(svg, tx);
            svg += "\" y1=\"";
            // Reaching 2 pixels past the radius at both ends keeps the line visible when value and
            // target coincide.
            kit::put_int(svg, cy - r - 2);
            svg += "\" x2=\"";
            kit::put_int(svg, tx);
            svg += "\" y2=\"";
            kit::put_int(svg, cy + r + 2);
            svg += "\" stroke=\"#0f172a\" stroke-width=\"2.2\" stroke-dasharray=\"3 2\"/>";
        }
        svg += "<circle";
        common::value_attrs(svg, p, i);
        svg += " cx=\"";
        kit::put_int(svg, cx);
        svg += "\" cy=\"";
        kit::put_int(svg, cy);
        svg += "\" r=\"";
        kit::put_int(svg, r);
        svg += "\" fill=\"#636efa\" stroke=\"#fff\" stroke-width=\"2\"/>";
        // With no bar to align to, the label gets a 12-pixel box centred on cy.
        common::label_left(svg, p, i, cy - 6, 12);
        // The value stands clear above the track, on the ground alone: half
        // on the light track and half off it, no ink would read on a dark page.
        if (spec.show_text) common::value_text(svg, cx + r + 5, cy - 5, p.values[i]);
    }
}

}  // namespace tarn::bullet::dot
