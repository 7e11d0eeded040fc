#include "services/plot/statistical/heatmap/pivot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::pivot {
namespace {

constexpr std::size_t COL_LABEL_BYTES = 12;
constexpr std::size_t ROW_LABEL_BYTES = 14;

void put_i(std::string& out, std::int64_t v) { kit::put_int(out, v); }

void put_text(std::string& svg, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view size,
              std::string_view fill, std::string_view weight) {
    svg += R"(<text x=")";
    put_i(svg, x);
    svg += R"(" y=")";
    put_i(svg, y);
    svg += R"(" text-anchor=")";
    svg += anchor;
    svg += R"(" font-family="Arial,sans-serif" font-size=")";
    svg += size;
    svg += R"(" fill=")";
    svg += fill;
    svg += '"';
    if (!weight.empty()) {
        svg += R"( font-weight=")";
        svg += weight;
        svg += '"';
    }
    svg += '>';
}

void put_box(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::string_view fill) {
    svg += R"(<rect x=")";
    put_i(svg, x);
    svg += R"(" y=")";
    put_i(svg, y);
    svg += R"(" width=")";
    put_i(svg, w);
    svg += R"(" height=")";
    put_i(svg, h);
    svg += R"(" fill=")";
    svg += fill;
    svg += R"(" stroke="#ffffff" stroke-width="0.6"/>)";
}

}  // namespace

std::string render(const HeatmapSpec& spec) {
    if (spec.rows() == 0 || !spec.matrix_usable()) return {};
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.cols();
    const std::span<const double> vals = spec.values.first(rows * cols);

    const auto [lo, hi] = plain_range(vals);
    std::vector<double> col_totals(cols, 0.0);
    std::vector<double> row_totals(rows, 0.0);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t k = 0; k < cols; ++k) row_totals[r] += vals[r * cols + k];
    for (std::size_t k = 0; k < cols; ++k)
        for (std::size_t r = 0; r < rows; ++r) col_totals[k] += vals[r * cols + k];
    double grand = 0;
    for (double t : col_totals) grand += t;

    const auto nrows = static_cast<std::int64_t>(std::min<std::size_t>(rows, INT32_MAX - 1));
    const auto ncols = static_cast<std::int64_t>(std::min<std::size_t>(cols, INT32_MAX - 1));
    const std::int32_t W = spec.width;
    const std::int64_t cw = std::max<std::int64_t>(std::max<std::int64_t>(std::int64_t{W} - 210, 40) / (ncols + 1), 6);
    const std::int32_t H = spec.height > 0 ? spec.height : kit::clamp_i32(cw * (nrows + 1) + 150);
    const std::int64_t ch = std::max<std::int64_t>(std::max<std::int64_t>(std::int64_t{H} - 150, 40) / (nrows + 1), 6);
    auto xc = [&](std::int64_t k) { return 110 + k * cw + cw / 2; };
    auto yb = [&](std::int64_t r) { return 90 + r * ch + ch / 2 + 3; };
    const double span = std::max(hi - lo, 1e-12);

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 220), 4096));
    open_picture(svg, W, H);
    tarn::common::svg_heading(svg, spec.title, W / 2, 22);
    for (std::size_t k = 0; k < cols; ++k) {
        put_text(svg, xc(static_cast<std::int64_t>(k)), 82, "middle", "10", "#374151", "600");
        put_cut_label(svg, spec.col_label(k), COL_LABEL_BYTES);
        svg += "</text>";
    }
    // The totals' headings in the accent, a shade of it that reads on the
    // heatmap's light ground.
    const std::string accent = kit::hex_color(kit::ink_in_hue(0xf8f9fa, 0x6366f1));
    put_text(svg, xc(ncols), 82, "middle", "10", accent, "800");
    svg += "TOTAL</text>";
    for (std::size_t r = 0; r < rows; ++r) {
        const auto ri = static_cast<std::int64_t>(r);
        put_text(svg, 104, yb(ri), "end", "10", "#374151", "600");
        put_cut_label(svg, spec.labels[r], ROW_LABEL_BYTES);
        svg += "</text>";
        for (std::size_t k = 0; k < cols; ++k) {
            const auto ki = static_cast<std::int64_t>(k);
            const std::size_t i = r * cols + k;
            const double v = vals[i];
            const std::uint32_t rgb = cell_color(spec, std::clamp((v - lo) / span, 0.0, 1.0));
            svg += R"(<rect data-idx=")";
            kit::put_uint(svg, i);
            svg += R"(" data-v=")";
            kit::put_f2(svg, v);
            svg += '"';
            put_cell_names(svg, spec.labels[r], spec.col_label(k));
            svg += R"( x=")";
            put_i(svg, 110 + ki * cw);
            svg += R"(" y=")";
            put_i(svg, 90 + ri * ch);
            svg += R"(" width=")";
            put_i(svg, cw);
            svg += R"(" height=")";
            put_i(svg, ch);
            svg += R"(" fill=")";
            kit::put_hex_color(svg, rgb);
            svg += R"(" stroke="#ffffff" stroke-width="0.6"/>)";
            put_text(svg, xc(ki), yb(ri), "middle", "10", ink_on(rgb), "");
            kit::put_f2(svg, v);
            svg += "</text>";
        }
        put_box(svg, 110 + ncols * cw, 90 + ri * ch, cw, ch, "#1e293b");
        put_text(svg, xc(ncols), yb(ri), "middle", "10", "#fde68a", "700");
        kit::put_f2(svg, row_totals[r]);
        svg += "</text>";
    }
    put_text(svg, 104, yb(nrows), "end", "10", accent, "800");
    svg += "TOTAL</text>";
    for (std::size_t k = 0; k < cols; ++k) {
        const auto ki = static_cast<std::int64_t>(k);
        put_box(svg, 110 + ki * cw, 90 + nrows * ch, cw, ch, "#1e293b");
        put_text(svg, xc(ki), yb(nrows), "middle", "10", "#fde68a", "700");
        kit::put_f2(svg, col_totals[k]);
        svg += "</text>";
    }
    put_box(svg, 110 + ncols * cw, 90 + nrows * ch, cw, ch, "#312e81");
    put_text(svg, xc(ncols), yb(nrows), "middle", "11", "#fef3c7", "800");
    kit::put_f2(svg, grand);
    svg += "</text></svg>";
    return hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
}

}  // namespace tarn::heatmap::pivot
