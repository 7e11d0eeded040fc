// Labelled values turned into categories, and categories put in the order a
// request asks for. The three lists of a category set (names, value lists and
// their `BoxStats`) stay parallel through every step.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/types.h"
#include "services/plot/statistical/box/box_stats.h"

namespace tarn::box {

struct Categories {
    std::vector<std::string> names;           // one per category, in order of first appearance
    std::vector<std::vector<double>> groups;  // the values of each category, in input order
};

struct SummarisedCategories {
    std::vector<std::string> names;
    std::vector<std::vector<double>> groups;
    std::vector<BoxStats> stats;
};

// Pairs (labels[i], values[i]) up to the shorter list, gathered by exact
// (byte-for-byte) label. Values are kept as given, non-finite ones included.
Categories group_values(std::span<const std::string> labels, std::span<const double> values);
// The same for labels held as numbered texts: gathered by number.
Categories group_values(const chart_input::NumberedTexts& labels, std::span<const double> values);

// The categories reordered by the sort keyword, the key being each category's
// median: "asc"/"ascending", "desc"/"descending" by median, "alpha"/
// "alphabetical" and "alpha_desc" by name; stable; any other keyword keeps the
// order given. The three lists are taken over and come back parallel.
SummarisedCategories sorted_groups(std::vector<std::string> names, std::vector<std::vector<double>> groups,
                                   std::vector<BoxStats> stats, std::string_view sort_order);

}  // namespace tarn::box
