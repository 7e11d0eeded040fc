#include "services/plot/statistical/_3d/lollipop3d.h"

#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

// Moves the coordinate lists out of the request instead of copying them, so `request.args` no
// longer holds the points when render_frame receives the request. The labels are copied and stay
// available there.
html::Page build_lollipop3d_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    Arrays3d arrays;
    if (request.args.x) arrays.x = std::move(*request.args.x);
    if (request.args.y) arrays.y = std::move(*request.args.y);
    if (request.args.z) arrays.z = std::move(*request.args.z);
    if (request.opts.color_labels) arrays.labels = *request.opts.color_labels;
    return render_frame(4, request, arrays, Defaults3d{});
}

}  // namespace tarn::_3d
