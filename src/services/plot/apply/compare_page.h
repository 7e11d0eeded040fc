// Comparison pages: several finished charts ranked by one score read from
// their marks and shown side by side, best first, each under a badge with its
// rank, title, score and gap to the leader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::apply {

// The score of one page: every `data-v` value in page order, then every
// `data-y` value, reduced by the metric ("avg"/"mean", "max", "min",
// "count"; anything else sums). No values: 0.
double cmp_score(std::string_view page, std::string_view metric);

struct CompareOptions {
    std::optional<std::string_view> metric;  // absent: "sum"
    bool arrows = false;                     // separator marks between cards
    bool scale = false;                      // one value scale for every chart
    std::optional<std::uint64_t> scale_to;   // the chart whose largest value sets that scale
};

// The comparison page of `pages` (the receiving chart's page first).
std::string build_compare_page(std::span<const std::string> pages, const CompareOptions& options);

}  // namespace tarn::apply
