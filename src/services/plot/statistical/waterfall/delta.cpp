#include "services/plot/statistical/waterfall/delta.h"

#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"

namespace tarn::waterfall::delta {
namespace {

// The change of bar i against the size of the running total before it, with
// an arrow for its direction; nothing for the first bar, a total, or a
// running total of (about) zero.
void percent_label(std::string& svg, const common::Prepared& p, std::size_t i, const common::BarGeom& g) {
    if (i == 0 || p.is_total[i]) return;
    const double before = std::fabs(p.ends[i - 1]);
    if (!(before > 1e-9)) return;
    const double pct = p.values[i] / before * 100.0;
    const bool rise = pct >= 0;
    svg += R"(<text class="tw-val" x=")";
    kit::put_int(svg, g.cx);
    svg += R"(" y=")";
    kit::put_int(svg, g.y - 4);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" font-weight="700" fill=")";
    // Above the bar, on the card: green for a rise and red for a fall, each
    // in a shade of its own that reads there.
    kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, rise ? 0x10b981 : 0xdc2626));
    svg += rise ? "\">&#8593; +" : "\">&#8595; ";
    kit::put_f2(svg, std::fabs(pct));
    svg += "%</text>";
}

}  // namespace

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        common::rect_bar(svg, p, i, g, "0.9");
        common::connector(svg, p, i, false);
        common::xlabel(svg, g.cx, common::label_y(p), p.labels[i]);
        if (g.dy >= 11 && spec.show_text && p.values_fit) common::value_over_bar(svg, p, g, 16, 0, 0.9);
        if (spec.show_text && p.values_fit) percent_label(svg, p, i, g);
    }
}

}  // namespace tarn::waterfall::delta
