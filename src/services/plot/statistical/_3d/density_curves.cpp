#include "services/plot/statistical/_3d/density_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "services/plot/statistical/common/gaussian_kernel.h"

namespace tarn::_3d {

std::vector<DensityGroup> group_samples(const std::vector<std::string>& names, const std::vector<double>& values) {
    std::vector<DensityGroup> groups;
    std::map<std::string_view, std::size_t> index_of;
    const std::size_t n = std::min(names.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto [at, fresh] = index_of.try_emplace(names[i], groups.size());
        if (fresh) groups.push_back({names[i], {}});
        groups[at->second].values.push_back(values[i]);
    }
    return groups;
}

Arrays3d density_curves(const std::vector<DensityGroup>& groups, std::size_t grid_points) {
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();
    for (const DensityGroup& g : groups) {
        for (double v : g.values) {
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
    }
    // The grid runs 12 % of the samples' range past them, that range taken
    // as at least 1 so that close samples still get a curve of some width;
    // samples within 0.1 of each other take ten times their own range (equal
    // ones their magnitude below 1), so that values near 1e-9 are not drawn
    // as one spike on a grid a hundred million times wider than they are.
    const double range = largest - smallest;
    const double magnitude = std::max(std::fabs(smallest), std::fabs(largest));
    const double floor = range > 0                       ? std::min(1.0, 10 * range)
                         : magnitude > 0 && magnitude < 1 ? magnitude
                                                          : 1.0;
    const double pad = std::max(range, floor) * 0.12;
    const double lo = smallest - pad;
    const double span = (largest + pad) - lo;
    const double steps = static_cast<double>(grid_points > 1 ? grid_points - 1 : 1);
    std::vector<double> grid(grid_points);
    for (std::size_t i = 0; i < grid_points; ++i) grid[i] = static_cast<double>(i) * span / steps + lo;

    Arrays3d arrays;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<double>& values = groups[g].values;
        // The kit's rule holds a bandwidth at 1e-12 or more; a group whose
        // samples are all equal has none, and lies flat at 0.
        const double h = common::rule_of_thumb_bandwidth(values, 1);
        const std::vector<double> density =
            h > 1e-12 ? common::gaussian_curve(values, 1, h, grid) : std::vector<double>(grid_points, 0.0);
        for (std::size_t i = 0; i < grid_points; ++i) {
            arrays.x.push_back(grid[i]);
            arrays.y.push_back(static_cast<double>(g));
            arrays.z.push_back(density[i]);
            arrays.values.push_back(static_cast<double>(g));
        }
        arrays.labels.push_back(groups[g].name);
    }
    return arrays;
}

html::Page density_page(chart_input::Request& read, const DensityFamily& family) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    static const std::vector<double> NO_VALUES;
    const std::vector<double>& values = args.values ? *args.values : NO_VALUES;
    const std::optional<std::vector<std::string>>* names = &args.categories;
    if (!args.categories && family.names_from_labels) names = &args.labels;

    std::vector<DensityGroup> groups;
    if (*names && !(*names)->empty()) {
        groups = group_samples(**names, values);
    } else if (family.whole_series) {
        groups.push_back({"Series", values});
    }
    const bool any = std::any_of(groups.begin(), groups.end(), [](const DensityGroup& g) { return !g.values.empty(); });
    if (!any) return html::Page();  // no page and no post-pass
    return render_frame(family.kind, request, density_curves(groups, family.grid_points), Defaults3d{});
}

}  // namespace tarn::_3d
