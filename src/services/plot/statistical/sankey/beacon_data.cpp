/*
 * Turns a request's labels, edges and weights into the tables the beacon is drawn from. prepare()
 * marks senders and receivers in one pass over the edges, picks the origin, groups the
 * destinations by the code split_label() cuts from their labels, then scans the weights for the
 * range that normalised() maps onto 0..1. The codes are views into the spec's own label strings,
 * so a BeaconData must not outlive its SankeySpec, nor may the labels change meanwhile.
 */
#include "services/plot/statistical/sankey/beacon_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/numread.h"

namespace tarn::sankey::beacon {

std::pair<std::string_view, std::string_view> split_label(const std::vector<std::string>& labels, std::size_t i) {
    const std::string_view label = labels[i];
    const std::size_t space = label.find(' ');
    if (space == std::string_view::npos) return {label, {}};
    return {label.substr(0, space), label.substr(space + 1)};
}

double parse_hours(std::string_view time_text) {
    // Without a colon the position is npos, and substr(0, npos) takes the whole text as the hour.
    // "9:30" gives 9 + 30/60 = 9.5; "23:90" sums to 24.5 and is clamped to 24.
    const std::size_t colon = time_text.find(':');
    const std::string_view hour_part = time_text.substr(0, colon);
    double hours = 12.0;
    if (const std::optional<double> h = kit::read_decimal(hour_part)) hours = *h;
    double minutes = 0.0;
    if (colon != std::string_view::npos) {
        if (const std::optional<double> mm = kit::read_decimal(time_text.substr(colon + 1))) minutes = *mm;
    }
    const double sum = hours + minutes / 60.0;
    if (std::isnan(sum)) return sum;
    return std::clamp(sum, 0.0, 24.0);
}

double BeaconData::normalised(double w) const {
    const double t = (w - floor) / (ceiling - floor);
    if (std::isnan(t)) return t;
    return std::clamp(t, 0.0, 1.0);
}

std::optional<BeaconData> prepare(const SankeySpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    if (n == 0 || m == 0) return std::nullopt;
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };

    BeaconData data;
    std::vector<char> sends(n, 0), receives(n, 0);
    data.first_in.assign(n, -1);
    for (std::size_t k = 0; k < m; ++k) {
        if (valid(spec.sources[k])) sends[static_cast<std::size_t>(spec.sources[k])] = 1;
        if (valid(spec.targets[k])) {
            const auto t = static_cast<std::size_t>(spec.targets[k]);
            receives[t] = 1;
            // Edges come in ascending order, so writing only over -1 keeps the lowest one.
            if (data.first_in[t] < 0) data.first_in[t] = static_cast<std::int64_t>(k);
        }
    }
    // n stands for "not found" and also ends the loop, so the lowest matching index wins. A node
    // with an edge to itself counts as receiving and is passed over.
    std::size_t origin = n;
    for (std::size_t v = 0; v < n && origin == n; ++v) {
        if (sends[v] && !receives[v]) origin = v;
    }
    if (origin == n) return std::nullopt;
    data.origin = origin;
    for (std::size_t v = 0; v < n; ++v) {
        if (receives[v]) data.destinations.push_back(v);
    }
    if (data.destinations.empty()) return std::nullopt;

    // Codes sorted and made distinct at once (the same list as collecting
    // them in order and sorting), then found by binary search.
    for (std::size_t v : data.destinations) data.codes.push_back(split_label(spec.labels, v).first);
    // unique() drops only neighbouring repeats, and the lower_bound() below needs the same order,
    // so the sort must come first.
    std::sort(data.codes.begin(), data.codes.end());
    data.codes.erase(std::unique(data.codes.begin(), data.codes.end()), data.codes.end());
    data.code_of.assign(n, 0);
    std::vector<std::size_t> members(data.codes.size(), 0);
    data.slot.assign(n, Slot{});
    for (std::size_t v : data.destinations) {
        const std::string_view code = split_label(spec.labels, v).first;
        const auto g =
            static_cast<std::size_t>(std::lower_bound(data.codes.begin(), data.codes.end(), code) - data.codes.begin());
        data.code_of[v] = g;
        data.slot[v].position = members[g]++;
    }
    // Counts are final only after the loop above has seen each destination. Codes A, B, A get
    // positions 0, 0, 1 and counts 2, 1, 2.
    for (std::size_t v : data.destinations) data.slot[v].count = members[data.code_of[v]];

    data.floor = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        const double w = spec.weights[k];
        if (w < data.floor) data.floor = w;  // NaN compares false and is passed over
        if (w > largest) largest = w;
    }
    // With all weights 90 the ceiling lies just above 90, so each maps to 0 instead of 0/0.
    data.ceiling = std::max(largest, data.floor + 1e-9);
    return data;
}

}  // namespace tarn::sankey::beacon
