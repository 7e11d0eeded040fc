/*
 * Draws a matrix as an SVG grid of coloured cells and sets the sums of its columns and rows beside
 * it as bars. The whole layout is fixed first, in 64-bit integers, because bars, names and cells
 * all take their places from the same cell sizes. The sums follow, then the pieces are appended to
 * one string in drawing order, and that string is wrapped in a page last. The requested size (W,
 * H) stays apart from the drawn size (drawn_w, drawn_h), since the final step compares the two.
 */
#include "services/plot/statistical/heatmap/marginal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::marginal {
namespace {

constexpr std::size_t COL_LABEL_BYTES = 12;
constexpr std::size_t ROW_LABEL_BYTES = 14;

void put_i(std::string& out, std::int64_t v) { kit::put_int(out, v); }

// The search starts at 0, so the result is never negative: sums of -3 and -1 give 0, as does an
// empty list.
double largest_or_zero(const std::vector<double>& sums) {
    double m = 0;
    for (double s : sums) m = std::max(m, s);
    return m;
}

}  // namespace

std::string render(const HeatmapSpec& spec) {
    // The divisions by ncols and nrows need counts above zero and the loops read rows * cols
    // values; no other check stands before them.
    if (!spec.matrix_usable()) return {};
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.cols();
    const ValueRange vr = finite_range(spec.values, rows * cols);
    // The floor keeps the division below defined for a constant matrix, whose cells then all get
    // (v - min) / 1e-12 = 0, the low end of the scale.
    const double range = std::max(vr.max - vr.min, 1e-12);
    const double absmax = std::max(std::max(std::abs(vr.min), std::abs(vr.max)), 1e-12);
    // Counts held to 32 bits keep products such as nrows * ch inside 64 bits.
    const auto nrows = static_cast<std::int64_t>(std::min<std::size_t>(rows, INT32_MAX));
    const auto ncols = static_cast<std::int64_t>(std::min<std::size_t>(cols, INT32_MAX));
    const std::int32_t W = spec.width;
    const std::int64_t AW = std::max<std::int64_t>(std::int64_t{W} - 250, 40);
    const std::int64_t cw = std::max<std::int64_t>(AW / ncols, 6);
    // Without a requested height the cells come out square: 10 columns at width 650 give cw = 400
    // / 10 = 40, so 5 rows give H = 362, AH = 200 and ch = 40. The floor of 40 on AH can still
    // make the cells of a very low grid taller than wide.
    const std::int32_t H = spec.height >= 1 ? spec.height : kit::clamp_i32(cw * nrows + 162);
    const std::int64_t AH = std::max<std::int64_t>(std::int64_t{H} - 162, 40);
    const std::int64_t ch = std::max<std::int64_t>(AH / nrows, 6);
    // The column names hang under the grid, each ending below its column's
    // middle: above it the totals' bars leave no room for a turned name.
    const std::int64_t name_y = 110 + nrows * ch + 12;
    // A picture too small for the grid at its smallest cells grows to hold
    // it: the row totals stand right of the grid, the turned column names
    // (their longest reaching down by its length along the turn) above the
    // bottom edge.
    const std::int64_t totals_x = std::max<std::int64_t>(std::int64_t{W} - 144, 100 + ncols * cw + 8);
    double longest = 0.0;
    for (std::size_t j = 0; j < cols; ++j) longest = std::max(longest, name_width(spec.col_label(j)));
    const std::int64_t names_foot = name_y + static_cast<std::int64_t>(std::ceil(longest * 0.643 + 4.0));
    // With 100 columns at width 650 the cells stop at 6 pixels, the grid is 600 wide, totals_x
    // moves from 506 to 708 and the picture grows to 852. The 144 is the same right margin that
    // totals_x keeps from W.
    const std::int32_t drawn_w = kit::clamp_i32(std::max<std::int64_t>(W, totals_x + 144));
    // An automatic height can grow too: with H = 362 and name_y = 322, a longest name of 50 pixels
    // has its foot at 322 + 37 = 359, which asks for 363.
    const std::int32_t drawn_h = kit::clamp_i32(std::max<std::int64_t>(H, names_foot + 4));

    // Names too close for their lines (the column names turned 40 degrees
    // stand a column's sine of it apart) are thinned by the page, each whole
    // in its tooltip.
    const bool columns_fitted = tarn::common::names_crowd_down(cols, static_cast<double>(cw) * 0.643, 9);
    // Row names are not turned, so their full cell height counts as the distance between lines,
    // with no sine.
    const bool rows_fitted = tarn::common::names_crowd_down(rows, static_cast<double>(ch), 9);
    std::vector<double> colsum(cols, 0.0);
    std::vector<double> rowsum(rows, 0.0);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < cols; ++j) {
            const double v = spec.values[i * cols + j];
            // One NaN or infinity would otherwise spoil the total of its whole row and column. A
            // row without finite values totals 0.
            if (!std::isfinite(v)) continue;
            colsum[j] += v;
            rowsum[i] += v;
        }
    }
    const double cm = largest_or_zero(colsum);
    const double rm = largest_or_zero(rowsum);

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 220), 4096));
    open_picture(svg, drawn_w, drawn_h);
    tarn::common::svg_heading(svg, spec.title, drawn_w / 2, 22);
    for (std::size_t j = 0; j < cols; ++j) {
        // Bars stand on y = 102, eight pixels above the grid, and the largest total is 60 high:
        // totals of 30 and 15 give heights 60 and 30 and tops 42 and 72. A negative total counts
        // as 0 and still shows as a line one pixel high.
        const std::int64_t bh = kit::sat_i32(std::max(colsum[j], 0.0) / cm * 60);
        svg += R"(<rect x=")";
        put_i(svg, 100 + static_cast<std::int64_t>(j) * cw + 1);
        svg += R"(" y=")";
        put_i(svg, 102 - bh);
        svg += R"(" width=")";
        // One pixel is left free on both sides; cells are at least 6 wide, so the bar keeps at
        // least 4.
        put_i(svg, cw - 2);
        svg += R"(" height=")";
        put_i(svg, std::max<std::int64_t>(bh, 1));
        svg += R"(" fill="#6366f1" fill-opacity="0.75"/>)";
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int64_t bw = kit::sat_i32(std::max(rowsum[i], 0.0) / rm * 50);
        svg += R"(<rect x=")";
        put_i(svg, totals_x);
        svg += R"(" y=")";
        put_i(svg, 110 + static_cast<std::int64_t>(i) * ch + 1);
        svg += R"(" width=")";
        put_i(svg, std::max<std::int64_t>(bw, 1));
        svg += R"(" height=")";
        put_i(svg, ch - 2);
        svg += R"(" fill="#f43f5e" fill-opacity="0.75"/>)";
    }
    for (std::size_t j = 0; j < cols; ++j) {
        const std::int64_t x = 100 + static_cast<std::int64_t>(j) * cw + cw / 2;
        svg += R"(<text x=")";
        put_i(svg, x);
        svg += R"(" y=")";
        put_i(svg, name_y);
        // The y value's quote is still open here. The class piece closes it and leaves its own
        // open, so the next literal closes whichever one is pending.
        svg += columns_fitted ? R"(" class="tw-hgc)" : "";
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#4b5563")";
        tarn::common::attr_rotate(svg, -40, static_cast<double>(x), static_cast<double>(name_y),
                                  tarn::common::TURN_INT_COMMAS);
        svg += '>';
        put_cut_label(svg, spec.col_label(j), COL_LABEL_BYTES);
        svg += "</text>";
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int64_t y = 110 + static_cast<std::int64_t>(i) * ch;
        svg += R"(<text x="94" y=")";
        put_i(svg, y + ch / 2 + 3);
        svg += rows_fitted ? R"(" class="tw-hgr)" : "";
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#4b5563">)";
        put_cut_label(svg, spec.labels[i], ROW_LABEL_BYTES);
        svg += "</text>";
        for (std::size_t j = 0; j < cols; ++j) {
            const std::size_t k = i * cols + j;
            const double v = spec.values[k];
            // A cell that is not finite keeps the middle of the scale. For values from -2 to 6, a
            // 0 lands at 2 / 8 = 0.25 on the plain scale but at 0.5 on the diverging one, which
            // divides by the larger magnitude, 6, to keep zero in the middle.
            double t = 0.5;
            if (std::isfinite(v)) t = spec.diverging ? v / absmax * 0.5 + 0.5 : (v - vr.min) / range;
            svg += R"(<rect data-idx=")";
            kit::put_uint(svg, k);
            svg += R"(" data-v=")";
            kit::put_f2(svg, v);
            svg += '"';
            put_cell_names(svg, spec.labels[i], spec.col_label(j));
            svg += R"( x=")";
            put_i(svg, 100 + static_cast<std::int64_t>(j) * cw);
            svg += R"(" y=")";
            put_i(svg, y);
            svg += R"(" width=")";
            put_i(svg, cw);
            svg += R"(" height=")";
            put_i(svg, ch);
            svg += R"(" fill=")";
            kit::put_hex_color(svg, cell_color(spec, std::clamp(t, 0.0, 1.0)));
            svg += R"("/>)";
        }
    }
    svg += R"(<text x=")";
    put_i(svg, 100 + std::max(AW, ncols * cw) / 2);
    // The names of the totals in the colours of their bars, a shade of each
    // that reads on the heatmap's light ground.
    svg += R"(" y="36" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill=")";
    kit::put_hex_color(svg, kit::ink_in_hue(0xf8f9fa, 0x6366f1));
    svg += R"(" font-weight="700">column totals</text><text x=")";
    put_i(svg, totals_x + 25);
    svg += R"(" y="102" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill=")";
    kit::put_hex_color(svg, kit::ink_in_hue(0xf8f9fa, 0xf43f5e));
    svg += R"(" font-weight="700">row totals</text></svg>)";
    // The selectors must match the classes written on the names above, and the flags must be the
    // ones that decided whether those classes were written.
    tarn::common::put_name_fit(svg, {{".tw-hgc", columns_fitted}, {".tw-hgr", rows_fitted}});
    std::string page = hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
    // A grown picture may reach past the window's foot, and the window
    // scrolls down to it.
    if (drawn_w > W || drawn_h > H) page = hover::let_window_scroll(std::move(page), hover::SCROLLS_DOWN);
    return page;
}

}  // namespace tarn::heatmap::marginal
