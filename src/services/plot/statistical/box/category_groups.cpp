#include "services/plot/statistical/box/category_groups.h"

#include <algorithm>
#include <unordered_map>

#include "services/plot/statistical/common/sort.h"

namespace tarn::box {

Categories group_values(std::span<const std::string> labels, std::span<const double> values) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    Categories out;
    // Keys borrow the caller's labels, which outlive this call.
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::string_view label = labels[i];
        auto [it, added] = index.try_emplace(label, out.names.size());
        if (added) {
            out.names.emplace_back(label);
            out.groups.emplace_back();
        }
        out.groups[it->second].push_back(values[i]);
    }
    return out;
}

SummarisedCategories sorted_groups(std::vector<std::string> names, std::vector<std::vector<double>> groups,
                                   std::vector<BoxStats> stats, std::string_view sort_order) {
    // Parallel lists of different lengths only come from a caller's mistake;
    // the shortest length is what stays parallel.
    const std::size_t n = std::min({names.size(), groups.size(), stats.size()});
    std::vector<double> medians(n);
    for (std::size_t i = 0; i < n; ++i) medians[i] = stats[i].median;
    const common::Order order = common::sort_indices(medians, n, names, sort_order);

    SummarisedCategories out;
    out.names.reserve(order.size());
    out.groups.reserve(order.size());
    out.stats.reserve(order.size());
    for (std::size_t i : order) {
        out.names.push_back(std::move(names[i]));
        out.groups.push_back(std::move(groups[i]));
        out.stats.push_back(std::move(stats[i]));
    }
    return out;
}

}  // namespace tarn::box
