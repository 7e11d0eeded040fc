// Test helper for the line family: the render input of a request and the page
// of its variant.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/line/build.h"
#include "services/plot/statistical/line/render_line_html.h"
#include "support/page_probe.h"

namespace tarn_test {

inline tarn::line::LineSpec line_spec(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return tarn::line::fill_spec(std::move(args), std::move(title), opts);
}

// The page the dispatch draws for the request (no post-pass).
inline std::string line_page(std::string_view request) { return tarn::line::render_line_html(line_spec(request)); }

// The six months and values most worked examples use.
inline constexpr std::string_view MONTHS = R"(["Jan","Feb","Mar","Apr","May","Jun"])";
inline constexpr std::string_view SALES = "[12,19,15,22,28,24]";

}  // namespace tarn_test
