/*
 * Turns a parsed chart request into a finished line page. The build function takes the request's
 * records, fill_spec moves them into one LineSpec with the defaults filled in, render_line_html
 * draws that, and html::finished completes the page with the same options. Thinning to max_points
 * happens inside fill_spec, once labels, values and series are all in place, because they must
 * lose the same positions.
 */
#include "services/plot/statistical/line/build.h"

#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/line/render_line_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::line {
namespace {

// Moves the value out but leaves the optional engaged, so the field must not be read again
// afterwards. T is deduced from the field alone, which lets a caller pass {} as the fallback.
template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

// Keeps the entries at `kept` of a list that holds at least `full` entries;
// a shorter list stays as it is.
template <class T>
std::vector<T> keep_positions(std::vector<T> list, const std::vector<std::size_t>& kept, std::size_t full) {
    // The kept positions run up to full - 1, so indexing a shorter list, say 3 labels for 100
    // values, would read past its end.
    if (list.size() < full) return list;
    std::vector<T> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) out.push_back(std::move(list[i]));
    return out;
}

// With series present, one plan made from all of them thins labels and series alike, and values is
// left untouched. Otherwise the positions are chosen from values, and both label lists follow
// them.
void down_sample(LineSpec& s, std::uint64_t max_points) {
    if (!s.series.empty()) {
        const decimate::Decimator plan = decimate::Decimator::for_series(max_points, s.series);
        s.labels = plan.apply(std::move(s.labels));
        s.x_labels = plan.apply(std::move(s.x_labels));
        s.series = plan.apply_each(std::move(s.series));
        return;
    }
    // Taken before values shrinks, since the label lists are still measured against the original
    // length.
    const std::size_t full = s.values.size();
    // A limit of 0 means no limit here, and 100 values with a limit of 100 stay whole.
    if (max_points == 0 || max_points >= full) return;
    const std::vector<std::size_t> kept = decimate::lttb_indices(s.values, static_cast<std::size_t>(max_points));
    s.values = keep_positions(std::move(s.values), kept, full);
    s.labels = keep_positions(std::move(s.labels), kept, full);
    s.x_labels = keep_positions(std::move(s.x_labels), kept, full);
}

}  // namespace

std::string x_label_text(double x) {
    const double whole = std::trunc(x);
    std::string text;
    // The magnitude test comes first and keeps the cast within 64 bits. NaN and the infinities
    // fail it and take the other branch.
    if (std::fabs(x) < 1e15 && std::fabs(x - whole) < 1e-9) {
        kit::put_int(text, static_cast<std::int64_t>(whole));
    } else {
        kit::put_f2(text, x);
    }
    return text;
}

LineSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    LineSpec s;
    s.title = std::move(title);
    s.variant = LineVariant::from_str(opts.variant ? std::string_view(*opts.variant) : LineVariant::default_key());

    // Given x labels win over numeric x values, which are only turned into text when no labels
    // came.
    if (args.x_labels) {
        s.x_labels = std::move(*args.x_labels);
    } else if (args.x) {
        s.x_labels.reserve(args.x->size());
        for (double x : *args.x) s.x_labels.push_back(x_label_text(x));
    }
    // This copies x_labels as the fallback, so it has to come after they are filled.
    s.labels = args.labels ? std::move(*args.labels) : s.x_labels;
    // A present `values`, even empty, is not replaced by `y`.
    s.values = args.values ? std::move(*args.values) : take_or(args.y, {});
    s.hover_slots = opts.hj();
    s.palette = opts.pal();
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.legend_position = opts.legend_position.value_or("none");

    if (args.series) {
        std::vector<std::vector<double>>& rows = *args.series;
        s.series.reserve(rows.size());
        for (std::size_t j = 0; j < rows.size(); ++j) {
            // Series without a name are numbered from 1: three series with two names end with
            // "S3".
            std::string name = opts.series_names && j < opts.series_names->size() ? (*opts.series_names)[j]
                                                                                  : "S" + std::to_string(j + 1);
            s.series.push_back({std::move(name), std::move(rows[j])});
        }
    }
    // Has to follow the filling of labels, values and series above, as it cuts them in step.
    if (opts.max_points) down_sample(s, *opts.max_points);

    s.step_shape = opts.step_shape ? *opts.step_shape : opts.line_shape.value_or("hv");
    s.dash_pattern = opts.dash_pattern.value_or("auto");
    s.spline_tension = opts.spline_tension.value_or(0.5);
    // The fraction wins over the whole percentage: fill_opacity 45 alone gives 0.45, and neither
    // gives 0.3.
    s.fill_opacity = opts.fill_opacity_f ? *opts.fill_opacity_f
                     : opts.fill_opacity ? static_cast<double>(*opts.fill_opacity) / 100.0
                                         : 0.3;
    s.stroke_width = opts.stroke_width.value_or(2.0);
    // NAN stands for no threshold; gapped::runs then breaks a line only at values that are not
    // finite.
    s.gap_threshold = opts.gap_threshold.value_or(NAN);
    s.spark_cols = opts.spark_cols.value_or(3);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(480);
    s.color_hex = opts.color_hex.value_or(0);
    s.marker_size = opts.marker_size.value_or(4);
    s.spark_cell_h = opts.spark_cell_h.value_or(60);
    s.spark_cell_w = opts.spark_cell_w.value_or(220);
    // A request's false leaves a thread default that is on in force.
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.show_points = opts.show_points.value_or(false);
    s.stack_fill = opts.stack_fill.value_or(false);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // Bound by reference, so the moves below empty the request's own arguments and title. The
        // options are only read, because html::finished needs them after the drawing.
        auto& [args, title, opts] = request.records();
        const LineSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_line_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("line chart");
    }
}

}  // namespace tarn::line
