// Test helper for the scatter family: render inputs and the readings the
// scatter page tests share.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/statistical/scatter/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

inline tarn::scatter::ScatterSpec scatter_spec(std::vector<double> x, std::vector<double> y) {
    tarn::scatter::ScatterSpec s;
    s.x = std::move(x);
    s.y = std::move(y);
    return s;
}

// Which renderer drew a page of the family entry.
enum class Route { Empty, Canvas, FastSvg, Variant };

inline Route route_of(std::string_view page) {
    if (page.find("<svg") == std::string_view::npos && page.find("<canvas") == std::string_view::npos)
        return Route::Empty;
    if (page.find("<canvas") != std::string_view::npos) return Route::Canvas;
    const std::string tw = data_tw(page);
    return tw.rfind("56,36,", 0) == 0 ? Route::FastSvg : Route::Variant;
}

// The point groups of a variant page.
inline std::vector<Element> point_groups(std::string_view page) { return elements(page, "g", "data-idx="); }

// A request of n points on a rising line, with extra JSON members.
inline std::string points_request(std::size_t n, std::string_view extra = "") {
    std::string x = "[", y = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i) {
            x += ',';
            y += ',';
        }
        x += std::to_string(i);
        y += std::to_string(i % 17);
    }
    std::string r = "{\"x\":" + x + "],\"y\":" + y + "]";
    if (!extra.empty()) r += "," + std::string(extra);
    return r + "}";
}

}  // namespace tarn_test
