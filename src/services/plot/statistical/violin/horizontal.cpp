/*
 * Draws a complete SVG page of lying violins. The groups are collected and sorted, a common value
 * axis is fixed, and then the grid, the axis lines and one row per group are appended to a single
 * page buffer before the frame is finished with names, titles and hover data. Positions along the
 * axis are comparable between rows, but each density is scaled to its own peak, so thickness shows
 * the shape within a group and not its size.
 */
#include "services/plot/statistical/violin/horizontal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/row_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/violin/density.h"
#include "services/plot/statistical/violin/groups.h"
#include "services/plot/statistical/violin/outline.h"

namespace tarn::violin::horizontal {
namespace {

constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 46;
// The size handed to the frame is this base plus GROUP_BYTES per group: three groups give 18096 +
// 2100 = 20196.
constexpr std::size_t PAGE_BYTES = 18'096;
constexpr std::size_t GROUP_BYTES = 700;
// Limits both the text measured by the overrun test and the drawn row label; the two must agree,
// or the test would judge a different text.
constexpr std::size_t LABEL_BYTES = 14;

}  // namespace

std::string render(const ViolinSpec& spec) {
    std::vector<GroupStat> groups = group_data(spec);
    // Returning before the frame begins is what keeps an empty request from taking a page id.
    if (groups.empty()) return {};
    groups = sort_groups(std::move(groups), spec.sort_order);
    const std::size_t n = groups.size();

    // The same axis as the upright violins: range (hi + pad) - vmin, the span
    // that range held to at least 1e-9.
    const ValueAxis axis = value_axis(groups);
    const double vmin = axis.lo;
    const double range = axis.hi - axis.lo;
    const double span = axis.span;

    // The right margin is 130 with a legend and 20 without; adding LEFT gives the 192 and 82
    // subtracted below. The same margins go to finish_frame at the end, so they must change
    // together. A 900 by 500 page with three groups has a plot of 708 by 398.
    const bool legend = n >= 2;
    common::Frame f =
        common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP,
                             kit::sat_i32(static_cast<double>(spec.width) - (legend ? 192 : 82)),
                             kit::sat_i32(static_cast<double>(spec.height) - 102), PAGE_BYTES + GROUP_BYTES * n);
    const std::int32_t pw = f.plot_width;
    const std::int32_t bottom = kit::wrap_add(TOP, f.plot_height);
    // With vmin 0, span 10 and a plot width of 708, the value 5 lands at 62 + 354 = 416.
    auto x_of = [&](double v) { return kit::wrap_add(LEFT, kit::sat_i32(pw * ((v - vmin) / span))); };

    common::svg_open(f.page, spec.width, spec.height);
    common::svg_title(f.page, spec.title, kit::wrap_add(LEFT, pw / 2), 26);
    const kit::TickForm form = common::x_tick_form(vmin, vmin + range, 5);
    // Six ticks at equal fifths of the plot width. The first gets no grid line, since the axis
    // lines are drawn from there.
    for (int k = 0; k <= 5; ++k) {
        const double level = static_cast<double>(k) / 5.0;
        const std::int32_t x = kit::wrap_add(LEFT, kit::sat_i32(pw * level));
        if (k > 0) common::svg_vgrid_vis(f.page, x, TOP, bottom, spec.gridlines);
        common::svg_tick_x(f.page, x, kit::wrap_add(bottom, 14), level * range + vmin, form);
    }
    common::svg_axis_lines(f.page, LEFT, TOP, pw, f.plot_height);

    const double band = f.plot_height / static_cast<double>(n);
    // Half the thickness of a violin at its peak. Taking 0.42 of the band on each side leaves 16
    // percent of it as the gap between neighbours.
    const std::int32_t h2 = kit::sat_i32(0.42 * band);
    common::fit_row_labels(f, n, band);
    // Names reaching past the picture's left edge are shortened to it there.
    for (std::size_t i = 0; i < n && f.fitted_names.empty(); ++i)
        if (common::name_overruns(kit::utf8_cut(groups[i].name, LABEL_BYTES), LEFT - 8, 10)) f.fitted_names = ".tw-yt";
    const std::int32_t lift = kit::sat_i32(0.25 * static_cast<double>(h2));
    for (std::size_t i = 0; i < n; ++i) {
        const GroupStat& g = groups[i];
        // The index is the position after sorting, so colours follow the displayed order and not
        // the input order.
        const std::uint32_t colour = common::palette_color(spec.palette, i);
        const std::int32_t cy = kit::wrap_add(TOP, kit::sat_i32(static_cast<double>(i) * band + 0.5 * band));
        const std::int32_t yb = kit::wrap_sub(cy, lift);
        const std::vector<double> d =
            kde_curve(g.sorted, spec.kde_steps, vmin, span, estimate_bw(g.sorted, spec.bandwidth, axis.unit));
        double dmax = 0.0;
        for (double v : d) dmax = v > dmax ? v : dmax;
        // Keeps the division below defined when all kernel sums are 0; the outline then collapses
        // onto the centre line.
        dmax = std::max(dmax, 1e-12);
        const std::size_t points = d.size();
        const double last = static_cast<double>(points - 1);
        std::vector<std::int32_t> xs(points);
        std::vector<std::int32_t> hs(points);
        for (std::size_t k = 0; k < points; ++k) {
            xs[k] = kit::wrap_add(LEFT, kit::sat_i32((static_cast<double>(k) / last) * pw));
            hs[k] = kit::sat_i32((d[k] / dmax) * h2);
        }
        // Escaped once for both data-lbl attributes of the row; the row label is given the plain
        // name.
        const std::string label = kit::escape_xml(g.name);

        std::string& page = f.page;
        page += "<g data-series=\"";
        kit::put_uint(page, i);
        page += "\"><path";
        common::attr_index(page, "data-idx", i);
        common::attr_raw(page, "data-lbl", label);
        page += " d=\"";
        // The outline runs left to right along the lower edge, as y grows downwards, then back
        // right to left along the upper edge, and Z closes it. Walking both edges in the same
        // direction would make the shape cross itself.
        put_path_point(page, "M ", xs[0], kit::wrap_add(cy, hs[0]));
        for (std::size_t k = 1; k < points; ++k) put_path_point(page, " L ", xs[k], kit::wrap_add(cy, hs[k]));
        // The index is unsigned, so it is tested before it is decremented; the loop ends after
        // point 0.
        for (std::size_t k = points; k-- > 0;) put_path_point(page, " L ", xs[k], kit::wrap_sub(cy, hs[k]));
        page += " Z\"";
        common::attr_color(page, "fill", colour);
        common::attr_f2(page, "fill-opacity", spec.fill_opacity_real);
        common::attr_color(page, "stroke", colour);
        common::attr_f2(page, "stroke-width", spec.box_stroke_width);
        page += "/><line";
        common::attr_i(page, "x1", x_of(g.q1));
        common::attr_i(page, "y1", yb);
        common::attr_i(page, "x2", x_of(g.q3));
        common::attr_i(page, "y2", yb);
        page += " stroke=\"#1a202c\" stroke-width=\"6\" stroke-linecap=\"round\" stroke-opacity=\"0.85\"/><circle";
        common::attr_i(page, "cx", x_of(g.median));
        common::attr_i(page, "cy", yb);
        page += " r=\"2.4\" fill=\"#fff\"";
        common::attr_value(page, "data-kv-Median", g.median);
        common::attr_raw(page, "data-lbl", label);
        page += "/>";
        common::draw_row_label(f, LEFT - 6, kit::wrap_add(cy, 4), g.name, LABEL_BYTES);
        page += "</g>";
    }

    // These views borrow the names held in groups, which must stay unchanged until finish_frame
    // has returned.
    std::vector<std::string_view> names;
    names.reserve(n);
    for (const GroupStat& g : groups) names.push_back(g.name);
    common::finish_frame(f, names, spec.palette, spec.x_label, spec.y_label, legend ? 130 : 20);
    return std::move(f).html(hover::slots_to_json(spec.hover_slots));
}

}  // namespace tarn::violin::horizontal
