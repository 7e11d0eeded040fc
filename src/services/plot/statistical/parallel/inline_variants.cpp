/*
 * Draws the row pictures that share the common parallel-coordinates frame. The entry point takes
 * the frame's geometry, returns the empty text when there is none, and otherwise appends to one
 * SVG string in turn: opening, axes, rows, legend, page end. SVG paints in written order, so this
 * sequence puts the rows over the axes and each halo under its line. Basic, smooth and density
 * differ only in a table of mark settings; the categorical and highlight pictures choose colours
 * or marks row by row.
 */
#include "services/plot/statistical/parallel/inline_variants.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/parallel/common.h"

namespace tarn::parallel::inline_variants {

namespace {

using common::Prepared;

constexpr std::uint32_t DIMMED = 0xcbd5e1;
constexpr std::size_t LEGEND_LABEL_BYTES = 20;

using common::colour;

// Halo, line and dots of one row in one colour, curves or polylines.
struct RowMarks {
    bool curve;
    double halo_width, halo_opacity;
    double line_width, line_opacity;
    double dot_radius, dot_opacity;  // radius 0: no dots
};

// Writes the same path twice, wide and faint first, then thin and stronger, so the halo lies under
// the line and the dots over both. A curve needs two points, but a row with a single value still
// gets its dot when the radius is above 0.
void draw_row(std::string& svg, const Prepared& p, const ParallelSpec& spec, std::size_t r, std::uint32_t c,
              const RowMarks& m) {
    const std::vector<double>& values = spec.series[r];
    const std::int32_t index = kit::clamp_i32(static_cast<std::int64_t>(r));
    const std::string_view label = spec.series_names[r];
    if (m.curve) {
        const std::string hex = common::hex6(c);
        common::write_curve(svg, p, values, hex, index, m.halo_width, m.halo_opacity, label);
        common::write_curve(svg, p, values, hex, index, m.line_width, m.line_opacity, label);
    } else {
        common::write_polyline(svg, p, values, c, index, m.halo_width, m.halo_opacity, label);
        common::write_polyline(svg, p, values, c, index, m.line_width, m.line_opacity, label);
    }
    if (m.dot_radius > 0) common::write_dots(svg, p, values, c, index, m.dot_radius, m.dot_opacity);
}

void name_legend(std::string& svg, const Prepared& p, const ParallelSpec& spec) {
    // With a right margin of 150 this equals the width - 136 of the group legend: 664 in a picture
    // 800 wide.
    const double x = static_cast<double>(spec.width) - p.margin_right + 14;
    const tarn::common::LegendRoom room{x, p.margin_top + 4.0, spec.width - 4.0, spec.height - 8.0, 20,
                                        LEGEND_LABEL_BYTES};
    tarn::common::svg_legend_column(
        svg, spec.series_names.size(), room, [&](std::size_t i) { return std::string_view(spec.series_names[i]); },
        [&](std::size_t i) { return colour(spec, i); });
}

// Group count of the categorical variant: 0 unless every drawn row has a
// category number; then the largest (at least 0) plus 1.
std::int64_t group_count(const ParallelSpec& spec, const Prepared& p) {
    // The lengths must match exactly, otherwise the rows fall back to their own colours.
    // Categories {0, 2, 2} give 3, so group 1 is listed although no row uses it.
    if (spec.category_indices.size() != p.n_rows) return 0;
    // Held in 64 bits so that adding 1 to the largest 32-bit number cannot overflow.
    std::int64_t largest = 0;
    for (const std::int32_t c : spec.category_indices) largest = std::max<std::int64_t>(largest, c);
    return largest + 1;
}

void draw_categorical(std::string& svg, const Prepared& p, const ParallelSpec& spec) {
    const std::int64_t groups = group_count(spec, p);
    constexpr RowMarks MARKS{false, 4.0, 0.1, 1.6, 0.55, 2.6, 0.85};
    for (std::size_t r = 0; r < p.n_rows; ++r) {
        std::size_t c = r;
        // Negative numbers join group 0, in step with the floor in group_count; cast unclamped
        // they would become huge indices. Only the colour follows the group: the marks still carry
        // row number r.
        if (groups > 0) c = static_cast<std::size_t>(std::max<std::int32_t>(spec.category_indices[r], 0));
        draw_row(svg, p, spec, r, colour(spec, c), MARKS);
    }
    if (groups == 0) {
        name_legend(svg, p, spec);
        return;
    }
    const std::int64_t listed = std::min(groups, MAX_LEGEND_GROUPS);
    // The label callback returns a view into this string and overwrites it on the next call, so
    // the string must outlive the callback, and a view holds only until the next label is asked
    // for.
    std::string label;
    const tarn::common::LegendRoom room{spec.width - 136.0, 48, spec.width - 4.0, spec.height - 8.0, 20,
                                        LEGEND_LABEL_BYTES};
    tarn::common::svg_legend_column(
        svg, static_cast<std::size_t>(listed), room,
        [&](std::size_t g) {
            label = "group ";
            kit::put_uint(label, g);
            return std::string_view(label);
        },
        [&](std::size_t g) { return colour(spec, g); });
}

void draw_highlight(std::string& svg, const Prepared& p, const ParallelSpec& spec) {
    // Zero and negative numbers pick row 0. A number past the last drawn row matches none, which
    // leaves every row dimmed.
    const std::size_t h = spec.highlight_index > 0 ? static_cast<std::size_t>(spec.highlight_index) : 0;
    for (std::size_t r = 0; r < p.n_rows; ++r) {
        const std::int32_t index = kit::clamp_i32(static_cast<std::int64_t>(r));
        const std::string_view label = spec.series_names[r];
        const std::vector<double>& values = spec.series[r];
        if (r != h) {
            common::write_polyline(svg, p, values, DIMMED, index, 1.0, 0.35, label);
            continue;
        }
        const std::uint32_t c = colour(spec, h);
        common::write_polyline(svg, p, values, c, index, 6.0, 0.18, label);
        common::write_polyline(svg, p, values, c, index, 2.4, 0.95, label);
        common::write_dots(svg, p, values, c, index, 4.0, 1.0);
    }
    name_legend(svg, p, spec);
}

}  // namespace

std::string render(const ParallelSpec& spec) {
    const std::optional<Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const Prepared& p = *prepared;
    std::string svg = common::open(spec, p.n_axes, p.n_rows);
    common::axes_grid(svg, spec.axes, p);
    switch (spec.variant) {
        case ParallelVariant::Categorical:
            draw_categorical(svg, p, spec);
            break;
        case ParallelVariant::Highlight:
            draw_highlight(svg, p, spec);
            break;
        default: {
            static constexpr RowMarks BASIC{false, 4.0, 0.12, 1.8, 0.7, 3.0, 0.85};
            static constexpr RowMarks SMOOTH{true, 4.0, 0.12, 1.8, 0.75, 3.0, 0.85};
            // Faint lines add up where rows bundle: halos aside, five lines crossing at 0.18 reach
            // 1 - 0.82^5, about 0.63. Radius 0 leaves out the dots.
            static constexpr RowMarks DENSITY{false, 5.0, 0.06, 2.0, 0.18, 0.0, 0.0};
            const RowMarks& m = spec.variant == ParallelVariant::Smooth    ? SMOOTH
                                : spec.variant == ParallelVariant::Density ? DENSITY
                                                                           : BASIC;
            for (std::size_t r = 0; r < p.n_rows; ++r) draw_row(svg, p, spec, r, colour(spec, r), m);
            name_legend(svg, p, spec);
        }
    }
    return common::finalize(std::move(svg), spec, p.fit_names, p.fit_ranges);
}

}  // namespace tarn::parallel::inline_variants
