// Test helper for the bubble family: render inputs read from request texts,
// the way the family entry fills them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/bubble/build.h"
#include "support/page_probe.h"

namespace tarn_test {

inline tarn::bubble::BubbleSpec bubble_spec(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return tarn::bubble::fill_spec(std::move(args), std::move(title), opts);
}

// The page a drawing makes of the request fields, given without their braces.
inline std::string draw(std::string (*render)(const tarn::bubble::BubbleSpec&), const std::string& fields) {
    return render(bubble_spec("{" + fields + "}"));
}

// The bubbles of a page: its circles that carry a point index.
inline std::vector<Element> bubbles(std::string_view page) { return elements(page, "circle", "data-idx"); }

// The hover JSON a page hands its script.
inline std::string hover_json_of(std::string_view page) {
    constexpr std::string_view OPEN = "var data=";
    const std::size_t at = page.find(OPEN);
    if (at == std::string_view::npos) return "";
    const std::size_t begin = at + OPEN.size();
    return std::string(page.substr(begin, page.find(";\n\n", begin) - begin));
}

}  // namespace tarn_test
