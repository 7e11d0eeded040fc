/*
 * Draws a matrix as one strip per row, cutting each value into three equal slices painted over one
 * another from the same base line, so a larger value looks denser instead of reaching higher. The
 * geometry is settled first, then strips, separators and column names are appended to one string
 * in paint order. Names are written in full, and those that may crowd are picked out afterwards by
 * selectors that have to match the attributes already written.
 */
#include "services/plot/statistical/heatmap/horizon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::horizon {
namespace {

// Lowest slice first. The layers add up where they overlap: two full slices cover 1 - 0.70 * 0.42,
// about 0.71 of the background, and all three about 0.96.
constexpr std::string_view BAND_OPACITY[3] = {"0.30", "0.58", "0.86"};
constexpr double ROW_NAME_END = 102;  // where a row's name ends, left of the bands
constexpr double ROW_NAME_PX = 8.5;
constexpr double COLUMN_NAME_PX = 8;

// The rows of names the page fits where they may run into each other or out
// of the picture (rows `rh` apart, columns centred on `x`), as the fitting
// script's selectors; empty where every name fits.
std::string crowded_names(const HeatmapSpec& spec, double rh, std::span<const double> x, double width) {
    std::string rows;
    const bool tall = std::ranges::any_of(
        spec.labels, [](const std::string& name) { return tarn::common::name_overruns(name, ROW_NAME_END, ROW_NAME_PX); });
    // The selector finds row names by their literal x and anchor, so it has to change together
    // with ROW_NAME_END and the text element written in render.
    if (tall || tarn::common::names_crowd_down(spec.rows(), rh, ROW_NAME_PX)) rows = "text[x='102.00'][text-anchor=end]";
    if (tarn::common::centred_names_crowd(spec.col_labels, x, COLUMN_NAME_PX, 0, width)) {
        if (!rows.empty()) rows += ';';
        rows += "g[font-size='8']>text";
    }
    return rows;
}

void put_point(std::string& svg, char command, double x, double y) {
    svg += command;
    kit::put_f2(svg, x);
    svg += ',';
    kit::put_f2(svg, y);
}

}  // namespace

std::string render(const HeatmapSpec& spec) {
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.col_labels.size();
    // One column is refused because the column spacing divides by cols - 1. The saturating product
    // keeps a huge matrix size from wrapping to a small one, and once it passes, the plain rows *
    // cols below cannot overflow.
    if (rows == 0 || cols < 2 || spec.values.size() < kit::sat_mul_u64(rows, cols)) return {};
    const std::int32_t W = spec.width;
    const std::int32_t H = spec.height;
    // A colour of 0 means not set, so pure black cannot be chosen here.
    const std::uint32_t high = spec.color_high == 0 ? 0xf43f5e : spec.color_high;
    const std::uint32_t low = spec.color_low == 0 ? 0x636efa : spec.color_low;
    const double pw = std::max(static_cast<double>(W) - 110 - 12, 10.0);
    const double ph = std::max(static_cast<double>(H) - 30 - 22, 10.0);
    const double rh = ph / static_cast<double>(rows);
    std::vector<double> x(cols);
    // The first column lies on the left edge of the bands and the last on the right edge: with pw
    // 400 and five columns, x runs 110, 210, 310, 410, 510.
    for (std::size_t j = 0; j < cols; ++j) x[j] = static_cast<double>(j) * pw / static_cast<double>(cols - 1) + 110;

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 40), 8192));
    common::svg_open_rescalable(svg, W, H, 0, 0, W, H, kit::LAYOUT_PLOT);
    svg += R"(<rect class="tw-bg" width="100%" height="100%"/>)";
    common::svg_title(svg, spec.title, W / 2, 18);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::span<const double> row = spec.values.subspan(r * cols, cols);
        // Values that are not finite are drawn on the zero line and left out
        // of the row's largest magnitude.
        double most = 1e-6;
        for (double v : row)
            if (std::isfinite(v)) most = std::max(most, std::abs(v));
        // The 1e-6 floor on the row's magnitude keeps the band above zero, so a row of zeros still
        // divides and draws flat.
        const double band = most / 3;
        const double top = static_cast<double>(r) * rh + 30;
        const double base = top + rh;
        svg += R"(<clipPath id="twhzclip)";
        kit::put_uint(svg, r);
        svg += R"("><rect x="110.00" y=")";
        kit::put_f2(svg, top);
        svg += R"(" width=")";
        kit::put_f2(svg, pw);
        svg += R"(" height=")";
        kit::put_f2(svg, rh - 1);
        svg += R"("/></clipPath><g clip-path="url(#twhzclip)";
        kit::put_uint(svg, r);
        // The text holds a parenthesis followed by a quote, which would end a plain raw string,
        // hence the lit delimiter.
        svg += R"lit()">)lit";
        for (int sign : {1, -1}) {
            for (int k = 0; k < 3; ++k) {
                svg += R"(<path fill=")";
                kit::put_hex_color(svg, sign > 0 ? high : low);
                svg += R"(" fill-opacity=")";
                svg += BAND_OPACITY[k];
                svg += R"(" d=")";
                put_point(svg, 'M', x[0], base);
                for (std::size_t j = 0; j < cols; ++j) {
                    const double v = row[j];
                    const double a = std::isfinite(v) ? std::max(sign * v, 0.0) : 0.0;
                    // The share of the value that falls in slice k, from 0 to a full band. With a
                    // largest magnitude of 9 the band is 3, and a value of 7 gives 3, 3 and 1: two
                    // slices at full strip height and the third at a third of it.
                    const double part = std::min(band, std::max(0.0, a - k * band));
                    svg += ' ';
                    put_point(svg, 'L', x[j], base - part / band * rh);
                }
                svg += ' ';
                put_point(svg, 'L', x[cols - 1], base);
                svg += R"( Z"/>)";
            }
        }
        svg += R"(</g><text x="102.00" y=")";
        kit::put_f2(svg, top + rh / 2 + 3);
        svg += R"(" text-anchor="end" font-family="-apple-system,Arial,sans-serif" font-size="8.5" fill="#475569">)";
        kit::escape_xml(svg, spec.labels[r]);
        svg += "</text>";
    }
    // Drawn after all strips so that the white lines lie on top of them; starting at 1 gives one
    // line between neighbouring rows and none above the first.
    for (std::size_t r = 1; r < rows; ++r) {
        const double y = static_cast<double>(r) * rh + 30;
        svg += R"(<line x1="110.00" y1=")";
        kit::put_f2(svg, y);
        svg += R"(" x2=")";
        kit::put_f2(svg, 110 + pw);
        svg += R"(" y2=")";
        kit::put_f2(svg, y);
        svg += R"(" stroke="#ffffff" stroke-width="1.4"/>)";
    }
    // Each name carries its grey itself, where the page background's text
    // colours reach it.
    svg += R"(<g font-family="-apple-system,Arial,sans-serif" font-size="8">)";
    for (std::size_t j = 0; j < cols; ++j) {
        svg += R"(<text fill="#64748b" x=")";
        kit::put_f2(svg, x[j]);
        svg += R"(" y=")";
        kit::put_f2(svg, 30 + ph + 14);
        svg += R"(" text-anchor="middle">)";
        kit::escape_xml(svg, spec.col_labels[j]);
        svg += "</text>";
    }
    svg += "</g></svg>";
    const std::string crowded = crowded_names(spec, rh, x, W);
    if (!crowded.empty()) tarn::common::put_name_fit(svg, crowded);
    return hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
}

}  // namespace tarn::heatmap::horizon
