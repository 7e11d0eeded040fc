/*
 * Adds one gradient to the picture, then draws each row as a grey pill, a filled pill of the same
 * height on top, the optional percentage, the target line and the label. Fill and percentage come
 * from the same clamped share, so they cannot disagree; the target is placed by track on the same
 * scale.
 */
#include "services/plot/statistical/bullet/progress.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::bullet::progress {
namespace {

// Rows refer to this by its id, so the id and the fill's url must change together. The gradient
// spans the box of the shape it fills, so a short bar also runs through both colours.
constexpr std::string_view GRADIENT =
    "<defs><linearGradient id=\"tw-bp-grad\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0%\" "
    "stop-color=\"#6366F1\"/><stop offset=\"100%\" stop-color=\"#22D3EE\"/></linearGradient></defs>";

}  // namespace

void render(std::string& svg, const BulletSpec& spec, const common::Prepared& p) {
    svg += GRADIENT;
    const std::int64_t ph = kit::sat_i32(std::max(p.row_h * 0.5, 14.0));
    const std::int64_t left = p.left;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double m = p.scale_max(i);
        const std::int64_t py = p.row_y(i) + (p.row_h - ph) / 2;
        double share = p.values[i] / m;
        // This must come before the clamp, since std::min and std::max would pass a NaN through
        // here. It counts as full, as in track; an infinite value over its own infinite scale is
        // one such case.
        if (std::isnan(share)) share = 1.0;
        // 150 on a scale of 120 becomes 1 and reads as 100 percent, and -5 becomes 0. On a track
        // of 640, 90 of 120 fills 480.
        share = std::max(std::min(share, 1.0), 0.0);
        svg += "<rect";
        common::put_box(svg, left, py, p.plot_w, ph);
        svg += " fill=\"#e5e7eb\" rx=\"";
        kit::put_int(svg, ph / 2);
        svg += "\"/><rect";
        common::value_attrs(svg, p, i);
        common::put_box(svg, left, py, kit::sat_i32(p.plot_w * share), ph);
        svg += " fill=\"url(#tw-bp-grad)\" rx=\"";
        kit::put_int(svg, ph / 2);
        svg += "\"/>";
        if (spec.show_text) {
            svg += "<text x=\"";
            // The percentage stays at the middle of the track, however far the fill reaches.
            kit::put_int(svg, left + p.plot_w / 2);
            svg += "\" y=\"";
            kit::put_int(svg, py + ph / 2 + 5);
            svg +=
                "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" "
                "fill=\"#0f172a\">";
            kit::put_f2(svg, share * 100.0);
            svg += "%</text>";
        }
        if (p.targets[i] > 0) {
            common::vertical_line(svg, left + p.track(p.targets[i], m), py - 3, py + ph + 3, "#0f172a", "2.4");
        }
        common::label_left(svg, p, i, py, ph);
    }
}

}  // namespace tarn::bullet::progress
