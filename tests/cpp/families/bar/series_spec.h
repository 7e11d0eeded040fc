// Test helper for the multi-series bar variants: a render input of labels and
// named series, everything else at the bar family's defaults.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/bar/common.h"

namespace tarn_test {

inline tarn::bar::BarSpec series_spec(std::vector<std::string> labels, std::vector<tarn::bar::NamedSeries> series) {
    tarn::bar::BarSpec s;
    s.labels = std::move(labels);
    s.series = std::move(series);
    return s;
}

}  // namespace tarn_test
