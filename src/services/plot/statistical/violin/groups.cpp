/*
 * Collects labelled values into groups, summarises each group, orders the groups and derives the
 * value axis they share. A group comes into being only with a finite value, so the summaries can
 * index the first and last element without a check. Labels arrive as texts or as numbers into a
 * name table, and both paths end in the same summary. Sorting moves whole groups afterwards, so it
 * leaves the statistics as they are.
 */
#include "services/plot/statistical/violin/groups.h"

#include <algorithm>
#include <cmath>

#include "services/plot/statistical/common/first_appearance.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::violin {

// For 1, 2, 3, 4 and p = 0.25, x is 0.75, so the result is 1 * 0.25 + 2 * 0.75 = 1.75. An empty
// list would make size() - 1 wrap around.
double quantile(std::span<const double> s, double p) {
    const double x = p * static_cast<double>(s.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(x));
    const std::size_t hi = std::min(static_cast<std::size_t>(std::ceil(x)), s.size() - 1);
    const double f = x - static_cast<double>(lo);
    return s[lo] * (1.0 - f) + f * s[hi];
}

namespace {

// Each group's summary, from its values.
void summarise(std::vector<GroupStat>& groups) {
    for (GroupStat& g : groups) {
        // Sorts a copy because the point marks read the values in input order, while the strip
        // marks and the density read the sorted list.
        g.sorted = g.values;
        std::stable_sort(g.sorted.begin(), g.sorted.end());
        g.n = g.sorted.size();
        g.q1 = quantile(g.sorted, 0.25);
        g.median = quantile(g.sorted, 0.5);
        g.q3 = quantile(g.sorted, 0.75);
        double sum = 0.0;
        for (double v : g.sorted) sum += v;
        g.mean = sum / static_cast<double>(g.n);
        g.min = g.sorted.front();
        g.max = g.sorted.back();
    }
}

// Labels held as numbered texts: the groups are found by number.
std::vector<GroupStat> group_numbered(const chart_input::NumberedTexts& labels, std::span<const double> values) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    // Maps a label's number to its group's position, NONE until that label brings a finite value.
    // Label numbers 2, 0, 2 give number 2 group 0 and number 0 group 1. The numbers index this
    // table unchecked, so each must be below names.size().
    std::vector<std::size_t> group_of(labels.names.size(), NONE);
    std::vector<GroupStat> groups;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!std::isfinite(values[i])) continue;
        // A reference, so that the assignment below records the new group in the table.
        std::size_t& g = group_of[labels.numbers[i]];
        if (g == NONE) {
            g = groups.size();
            groups.emplace_back();
            groups.back().name = labels.names[labels.numbers[i]];
        }
        groups[g].values.push_back(values[i]);
    }
    summarise(groups);
    return groups;
}

}  // namespace

std::vector<GroupStat> group_data(std::span<const std::string> labels, std::span<const double> values) {
    const std::size_t pairs = std::min(labels.size(), values.size());
    std::vector<GroupStat> groups;
    // Labels are numbered in order of first appearance (a request may hold a
    // million distinct ones, or runs of one); groups stand in that order. The
    // index borrows the caller's labels, which outlive this call.
    common::FirstAppearance index;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!std::isfinite(values[i])) continue;
        // Asked only after the finite test: a label numbered without creating a group would shift
        // the numbers against the positions in groups.
        const common::FirstAppearance::Found found = index.number_of(labels[i]);
        if (found.fresh) {
            groups.emplace_back();
            groups.back().name = labels[i];
        }
        groups[found.number].values.push_back(values[i]);
    }
    summarise(groups);
    return groups;
}

std::vector<GroupStat> group_data(const ViolinSpec& spec) {
    if (spec.numbered_labels.empty()) return group_data(spec.labels, spec.values);
    return group_numbered(spec.numbered_labels, spec.values);
}

ValueAxis value_axis(std::span<const GroupStat> groups) {
    if (groups.empty()) return {};
    double lo = groups[0].min;
    double hi = groups[0].max;
    for (const GroupStat& g : groups) {
        lo = std::min(lo, g.min);
        hi = std::max(hi, g.max);
    }
    const double pad = common::spread_pad(lo, hi, 0.08);
    ValueAxis a;
    a.unit = common::spread_unit(lo, hi, 0.08);
    a.lo = lo - pad;
    a.hi = hi + pad;
    // The horizontal page divides by this span, so it must not reach 0.
    a.span = std::max(a.hi - a.lo, 1e-9);
    return a;
}

std::vector<GroupStat> sort_groups(std::vector<GroupStat> groups, std::string_view sort_order) {
    if (common::sort_keeps_whole(sort_order)) return groups;
    std::vector<std::string> names;
    std::vector<double> medians;
    names.reserve(groups.size());
    medians.reserve(groups.size());
    for (GroupStat& g : groups) {
        // The names leave their groups so that the sort can read them as one list, and they return
        // below under the same index.
        names.push_back(std::move(g.name));
        medians.push_back(g.median);
    }
    const common::Order order = common::sort_indices(medians, groups.size(), names, sort_order);
    std::vector<GroupStat> out;
    out.reserve(order.size());
    // With medians 5, 3, 8 and ascending order the indices are 1, 0, 2. Each group is moved from,
    // so no index may occur twice.
    for (std::size_t i : order) {
        out.push_back(std::move(groups[i]));
        out.back().name = std::move(names[i]);
    }
    return out;
}

}  // namespace tarn::violin
