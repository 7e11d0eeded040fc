#include "services/plot/statistical/multiline/build.h"

#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/multiline/render_multiline_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::multiline {

html::Page build_multiline_chart(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // A present `x_labels` wins even when it is empty.
        std::vector<std::string> labels = args.x_labels ? std::move(*args.x_labels)
                                          : args.labels ? std::move(*args.labels)
                                                        : std::vector<std::string>{};
        std::vector<std::vector<double>> rows =
            args.series ? std::move(*args.series) : std::vector<std::vector<double>>{};
        const std::vector<hover::HoverSlot> slots = opts.hj();

        // Names pair with series by position; without names every series is
        // drawn unnamed.
        const bool named = opts.series_names && !opts.series_names->empty();
        const std::size_t count = named ? std::min(rows.size(), opts.series_names->size()) : rows.size();
        std::vector<decimate::Series> series;
        series.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            series.push_back({named ? (*opts.series_names)[i] : std::string(), std::move(rows[i])});
        }

        const decimate::Decimator plan = decimate::Decimator::for_series(opts.max_points, series);
        labels = plan.apply(std::move(labels));
        series = plan.apply_each(std::move(series));
        const std::vector<std::uint32_t> palette = opts.pal();

        MultilineSpec spec;
        spec.title = title;
        spec.x_label = opts.x_label ? std::string_view(*opts.x_label) : std::string_view();
        spec.y_label = opts.y_label ? std::string_view(*opts.y_label) : std::string_view();
        spec.sort_order = opts.sort_order ? std::string_view(*opts.sort_order) : std::string_view("none");
        spec.hover_slots = &slots;
        spec.labels = labels;
        spec.series = series;
        spec.palette = palette;
        spec.width = opts.width.value_or(1100);
        spec.height = opts.height.value_or(480);
        // A request's false leaves a thread default that is on in force.
        spec.gridlines = utils::grid_visible(opts.gridlines);
        spec.show_points = opts.show_points.value_or(true);
        return html::finished(render_multiline_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("multi-series line chart");
    }
}

}  // namespace tarn::multiline
