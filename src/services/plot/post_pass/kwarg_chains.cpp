/*
 * Applies a request's optional settings to a finished page, one after another. The page settings
 * come first, then a fixed table of steps, each of which takes the page by value, tests its own
 * options and returns the page edited or untouched. The page is moved through the whole chain, so
 * a step must always return it. Most steps have one option that switches them on, while their
 * other options only adjust the result; despine, watermark and shadow can also be switched on by a
 * default held outside the request.
 */
#include "services/plot/post_pass/kwarg_chains.h"

#include <span>
#include <utility>

#include "kit/json_string.h"
#include "services/plot/apply/axes.h"
#include "services/plot/apply/bars.h"
#include "services/plot/apply/colour.h"
#include "services/plot/apply/effects.h"
#include "services/plot/apply/heat_legend.h"
#include "services/plot/apply/motion.h"
#include "services/plot/apply/overlay_badges.h"
#include "services/plot/apply/overlay_bands.h"
#include "services/plot/apply/overlay_labels.h"
#include "services/plot/apply/overlay_lines.h"
#include "services/plot/apply/overlay_moving.h"
#include "services/plot/apply/overlay_detect.h"
#include "services/plot/apply/overlay_emphasis.h"
#include "services/plot/apply/text.h"
#include "services/plot/apply/titles.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"
#include "services/plot/scene3d/scene.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::html {

namespace {

using chart_input::ChartOpts;
using html::Page;
using Step = Page (*)(Page page, const ChartOpts& o, bool is_3d);

// An absent flag and an explicit false are the same here. A step that must tell them apart, as
// despine does, has to test the optional itself.
bool on(const std::optional<bool>& flag) { return flag.value_or(false); }

// The unnamed bool is is_3d, which this step has no use for; it stays in the signature because all
// steps share the Step type.
Page orient(Page page, const ChartOpts& o, bool) {
    // The std::move in the second branch is needed: a conditional expression is not moved from
    // implicitly on return, so a bare page would be copied.
    return o.orientation3d ? apply::apply_orient3d(std::move(page), *o.orientation3d) : std::move(page);
}

// A 3D page drawn as the terrain scene also gets a colour bar, at the right
// unless a position is asked for.
Page colorbar(Page page, const ChartOpts& o, bool is_3d) {
    // A requested position applies to flat and 3D pages alike, and returning here keeps the
    // terrain rule below from adding a second bar.
    if (o.colorbar_position) return apply::apply_colorbar(std::move(page), *o.colorbar_position);
    // Without a scene option the name "studio" is parsed, so the comparison below always has a
    // variant to work on.
    const std::string_view scene = o.scene ? std::string_view(*o.scene) : "studio";
    if (is_3d && scene3d::Scene3DVariant::from_str(scene) == scene3d::Scene3DVariant{scene3d::Scene3DVariant::Terrain})
        return apply::apply_colorbar(std::move(page), "right");
    return page;
}

// Three states: true and false both override the default, and only an absent option consults it.
// With the default on, despine = false still leaves the axes alone.
Page despine(Page page, const ChartOpts& o, bool) {
    const bool wanted = o.despine ? *o.despine : utils::global_despine();
    return wanted ? apply::apply_axis_style(std::move(page), apply::AxisStyle::Despine) : std::move(page);
}

Page no_value(Page page, const ChartOpts& o, bool) {
    return on(o.no_value) ? apply::apply_no_value(std::move(page)) : std::move(page);
}

// The text decides which source is used, and the two are never mixed. A request with text but no
// opacity gets 0.08, not the default's opacity; a request with opacity but no text gets the
// default watermark with the default's own opacity.
Page watermark(Page page, const ChartOpts& o, bool) {
    if (o.watermark_text)
        return apply::apply_watermark(std::move(page), *o.watermark_text, o.watermark_opacity.value_or(0.08));
    if (std::optional<utils::Watermark> d = utils::global_watermark())
        return apply::apply_watermark(std::move(page), d->text, d->opacity);
    return page;
}

Page caption(Page page, const ChartOpts& o, bool) {
    return o.caption ? apply::apply_caption(std::move(page), *o.caption) : std::move(page);
}

Page glow(Page page, const ChartOpts& o, bool) {
    return o.glow_color ? apply::apply_glow(std::move(page), *o.glow_color) : std::move(page);
}

Page subtitle(Page page, const ChartOpts& o, bool) {
    return o.subtitle ? apply::apply_subtitle(std::move(page), *o.subtitle) : std::move(page);
}

// The blur decides the source, as the text does for the watermark. A requested blur without a
// colour takes DEFAULT_SHADOW even when the thread's default names another colour.
Page shadow(Page page, const ChartOpts& o, bool) {
    if (o.shadow_blur)
        return apply::apply_shadow(std::move(page), *o.shadow_blur,
                                   o.shadow_color ? std::string_view(*o.shadow_color) : apply::DEFAULT_SHADOW);
    if (std::optional<utils::Shadow> d = utils::global_shadow())
        return apply::apply_shadow(std::move(page), d->blur,
                                   d->color ? std::string_view(*d->color) : apply::DEFAULT_SHADOW);
    return page;
}

// Only the duration switches the pulse on; an index, threshold or colour without it has no effect.
// Those three are passed on as optionals, so apply_pulse can tell which were given.
Page pulse(Page page, const ChartOpts& o, bool) {
    if (!o.pulse_duration) return page;
    std::optional<std::span<const std::uint64_t>> index;
    // A view of the list inside the options, not a copy; the options outlive the call.
    if (o.pulse_index) index = std::span<const std::uint64_t>(*o.pulse_index);
    std::optional<std::string_view> color;
    if (o.pulse_color) color = *o.pulse_color;
    return apply::apply_pulse(std::move(page), index, o.pulse_above, color, *o.pulse_duration);
}

// A width without a colour draws nothing; a colour without a width gets 2.0.
Page outline(Page page, const ChartOpts& o, bool) {
    return o.outline_color ? apply::apply_outline(std::move(page), *o.outline_color, o.outline_width.value_or(2.0))
                           : std::move(page);
}

Page log_scale(Page page, const ChartOpts& o, bool) {
    return on(o.log_scale) ? apply::apply_log_scale(std::move(page)) : std::move(page);
}

Page zscore_heat(Page page, const ChartOpts& o, bool) {
    return on(o.zscore_heat) ? apply::apply_zscore_heat(std::move(page)) : std::move(page);
}

// The value is the switch. A missing label or colour is passed on as nullopt instead of being
// filled in here, unlike the fixed fallback colours of most other overlays.
Page hline(Page page, const ChartOpts& o, bool) {
    if (!o.hline_value) return page;
    std::optional<std::string_view> label;
    if (o.hline_label) label = *o.hline_label;
    return apply::apply_hline(std::move(page),
                              o.hline_color ? std::optional<std::string_view>(*o.hline_color) : std::nullopt, label,
                              *o.hline_value);
}

Page cumulative_line(Page page, const ChartOpts& o, bool) {
    return o.cumulative_line_color ? apply::apply_cumulative_line(std::move(page), *o.cumulative_line_color) : std::move(page);
}

// The window is the switch; a colour alone leaves the page as it was.
Page moving_average(Page page, const ChartOpts& o, bool) {
    if (!o.moving_average_window) return page;
    return apply::apply_moving_average(std::move(page), *o.moving_average_window,
                                       o.moving_average_color ? std::string_view(*o.moving_average_color) : "#f59e0b");
}

// Here the colour is the switch, and an opacity alone does nothing.
Page fill_between(Page page, const ChartOpts& o, bool) {
    if (!o.fill_between_color) return page;
    return apply::apply_fill_between(std::move(page), *o.fill_between_color, o.fill_between_opacity.value_or(0.15));
}

// Both ends are required: a low of 10 without a high leaves the page unchanged, whatever colour or
// opacity came with it.
Page highlight_range(Page page, const ChartOpts& o, bool) {
    if (!o.highlight_range_low || !o.highlight_range_high) return page;
    return apply::apply_highlight_range(
        std::move(page), *o.highlight_range_low, *o.highlight_range_high,
        o.highlight_range_color ? std::string_view(*o.highlight_range_color) : "#6366f1",
        o.highlight_range_opacity.value_or(0.12));
}

// The request gives no bounds for this band, only its look, so the colour has to serve as the
// switch.
Page iqr_band(Page page, const ChartOpts& o, bool) {
    if (!o.iqr_band_color) return page;
    return apply::apply_iqr_band(std::move(page), *o.iqr_band_color, o.iqr_band_opacity.value_or(0.1));
}

Page scatter_regression(Page page, const ChartOpts& o, bool) {
    if (!o.scatter_regression_color) return page;
    return apply::apply_scatter_regression(std::move(page), *o.scatter_regression_color,
                                           o.scatter_regression_width.value_or(2.0));
}

// Switched on by the window. The fallback colour equals that of highlight_range, but the fallback
// opacity is 0.15 instead of 0.12.
Page rolling_std_band(Page page, const ChartOpts& o, bool) {
    if (!o.rolling_std_band_window) return page;
    return apply::apply_rolling_std_band(
        std::move(page), *o.rolling_std_band_window,
        o.rolling_std_band_color ? std::string_view(*o.rolling_std_band_color) : "#6366f1",
        o.rolling_std_band_opacity.value_or(0.15));
}

// The number of periods is the switch, and it is passed on without a range check here.
Page forecast_line(Page page, const ChartOpts& o, bool) {
    if (!o.forecast_line_periods) return page;
    return apply::apply_forecast_line(std::move(page), *o.forecast_line_periods,
                                      o.forecast_line_color ? std::string_view(*o.forecast_line_color) : "#8b5cf6");
}

// Needs both ends, like highlight_range, but the call takes the colour before the bounds instead
// of after them.
Page percentile_band(Page page, const ChartOpts& o, bool) {
    if (!o.percentile_band_low || !o.percentile_band_high) return page;
    return apply::apply_percentile_band(
        std::move(page), o.percentile_band_color ? std::string_view(*o.percentile_band_color) : "#6366f1",
        *o.percentile_band_low, *o.percentile_band_high, o.percentile_band_opacity.value_or(0.1));
}

Page highlight(Page page, const ChartOpts& o, bool) {
    if (!o.highlight_at) return page;
    return apply::apply_highlight(std::move(page), *o.highlight_at,
                                  o.highlight_color ? std::string_view(*o.highlight_color) : apply::HIGHLIGHT_COLOR);
}

// The threshold is the switch, though it comes last in the call, after the colour.
Page outliers(Page page, const ChartOpts& o, bool) {
    if (!o.outliers_threshold) return page;
    return apply::apply_outliers(std::move(page), o.outliers_color ? std::string_view(*o.outliers_color) : "#ef4444",
                                 *o.outliers_threshold);
}

Page pareto(Page page, const ChartOpts& o, bool) {
    if (!o.pareto_marker_threshold) return page;
    return apply::apply_pareto_marker(std::move(page),
                                      o.pareto_marker_color ? std::string_view(*o.pareto_marker_color) : "#ef4444",
                                      *o.pareto_marker_threshold);
}

// The distance is the switch and the sample count falls back to 3. The count goes first in the
// call; both are numbers, so swapping them could still compile.
Page cluster(Page page, const ChartOpts& o, bool) {
    if (!o.cluster_eps) return page;
    return apply::apply_cluster(std::move(page), o.cluster_min_samples.value_or(3), *o.cluster_eps);
}

// Any one of the three options switches the labels on: decimals = 2 alone gives labels with two
// decimals in #475569. The page is left alone only when the flag is off or absent and the other
// two are absent.
Page value_label(Page page, const ChartOpts& o, bool) {
    if (!on(o.value_labels) && !o.value_labels_decimals && !o.value_labels_color) return page;
    return apply::apply_value_labels(std::move(page), o.value_labels_decimals.value_or(0),
                                     o.value_labels_color.value_or("#475569"));
}

Page error_bars(Page page, const ChartOpts& o, bool) {
    if (!o.error_bars_margin) return page;
    return apply::apply_error_bars(std::move(page), o.error_bars_color.value_or("#475569"), *o.error_bars_margin);
}

// Only the flag counts here; unlike with value_label, giving a colour does not switch the labels
// on.
Page deltas(Page page, const ChartOpts& o, bool) {
    if (!on(o.delta_labels)) return page;
    return apply::apply_delta_labels(std::move(page), o.delta_labels_pos_color.value_or("#22c55e"),
                                     o.delta_labels_neg_color.value_or("#ef4444"));
}

Page rank_badge(Page page, const ChartOpts& o, bool) {
    if (!o.rank_badges_top_n) return page;
    return apply::apply_rank_badges(std::move(page), *o.rank_badges_top_n, o.rank_badges_color.value_or("#6366f1"));
}

// The colour is both switch and setting, so there is no fallback; the two badge steps after
// pct_total work the same way.
Page box_glyph(Page page, const ChartOpts& o, bool) {
    return o.box_annotate_color ? apply::apply_box_annotate(std::move(page), *o.box_annotate_color) : std::move(page);
}

// The same three-way switch as value_label, but with one decimal as the fallback instead of none.
Page pct_total(Page page, const ChartOpts& o, bool) {
    if (!on(o.pct_of_total) && !o.pct_of_total_decimals && !o.pct_of_total_color) return page;
    return apply::apply_pct_of_total(std::move(page), o.pct_of_total_decimals.value_or(1),
                                     o.pct_of_total_color.value_or("#475569"));
}

Page corr_badge(Page page, const ChartOpts& o, bool) {
    return o.correlation_badge_color ? apply::apply_correlation_badge(std::move(page), *o.correlation_badge_color)
                                     : std::move(page);
}

Page growth(Page page, const ChartOpts& o, bool) {
    return o.growth_badge_color ? apply::apply_growth_badge(std::move(page), *o.growth_badge_color) : std::move(page);
}

// Switched by the flag alone, with the same fallback colours as deltas: green for positive, red
// for negative.
Page mean_diff(Page page, const ChartOpts& o, bool) {
    if (!on(o.diff_from_mean)) return page;
    return apply::apply_diff_from_mean(std::move(page), o.diff_from_mean_pos_color.value_or("#22c55e"),
                                       o.diff_from_mean_neg_color.value_or("#ef4444"));
}

// In table order; later steps see the page as earlier ones left it.
constexpr Step KWARG_STEPS[] = {
    &orient,              // 0  orientation3d
    &colorbar,            // 1  colorbar_position
    &despine,             // 2  despine, or the thread's default
    &no_value,            // 3  no_value
    &watermark,           // 4  watermark_text, or the thread's default
    &caption,             // 5  caption
    &glow,                // 6  glow_color
    &highlight,           // 7  highlight_at
    &hline,               // 8  hline_value
    &subtitle,            // 9  subtitle
    &shadow,              // 10 shadow_blur, or the thread's default
    &pulse,               // 11 pulse_duration
    &outline,             // 12 outline_color
    &value_label,         // 13 value_labels
    &error_bars,          // 14 error_bars_margin
    &deltas,              // 15 delta_labels
    &cumulative_line,     // 16 cumulative_line_color
    &rank_badge,          // 17 rank_badges_top_n
    &log_scale,           // 18 log_scale
    &moving_average,      // 19 moving_average_window
    &outliers,            // 20 outliers_threshold
    &fill_between,        // 21 fill_between_color
    &box_glyph,           // 22 box_annotate_color
    &pct_total,           // 23 pct_of_total
    &corr_badge,          // 24 correlation_badge_color
    &highlight_range,     // 25 highlight_range_low and _high
    &iqr_band,            // 26 iqr_band_color
    &growth,              // 27 growth_badge_color
    &zscore_heat,         // 28 zscore_heat
    &pareto,              // 29 pareto_marker_threshold
    &mean_diff,           // 30 diff_from_mean
    &scatter_regression,  // 31 scatter_regression_color
    &cluster,             // 32 cluster_eps
    &rolling_std_band,    // 33 rolling_std_band_window
    &forecast_line,       // 34 forecast_line_periods
    &percentile_band,     // 35 percentile_band_low and _high
};
// Makes adding or dropping a step a deliberate change, in which the numbers beside the entries
// need updating too. It does not notice two steps changing places.
static_assert(std::size(KWARG_STEPS) == 36);

// Legend position, title colour and export button: one configuration object
// for a 3D page's own hook, page edits on every other page.
Page page_settings(Page page, const ChartOpts& o, bool is_3d) {
    if (is_3d) {
        std::string cfg;
        // Writes the separator before each member: an opening brace for the first, a comma for
        // later ones. A title colour "red" with the export button gives
        // {"titleColor":"red","exportBtn":true once both are added; the closing brace follows at
        // the end.
        auto member = [&cfg](std::string_view text) {
            cfg += cfg.empty() ? '{' : ',';
            cfg += text;
        };
        if (o.legend_position) {
            member("\"legend\":true");
            // Request text goes through json_str, which also supplies the quotes, so none are
            // written around the value here.
            member("\"legendPos\":" + kit::json_str(*o.legend_position));
        }
        if (o.title_color) member("\"titleColor\":" + kit::json_str(*o.title_color));
        if (on(o.export_button)) member("\"exportBtn\":true");
        // Tested before the closing brace is added: with no member there is no object to hand
        // over, and the page is returned as it came.
        if (cfg.empty()) return page;
        cfg += '}';
        return apply_3d_cfg(std::move(page), cfg);
    }
    // The legend script takes over the builder's legend (its entries toggle
    // their series and re-lay the bars out). "none" asks for no legend: the
    // builder drew none, and the script would build one from the marks.
    if (o.legend_position) page = apply::apply_legend(std::move(page), *o.legend_position);
    // The same block as the title_color method: the colour cannot end it.
    if (o.title_color) page = apply::apply_title_color(std::move(page), *o.title_color);
    return page;
}

}  // namespace

// The 3D state is read once, before the page is first moved, and the same answer goes to the
// settings and to every step.
void apply_kwarg_chains(Page& page, const chart_input::ChartOpts& opts) {
    const bool is_3d = page.scene3d();
    page = page_settings(std::move(page), opts, is_3d);
    // Each step's result is assigned back before the next one runs, so the caller's page holds the
    // final result when the loop ends.
    for (Step step : KWARG_STEPS) page = step(std::move(page), opts, is_3d);
}

}  // namespace tarn::html
