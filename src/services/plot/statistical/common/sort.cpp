/*
 * Turns a sort keyword into a permutation of positions and gathers parallel lists through it. The
 * keyword is first mapped to a key, the positions are then sorted by looking up values or labels,
 * and each list is copied in the resulting order. Because one order serves all the lists, a label
 * stays with its value and group. The keywords that keep lists whole leave before any of this and
 * skip the cut to a common length.
 */
#include "services/plot/statistical/common/sort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarn::common {
namespace {

enum class SortKey { NONE, VALUE_ASC, VALUE_DESC, LABEL_ASC, LABEL_DESC };

// Matching is exact and case-sensitive, so "ASC" is an unknown keyword and yields NONE, just as
// "none" does.
SortKey key_of(std::string_view keyword) {
    if (keyword == "asc" || keyword == "ascending") return SortKey::VALUE_ASC;
    if (keyword == "desc" || keyword == "descending") return SortKey::VALUE_DESC;
    if (keyword == "alpha" || keyword == "alphabetical") return SortKey::LABEL_ASC;
    if (keyword == "alpha_desc") return SortKey::LABEL_DESC;
    return SortKey::NONE;
}

}  // namespace

bool sort_keeps_whole(std::string_view keyword) { return keyword.empty() || keyword == "none"; }

Order sort_indices(std::span<const double> values, std::size_t n, std::span<const std::string> labels,
                   std::string_view keyword) {
    const SortKey key = key_of(keyword);
    // A short list never gets read past its end: n is cut to the list the
    // keyword reads.
    if (key == SortKey::VALUE_ASC || key == SortKey::VALUE_DESC) n = std::min(n, values.size());
    if (key == SortKey::LABEL_ASC || key == SortKey::LABEL_DESC) n = std::min(n, labels.size());
    // With NONE, n is taken as given, even beyond the lists; `sorted` later drops positions a list
    // does not have.
    Order order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Every comparison below is a strict weak order (NaN is ranked after every
    // number and equal to other NaNs), which std::stable_sort requires.
    switch (key) {
    case SortKey::NONE: break;
    case SortKey::VALUE_ASC:
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // NaN needs its own rule because a plain x < y would make it equal to every number and
            // break the ordering. Values {3, NaN, 1, 3} give the order 2, 0, 3, 1, the two 3s
            // staying in input order.
            const double x = values[a], y = values[b];
            return !std::isnan(x) && (std::isnan(y) || x < y);
        });
        break;
    case SortKey::VALUE_DESC:
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const double x = values[a], y = values[b];
            // Only the comparison of numbers is turned round, not the NaN rule: {3, NaN, 1, 3}
            // gives 0, 3, 2, 1.
            return !std::isnan(x) && (std::isnan(y) || x > y);
        });
        break;
    case SortKey::LABEL_ASC:
        // std::string compares bytes as unsigned, so UTF-8 order is byte order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return labels[a] < labels[b]; });
        break;
    case SortKey::LABEL_DESC:
        // Swapping the operands, rather than reversing an ascending result, keeps items with equal
        // labels in input order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return labels[b] < labels[a]; });
        break;
    }
    return order;
}

LabeledValues apply_sort(std::span<const std::string> labels, std::span<const double> values,
                         std::string_view keyword) {
    if (sort_keeps_whole(keyword)) {
        return {{labels.begin(), labels.end()}, {values.begin(), values.end()}};
    }
    // The common length is taken before sorting, so an item without a partner in the other list
    // can't displace a complete one: 3 labels and 5 values sort only the first 3 values.
    const std::size_t n = std::min(labels.size(), values.size());
    const Order order = sort_indices(values, n, labels, keyword);
    return {sorted(labels, order), sorted(values, order)};
}

LabeledGroups apply_sort_groups(std::span<const std::string> labels, std::span<const double> values,
                                std::span<const std::string> groups, std::string_view keyword) {
    if (sort_keeps_whole(keyword)) {
        return {{labels.begin(), labels.end()}, {values.begin(), values.end()}, {groups.begin(), groups.end()}};
    }
    const std::size_t n = std::min({labels.size(), values.size(), groups.size()});
    const Order order = sort_indices(values, n, labels, keyword);
    return {sorted(labels, order), sorted(values, order), sorted(groups, order)};
}

}  // namespace tarn::common
