#include "services/plot/statistical/_3d/sunburst3d.h"

#include <algorithm>
#include <map>

#include "services/plot/statistical/_3d/part_lists.h"

namespace tarn::_3d {

html::Page build_sunburst3d_chart(chart_input::Request& read) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    Arrays3d arrays;
    if (args.labels && args.parents && args.values) {
        const std::size_t n = std::min({args.labels->size(), args.parents->size(), args.values->size()});
        arrays = part_items(*args.labels, *args.values);
        arrays.x.resize(n);
        arrays.y.resize(n);
        arrays.z.resize(n);
        arrays.values.resize(n);
        arrays.labels.resize(n);
        // One pass in request order: an item sits one ring past its parent's
        // latest ring, ring 1 when its parent has not been met; a label met
        // again takes its new ring, so parent cycles cannot loop.
        std::map<std::string, double, std::less<>> ring_of{{"", 0.0}};
        for (std::size_t i = 0; i < n; ++i) {
            const auto parent = ring_of.find((*args.parents)[i]);
            const double ring = parent == ring_of.end() ? 1.0 : parent->second + 1.0;
            ring_of[(*args.labels)[i]] = ring;
            arrays.y[i] = ring;
        }
        // Each ring shares out its items' values: one below zero has no
        // share. Its children keep the ring they were given through it.
        drop_negative_shares(arrays, "3D sunburst");
    }
    return render_frame(13, request, arrays,
                        Defaults3d{.width = 700, .x_name = "", .y_name = "Ring", .z_name = "Value"});
}

}  // namespace tarn::_3d
