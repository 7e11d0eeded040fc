// Test helper: stackplot render inputs from labels and series.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/stackplot/spec.h"

namespace tarn_test {

// Builds a spec directly from lists, without parsing a request, and leaves size, title and variant
// at their defaults.
inline tarn::stackplot::StackplotSpec stackplot_spec(std::vector<std::string> labels,
                                                     std::vector<std::vector<double>> values,
                                                     std::vector<std::string> names = {}) {
    tarn::stackplot::StackplotSpec s;
    s.labels = std::move(labels);
    // Series past the given names are numbered by position: with one name, the second becomes S2.
    for (std::size_t k = 0; k < values.size(); ++k)
        s.series.push_back({k < names.size() ? names[k] : "S" + std::to_string(k + 1), std::move(values[k])});
    return s;
}

}  // namespace tarn_test
