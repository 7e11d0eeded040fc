// Frozen: src/services/plot/statistical/multiline/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>
#include <vector>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/multiline/build.h"
#include "services/plot/statistical/multiline/render_multiline_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::multiline {
using namespace ::tarn::multiline;

std::string build_multiline_chart(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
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
        return html::apply(render_multiline_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the answer of an empty request, never
        // an exception.
        std::fputs("tarnwick: multi-series line chart could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::multiline
