#include "services/plot/statistical/_3d/pie3d.h"

#include <algorithm>
#include <cstdio>

#include "services/plot/statistical/_3d/part_lists.h"

namespace tarn::_3d {

std::size_t drop_negative_shares(chart_input::ChartArgs& args) {
    if (!args.labels || !args.values) return 0;
    auto& labels = *args.labels;
    auto& values = *args.values;
    const std::size_t n = std::min(labels.size(), values.size());
    // With nothing at or above zero there is no whole to share: the items
    // stay, and the scene draws no pie.
    if (std::none_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), [](double v) { return !(v < 0); }))
        return 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (values[i] < 0) continue;
        if (kept != i) {
            labels[kept] = std::move(labels[i]);
            values[kept] = values[i];
        }
        ++kept;
    }
    labels.resize(kept);
    values.resize(kept);
    return n - kept;
}

html::Page build_pie3d_chart(chart_input::Request& request) {
    const std::size_t dropped = drop_negative_shares(request.records().args);
    if (dropped > 0)
        std::fprintf(stderr, "tarnwick: the 3D pie leaves out %zu item%s below zero: a share of a whole is not negative\n",
                     dropped, dropped == 1 ? "" : "s");
    return sorted_parts_page(7, request, Defaults3d{.x_name = "", .y_name = "", .z_name = ""});
}

}  // namespace tarn::_3d
