/*
 * Writes a heatmap whose cells start as plain grey rectangles and are coloured by a script in the
 * page. The values travel separately as packed text, and the script matches them to the rectangles
 * purely by position, so both must follow the order of the input. The grid's shape comes from the
 * column count and the number of values, and its last row may be incomplete. Cells are written
 * through a raw pointer into space sized beforehand, which is then trimmed.
 */
#include "services/plot/statistical/heatmap/native.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/live_hooks.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::heatmap {
namespace {

constexpr std::size_t MAX_ROW_LABELS = 10;

// The grid's side: the picture's less the margins, 10 pixels when that leaves
// too little.
std::int64_t grid_side(std::int32_t size, std::int64_t margins) {
    // Widened before subtracting, so that a negative size cannot overflow 32 bits.
    const std::int64_t side = std::int64_t{size} - margins;
    return side < 11 ? 10 : side;
}

// One grey rectangle per value, row by row. The texts of the column
// positions, the row positions and the cell size are made once and copied
// into every cell, straight into the page.
void put_cells(std::string& page, std::size_t n, std::uint64_t cols, double cw, double ch) {
    // The last row's index is taken from n - 1 below, which would wrap around for zero values.
    if (n == 0) return;
    auto f2 = [](double v) {
        std::string s;
        kit::put_f2(s, v);
        return s;
    };
    // The column count may be far larger than the number of values; positions beyond the n-th
    // would never be used.
    const std::uint64_t used_cols = std::min<std::uint64_t>(cols, n);
    std::vector<std::string> xs(used_cols);
    std::size_t widest_x = 0;
    for (std::uint64_t k = 0; k < used_cols; ++k) {
        xs[k] = f2(70 + static_cast<double>(k) * cw);
        widest_x = std::max(widest_x, xs[k].size());
    }
    std::string size = R"(" width=")";
    // Half a pixel is left between cells, and cells narrower than one pixel are still drawn half a
    // pixel wide.
    kit::put_f2(size, std::max(cw - 0.5, 0.5));
    size += R"(" height=")";
    kit::put_f2(size, std::max(ch - 0.5, 0.5));
    size += R"(" fill="#eeeeee"/>)";
    constexpr std::string_view HEAD = R"(<rect class="cell" x=")";
    constexpr std::string_view MID = R"(" y=")";
    // Rows run downwards: the last row's position is the longest text.
    const std::size_t widest_y = f2(36 + static_cast<double>((n - 1) / cols) * ch).size();
    // An upper bound for one cell, built from the widest x and y texts. The copying below checks
    // no limit and relies on it, so any new piece of a cell must be counted here.
    const std::size_t cell_max = HEAD.size() + widest_x + MID.size() + widest_y + size.size();
    const std::size_t start = page.size();
    page.resize(start + kit::sat_mul_u64(n, cell_max));
    // This pointer holds only while the page is not resized, so nothing may append to the page
    // until the loop is done.
    char* at = page.data() + start;
    auto put = [&at](std::string_view t) {
        std::memcpy(at, t.data(), t.size());
        at += t.size();
    };
    std::string y;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = i % cols;
        if (k == 0) {
            y.clear();
            kit::put_f2(y, 36 + static_cast<double>(i / cols) * ch);
        }
        put(HEAD);
        put(xs[k]);
        put(MID);
        put(y);
        put(size);
    }
    // Cells with shorter position texts leave unused space at the end, which is dropped here.
    page.resize(static_cast<std::size_t>(at - page.data()));
}

}  // namespace

std::string render_heatmap_family_native(std::string_view title, std::span<const std::string_view> labels,
                                         std::span<const double> values, const records::NativeChartOpts& opts) {
    const std::size_t n = values.size();
    // A count of 0 or 1, or one beyond 32 bits, falls back to a single column, so the divisions by
    // cols are always defined.
    const std::uint64_t cols = opts.cols >= 2 && opts.cols <= INT32_MAX ? opts.cols : 1;
    // Rounds up, so 7 values in 3 columns make 3 rows. No values still count as one row, which
    // keeps the cell height finite.
    const std::uint64_t rows = n == 0 ? 1 : (n + cols - 1) / cols;
    const double cw = static_cast<double>(grid_side(opts.width, 90)) / static_cast<double>(cols);
    const double ch = static_cast<double>(grid_side(opts.height, 56)) / static_cast<double>(rows);
    // The colour scale spans the finite values; an infinite cell takes the
    // colour of the end it lies beyond, and a grid without a finite value
    // scales from 0.
    simd_ops::MinMax mm = simd_ops::find_finite_minmax(values);
    if (mm.min > mm.max) mm = {0.0, 0.0};
    const double range = std::max(mm.max - mm.min, 1e-12);
    const std::string packed = canvas_points::pack_level_i16(values, 1000, mm.min, range);
    const std::uint64_t id = hover::next_chart_id();

    std::string page;
    page.reserve(kit::sat_add_u64(kit::sat_add_u64(kit::sat_mul_u64(n, 30), 8192), packed.size()));
    hover::html_prefix(page, title, id);
    common::svg_canvas_open(page, "twhmsvg", id, opts.width, opts.height, title);
    if (!labels.empty()) {
        page += R"(<g class="tw-yt" fill="#6b7280" font-family="Arial,sans-serif" font-size="9" text-anchor="end">)";
        const std::uint64_t shown = std::min<std::uint64_t>(rows, labels.size());
        const std::uint64_t m = std::min<std::uint64_t>(shown, MAX_ROW_LABELS);
        for (std::uint64_t j = 0; j < m; ++j) {
            // Spreads the names evenly from the first row to the last: 25 rows with 10 names give
            // rows 0, 2, 5, 8, 10, 13, 16, 18, 21 and 24. A single name is handled apart because m
            // - 1 would be 0.
            const std::uint64_t row = shown == 1 ? 0 : kit::sat_mul_u64(j, rows - 1) / (m - 1);
            // The spread covers all rows, so with fewer labels than rows some picks have no name
            // and are left out.
            if (row >= labels.size()) continue;
            page += R"(<text x="64" y=")";
            kit::put_f2(page, (static_cast<double>(row) + 0.5) * ch + 36 + 3);
            page += R"(">)";
            kit::escape_xml(page, labels[row]);
            page += "</text>";
        }
        page += "</g>";
    }
    page += "<g>";
    put_cells(page, n, cols, cw, ch);
    page += "</g></svg><script>(function(){var svg=document.getElementById('twhmsvg";
    kit::put_uint(page, id);
    // The query returns the rectangles in document order, so CELLS[i] belongs to value i because
    // put_cells writes one per value in sequence.
    page += "');var CELLS=svg.querySelectorAll('rect.cell');";
    page += canvas_points::B64_DECODER;
    page += "var V=b64('";
    page += packed;
    page += "');";
    canvas_points::push_color_patch_js(page, id);
    // Called once as the page loads, with every index from 0 up, so that all cells get their
    // colour. The decoder and the patch function must already stand earlier in the script.
    page += "window['tw_apply_";
    kit::put_uint(page, id);
    page += "'](Array.from({length:V.length},function(_,i){return i;}),V);})();</script>";
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::heatmap
