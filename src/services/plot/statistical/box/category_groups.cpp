#include "services/plot/statistical/box/category_groups.h"

#include <algorithm>

#include "services/plot/statistical/common/first_appearance.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::box {

Categories group_values(std::span<const std::string> labels, std::span<const double> values) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    Categories out;
    // Grouped data comes in runs of one label: each run is numbered once and
    // its values are appended in one piece.
    common::FirstAppearance index;
    for (std::size_t i = 0; i < pairs;) {
        const std::string& label = labels[i];
        std::size_t end = i + 1;
        while (end < pairs && labels[end] == label) ++end;
        const common::FirstAppearance::Found found = index.number_of(label);
        if (found.fresh) {
            out.names.emplace_back(label);
            out.groups.emplace_back();
        }
        std::vector<double>& group = out.groups[found.number];
        group.insert(group.end(), values.begin() + static_cast<std::ptrdiff_t>(i),
                     values.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return out;
}

Categories group_values(const chart_input::NumberedTexts& labels, std::span<const double> values) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    Categories out;
    // Numbers follow first appearance: a number not met before is the next
    // group's. Each run of one number is appended in one piece.
    for (std::size_t i = 0; i < pairs;) {
        const std::uint32_t number = labels.numbers[i];
        std::size_t end = i + 1;
        while (end < pairs && labels.numbers[end] == number) ++end;
        if (number == out.groups.size()) out.groups.emplace_back();
        std::vector<double>& group = out.groups[number];
        group.insert(group.end(), values.begin() + static_cast<std::ptrdiff_t>(i),
                     values.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    out.names.assign(labels.names.begin(), labels.names.begin() + static_cast<std::ptrdiff_t>(out.groups.size()));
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
