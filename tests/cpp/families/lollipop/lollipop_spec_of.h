// Test helper for the lollipop family: render inputs from plain lists.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn_test {

// Takes the lists by value and moves them into the spec, so callers can pass temporaries cheaply.
// The other fields keep the defaults of the spec.
inline tarn::lollipop::LollipopSpec lollipop_spec(std::vector<std::string> labels, std::vector<double> values,
                                                  std::vector<std::string> groups = {}) {
    tarn::lollipop::LollipopSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    s.groups = std::move(groups);
    return s;
}

// Gives L0, L1 and so on; a label's number is its index, which shows which marks survive thinning.
inline std::vector<std::string> letters(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("L" + std::to_string(i));
    return out;
}

}  // namespace tarn_test
