/*
 * Pairs the request's start and end values row by row, with start on x, the row number on y and
 * end on z, and passes them to the shared frame as mode 11. If any of the three lists is absent,
 * the frame gets empty arrays.
 */
#include "services/plot/statistical/_3d/dumbbell3d.h"

#include <algorithm>

#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

html::Page build_dumbbell3d_chart(chart_input::Request& read) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    const chart_input::ChartOpts& opts = request.opts;
    Arrays3d arrays;
    if (args.labels && args.start && args.end) {
        // The shortest list sets the row count: 3 labels, 2 starts and 3 ends give 2 rows.
        const std::size_t n = std::min({args.labels->size(), args.start->size(), args.end->size()});
        for (std::size_t i = 0; i < n; ++i) {
            arrays.x.push_back((*args.start)[i]);
            arrays.y.push_back(static_cast<double>(i));
            arrays.z.push_back((*args.end)[i]);
            arrays.values.push_back(static_cast<double>(i));
        }
        arrays.labels = *args.labels;  // all of them, also past the rows drawn
    }
    Defaults3d defaults;
    defaults.x_name = opts.series_name_start ? std::string_view(*opts.series_name_start) : "Start";
    // An empty `y_label` falls back to "Item", whereas an empty start or end name is kept.
    defaults.y_name = opts.y_label && !opts.y_label->empty() ? std::string_view(*opts.y_label) : "Item";
    defaults.z_name = opts.series_name_end ? std::string_view(*opts.series_name_end) : "End";
    return render_frame(11, request, arrays, defaults);
}

}  // namespace tarn::_3d
