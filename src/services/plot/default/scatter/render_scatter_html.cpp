/*
 * Builds the scatter page as one string, appended strictly in document order: shell prefix, axes,
 * circles, curve, legend, shell suffix. Ticks, circles and curve are all placed from the same
 * minima and floored spans, which keeps them aligned. Groups are numbered before anything is
 * drawn, and that number then picks the colour and links a circle to its legend entry through
 * data-series. The page id is taken only after the empty and the oversized input have left, and
 * the same id goes to both prefix and suffix.
 */
#include "services/plot/default/scatter/render_scatter_html.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/default/plain_svg.h"
#include "services/plot/default/scatter/reg_curve.h"
#include "services/plot/default/scatter/render_scatter_canvas.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::scatter {

namespace {

// Inclusive: 3000 points are still drawn as SVG, 3001 go to the canvas.
constexpr std::size_t SVG_MOST_POINTS = 3000;
// The corner is also written as plain numbers below (the 56 and 36 of the plot box, the tick
// offsets 52 and 39) and repeated in the curve's code; all of them have to move together.
constexpr std::int64_t LEFT = 56;
constexpr std::int64_t TOP = 36;
// These limits count bytes, not characters, so names outside ASCII show fewer letters.
constexpr std::size_t TEXT_LABEL_BYTES = 14;
constexpr std::size_t LEGEND_NAME_BYTES = 20;

// Axis spans: at least 1 (also for NaN), so data spans below 1 do not fill the plot.
double axis_span(double lo, double hi) { return canvas_points::range_at_least(hi - lo, 1.0); }

// The canvas input holds views only, so the vector of group names has to live until the page is
// rendered, as it does here. Sizes, labels, hover slots and show_text have no field in that input
// and do not reach the canvas page.
std::string handed_to_canvas(const ScatterSvgInput& in) {
    std::vector<std::string_view> groups(in.groups.begin(), in.groups.end());
    ScatterCanvasInput c;
    c.title = in.title;
    c.x = in.x;
    c.y = in.y;
    c.categories = groups;
    c.palette = in.palette;
    c.x_label = in.x_label;
    c.y_label = in.y_label;
    c.colour = in.colour;
    c.width = in.width;
    c.height = in.height;
    c.gridlines = in.gridlines;
    c.show_regression = in.show_regression;
    c.regression_type = in.regression_type;
    return render_scatter_canvas_html_id(c).page;
}

void put_tick(std::string& page, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view cls,
              double value, const kit::TickForm& form) {
    plain_svg::tick_open(page, x, y, anchor, cls);
    kit::put_tick(page, value, form);
    page += "</text>";
}

}  // namespace

std::string render_scatter_html(const ScatterSvgInput& in) {
    const std::size_t n = std::min(in.x.size(), in.y.size());
    if (n == 0) return {};
    if (n > SVG_MOST_POINTS) return handed_to_canvas(in);

    const simd_ops::MinMax ex = simd_ops::find_minmax(in.x);
    const simd_ops::MinMax ey = simd_ops::find_minmax(in.y);
    // The span, not the data's maximum, sets the axis end: x from 2 to 2.4 gives an axis from 2 to
    // 3, with the points in its left part.
    const double xr = axis_span(ex.min, ex.max);
    const double yr = axis_span(ey.min, ey.max);
    const std::int64_t W = in.width;
    const std::int64_t H = in.height;
    // Room right of the plot, widened for the legend when there are groups. At the default 900 by
    // 540 with groups: PW = 664, R = 720, PH = 456, B = 492. B equals TOP + PH, so the 84 and the
    // 48 depend on each other.
    const std::int64_t reserve = in.groups.empty() ? 20 : 180;
    const std::int64_t PW = W - LEFT - reserve;
    const std::int64_t PH = H - 84;
    const std::int64_t R = W - reserve;
    const std::int64_t B = H - 48;
    const double sx = static_cast<double>(PW) / xr;
    const double sy = static_cast<double>(PH) / yr;

    // Group of each point with a name (the first min(n, len groups)), names
    // compared byte for byte, in order of first appearance.
    std::vector<std::string_view> names;
    // Its length doubles as the test for a named point further down: an index beyond it has no
    // group.
    std::vector<std::size_t> group_of(std::min(n, in.groups.size()));
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < group_of.size(); ++i) {
        // The candidate number is the count of names before this one is added, so a new name gets
        // the next free number and a known one keeps its own: b, a, b gives 0, 1, 0. The keys are
        // views into the caller's strings.
        const auto [at, fresh] = seen.try_emplace(in.groups[i], names.size());
        if (fresh) names.push_back(in.groups[i]);
        group_of[i] = at->second;
    }
    // Used only for points that have a size, so an empty size list has no effect on the radii.
    const simd_ops::MinMax es = simd_ops::find_minmax(in.sizes);
    const double srange = axis_span(es.min, es.max);
    auto colour_of = [&](std::size_t k) {
        if (in.palette.empty()) return chart_input::DEFAULT_PALETTE[k % chart_input::DEFAULT_PALETTE.size()];
        return in.palette[k % in.palette.size()];
    };

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    // Only an estimate to spare reallocations; a longer page still grows as needed.
    page.reserve(120 * n + 18'000);
    hover::html_prefix(page, in.title, id);
    page += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
    kit::put_int(page, W);
    page += "\" height=\"";
    kit::put_int(page, H);
    page += "\" viewBox=\"0 0 ";
    kit::put_int(page, W);
    page += ' ';
    kit::put_int(page, H);
    page += '"';
    kit::put_plot_box(page, 56, 36, PW, PH);
    kit::put_layout(page, kit::LAYOUT_POINTS);
    page +=
        "><defs><style>.tw{fill-opacity:.75;stroke:#fff;stroke-width:1}</style></defs>"
        "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    plain_svg::title(page, in.title, W / 2);

    // The step handed over is a fifth of the span, matching the loop below; changing the number of
    // ticks means changing both.
    const kit::TickForm y_form = kit::tick_form(ey.min, ey.min + yr, yr / 5.0, kit::TickBase::TwoDecimals);
    const kit::TickForm x_form = kit::tick_form(ex.min, ex.min + xr, xr / 5.0, kit::TickBase::TwoDecimals);
    for (int k = 0; k <= 5; ++k) {
        const double t = k / 5.0;
        // Turned upside down because page y grows downwards: k = 0 is the bottom edge and carries
        // the minimum, k = 5 the top.
        const std::int64_t yo = kit::sat_i32((1.0 - t) * static_cast<double>(PH));
        // No grid line for k = 0, since it would fall on the axis lines drawn after the loop.
        if (k >= 1) plain_svg::grid_line(page, LEFT, yo + TOP, R, yo + TOP, in.gridlines);
        put_tick(page, 52, yo + 39, "end", "tw-yt", ey.min + yr * t, y_form);
        const std::int64_t xo = kit::sat_i32(t * static_cast<double>(PW));
        if (k >= 1) plain_svg::grid_line(page, xo + LEFT, TOP, xo + LEFT, B, in.gridlines);
        put_tick(page, xo + LEFT, H - 34, "middle", "tw-xt", ex.min + xr * t, x_form);
    }
    common::svg_axis_lines(page, LEFT, TOP, kit::clamp_i32(PW), kit::clamp_i32(PH));
    plain_svg::y_axis_title(page, in.y_label, PH / 2 + TOP);
    plain_svg::x_axis_title(page, in.x_label, PW / 2 + LEFT, H - 4);

    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t cx = kit::sat_i32((in.x[i] - ex.min) * sx) + LEFT;
        const std::int64_t cy = B - kit::sat_i32((in.y[i] - ey.min) * sy);
        const bool has_group = i < group_of.size();
        // A named point takes its group's colour. Any other takes the single colour if one is set,
        // or else steps through the palette by its own index, so neighbours in the list can
        // differ.
        const std::uint32_t colour = has_group ? colour_of(group_of[i]) : (in.colour != 0 ? in.colour : colour_of(i));
        // Radii run from 3 for the smallest size to 21 for the largest, when the sizes spread by 1
        // or more. Closer sizes stay closer in radius: 4 and 4.5 give 3 and 12. Points without a
        // size get 5.
        const std::int64_t r = i < in.sizes.size() ? kit::sat_i32((in.sizes[i] - es.min) / srange * 18 + 3) : 5;
        const bool labelled = i < in.labels.size() && !in.labels[i].empty();
        // Each piece from here on begins with the quote that closes the attribute before it, so an
        // optional attribute can be left out whole, but no piece may lose its leading quote.
        page += "<circle data-idx=\"";
        kit::put_uint(page, i);
        // Points beyond a short group list have no group, and so no data-series.
        if (has_group) {
            page += "\" data-series=\"";
            kit::put_uint(page, group_of[i]);
        }
        page += "\" data-x=\"";
        kit::put_f2(page, in.x[i]);
        page += "\" data-y=\"";
        kit::put_f2(page, in.y[i]);
        if (labelled) {
            page += "\" data-lbl=\"";
            kit::escape_xml(page, in.labels[i]);
        }
        page += "\" cx=\"";
        kit::put_int(page, cx);
        page += "\" cy=\"";
        kit::put_int(page, cy);
        page += "\" r=\"";
        kit::put_int(page, r);
        page += "\" fill=\"";
        kit::put_hex_color(page, colour);
        page += "\" class=\"tw\"/>";
        // The visible text is cut and sits 3 pixels above the circle; data-lbl above keeps the
        // whole label.
        if (in.show_text && labelled) {
            page += "<text x=\"";
            kit::put_int(page, cx);
            page += "\" y=\"";
            kit::put_int(page, cy - r - 3);
            page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#374151\">";
            kit::escape_xml(page, kit::utf8_cut(in.labels[i], TEXT_LABEL_BYTES));
            page += "</text>";
        }
    }

    // The axis ends, minimum plus floored span, are passed instead of the data's maximum, so the
    // curve gets the circles' scale and runs across the whole plot. For x from 2 to 2.4 it is
    // sampled up to 3.
    if (in.show_regression) {
        // The fit takes the first n points itself (and the log model searches all of x).
        const auto curve = scatter_reg_curve(in.x, in.y, in.regression_type, ex.min, ex.min + xr, ey.min, yr,
                                             kit::clamp_i32(PW), kit::clamp_i32(PH));
        // A model that is unknown or cannot be fitted just leaves the page without a curve.
        if (curve) {
            page += "<polyline points=\"";
            bool first = true;
            for (const auto& [px, py] : *curve) {
                if (!first) page += ' ';
                first = false;
                kit::put_int(page, px);
                page += ',';
                kit::put_int(page, py);
            }
            page +=
                "\" fill=\"none\" stroke=\"#ef4444\" stroke-width=\"2\" stroke-dasharray=\"8,4\" opacity=\"0.85\"/>";
        }
    }

    // The groups' column beside the plot; one the picture's height cannot
    // hold stands in columns within the room to the right of the plot, each
    // name cut to its column (whole in the entry's tooltip).
    constexpr double FONT_PX = 11;
    const double legend_left = static_cast<double>(R) + 12;
    const tarn::common::LegendGrid grid =
        tarn::common::legend_grid(names.size(), 44, static_cast<double>(H) - 8, legend_left, static_cast<double>(W) - 4, 22, 14);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Position in the single column: one row every 22 pixels from 44 down. A wrapped grid
        // replaces both coordinates and fits the name again.
        std::int64_t x = R + 12, y = 44 + 22 * static_cast<std::int64_t>(k);
        tarn::common::FittedName shown{kit::utf8_cut(names[k], LEGEND_NAME_BYTES), false};
        if (grid.wrapped) {
            x = tarn::common::legend_px(grid.x(k, legend_left));
            y = tarn::common::legend_px(grid.y(k, 44));
            // The name starts 17 pixels into its column and leaves 4 free at the end, so a column
            // 80 wide has 59 for text.
            shown = tarn::common::fit_legend_name(names[k], LEGEND_NAME_BYTES, grid.column_width - 17 - 4, FONT_PX);
        }
        // The same number as on the group's circles.
        page += "<g data-legend=\"1\" data-series=\"";
        kit::put_uint(page, k);
        page += "\">";
        // Set only by the fitting for wrapped columns, so the tooltip here and the ellipsis below
        // do not appear in the single column.
        if (shown.cut) {
            page += "<title>";
            kit::escape_xml(page, names[k]);
            page += "</title>";
        }
        page += "<circle cx=\"";
        kit::put_int(page, x + 6);
        page += "\" cy=\"";
        kit::put_int(page, y + 6);
        page += "\" r=\"6\" fill=\"";
        kit::put_hex_color(page, colour_of(k));
        page += "\"/>";
        // A wrapped column under 32 pixels wide has less than one font size left for the name, so
        // the entry is its coloured circle alone.
        if (!grid.wrapped || grid.column_width - 17 - 4 >= FONT_PX) {
            page += "<text x=\"";
            kit::put_int(page, x + 17);
            page += "\" y=\"";
            kit::put_int(page, y + 11);
            page += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
            kit::escape_xml(page, shown.name);
            if (shown.cut) page += "&#8230;";
            page += "</text>";
        }
        page += "</g>";
    }
    page += "</svg>";
    hover::html_suffix(page, id, in.hover.empty() ? std::string("[]") : hover::slots_to_json(in.hover));
    return page;
}

}  // namespace tarn::scatter
