// Test helper for the histogram family: the page probe plus render inputs and
// readings the histogram page tests share.
#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/histogram/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

// A render input of these values, everything else default.
inline tarn::histogram::HistogramSpec hist_spec(std::vector<double> values) {
    tarn::histogram::HistogramSpec s;
    s.values = std::move(values);
    return s;
}

// The page with its page ids written as twp{N}.
inline std::string without_ids(const std::string& page) {
    return std::regex_replace(page, std::regex("twp[0-9]+"), "twp{N}");
}

// The marks that carry hover data.
inline std::vector<Element> marks(const std::string& page) { return elements(page, "rect", "data-idx="); }

// Edge labels under the plot.
inline std::vector<Element> x_ticks(const std::string& page) { return elements(page, "text", "class=\"tw-xt\""); }

// The legend swatches of a page.
inline std::vector<Element> swatches(const std::string& page) {
    return elements(page, "rect", "width=\"12\" height=\"12\"");
}

}  // namespace tarn_test
