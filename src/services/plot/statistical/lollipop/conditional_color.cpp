/*
 * Builds the SVG page for one row per item. prepare supplies the checked values and labels,
 * row_scale turns them into pixel positions, and the loop appends a stem, a dot and a name for
 * each row. The grid, axes and zero line are appended before the marks because SVG paints in
 * document order, so the marks end up on top. The result of fitted_rows is used twice: it rules
 * out value texts here and is then handed to finalize.
 */
#include "services/plot/statistical/lollipop/conditional_color.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/lollipop/common.h"
#include "services/plot/statistical/lollipop/rows.h"

namespace tarn::lollipop::conditional_color {

inline constexpr std::uint32_t AT_OR_ABOVE_ZERO = 0xe69f00;
inline constexpr std::uint32_t BELOW_ZERO = 0x56b4e9;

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
    // Added in 64 bits so that top plus height cannot overflow before px returns a 32-bit pixel.
    const std::int32_t bottom = common::px(std::int64_t{c.top} + c.plot_h);
    const std::int32_t x0 = s.zero_x();
    rows::grid(page, c, spec.gridlines);
    tarn::common::svg_axis_lines(page, c.left, c.top, c.plot_w, c.plot_h);
    page += "<line x1=\"";
    kit::put_int(page, x0);
    page += "\" y1=\"";
    kit::put_int(page, c.top);
    page += "\" x2=\"";
    kit::put_int(page, x0);
    page += "\" y2=\"";
    kit::put_int(page, bottom);
    page += "\" stroke=\"#94a3b8\" stroke-width=\"1\"/>";
    for (std::size_t i = 0; i < p.count; ++i) {
        const double v = p.values[i];
        const std::int32_t y = s.row_y(i);
        const std::int32_t xe = s.x_of(v);
        // A NaN fails this test and would take the lower colour.
        const std::uint32_t color = v >= 0 ? AT_OR_ABOVE_ZERO : BELOW_ZERO;
        common::stem(page, p, i, x0, y, xe, y, color, " stroke-width=\"2.2\" stroke-opacity=\"0.6\"/>");
        common::dot(page, p, i, xe, y, 5, color);
        rows::row_label(page, c.left, y, p.labels[i]);
        if (values) rows::value_text(page, xe, y, v, spec.width, c.left);
    }
    rows::value_ticks(page, s, c);
    return common::finalize(page, spec, fitted);
}

}  // namespace tarn::lollipop::conditional_color
