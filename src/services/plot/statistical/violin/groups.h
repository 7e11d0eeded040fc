// The violin request's labelled values as groups: one summary per label that
// comes with at least one finite value, in the requested order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/violin/spec.h"

namespace tarn::violin {

struct GroupStat {
    std::string name;            // the label that created the group
    std::vector<double> values;  // its finite values, in input order
    std::vector<double> sorted;  // the same, ascending
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
    std::uint64_t n = 0;  // never 0
};

// Quantile p of an ascending, non-empty list: at x = p (n - 1), lo = floor x,
// hi = min(ceil x, n - 1), f = x - lo, s[lo] (1 - f) + f s[hi].
double quantile(std::span<const double> sorted, double p);

// Pairs (labels[i], values[i]) up to the shorter list; a non-finite value is
// skipped and its label creates nothing. Groups stand in the order in which
// their label first comes with a finite value.
std::vector<GroupStat> group_data(std::span<const std::string> labels, std::span<const double> values);

// The groups of a render input's labelled values, its labels given either way.
std::vector<GroupStat> group_data(const ViolinSpec& spec);

// The groups reordered by the sort keyword over their medians and names (as
// every chart's sort_order: "asc", "desc", "alpha", "alpha_desc" and their
// long forms, stable; anything else keeps the order).
std::vector<GroupStat> sort_groups(std::vector<GroupStat> groups, std::string_view sort_order);

// The value axis of a violin page: the groups' smallest to largest value,
// padded on both sides by 0.08 times that range (at least by 0.08 of its
// unit, common::spread_unit).
struct ValueAxis {
    double lo = 0.0;    // value at the plot's start
    double hi = 1.0;    // value at its end
    double span = 1.0;  // hi - lo, at least 1e-9
    double unit = 1.0;  // what the bandwidths' floors are measured in
};
ValueAxis value_axis(std::span<const GroupStat> groups);

}  // namespace tarn::violin
