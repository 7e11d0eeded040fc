/*
 * Draws the page as SVG text appended to one Frame buffer: cells first, the points over them, the
 * legend last, so later marks lie on top. render turns the points into pixel sites, cuts the plot
 * box into cells and ranks the values before it writes any mark. The point index i ties these
 * lists together: cells[i], ranked.values[i], ranked.rank[i] and data-idx all mean the same point.
 */
#include "services/plot/statistical/hexbin/voronoi.h"

#include <algorithm>
#include <limits>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/point_cells.h"

namespace tarn::hexbin::voronoi {
namespace {

// Stands in the right margin, measured from the plot's right edge: at width 900 that edge is 22 +
// 728 = 750, the bar starts at 772 and its labels at 792.
void legend(tarn::common::Frame& f, std::string_view scale, double vmin, double vmax) {
    std::string& out = f.page;
    const std::int32_t right = kit::wrap_add(f.left, f.plot_width);
    // The bar is 60 px shorter than the plot but never under 60 px: a plot height of 456 gives
    // 396, one of 100 gives max(40, 60) = 60.
    const std::int32_t lh = std::max(kit::wrap_sub(f.plot_height, 60), 60);
    // The id must equal the one in url(#twvor) below, or the bar loses its fill. The colour
    // function is the one the cells use, so bar and cells follow the same scale.
    common::vertical_gradient(out, "twvor", 8, scale, &tarn::common::colorscale_color);
    const auto text = [&](std::int32_t x, std::int32_t y, auto&& body) {
        out += "<text x=\"";
        kit::put_int(out, x);
        out += "\" y=\"";
        kit::put_int(out, y);
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#1a202c\">";
        body();
        out += "</text>";
    };
    out += "<text x=\"";
    kit::put_int(out, kit::wrap_add(right, 22));
    out += "\" y=\"";
    kit::put_int(out, kit::wrap_add(f.top, 2));
    out +=
        "\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" fill=\"#6b7280\" "
        "letter-spacing=\"0.6\">DENSITY</text><rect x=\"";
    kit::put_int(out, kit::wrap_add(right, 22));
    out += "\" y=\"";
    kit::put_int(out, kit::wrap_add(f.top, 10));
    out += "\" width=\"14\" height=\"";
    kit::put_int(out, lh);
    out += "\" fill=\"url(#twvor)\" stroke=\"#334155\" stroke-width=\"0.6\" rx=\"2\"/>";
    const std::int32_t label_x = kit::wrap_add(right, 42);
    const std::int32_t bar_end = kit::wrap_add(kit::wrap_add(f.top, 10), lh);
    // The largest value is written at the top of the bar and the smallest at its lower end.
    text(label_x, kit::wrap_add(f.top, 19), [&] { kit::put_f2(out, vmax); });
    text(label_x, bar_end, [&] { kit::put_f2(out, vmin); });
    out += "<circle cx=\"";
    kit::put_int(out, kit::wrap_add(right, 28));
    out += "\" cy=\"";
    kit::put_int(out, kit::wrap_add(bar_end, 28));
    out += "\" r=\"3\" fill=\"#1a202c\"/>";
    text(label_x, kit::wrap_add(bar_end, 31), [&] { out += "Particle tracking"; });
}

}  // namespace

std::string render(const HexbinSpec& spec) {
    const std::size_t n = spec.point_count();
    if (n == 0) return {};
    const std::int32_t left = 22;
    const std::int32_t top = 40;
    // 172 is the left margin of 22 plus 150 for the legend; the 64 below is the top margin of 40
    // plus 24 under the plot.
    const std::int32_t plot_width = kit::wrap_sub(spec.width, 172);
    const std::int32_t plot_height = kit::wrap_sub(spec.height, 64);
    tarn::common::Frame f = tarn::common::Frame::begin(spec.title, spec.width, spec.height, left, top, plot_width,
                                                       plot_height, tarn::common::page_reserve(n, 220, 22192));
    tarn::common::svg_open_rescalable(f.page, spec.width, spec.height, left, top, plot_width, plot_height,
                                      kit::LAYOUT_PLOT);
    tarn::common::svg_title(f.page, spec.title, kit::wrap_add(left, plot_width / 2), 26);

    const std::vector<common::Point> sites = point_cells::pixel_positions(spec, f, 0.0);
    const std::vector<common::Polygon> cells = common::voronoi_cells(sites, point_cells::clip_box(f));
    const point_cells::Ranked ranked = point_cells::rank_values(spec, cells);
    const std::string_view scale = spec.colorscale.empty() ? std::string_view("inferno") : spec.colorscale;

    f.page += "<g>";
    for (std::size_t i = 0; i < n; ++i) {
        // Fewer than three corners enclose no area. Skipping the cell does not renumber the rest:
        // if cell 1 is dropped, the ids run 0, 2, 3, so hover slots still match. Its point is
        // drawn all the same, as the loop below walks every site.
        if (cells[i].size() < 3) continue;
        f.page += "<path data-idx=\"";
        kit::put_uint(f.page, i);
        f.page += "\" data-y=\"";
        kit::put_f2(f.page, ranked.values[i]);
        f.page += "\" d=\"";
        common::polygon_path(f.page, cells[i]);
        f.page += "\" fill=\"";
        // The fill follows the rank while data-y carries the value itself, so one extreme value
        // does not press all the others into one colour.
        kit::put_hex_color(f.page, tarn::common::colorscale_color(scale, ranked.rank[i]));
        f.page += "\" fill-opacity=\"0.94\" stroke=\"#fff\" stroke-width=\"1.2\"/>";
    }
    // The dots ignore the pointer, so a cell still receives the hover where its own dot covers it.
    f.page += "</g><g pointer-events=\"none\">";
    for (const common::Point& p : sites) {
        f.page += "<circle cx=\"";
        kit::put_f2(f.page, p.first);
        f.page += "\" cy=\"";
        kit::put_f2(f.page, p.second);
        f.page += "\" r=\"1.7\" fill=\"#1a202c\" stroke=\"#fff\" stroke-width=\"0.6\" fill-opacity=\"0.92\"/>";
    }
    f.page += "</g>";
    legend(f, scale, ranked.vmin, ranked.vmax);
    return common::finalize(std::move(f), spec.hover);
}

}  // namespace tarn::hexbin::voronoi
