/*
 * Lays finished chart pages out as a CSS grid and works out the pixel size of the result. The size
 * is computed first, from the dimensions of each chart, because it stands in the head, ahead of
 * the charts themselves. The column count used for that size is also the one written into the grid
 * style, so the marker and the layout agree. Sizes are held in 64 bits but capped at the 32-bit
 * maximum.
 */
#include "services/plot/html/grid_page.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/chart_iframe.h"

namespace tarn::pages {

namespace {

constexpr std::uint64_t U32_MAX = 0xFFFFFFFFull;

std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return std::min(a + b, U32_MAX); }
// The division tests for overflow before the product is formed; a zero factor skips it and gives
// 0.
std::uint64_t sat_mul(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > U32_MAX / a) return U32_MAX;
    return std::min(a * b, U32_MAX);
}

// Height of a frame once stretched to the cell width with its proportions kept, rounded up: 300 by
// 100 in a 1000 wide cell gives 334. A width of 0 counts as 1 to keep the division defined.
std::uint64_t displayed_height(const FrameSize& size, std::uint32_t cell_width) {
    double h = static_cast<double>(size.second) * static_cast<double>(cell_width) /
               static_cast<double>(std::max<std::uint32_t>(size.first, 1));
    return kit::sat_u32(std::ceil(h));
}

struct GridSize {
    std::uint64_t columns;
    std::uint64_t width;
    std::uint64_t height;
};

// Every column is as wide as the widest chart and every row as tall as its tallest scaled chart.
// Two 800x600 charts and one 400x400, in 2 columns with gap 10 and no title, give width 1610 and
// height 8 + 600 + 800 + 10 = 1418.
GridSize grid_size(const std::vector<std::string>& charts, std::uint64_t cols, bool titled, std::uint32_t gap) {
    const std::uint64_t top = titled ? 34 : 8;
    if (charts.empty()) return {1, 900, top};
    // Between 1 and the number of charts: the row loop always advances, k - 1 cannot wrap, and no
    // empty column is laid out.
    const std::uint64_t k = std::min<std::uint64_t>(std::max<std::uint64_t>(cols, 1), charts.size());
    std::vector<FrameSize> sizes;
    sizes.reserve(charts.size());
    std::uint32_t cell = 0;
    for (const std::string& page : charts) {
        sizes.push_back(frame_dims(page));
        cell = std::max(cell, sizes.back().first);
    }
    std::uint64_t height = top;
    std::uint64_t rows = 0;
    for (std::size_t start = 0; start < sizes.size(); start += k) {
        std::uint64_t row = 0;
        for (std::size_t i = start; i < std::min<std::size_t>(start + k, sizes.size()); ++i)
            row = std::max(row, displayed_height(sizes[i], cell));
        height = sat_add(height, row);
        ++rows;
    }
    if (rows >= 2) height = sat_add(height, sat_mul(gap, rows - 1));
    const std::uint64_t width = sat_add(sat_mul(cell, k), sat_mul(gap, k - 1));
    return {k, width, height};
}

// A double quote matters only inside the quoted attribute and "<" only in element text, so each is
// escaped just there; "&" is escaped in both.
void put_escaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (!attribute && c == '<') out += "&lt;";
        else if (attribute && c == '"') out += "&quot;";
        else out += c;
    }
}

}  // namespace

std::string build_grid_page(const std::vector<std::string>& charts, std::uint64_t cols,
                            const std::optional<std::string>& title, std::uint32_t gap, std::string_view background) {
    // An empty title counts as none: no heading, no height for it, and the generic region label.
    const bool titled = title && !title->empty();
    const GridSize size = grid_size(charts, cols, titled, gap);

    std::string out = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"tw-size\" content=\"";
    kit::put_uint(out, size.width);
    out += 'x';
    kit::put_uint(out, size.height);
    out += "\"><style>*{box-sizing:border-box;margin:0;padding:0}html,body{background:";
    // Only characters that could end the style element or the declaration's
    // context are escaped; colours come out as given.
    out += kit::css_safe(background);
    out +=
        ";font-family:system-ui,sans-serif;padding:0;overflow:hidden}body{padding:4px 0}iframe{overflow:hidden}"
        "</style></head><body>";
    if (titled) {
        out +=
            "<div style=\"text-align:center;margin-bottom:10px;font:600 13px/1.2 system-ui,sans-serif;color:#64748b\">";
        put_escaped(out, *title, false);
        out += "</div>";
    }
    out += "<div role=\"region\" aria-label=\"";
    if (titled) put_escaped(out, *title, true);
    else out += "Chart grid";
    // The zero minimum, here and on each cell, lets columns shrink below their content's width and
    // so stay equal.
    out += "\" style=\"display:grid;grid-template-columns:repeat(";
    kit::put_uint(out, size.columns);
    out += ",minmax(0,1fr));gap:";
    kit::put_uint(out, gap);
    out += "px;align-items:start\">";
    for (std::size_t i = 0; i < charts.size(); ++i) {
        out += "<div style='min-width:0' role=\"group\" aria-label=\"Chart ";
        kit::put_uint(out, i + 1);
        out += "\">";
        out += chart_iframe(charts[i]);
        out += "</div>";
    }
    out += "</div></body></html>";
    return out;
}

}  // namespace tarn::pages
