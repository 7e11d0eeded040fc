/*
 * Prepares labelled values for charts that show parts of a whole or stages. sorted_parts_page
 * sorts the pairs, numbers them in that order, drops negative ones if asked, and renders the
 * frame.
 */
#include "services/plot/statistical/_3d/part_lists.h"

#include <algorithm>
#include <cstdio>

#include "services/plot/statistical/common/sort.h"

namespace tarn::_3d {

Arrays3d part_items(const std::vector<std::string>& labels, const std::vector<double>& values) {
    const std::size_t n = std::min(labels.size(), values.size());
    Arrays3d arrays;
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i);
        arrays.x.push_back(at);
        arrays.y.push_back(at);
        arrays.z.push_back(values[i]);
        arrays.values.push_back(at);
        arrays.labels.push_back(labels[i]);
    }
    return arrays;
}

// Compacts the parallel lists in place; `kept` never passes `i`, so no unread item is overwritten.
// For z = 3, -1, 2 it leaves z = 3, 2 with x and y = 0, 2 and values = 0, 1, and returns 1.
std::size_t drop_negative_shares(Arrays3d& items, std::string_view chart) {
    const std::size_t n = items.z.size();
    // If every value is negative, or there are none, the items stay untouched and the result is 0.
    // The negated test makes a NaN count as not negative, matching the loop, which keeps it.
    if (std::none_of(items.z.begin(), items.z.end(), [](double v) { return !(v < 0); })) return 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (items.z[i] < 0) continue;
        if (kept != i) {
            items.x[kept] = items.x[i];
            items.y[kept] = items.y[i];
            items.z[kept] = items.z[i];
            items.labels[kept] = std::move(items.labels[i]);
        }
        // Renumbered without gaps, whereas x and y keep the positions from before the drop.
        items.values[kept] = static_cast<double>(kept);
        ++kept;
    }
    for (std::vector<double>* list : {&items.x, &items.y, &items.z, &items.values}) list->resize(kept);
    items.labels.resize(kept);
    const std::size_t dropped = n - kept;
    if (dropped > 0)
        std::fprintf(stderr, "tarnwick: the %.*s leaves out %zu item%s below zero: a share of a whole is not negative\n",
                     static_cast<int>(chart.size()), chart.data(), dropped, dropped == 1 ? "" : "s");
    return dropped;
}

html::Page sorted_parts_page(std::uint8_t kind, chart_input::Request& read, Defaults3d defaults, bool shares) {
    const chart_input::ChartRequest& request = read.records();
    // Static empty lists stand in for absent ones, so the choice below can refer to a list without
    // copying it.
    static const std::vector<std::string> NO_LABELS;
    static const std::vector<double> NO_VALUES;
    const common::LabeledValues items = common::apply_sort(
        request.args.labels ? *request.args.labels : NO_LABELS, request.args.values ? *request.args.values : NO_VALUES,
        request.opts.sort_order ? std::string_view(*request.opts.sort_order) : "none");
    // Replaces whatever width the caller set; `defaults` is a copy, so the caller's own stays
    // unchanged.
    defaults.width = 700;
    Arrays3d parts = part_items(items.labels, items.values);
    // Runs after sorting and numbering, so gaps in x and y refer to the sorted order.
    if (shares) drop_negative_shares(parts, "3D pie");
    return render_frame(kind, request, parts, defaults);
}

}  // namespace tarn::_3d
