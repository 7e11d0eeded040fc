/*
 * Numbers the distinct categories of each axis as nodes, then counts how often complete records
 * step from one node to the next. The second pass relies on the first having registered each text
 * it looks up.
 */
#include "services/plot/statistical/parcats/common.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace tarn::parcats::common {

std::optional<ParcatsFlows> prepare(const ParcatsSpec& spec) {
    const std::size_t n = spec.axes.size();
    if (n < 2 || spec.records.empty()) return std::nullopt;
    ParcatsFlows flows;
    // Node of (axis k, text), per axis.
    std::vector<std::unordered_map<std::string_view, std::int32_t>> nodes(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (const std::vector<std::string>& record : spec.records) {
            if (record.size() <= k) continue;
            const std::string_view text = record[k];
            // The next free number is the current label count, so a node's number is also its
            // index in `labels`. A repeated text inserts nothing.
            if (nodes[k].try_emplace(text, static_cast<std::int32_t>(flows.labels.size())).second) {
                flows.labels.push_back(text);
            }
        }
    }
    if (flows.labels.empty()) return std::nullopt;
    std::unordered_map<std::uint64_t, double> links;
    for (const std::vector<std::string>& record : spec.records) {
        // A full-length record had all its entries registered above, so the unchecked `find`
        // results below are valid.
        if (record.size() < n) continue;
        std::int32_t from = nodes[0].find(record[0])->second;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const std::int32_t to = nodes[k + 1].find(record[k + 1])->second;
            // Source in the upper half, target in the lower: 1 to 3 gives 4294967299.
            links[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to)] +=
                1.0;
            from = to;
        }
    }
    if (links.empty()) return std::nullopt;
    std::vector<std::pair<std::uint64_t, double>> ordered(links.begin(), links.end());
    // Hash map order is unspecified; sorting the packed keys orders links by source, then target.
    std::sort(ordered.begin(), ordered.end());
    flows.sources.reserve(ordered.size());
    flows.targets.reserve(ordered.size());
    flows.counts.reserve(ordered.size());
    for (const auto& [key, count] : ordered) {
        flows.sources.push_back(static_cast<std::int32_t>(key >> 32));
        flows.targets.push_back(static_cast<std::int32_t>(key & 0xffffffffu));
        flows.counts.push_back(count);
    }
    return flows;
}

}  // namespace tarn::parcats::common
