// Test helper for the bar family: the page probe plus the few readings and
// inputs every bar page test shares.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/statistical/bar/common.h"
#include "support/page_probe.h"

namespace tarn_test {

// The hover-bound bars of a page, in page order.
inline std::vector<Element> bars(std::string_view page) { return elements(page, "rect", "data-idx="); }

// A single-series request of these labels and values, everything else default.
inline tarn::bar::BarSpec bar_spec(std::vector<std::string> labels, std::vector<double> values) {
    tarn::bar::BarSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    return s;
}

}  // namespace tarn_test
