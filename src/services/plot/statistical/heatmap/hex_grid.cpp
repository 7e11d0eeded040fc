#include "services/plot/statistical/heatmap/hex_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"

namespace tarn::heatmap::hex_grid {
namespace {

constexpr std::uint32_t PALE = 0xf1f5f9;

// From the pale grey to the row colour over the lower half of the range; the
// row colour itself above it.
std::uint32_t tint(std::uint32_t row, double t) {
    if (!(t <= 0.5)) return row;
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double base = (PALE >> shift) & 0xff;
        const double full = (row >> shift) & 0xff;
        out |= std::uint32_t{kit::sat_u8(base + (full - base) * 2 * t)} << shift;
    }
    return out;
}

}  // namespace

std::string render(const HeatmapSpec& spec) {
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.col_labels.size();
    if (rows == 0 || cols == 0 || spec.values.size() < kit::sat_mul_u64(rows, cols)) return {};
    const ValueRange vr = finite_range(spec.values, rows * cols);
    const double range = std::max(vr.max - vr.min, 1e-9);
    const std::int32_t W = spec.width;
    const std::int32_t H = spec.height;
    // Under a title the column names and the grid step down below it, where
    // the names would otherwise be written through the title's letters.
    const double top = spec.title.empty() ? 32 : 48;
    const double ch = std::max(static_cast<double>(H) - 12 - top, 10.0) / static_cast<double>(rows);
    const double cw = std::max(static_cast<double>(W) - 152, 10.0) / static_cast<double>(cols);
    const double radius = 0.45 * std::min(cw, ch);
    const double font = std::min(std::max(0.34 * radius, 6.0), 10.0);
    const std::span<const std::uint32_t> colours = spec.palette.empty() ? default_palette() : spec.palette;
    // Row names too close for their lines are thinned by the page, each
    // whole in its tooltip; a value is written only in a cell that holds it
    // (across its flats, down its middle), the rest left to the cells'
    // tooltips.
    // A row name longer than the room left of the grid (bold, a tenth wider
    // than the plain estimate) is written with that room.
    constexpr double ROW_ROOM = 118;
    bool rows_fitted = tarn::common::names_crowd_down(rows, ch, 10);
    for (std::size_t r = 0; r < rows && !rows_fitted; ++r)
        rows_fitted = tarn::common::name_overruns(spec.labels[r], ROW_ROOM, 11);
    std::vector<double> centres(cols);
    for (std::size_t c = 0; c < cols; ++c) centres[c] = (static_cast<double>(c) + 0.5) * cw + 142;
    const bool columns_fitted = tarn::common::centred_names_crowd(spec.col_labels, centres, 9, 0, W);
    const double value_room = std::sqrt(3.0) * radius - 2;
    const bool values_stand = 1.15 * font <= radius;
    auto cx = [&](std::size_t c) { return (static_cast<double>(c) + 0.5) * cw + 142; };
    auto cy = [&](std::size_t r) { return (static_cast<double>(r) + 0.5) * ch + top; };
    // Corner offsets of a hexagon standing on a point.
    double dx[6];
    double dy[6];
    for (int k = 0; k < 6; ++k) {
        const double theta = k * std::numbers::pi / 3 + std::numbers::pi / 2;
        dx[k] = radius * std::cos(theta);
        dy[k] = radius * std::sin(theta);
    }

    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(rows * cols, 200), 8192));
    common::svg_open_rescalable(svg, W, H, 0, 0, W, H, kit::LAYOUT_PLOT);
    common::svg_title(svg, spec.title, W / 2, 18);
    // Each name carries its grey itself, where the page background's text
    // colours reach it.
    svg += R"(<g font-family="-apple-system,Arial,sans-serif" font-size="9" text-anchor="middle">)";
    for (std::size_t c = 0; c < cols; ++c) {
        svg += columns_fitted ? R"(<text class="tw-hxc" fill="#64748b" x=")" : R"(<text fill="#64748b" x=")";
        kit::put_f2(svg, cx(c));
        svg += R"(" y=")";
        kit::put_f2(svg, top - 10);
        svg += R"(">)";
        kit::escape_xml(svg, spec.col_labels[c]);
        svg += "</text>";
    }
    svg += "</g>";
    for (std::size_t r = 0; r < rows; ++r) {
        const std::span<const double> row = spec.values.subspan(r * cols, cols);
        std::size_t leader = 0;
        double best = -std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < cols; ++c) {
            if (row[c] > best) {
                best = row[c];
                leader = c;
            }
        }
        const std::uint32_t row_colour = colours[r % colours.size()];
        const double y = cy(r);
        svg += R"(<text x="122.00" y=")";
        kit::put_f2(svg, y + 3);
        if (rows_fitted) {
            svg += R"(" class="tw-hxr)";
            if (tarn::common::name_overruns(spec.labels[r], ROW_ROOM, 11)) {
                svg += R"(" data-tw-room=")";
                kit::put_f2(svg, ROW_ROOM);
            }
        }
        svg += R"(" text-anchor="end" font-family="-apple-system,Arial,sans-serif" font-size="10" )"
               R"(font-weight="700" fill=")";
        // The row's name in the row's colour, a shade of it where that does
        // not read on the card.
        kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, row_colour));
        svg += R"(">)";
        kit::escape_xml(svg, spec.labels[r]);
        svg += "</text>";
        for (std::size_t c = 0; c < cols; ++c) {
            const double v = row[c];
            const double t = std::clamp((v - vr.min) / range, 0.0, 1.0);
            const bool lead = c == leader;
            const double x = cx(c);
            svg += R"(<polygon points=")";
            for (int k = 0; k < 6; ++k) {
                if (k > 0) svg += ' ';
                kit::put_f2(svg, x + dx[k]);
                svg += ',';
                kit::put_f2(svg, y + dy[k]);
            }
            svg += R"(" fill=")";
            kit::put_hex_color(svg, lead ? 0xffffff : tint(row_colour, t));
            svg += R"(" fill-opacity=")";
            kit::put_f2(svg, lead ? 1.0 : 0.16 + 0.74 * t);
            svg += R"(" stroke=")";
            kit::put_hex_color(svg, row_colour);
            svg += lead ? R"(" stroke-width="1.60" stroke-opacity="0.90" data-idx=")"
                        : R"(" stroke-width="0.80" stroke-opacity="0.45" data-idx=")";
            kit::put_uint(svg, r * cols + c);
            svg += R"(" data-v=")";
            kit::put_f2(svg, v);
            svg += '"';
            put_cell_names(svg, spec.labels[r], spec.col_labels[c]);
            svg += "/>";
            if (!spec.show_values || !values_stand) continue;
            std::string value;
            kit::put_fixed(value, v, 0);
            value += '%';
            if (tarn::common::name_overruns(value, value_room, font)) continue;
            svg += R"(<text x=")";
            kit::put_f2(svg, x);
            svg += R"(" y=")";
            kit::put_f2(svg, y + 3);
            svg += R"(" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size=")";
            kit::put_f2(svg, font);
            // The value in the fill rule's ink on what the cell shows: its
            // tint see-through over the white card, or the leader's white.
            const std::uint32_t shown =
                lead ? 0xffffff : kit::blend_colour(tint(row_colour, t), 0.16 + 0.74 * t, 0xffffff);
            svg += lead ? R"(" font-weight="800" fill=")" : R"(" font-weight="500" fill=")";
            kit::put_hex_color(svg, kit::ink_on_fill(shown, lead ? 0x0f172a : 0x334155));
            svg += R"(">)";
            svg += value;
            svg += "</text>";
        }
    }
    svg += "</svg>";
    tarn::common::put_name_fit(svg, {{".tw-hxr", rows_fitted}, {".tw-hxc", columns_fitted}});
    return hover::build_chart_html(spec.title, svg, hover_data(spec.hover_json));
}

}  // namespace tarn::heatmap::hex_grid
