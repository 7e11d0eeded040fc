// Test helper for the ridgeline family: render inputs and page readings its
// tests share.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/ridgeline/build.h"
#include "services/plot/statistical/ridgeline/common.h"
#include "support/page_probe.h"

namespace tarn_test {

// The render input of a request, as the family entry fills it.
inline tarn::ridgeline::RidgelineSpec ridge_spec(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return tarn::ridgeline::fill_spec(std::move(args), std::move(title), opts);
}

inline std::string ridge_page(std::string_view request) {
    return tarn::ridgeline::render_ridgeline_html(ridge_spec(request));
}

// Four groups of five values: A, B, C and D.
inline constexpr std::string_view FOUR =
    R"("values":[1,2,3,4,5,2,3,4,5,6,3,4,5,6,7,4,5,6,7,8],)"
    R"("categories":["A","A","A","A","A","B","B","B","B","B","C","C","C","C","C","D","D","D","D","D"])";

inline std::string four(std::string_view more = "") {
    std::string request = "{";
    request += FOUR;
    if (!more.empty()) {
        request += ",";
        request += more;
    }
    return request + "}";
}

// The ridge groups in paint order.
inline std::vector<Element> ridges(const std::string& page) { return elements(page, "g", "data-idx="); }

// The "x,y" pairs of a points attribute.
inline std::vector<std::pair<double, double>> ridge_points(const std::string& points) {
    std::vector<std::pair<double, double>> out;
    std::size_t at = 0;
    while (at < points.size()) {
        std::size_t end = points.find(' ', at);
        if (end == std::string::npos) end = points.size();
        const std::size_t comma = points.find(',', at);
        out.emplace_back(std::stod(points.substr(at, comma - at)), std::stod(points.substr(comma + 1, end - comma - 1)));
        at = end + 1;
    }
    return out;
}

}  // namespace tarn_test
