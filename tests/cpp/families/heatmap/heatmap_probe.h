// Test helper for the heatmap family: a matrix that owns its lists and hands
// out a render input viewing them, plus the page probe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/heatmap/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

struct Matrix {
    std::vector<std::string> labels = {};
    std::vector<std::string> col_labels = {};
    std::vector<double> values = {};
    std::vector<std::uint32_t> palette = {};
    std::vector<double> widths = {};
    std::vector<double> ranges = {};

    // The render input with the builder's defaults, viewing this matrix.
    tarn::heatmap::HeatmapSpec spec() const {
        tarn::heatmap::HeatmapSpec s;
        s.labels = labels;
        s.col_labels = col_labels;
        s.values = values;
        s.palette = palette;
        s.widths = widths;
        s.ranges = ranges;
        return s;
    }
};

// Labels "r0", "r1", ... (or with another stem).
inline std::vector<std::string> names(std::size_t n, const std::string& stem = "r") {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Values 1, 2, 3, ...
inline std::vector<double> counting(std::size_t n) {
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<double>(i + 1));
    return out;
}

}  // namespace tarn_test
