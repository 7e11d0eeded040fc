// Test helper for the hexbin family: render inputs from plain lists.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/hexbin/spec.h"

namespace tarn_test {

inline tarn::hexbin::HexbinSpec hexbin_spec(
    std::vector<double> x, std::vector<double> y,
    tarn::hexbin::HexbinVariant::Code variant = tarn::hexbin::HexbinVariant::Basic) {
    tarn::hexbin::HexbinSpec s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.variant = variant;
    return s;
}

}  // namespace tarn_test
