/*
 * Draws for each row a label, a smoothed curve of its events and a rug of short ticks standing on
 * the row's lower edge. The row writer given to render_rows calls curve before the ticks, so the
 * rug lies over the curve. Each curve is scaled to its own peak, so heights cannot be compared
 * between rows.
 */
#include "services/plot/statistical/eventplot/density.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/eventplot/common.h"

namespace tarn::eventplot::density {
namespace {

constexpr std::size_t GRID = 64;

void curve(std::string& page, const std::vector<double>& events, const common::Layout& layout, double bottom,
           std::uint32_t colour) {
    // Normal-reference bandwidth of the row's events, at least 1e-6 (1 for a
    // single event, in data units).
    const double b = std::max(tarn::common::rule_of_thumb_bandwidth(events, 1), 1e-6);
    std::array<double, GRID> grid{};
    for (std::size_t i = 0; i < GRID; ++i) {
        // 63 is GRID - 1, so the samples run from layout.lo to lo + span inclusive and the curve
        // fills the plot's width. The two numbers must change together.
        grid[i] = static_cast<double>(i) * layout.span / 63.0 + layout.lo;
    }
    const std::vector<double> f = tarn::common::gaussian_curve(events, 1, b, grid);
    double peak = 0;
    for (const double v : f) peak = std::max(peak, v);
    // With no positive density the division below would be 0 / 0; a peak of 1 draws a flat line
    // instead.
    if (!(peak > 0)) peak = 1.0;
    const double reach = 0.55 * layout.row_h;
    page += "<polyline points=\"";
    for (std::size_t i = 0; i < GRID; ++i) {
        if (i != 0) page += ' ';
        kit::put_f2(page, layout.x(grid[i]));
        page += ',';
        // y grows downwards. With a band of 100 and bottom at 138, zero density lies at 134 and
        // the peak at 79.
        kit::put_f2(page, (bottom - 4.0) - f[i] / peak * reach);
    }
    page += "\" fill=\"none\" stroke=\"";
    kit::put_hex_color(page, colour);
    page += "\" stroke-width=\"1.6\" stroke-opacity=\"0.85\"/>";
}

void rows(tarn::common::Frame& frame, const EventplotSpec& spec, const common::Prepared& p,
          const common::Layout& layout) {
    // The rug takes 35% of the band but at least 3 pixels: 28.7 for a band of 82.
    const double rug = std::max(0.35 * layout.row_h, 3.0);
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        const double bottom = static_cast<double>(r + 1) * layout.row_h + layout.top;
        common::label_left(frame, p.names[r], bottom - 0.5 * layout.row_h);
        const std::uint32_t colour = common::row_colour(spec, r);
        const std::vector<double>& events = p.rows[r];
        curve(frame.page, events, layout, bottom, colour);
        common::TickRow ticks(frame.page, bottom - rug, bottom, colour, common::RUG_STYLE);
        for (std::size_t k = 0; k < events.size(); ++k) ticks.tick(k, events[k], layout.x(events[k]));
    }
}

}  // namespace

std::string render(const EventplotSpec& spec) { return common::render_rows(spec, &rows); }

}  // namespace tarn::eventplot::density
