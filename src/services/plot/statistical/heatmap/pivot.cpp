#include "services/plot/statistical/heatmap/pivot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::pivot {
namespace {

constexpr std::size_t COL_LABEL_BYTES = 12;
constexpr std::size_t ROW_LABEL_BYTES = 14;

// Below this a cell's height leaves no room for a line of the values' 10 px.
constexpr std::int64_t LINE_PX = 13;

void put_i(std::string& out, std::int64_t v) { kit::put_int(out, v); }

std::string_view column_cut(std::string_view name) { return kit::utf8_cut(name, COL_LABEL_BYTES); }

// The width the two-decimal text of `v` may take at the values' 10 px.
double value_width(double v) {
    std::string text;
    kit::put_f2(text, v);
    return tarn::common::name_width_bound(text, 10);
}

double widest_value(std::span<const double> values) {
    double widest = 0;
    for (double v : values) widest = std::max(widest, value_width(v));
    return widest;
}

void put_text(std::string& svg, std::int64_t x, std::int64_t y, std::string_view anchor, std::string_view size,
              std::string_view fill, std::string_view weight, bool fitted = false, std::string_view cls = {}) {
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
    if (fitted) {
        svg += R"( class=")";
        svg += cls;
        svg += '"';
    }
    svg += '>';
}

// A totals box; one too small for its value carries it as its tooltip
// (`tip` names the total, `v` its value) instead.
void put_box(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::string_view fill,
             std::string_view tip = {}, double v = 0) {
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
    svg += R"(" stroke="#ffffff" stroke-width="0.6")";
    if (tip.empty()) {
        svg += "/>";
        return;
    }
    svg += "><title>";
    kit::escape_xml(svg, tip);
    svg += ": ";
    kit::put_f2(svg, v);
    svg += "</title></rect>";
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
    // The totals' column is as wide as its widest sum needs, at least a
    // column's width; a value that cannot stand inside its cell or box with
    // room to spare is left to its tooltip (the cells' hover card, the
    // boxes' titles), never written over its neighbours.
    const bool lines_fit = ch >= LINE_PX;
    const double total_need =
        std::max({widest_value(row_totals), value_width(grand), tarn::common::name_width_bound("TOTAL", 10)}) + 6;
    const std::int64_t tw = std::max<std::int64_t>(cw, static_cast<std::int64_t>(std::ceil(total_need)));
    // The widest of the cells' texts is the largest's or the smallest's.
    const ValueRange finite = finite_range(vals, vals.size());
    const bool cells_show =
        lines_fit && std::max(value_width(finite.min), value_width(finite.max)) + 4 <= static_cast<double>(cw);
    const bool row_totals_show = lines_fit;
    const bool column_totals_show = lines_fit && widest_value(col_totals) + 4 <= static_cast<double>(cw);
    // A picture too small for the grid at its smallest cells grows to hold
    // it, its totals inside, and the window scrolls to them.
    const std::int32_t drawn_w = kit::clamp_i32(std::max<std::int64_t>(W, 110 + ncols * cw + tw + 10));
    const std::int32_t drawn_h = kit::clamp_i32(std::max<std::int64_t>(H, 90 + (nrows + 1) * ch + 10));
    // Names too close for their neighbours are fitted by the page, each
    // whole in the cells' hover card.
    const bool columns_fitted =
        tarn::common::names_crowd_across(spec.col_labels.empty() ? spec.labels : spec.col_labels,
                                         static_cast<double>(cw), 10, column_cut);
    const bool rows_fitted = tarn::common::names_crowd_down(rows, static_cast<double>(ch), 10);
    auto xc = [&](std::int64_t k) { return 110 + k * cw + cw / 2; };
    const std::int64_t total_x = 110 + ncols * cw + tw / 2;
    auto yb = [&](std::int64_t r) { return 90 + r * ch + ch / 2 + 3; };
    const double span = std::max(hi - lo, 1e-12);

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 220), 4096));
    open_picture(svg, drawn_w, drawn_h);
    tarn::common::svg_heading(svg, spec.title, drawn_w / 2, 22);
    for (std::size_t k = 0; k < cols; ++k) {
        put_text(svg, xc(static_cast<std::int64_t>(k)), 82, "middle", "10", "#374151", "600", columns_fitted, "tw-pc");
        put_cut_label(svg, spec.col_label(k), COL_LABEL_BYTES);
        svg += "</text>";
    }
    // The totals' headings in the accent, a shade of it that reads on the
    // heatmap's light ground; their sums in the gold that reads on their boxes.
    const std::string accent = kit::hex_color(kit::ink_in_hue(0xf8f9fa, 0x6366f1));
    const std::string gold = kit::hex_color(kit::ink_on_fill(0x1e293b, 0xfde68a));
    // Fitted names keep clear of the totals' headings.
    const bool fitted = columns_fitted || rows_fitted;
    put_text(svg, total_x, 82, "middle", "10", accent, "800", fitted, "tw-pt");
    svg += "TOTAL</text>";
    std::string tip;
    for (std::size_t r = 0; r < rows; ++r) {
        const auto ri = static_cast<std::int64_t>(r);
        put_text(svg, 104, yb(ri), "end", "10", "#374151", "600", rows_fitted, "tw-pr");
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
            if (!cells_show) continue;
            put_text(svg, xc(ki), yb(ri), "middle", "10", ink_on(rgb), "");
            kit::put_f2(svg, v);
            svg += "</text>";
        }
        if (!row_totals_show) tip.assign("TOTAL ").append(spec.labels[r]);
        put_box(svg, 110 + ncols * cw, 90 + ri * ch, tw, ch, "#1e293b", row_totals_show ? "" : tip, row_totals[r]);
        if (!row_totals_show) continue;
        put_text(svg, total_x, yb(ri), "middle", "10", gold, "700");
        kit::put_f2(svg, row_totals[r]);
        svg += "</text>";
    }
    put_text(svg, 104, yb(nrows), "end", "10", accent, "800", fitted, "tw-pt");
    svg += "TOTAL</text>";
    for (std::size_t k = 0; k < cols; ++k) {
        const auto ki = static_cast<std::int64_t>(k);
        if (!column_totals_show) tip.assign("TOTAL ").append(spec.col_label(k));
        put_box(svg, 110 + ki * cw, 90 + nrows * ch, cw, ch, "#1e293b", column_totals_show ? "" : tip, col_totals[k]);
        if (!column_totals_show) continue;
        put_text(svg, xc(ki), yb(nrows), "middle", "10", gold, "700");
        kit::put_f2(svg, col_totals[k]);
        svg += "</text>";
    }
    put_box(svg, 110 + ncols * cw, 90 + nrows * ch, tw, ch, "#312e81", lines_fit ? "" : "TOTAL", grand);
    if (lines_fit) {
        put_text(svg, total_x, yb(nrows), "middle", "11", kit::hex_color(kit::ink_on_fill(0x312e81, 0xfef3c7)), "800");
        kit::put_f2(svg, grand);
        svg += "</text>";
    }
    svg += "</svg>";
    if (fitted) {
        const std::string_view both = ".tw-pc;.tw-pr";
        tarn::common::put_name_fit(svg, columns_fitted && rows_fitted ? both
                                        : columns_fitted             ? both.substr(0, 6)
                                                                     : both.substr(7),
                                   ".tw-pt");
    }
    std::string page = hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
    if (drawn_w > W || drawn_h > H) page = hover::let_window_scroll(std::move(page), hover::SCROLLS_DOWN);
    return page;
}

}  // namespace tarn::heatmap::pivot
