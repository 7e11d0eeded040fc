/*
 * Draws one lying box per category, with values running left to right and categories from top to
 * bottom. The summarised categories fix the axis and the row height, then the picture is opened,
 * the ticks and axis lines are written, and the rows follow on top of them. The frame is finished
 * and closed last. Boxes here are plain rectangles; the notch flag is not read.
 */
#include "services/plot/statistical/boxplot/horizontal.h"

#include <algorithm>
#include <limits>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/boxplot/common.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/row_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::boxplot::horizontal {
namespace {

constexpr std::int32_t LEFT = 110;
constexpr std::int32_t TOP = 44;
constexpr std::size_t LABEL_BYTES = 18;

}  // namespace

std::string render(const BoxplotSpec& spec) {
    // Leaves before open_page, so an empty request takes no page id.
    if (spec.label_count() == 0 || spec.values.empty()) return {};
    const box::SummarisedCategories cats = summarise(spec);
    const std::size_t n = cats.names.size();
    const ValueAxis axis = value_axis(cats.stats);
    // The shared axis type speaks of y, but here y_min is the value at the left edge of the plot.
    const double vmin = axis.y_min;
    const double span = axis.span;

    const bool legend = n >= 2;
    // The amount taken off is the left margin of 110 plus a right margin of 130 with a legend or
    // 20 without. The last argument of finish_frame repeats that right margin, so the two must
    // change together.
    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - (legend ? 240 : 130));
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 98);
    common::Frame f = open_page(spec, n, LEFT, TOP, plot_width, plot_height);
    // Larger values lie further right: with vmin 0, span 1 and a plot width of 660, the value 0.5
    // gives 110 + 330 = 440.
    auto x_of = [&](double v) { return kit::wrap_add(LEFT, kit::sat_i32((v - vmin) / span * plot_width)); };

    // open_page has not opened the picture, so this must come before any other SVG element.
    common::svg_open(f.page, spec.width, spec.height);
    common::svg_title(f.page, spec.title, kit::wrap_add(LEFT, plot_width / 2), 26);
    const std::int32_t bottom = kit::wrap_add(TOP, plot_height);
    // One form is chosen from the whole range and used for all six tick labels, so they are
    // written alike.
    const kit::TickForm form = common::x_tick_form(vmin, vmin + span, 5);
    for (int k = 0; k <= 5; ++k) {
        const double level = static_cast<double>(k) / 5.0;
        const std::int32_t x = kit::wrap_add(LEFT, kit::sat_i32(plot_width * level));
        // The tick at k = 0 falls on the plot's left edge and gets no grid line. With a plot width
        // of 660, k = 1 is at 110 + 132 = 242.
        if (k > 0) common::svg_vgrid_vis(f.page, x, TOP, bottom, spec.gridlines);
        common::svg_tick_x(f.page, x, kit::wrap_add(bottom, 14), vmin + level * span, form);
    }
    common::svg_axis_lines(f.page, LEFT, TOP, plot_width, plot_height);

    const double band = plot_height / static_cast<double>(n);
    // d is half the box height. With a plot height of 402 and 3 categories the band is 134, d is
    // 37 and the box is 74 high; the first two centres are at rows 111 and 245.
    const std::int32_t d = kit::sat_i32(0.28 * band);
    common::fit_row_labels(f, n, band);
    // Caps reach half as far from the centre line as the box does.
    const std::int32_t e = d / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const box::BoxStats& s = cats.stats[i];
        const std::uint32_t colour = common::palette_color(spec.palette, i);
        const std::int32_t cy = kit::wrap_add(TOP, kit::sat_i32(static_cast<double>(i) * band + 0.5 * band));
        const std::int32_t xl = x_of(s.whisker_lo);
        const std::int32_t xh = x_of(s.whisker_hi);
        const std::int32_t xm = x_of(s.median);
        // The quartile positions are sorted so that the whiskers meet the box at its outer edges
        // and the width is taken from left to right.
        const std::int32_t bl = std::min(x_of(s.q1), x_of(s.q3));
        const std::int32_t br = std::max(x_of(s.q1), x_of(s.q3));
        std::string& page = f.page;

        page += "<g data-series=\"";
        kit::put_uint(page, i);
        page += "\">";
        grey_line(page, xl, cy, bl, cy);
        grey_line(page, br, cy, xh, cy);
        grey_line(page, xl, kit::wrap_sub(cy, e), xl, kit::wrap_add(cy, e));
        grey_line(page, xh, kit::wrap_sub(cy, e), xh, kit::wrap_add(cy, e));

        page += "<rect";
        common::attr_index(page, "data-idx", i);
        common::attr_text(page, "data-lbl", cats.names[i]);
        common::attr_value(page, "data-kv-Median", s.median);
        common::attr_value(page, "data-kv-Q1", s.q1);
        common::attr_value(page, "data-kv-Q3", s.q3);
        // The count is limited before the cast so that a very large one cannot turn negative.
        common::attr_i(
            page, "data-kv-N",
            static_cast<std::int32_t>(std::min<std::uint64_t>(s.n, std::numeric_limits<std::int32_t>::max())));
        common::attr_i(page, "x", bl);
        common::attr_i(page, "y", kit::wrap_sub(cy, d));
        // Equal quartiles would give a width of 0; 2 pixels keep the box visible.
        common::attr_i(page, "width", std::max(kit::wrap_sub(br, bl), 2));
        common::attr_i(page, "height", kit::wrap_add(d, d));
        common::attr_color(page, "fill", colour);
        common::attr_f2(page, "fill-opacity", spec.fill_opacity_real);
        page += " rx=\"3\"";
        common::attr_color(page, "stroke", colour);
        common::attr_f2(page, "stroke-width", spec.box_stroke_width);
        page += "/>";

        // The median runs upright over the full box height and comes after the rectangle so that
        // the fill does not cover it.
        page += "<line";
        common::attr_i(page, "x1", xm);
        common::attr_i(page, "y1", kit::wrap_sub(cy, d));
        common::attr_i(page, "x2", xm);
        common::attr_i(page, "y2", kit::wrap_add(cy, d));
        common::attr_color(page, "stroke", colour);
        page += " stroke-width=\"2.4\"/>";

        for (double v : s.outliers) {
            page += "<circle";
            common::attr_i(page, "cx", x_of(v));
            common::attr_i(page, "cy", cy);
            page += " r=\"3\"";
            common::attr_color(page, "fill", colour);
            page += " fill-opacity=\"0.75\" stroke=\"#fff\" stroke-width=\"0.8\"/>";
        }

        // The label is anchored 8 pixels left of the plot and 4 below the row's centre, and is
        // given a limit of 18 bytes.
        common::draw_row_label(f, LEFT - 8, kit::wrap_add(cy, 4), cats.names[i], LABEL_BYTES);
        page += "</g>";
    }
    common::finish_frame(f, cats.names, spec.palette, spec.x_label, spec.y_label, legend ? 130 : 20);
    return close_page(std::move(f), spec);
}

}  // namespace tarn::boxplot::horizontal
