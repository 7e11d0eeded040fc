#include "services/plot/statistical/grouped_bar/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/grouped_bar/common.h"
#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::grouped_bar {
namespace {

html::Page build_bars(chart_input::Request& request, bool stacked) {
    try {
        const auto& [args, title, opts] = request.records();
        static const std::vector<std::string> NO_TEXTS;
        static const std::vector<double> NO_VALUES;
        const std::vector<std::string>& labels = args.labels ? *args.labels : NO_TEXTS;
        const std::vector<std::string>& names = opts.series_names ? *opts.series_names : NO_TEXTS;
        const std::vector<NamedSeries> series =
            series_from_values(names, args.values ? *args.values : NO_VALUES, labels.size());
        const std::vector<hover::HoverSlot> hover = opts.hj();
        const std::vector<std::uint32_t> palette = opts.pal();

        GroupedBarSpec spec;
        spec.title = title;
        spec.x_label = opts.x_label ? std::string_view(*opts.x_label) : "";
        spec.y_label = opts.y_label ? std::string_view(*opts.y_label) : "";
        spec.sort_order = opts.sort_order ? std::string_view(*opts.sort_order) : "none";
        spec.hover = &hover;
        spec.legend_position = "none";
        spec.labels = labels;
        spec.series = series;
        spec.palette = palette;
        spec.width = 1100;
        spec.height = 480;
        spec.value_label_min_px = 16;
        spec.orientation = opts.is_horiz() ? 'h' : 'v';
        spec.gridlines = utils::grid_visible(opts.gridlines);
        spec.stacked = stacked;
        spec.show_values = opts.show_values.value_or(false);
        return html::finished(render_grouped_bar_html(spec), opts, &html::apply_h);
    } catch (...) {
        return html::failed(stacked ? "stacked bar chart" : "grouped bar chart", &html::apply_h);
    }
}

}  // namespace

html::Page build_grouped_bar(chart_input::Request& request) { return build_bars(request, false); }

html::Page build_stacked_bar(chart_input::Request& request) { return build_bars(request, true); }

}  // namespace tarn::grouped_bar
