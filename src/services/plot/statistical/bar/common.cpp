/*
 * Turns a parsed request into the flat record that bar renderers read. fill_spec drives the work:
 * it resolves the variant, has build_series make the named series, then moves in the labels and
 * values, copies the other lists and puts a default wherever an option is absent. build_series
 * takes explicit rows as they come, and only when it cuts series out of the flat value list does
 * it ask series_that_fit for a limit.
 */
#include "services/plot/statistical/bar/common.h"

#include <algorithm>
#include <cstdio>

#include "services/plot/statistical/bar/chart_theme_code.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::bar {

std::size_t series_that_fit(std::size_t series_count, std::size_t label_count) {
    // Dividing the limit instead of multiplying the two counts avoids overflow, and the zero test
    // must come first to keep the division valid. With 1,000,000 labels, 16,777,216 / 1,000,000
    // leaves room for 16 series; more labels than cells leaves room for none.
    if (label_count == 0 || series_count <= MAX_SERIES_CELLS / label_count) return series_count;
    const std::size_t count = MAX_SERIES_CELLS / label_count;
    std::fprintf(stderr, "tarnwick: bar chart limited to its first %zu of %zu series\n", count, series_count);
    return count;
}

// The views point into the name strings of `series`, so they hold only while those series stay
// alive and unchanged.
std::vector<std::string_view> series_names(std::span<const NamedSeries> series, std::size_t count) {
    std::vector<std::string_view> names;
    const std::size_t n = std::min(count, series.size());
    names.reserve(n);
    for (std::size_t k = 0; k < n; ++k) names.emplace_back(series[k].first);
    return names;
}

std::vector<NamedSeries> build_series(const chart_input::ChartArgs& args, const chart_input::ChartOpts& opts,
                                      std::size_t label_count) {
    static const std::vector<std::string> NO_NAMES;
    const std::vector<std::string>& names = opts.series_names ? *opts.series_names : NO_NAMES;
    std::vector<NamedSeries> out;

    if (args.series) {
        out.reserve(args.series->size());
        for (std::size_t row = 0; row < args.series->size(); ++row) {
            // Names pair with rows by position and surplus names are ignored: one name "A" over
            // three rows gives "A", "S2", "S3".
            std::string name = row < names.size() ? names[row] : "S" + std::to_string(row + 1);
            out.emplace_back(std::move(name), (*args.series)[row]);
        }
        return out;
    }

    if (names.empty() || label_count == 0) return out;
    static const std::vector<double> NO_VALUES;
    const std::vector<double>& flat = args.values ? *args.values : NO_VALUES;
    // Every name gets a full row of label_count values, zero-padded; a short
    // request naming many series over many labels would otherwise ask for more
    // memory than the machine has.
    const std::size_t count = series_that_fit(names.size(), label_count);
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<double> values(label_count, 0.0);
        const std::size_t base = k * label_count;  // below MAX_SERIES_CELLS: no wrap-around
        // The flat list is read row after row. With three labels, two names and the values 1, 2,
        // 3, 4, the first series gets 1, 2, 3 and the second 4, 0, 0; values beyond the last row
        // are dropped.
        for (std::size_t j = 0; j < label_count && base + j < flat.size(); ++j) {
            values[j] = flat[base + j];
        }
        out.emplace_back(names[k], std::move(values));
    }
    return out;
}

bool gridlines_of(const chart_input::ChartOpts& opts) { return utils::grid_visible(opts.gridlines); }

BarSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    BarSpec s;
    s.title = std::move(title);
    // Set early because the fallback for show_values further down depends on the resolved variant.
    s.variant = BarVariant::from_str(opts.variant ? std::string_view(*opts.variant) : BarVariant::default_key());
    // The series read the flat values and the number of labels, so they are
    // built before both lists move into the render input.
    s.series = build_series(args, opts, args.labels ? args.labels->size() : 0);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    if (opts.color_groups) s.color_groups = *opts.color_groups;
    if (opts.offset_groups) s.offset_groups = *opts.offset_groups;
    if (opts.widths) s.widths = *opts.widths;
    if (opts.super_categories) s.super_categories = *opts.super_categories;
    if (opts.unit_description) s.unit_description = *opts.unit_description;
    if (opts.x_label) s.x_label = *opts.x_label;
    if (opts.y_label) s.y_label = *opts.y_label;
    if (opts.sort_order) s.sort_order = *opts.sort_order;
    if (opts.legend_position) s.legend_position = *opts.legend_position;
    if (opts.error_low) s.error_low = *opts.error_low;
    if (opts.error_high) s.error_high = *opts.error_high;
    if (opts.overlay_line) s.overlay_line = *opts.overlay_line;
    if (opts.overlay_line_label) s.overlay_line_label = *opts.overlay_line_label;
    s.hover = opts.hj();
    s.palette = opts.pal();
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(480);
    s.gridlines = gridlines_of(opts);
    s.color_hex = opts.color_hex.value_or(0);
    s.color_low = opts.color_low.value_or(0x636efa);
    s.color_high = opts.color_high.value_or(0xf43f5e);
    s.icon_size = opts.icon_size.value_or(24);
    s.max_icons_per_column = opts.max_icons_per_column.value_or(10);
    s.corner_radius = opts.corner_radius.value_or(0);
    s.units_per_icon = opts.units_per_icon.value_or(1.0);
    s.bar_gap = opts.bar_gap.value_or(0.2);
    s.bargroup_gap = opts.bargroup_gap.value_or(0.1);
    // An explicit show_values wins over show_text, even when it is false. With neither given, only
    // the diverging variant writes its values.
    if (opts.show_values) {
        s.show_values = *opts.show_values;
    } else if (opts.show_text) {
        s.show_values = *opts.show_text;
    } else {
        s.show_values = s.variant == BarVariant::Diverging;
    }
    s.orientation = opts.is_horiz() ? 'h' : 'v';
    s.theme = chart_theme_code(opts.theme ? std::string_view(*opts.theme) : "none");
    return s;
}

}  // namespace tarn::bar
