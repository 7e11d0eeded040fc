// Test helper: the render input a family's `fill_spec` makes of a request text.
#pragma once

#include <string_view>
#include <utility>

#include "services/plot/chart_input/parse.h"

namespace tarn_test {

// `fill` is a family's `fill_spec(ChartArgs, title, const ChartOpts&)`.
template <typename Fill>
auto spec_from_request(std::string_view request, Fill fill) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return fill(std::move(args), std::move(title), opts);
}

}  // namespace tarn_test
