#include "services/plot/statistical/gauge/sparkline.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/gauge/common.h"
#include "services/plot/statistical/gauge/styles.h"
#include "services/plot/statistical/gauge/tick.h"

namespace tarn::gauge::sparkline {
namespace {

// Each channel moved 85 % of the way to white, halves rounded up.
std::uint32_t lighten(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double c = static_cast<double>((rgb >> shift) & 0xff);
        out |= static_cast<std::uint32_t>(std::floor(c + 0.85 * (255 - c) + 0.5)) << shift;
    }
    return out;
}

void point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

void panel(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g, double lo, double hi) {
    const std::vector<double>& h = input.history;
    const double W = input.width, H = input.height;
    const std::uint32_t line = g.value_colour();
    // The panel starts below the gauge's label (the lowest any base style
    // writes stands at cy + 68), so the label keeps its own space.
    const double top_y = g.cy + (input.label.empty() ? 62 : 76);
    const double panel_h = std::max(H - top_y - 14, 36.0);
    svg += R"(<rect x="22.00" y=")";
    kit::put_f2(svg, top_y);
    svg += R"(" width=")";
    kit::put_f2(svg, W - 44);
    svg += R"(" height=")";
    kit::put_f2(svg, panel_h);
    svg += R"(" rx="10" fill="#f8fafc" stroke="#e2e8f0" stroke-width="1"/>)";

    const double first = h.front(), last = h.back();
    const double pct = std::fabs(first) > 1e-9 ? (last - first) / std::fabs(first) * 100 : 0.0;
    const bool rise = pct >= 0;
    std::string magnitude;
    kit::put_f1(magnitude, std::fabs(pct));
    const double badge_w = 6.0 * static_cast<double>(magnitude.size() + 3) + 14;  // arrow, space, "%"
    const double badge_x = (W - 22) - badge_w - 8;
    svg += R"(<rect class="tw-val" x=")";
    kit::put_f2(svg, badge_x);
    svg += R"(" y=")";
    kit::put_f2(svg, top_y + 8);
    svg += R"(" width=")";
    kit::put_f2(svg, badge_w);
    const std::string_view badge = rise ? "#10B981" : "#EF4444";
    svg += R"(" height="17" rx="8.5" fill=")";
    svg += badge;
    // The badge's text takes the ink that reads on the badge.
    svg += R"(" opacity="0.94"/><text class="tw-val" x=")";
    kit::put_f2(svg, badge_x + badge_w / 2);
    svg += R"(" y=")";
    kit::put_f2(svg, top_y + 20.5);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" font-weight="700" fill=")";
    kit::put_hex_color(svg, tarn::common::ink_on_bar(badge));
    svg += R"(">)";
    svg += rise ? "\u25B2 " : "\u25BC ";
    svg += magnitude;
    svg += "%</text>";
    svg += R"(<text x="32.00" y=")";
    kit::put_f2(svg, top_y + 17);
    svg += R"(" font-family="Arial,sans-serif" font-size="9" font-weight="700" fill=")";
    svg += tarn::common::CARD_INK;
    svg += R"(">HISTORY</text>)";

    const double base = top_y + panel_h - 8;
    const double plot_top = top_y + 26;
    const double plot_h = std::max(base - plot_top, 6.0);
    const double bottom = plot_top + plot_h;
    const double plot_w = W - 64;
    const std::size_t n = h.size();
    std::string points;
    points.reserve(n * 14);
    svg += R"(<path d="M )";
    point(svg, 32, base);
    double x_last = 0, y_last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        x_last = 32 + plot_w * (static_cast<double>(i) / static_cast<double>(n - 1));
        y_last = bottom - plot_h * ((h[i] - lo) / (hi - lo));
        if (i > 0) points += ' ';
        point(points, x_last, y_last);
        svg += " L ";
        point(svg, x_last, y_last);
    }
    svg += " L ";
    point(svg, x_last, base);
    svg += R"( Z" fill=")";
    kit::put_hex_color(svg, lighten(line));
    svg += R"(" opacity="0.65"/>)";
    svg += R"(<polyline points=")";
    svg += points;
    svg += R"(" fill="none" stroke="#ffffff" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>)";
    svg += R"(<polyline points=")";
    svg += points;
    svg += R"(" fill="none" stroke=")";
    kit::put_hex_color(svg, line);
    svg += R"(" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)";
    for (const char* radius : {"5.5", "3"}) {
        const bool halo = radius[1] != 0;
        svg += R"(<circle cx=")";
        kit::put_f2(svg, x_last);
        svg += R"(" cy=")";
        kit::put_f2(svg, y_last);
        svg += R"(" r=")";
        svg += radius;
        svg += R"(" fill=")";
        kit::put_hex_color(svg, line);
        svg += halo ? R"(" opacity="0.25"/>)" : R"(" stroke="#fff" stroke-width="1.3"/>)";
    }
}

}  // namespace

std::string render(const GaugeInput& input) {
    common::GaugeGeometry g = common::prepare_with(input, 0.42, 0.27);
    const GaugeVariant::Code base = GaugeVariant::from_str(input.base_style);
    // The dial stands high to leave the panel room; the tick style's scale
    // labels reach above its track, so it comes down as far as they need to
    // clear the title (the panel below takes the difference).
    if (base == GaugeVariant::Tick && !input.title.empty())
        g.cy = std::max(g.cy, tarn::common::title_foot(28, 15) + tick::label_reach(g));
    std::string svg;
    svg.reserve(std::min<std::size_t>(4096 + input.history.size() * 48, std::size_t{64} << 20));
    common::open_svg(svg, input);
    style_route(base).draw(svg, input, g);
    double lo = 0, hi = 0;
    bool seen = false;
    for (double v : input.history) {
        if (!std::isfinite(v)) continue;
        lo = seen ? std::min(lo, v) : v;
        hi = seen ? std::max(hi, v) : v;
        seen = true;
    }
    if (input.history.size() >= 2 && seen && hi > lo) panel(svg, input, g, lo, hi);
    return common::finalize(std::move(svg), input);
}

}  // namespace tarn::gauge::sparkline
