// The request option sort_order turned into an order of a chart's items.
// Sorting works on a list of positions, never on the caller's data, so several
// parallel lists are reordered with one permutation.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::common {

// Entry k names the input item that goes to place k.
using Order = std::vector<std::size_t>;

// Stable order of positions 0..n-1 for the keyword: "asc"/"ascending" and
// "desc"/"descending" by value, "alpha"/"alphabetical" and "alpha_desc" by
// label bytes; any other keyword gives the identity. Items whose value is NaN
// have no place on the value scale: both value orders put them last, in input
// order. n is cut to the length of the list the keyword reads.
Order sort_indices(std::span<const double> values, std::size_t n, std::span<const std::string> labels,
                   std::string_view keyword);

struct LabeledValues {
    std::vector<std::string> labels;
    std::vector<double> values;
};

struct LabeledGroups {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> groups;
};

// True for "none" and the empty keyword, which keep every list whole and in
// its input order; a caller may then read its lists as they are.
bool sort_keeps_whole(std::string_view keyword);

// "none" or the empty keyword: copies of both lists, whole. Otherwise the first
// min(len) items gathered in the keyword's order (also for an unknown keyword,
// which keeps the input order but still cuts to the shorter length).
LabeledValues apply_sort(std::span<const std::string> labels, std::span<const double> values, std::string_view keyword);

// The same with a group name per item travelling with its item.
LabeledGroups apply_sort_groups(std::span<const std::string> labels, std::span<const double> values,
                                std::span<const std::string> groups, std::string_view keyword);

// Entry k is a copy of items[order[k]]. Positions outside the list are skipped.
template <typename T>
std::vector<T> sorted(std::span<const T> items, const Order& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (std::size_t i : order) {
        if (i < items.size()) out.push_back(items[i]);
    }
    return out;
}

template <typename T>
std::vector<T> sorted(const std::vector<T>& items, const Order& order) {
    return sorted(std::span<const T>(items), order);
}

}  // namespace tarn::common
