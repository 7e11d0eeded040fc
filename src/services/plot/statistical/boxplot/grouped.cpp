/*
 * Cuts every series into consecutive slices, one per category, and draws the slices of one
 * category as neighbouring boxes. The counts are limited first, then all statistics are computed,
 * since the shared value axis needs them before the first box can be placed. Boxes and legend
 * entries take their name and colour from the series index, which keeps the two in agreement. A
 * request without categories or series is passed on to the basic renderer.
 */
#include "services/plot/statistical/boxplot/grouped.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/boxplot/basic.h"
#include "services/plot/statistical/boxplot/common.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::boxplot::grouped {
namespace {

constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 44;
constexpr std::size_t LEGEND_LABEL_BYTES = 16;

// Slice `i` of a series cut into `categories` slices of ceil(n / categories)
// values; empty once the series has run out (and for an empty series, which
// so gets an all-zero record in every category).
std::span<const double> slice(const std::vector<double>& series, std::size_t i, std::size_t categories) {
    const std::size_t n = series.size();
    // Rounding up can leave the last slices short or empty: 10 values in 4 categories give 3, 3, 3
    // and 1, while 5 values give 2, 2, 1 and none. The category count must not be zero, which
    // render rules out by returning early.
    const std::size_t q = n / categories + (n % categories != 0 ? 1 : 0);
    const std::size_t from = i * q;
    // Without this return, n - from would wrap around to a huge unsigned length.
    if (from >= n) return {};
    return std::span<const double>(series).subspan(from, std::min(q, n - from));
}

}  // namespace

std::string render(const BoxplotSpec& spec, std::size_t max_boxes) {
    const std::size_t series = spec.series.size();
    // Without labels there are as many categories as series, so 3 series make 9 boxes.
    const std::size_t categories = spec.labels.empty() ? series : spec.labels.size();
    if (categories == 0 || series == 0) {
        return basic::render_with(spec, spec.notch, spec.show_points, false);
    }

    // Categories times series boxes whatever the series hold: a request for
    // more than the cap keeps its first categories, each drawn as it would be
    // on the whole page.
    const std::size_t drawn_series = std::min(series, std::max<std::size_t>(max_boxes, 1));
    // drawn_series is at least 1, so the division is defined. A limit of 10 with 3 series and 5
    // categories keeps 10 / 3 = 3 categories, 9 boxes; a limit of 0 still draws one.
    const std::size_t drawn = std::min(categories, std::max<std::size_t>(max_boxes / drawn_series, 1));
    if (drawn < categories || drawn_series < series) {
        std::fprintf(stderr,
                     "tarnwick: grouped box plot limited to its first %zu of %zu categories and "
                     "%zu of %zu series\n",
                     drawn, categories, drawn_series, series);
    }

    std::vector<std::string> names;
    names.reserve(drawn);
    for (std::size_t i = 0; i < drawn; ++i) {
        names.push_back(spec.labels.empty() ? "G" + std::to_string(i + 1) : spec.labels[i]);
    }
    // stats[i * drawn_series + j]: slice i of series j.
    std::vector<box::BoxStats> stats;
    stats.reserve(drawn * drawn_series);
    for (std::size_t i = 0; i < drawn; ++i) {
        for (std::size_t j = 0; j < drawn_series; ++j) {
            // The slice is cut by the full category count, not by drawn; otherwise leaving
            // categories out would change the values inside the remaining boxes.
            stats.push_back(box::compute_box(slice(spec.series[j], i, categories)));
        }
    }
    const ValueAxis axis = value_axis(stats);

    // Subtracting in double and then saturating avoids integer overflow for extreme sizes. A width
    // of 900 leaves 698 pixels for the plot.
    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - 202);
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 98);
    common::Frame f = open_page(spec, drawn, LEFT, TOP, plot_width, plot_height);
    common::open_axes_y(f, spec.title, spec.gridlines, axis.y_min, axis.y_max);

    // For 698 pixels, 2 categories and 3 series: band 349, group width 272.22, slot 90.74 and half
    // width 32, so each box fills 64 pixels of its slot.
    const double band = plot_width / static_cast<double>(drawn);
    const double group_width = 0.78 * band;
    common::fit_cat_labels(f, names, band);
    const double slot = group_width / static_cast<double>(drawn_series);
    const std::int32_t hw = kit::sat_i32(0.36 * slot);
    const std::int32_t half_group = kit::sat_i32(group_width) / 2;
    // A series without a name gets an empty one. The views point into the spec's strings, which
    // outlive the drawing.
    auto name_of = [&](std::size_t j) -> std::string_view {
        return j < spec.series_names.size() ? std::string_view(spec.series_names[j]) : std::string_view();
    };

    for (std::size_t i = 0; i < drawn; ++i) {
        const std::int32_t cx = kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * band + 0.5 * band));
        const std::int32_t group_left = kit::wrap_sub(cx, half_group);
        for (std::size_t j = 0; j < drawn_series; ++j) {
            const box::BoxStats& s = stats[i * drawn_series + j];
            const std::uint32_t colour = common::palette_color(spec.palette, j);
            // Each box is centred in its slot. In the example above the first category has cx 236
            // and group_left 100, which puts its boxes at 145, 236 and 326.
            const std::int32_t x = kit::wrap_add(group_left, kit::sat_i32((static_cast<double>(j) + 0.5) * slot));
            f.page += "<g data-series=\"";
            kit::put_uint(f.page, j);
            f.page += "\">";
            // Filled by position, so this list has to follow the field order of BoxGlyph.
            const BoxGlyph glyph{
                x, hw, colour, spec.notch, spec.fill_opacity_real, spec.box_stroke_width, axis.y_min, axis.span};
            draw_box_vertical(f, glyph, s, name_of(j), static_cast<std::int32_t>(j));
            draw_outliers_vertical(f, x, s.outliers, colour, 2.5, axis.y_min, axis.span);
            f.page += "</g>";
        }
        common::draw_cat_label(f, cx, names[i]);
    }

    // The legend begins 128 pixels from the right page edge, 12 pixels past the plot when nothing
    // saturates.
    const common::LegendRoom room{spec.width - 128.0, static_cast<double>(TOP), spec.width - 4.0,
                                  spec.height - 8.0, 22, LEGEND_LABEL_BYTES};
    common::svg_legend_column(
        f.page, drawn_series, room, [&](std::size_t j) { return std::string_view(name_of(j)); },
        [&](std::size_t j) { return common::palette_color(spec.palette, j); });
    common::svg_x_label(f.page, spec.x_label, kit::wrap_add(LEFT, plot_width / 2), kit::wrap_sub(spec.height, 4));
    common::svg_y_label(f.page, spec.y_label, 14, TOP, plot_height);
    return close_page(std::move(f), spec);
}

}  // namespace tarn::boxplot::grouped
