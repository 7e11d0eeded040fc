// Test helper for the box-plot family: the page probe plus render inputs and
// readings the box-plot page tests share.
#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/boxplot/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

// A render input of these labelled values, everything else default.
inline tarn::boxplot::BoxplotSpec box_spec(std::vector<std::string> labels, std::vector<double> values) {
    tarn::boxplot::BoxplotSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    return s;
}

// One category per series, as the entry flattens series: series i labelled
// with name i.
inline tarn::boxplot::BoxplotSpec box_groups(const std::vector<std::string>& names,
                                             const std::vector<std::vector<double>>& groups) {
    tarn::boxplot::BoxplotSpec s;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (double v : groups[i]) {
            s.labels.push_back(names[i]);
            s.values.push_back(v);
        }
    }
    return s;
}

// The page with its page ids written as twp{N}.
inline std::string without_ids(const std::string& page) {
    return std::regex_replace(page, std::regex("twp[0-9]+"), "twp{N}");
}

// The legend swatches of a page.
inline std::vector<Element> swatches(const std::string& page) {
    return elements(page, "rect", "width=\"12\" height=\"12\" rx=\"2\"");
}

}  // namespace tarn_test
