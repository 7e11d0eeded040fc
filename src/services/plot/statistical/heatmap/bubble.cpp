/*
 * Draws a matrix as one circle per value, with names along two sides and a colour scale at the
 * right. Cell and picture sizes are settled first, because each later position derives from them.
 * The SVG text is then built in paint order and wrapped into a page at the end. Size follows a
 * value's distance from zero and colour its place between lowest and highest, so -5 and 5 get
 * equal circles in different colours.
 */
#include "services/plot/statistical/heatmap/bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::bubble {
namespace {

constexpr std::size_t AXIS_LABEL_BYTES = 14;
constexpr int SWATCHES = 64;
// Columns 53 px wide leave 53 * 0.643 = 34 px between neighbouring slanted names.
constexpr double COLUMN_SLANT = 0.6427876096865393;  // sin(40 degrees)

void put_i(std::string& out, std::int64_t v) { kit::put_int(out, v); }

}  // namespace

std::string render(const HeatmapSpec& spec) {
    // This test must stay ahead of first(), which requires at least rows * cols values, and of the
    // divisions by the row and column counts.
    if (spec.rows() == 0 || !spec.matrix_usable()) return {};
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.cols();
    const std::span<const double> vals = spec.values.first(rows * cols);
    const auto [lo, hi] = plain_range(vals);
    // The floors of 1e-12 here and on span prevent division by zero: an all-zero matrix gets the
    // smallest circles, and a constant one gets the colour at 0.
    const double biggest = std::max(std::max(std::abs(lo), std::abs(hi)), 1e-12);
    const double span = std::max(hi - lo, 1e-12);

    const auto nrows = static_cast<std::int64_t>(std::min<std::size_t>(rows, INT32_MAX));
    const auto ncols = static_cast<std::int64_t>(std::min<std::size_t>(cols, INT32_MAX));
    // At width 720, ten columns get 530 / 10 = 53 px each. A hundred would get 5, are raised to 8,
    // and so widen the picture to 990.
    const std::int64_t cw = std::max<std::int64_t>(std::max<std::int64_t>(std::int64_t{spec.width} - 190, 40) / ncols, 8);
    // Without a positive height the rows take the column width: ten rows of 53 px ask for 670.
    const std::int32_t asked_h = spec.height > 0 ? spec.height : kit::clamp_i32(cw * nrows + 140);
    const std::int64_t ch = std::max<std::int64_t>(std::max<std::int64_t>(std::int64_t{asked_h} - 140, 40) / nrows, 8);
    // A grid of more cells than the picture holds at their least size grows
    // the picture to hold it (its viewBox scales it to the window), so that
    // no cell stands past its edge.
    const std::int32_t W = std::max(spec.width, kit::sat_add(static_cast<double>(cw * ncols), 190.0));
    const std::int32_t H = std::max(asked_h, kit::sat_add(static_cast<double>(ch * nrows), 140.0));
    // Names too close for their lines (columns turned 40 degrees stand a
    // column's sine of it apart) are thinned by the page, each whole in its
    // tooltip.
    const bool columns_fitted = tarn::common::names_crowd_down(cols, static_cast<double>(cw) * COLUMN_SLANT, 10);
    const bool rows_fitted = tarn::common::names_crowd_down(rows, static_cast<double>(ch), 10);
    // The 100 px left of the grid belong to the 190 kept free across, so the scale at W - 76
    // starts at least 14 px past the last column.
    auto cx = [&](std::int64_t k) { return 100 + k * cw + cw / 2; };
    auto cy = [&](std::int64_t r) { return 88 + r * ch + ch / 2; };
    // A radius of 0.42 of the shorter cell side keeps the largest circles of neighbouring cells
    // apart: 22.3 px in a 53 px cell.
    const double rho_max = 0.42 * static_cast<double>(std::min(cw, ch));

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 200), 4096));
    open_picture(svg, W, H);
    tarn::common::svg_heading(svg, spec.title, W / 2, 24);
    for (std::size_t k = 0; k < cols; ++k) {
        const std::int64_t x = cx(static_cast<std::int64_t>(k));
        svg += R"(<text x=")";
        put_i(svg, x);
        // The class fragment closes the quote of x and leaves its own open; the quote that begins
        // the next literal closes whichever is open. The row names below work the same way.
        svg += columns_fitted ? R"(" class="tw-hbc)" : "";
        svg += R"(" y="78" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#4b5563")";
        tarn::common::attr_rotate(svg, -40, static_cast<double>(x), 78, tarn::common::TURN_INT_COMMAS);
        svg += '>';
        put_cut_label(svg, spec.col_label(k), AXIS_LABEL_BYTES);
        svg += "</text>";
    }
    for (std::size_t r = 0; r < rows; ++r) {
        const std::int64_t y = cy(static_cast<std::int64_t>(r));
        svg += R"(<text x="92" y=")";
        put_i(svg, y + 3);
        svg += rows_fitted ? R"(" class="tw-hbr)" : "";
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#4b5563">)";
        put_cut_label(svg, spec.labels[r], AXIS_LABEL_BYTES);
        svg += "</text>";
        for (std::size_t k = 0; k < cols; ++k) {
            const std::size_t i = r * cols + k;
            const double v = vals[i];
            // The square root makes the area, not the radius, proportional: a quarter of the
            // biggest magnitude gets half the full radius.
            double rho = std::sqrt(std::min(std::abs(v) / biggest, 1.0)) * rho_max;
            // Written as a negated test so that NaN, which fails every comparison, also ends up at
            // 1.5; zeros keep a visible dot too.
            if (!(rho >= 1.5)) rho = 1.5;
            svg += R"(<circle data-idx=")";
            kit::put_uint(svg, i);
            svg += R"(" data-v=")";
            kit::put_f2(svg, v);
            svg += '"';
            put_cell_names(svg, spec.labels[r], spec.col_label(k));
            svg += R"( cx=")";
            put_i(svg, cx(static_cast<std::int64_t>(k)));
            svg += R"(" cy=")";
            put_i(svg, y);
            svg += R"(" r=")";
            kit::put_f2(svg, rho);
            svg += R"(" fill=")";
            kit::put_hex_color(svg, cell_color(spec, std::clamp((v - lo) / span, 0.0, 1.0)));
            svg += R"(" fill-opacity="0.92" stroke="#0a0f1c" stroke-width="0.7"/>)";
        }
    }
    const std::int64_t L = std::max<std::int64_t>(std::int64_t{H} - 140, 20);
    const double step = static_cast<double>(L) / SWATCHES;
    for (int i = 0; i < SWATCHES; ++i) {
        svg += R"(<rect x=")";
        put_i(svg, std::int64_t{W} - 76);
        svg += R"(" y=")";
        put_i(svg, 88 + kit::sat_i32(i * step));
        svg += R"(" width="16" height=")";
        // The extra pixel covers the fraction lost when tops are turned into whole pixels, so no
        // gaps show between swatches.
        put_i(svg, std::int64_t{kit::sat_i32(step)} + 1);
        svg += R"(" fill=")";
        // Dividing by 63 rather than 64 lets the strip reach both ends: 1.0 at the top, 0.0 at the
        // bottom.
        kit::put_hex_color(svg, cell_color(spec, 1.0 - i / double(SWATCHES - 1)));
        svg += R"("/>)";
    }
    // The bar's figures in the kit's one tick form: a dozen digits would run
    // past the picture's edge ("15.00T", not "15000000000000.00").
    const kit::TickForm form = kit::tick_form(lo, hi, 0.25 * (hi - lo), kit::TickBase::TwoDecimals);
    // Five figures run from hi down to lo in quarters, so a range of 0 to 100 reads 100, 75, 50,
    // 25, 0.
    for (int j = 0; j < 5; ++j) {
        svg += R"(<text x=")";
        put_i(svg, std::int64_t{W} - 54);
        svg += R"(" y=")";
        put_i(svg, 91 + kit::sat_i32(j * 0.25 * static_cast<double>(L)));
        svg += R"(" font-family="Arial,sans-serif" font-size="9" fill="#4b5563">)";
        kit::put_tick(svg, hi - j * 0.25 * (hi - lo), form);
        svg += "</text>";
    }
    svg += "</svg>";
    // The selectors must match the class names written on the column and row names above.
    tarn::common::put_name_fit(svg, {{".tw-hbc", columns_fitted}, {".tw-hbr", rows_fitted}});
    std::string page = hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
    // A grown picture may reach past the window's foot, and the window
    // scrolls down to it.
    if (W > spec.width || H > asked_h) page = hover::let_window_scroll(std::move(page), hover::SCROLLS_DOWN);
    return page;
}

}  // namespace tarn::heatmap::bubble
