/*
 * Draws the marks as horizontal rows on the scale from rows.h. The grid and axis lines go onto the
 * page first and so lie beneath the marks; within a row the order is guide line, stem, dot, so the
 * dot covers the stem's end. The fitted-rows text decides two things: whether values are written
 * beside the dots, and whether finalize adds the name-fitting script.
 */
#include "services/plot/statistical/lollipop/cleveland.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/lollipop/common.h"
#include "services/plot/statistical/lollipop/rows.h"

namespace tarn::lollipop::cleveland {

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    common::LollipopCanvas c = common::open(spec, rows::LEFT, rows::TOP, rows::RIGHT, rows::BOTTOM);
    std::string& page = c.page;
    const rows::RowScale s = rows::row_scale(p, c);
    // Rows too close for their names are too close for a value beside
    // every dot: each value stays in its dot's tooltip.
    const std::string_view fitted = rows::fitted_rows(s, p.count);
    const bool values = spec.show_values && fitted.empty();
    const std::int32_t right = common::px(std::int64_t{c.left} + c.plot_w);
    // Stems start at value 0 rather than at the plot's left edge, so negative values run left from
    // here.
    const std::int32_t x0 = s.zero_x();
    rows::grid(page, c, spec.gridlines);
    tarn::common::svg_axis_lines(page, c.left, c.top, c.plot_w, c.plot_h);
    const common::GroupRanks ranks = common::rank_groups(p.groups);
    for (std::size_t i = 0; i < p.count; ++i) {
        const double v = p.values[i];
        const std::int32_t y = s.row_y(i);
        const std::int32_t xv = s.x_of(v);
        const std::uint32_t color = common::color_for(spec, ranks, i);
        // The guide line crosses the full plot width whatever the value, leading the eye from the
        // name to the dot.
        page += "<line x1=\"";
        kit::put_int(page, c.left);
        page += "\" y1=\"";
        kit::put_int(page, y);
        page += "\" x2=\"";
        kit::put_int(page, right);
        page += "\" y2=\"";
        kit::put_int(page, y);
        page += "\" stroke=\"#e5e7eb\" stroke-width=\"0.8\" stroke-dasharray=\"2,3\"/>";
        common::stem(page, p, i, x0, y, xv, y, color, " stroke-width=\"2\"/>");
        common::dot(page, p, i, xv, y, 6, color);
        rows::row_label(page, c.left, y, p.labels[i]);
        if (values) rows::value_text(page, xv, y, v, spec.width, c.left);
    }
    rows::value_ticks(page, s, c);
    return common::finalize(page, spec, fitted);
}

}  // namespace tarn::lollipop::cleveland
