// Test helper for the Sankey family: render inputs from plain lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/sankey/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

inline tarn::sankey::SankeySpec sankey_spec(std::vector<std::string> labels, std::vector<std::int32_t> sources,
                                            std::vector<std::int32_t> targets, std::vector<double> weights) {
    tarn::sankey::SankeySpec s;
    s.labels = std::move(labels);
    s.sources = std::move(sources);
    s.targets = std::move(targets);
    s.weights = std::move(weights);
    return s;
}

// The numbers of a path's data, in order (commas and command letters skipped).
inline std::vector<double> path_numbers(const std::string& d) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < d.size()) {
        const char c = d[i];
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            std::size_t used = 0;
            out.push_back(std::stod(d.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace tarn_test
