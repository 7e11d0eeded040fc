/*
 * Finds a clip shape by scanning a small constant table and returns a view of the CSS text held
 * there, so nothing is allocated and the result stays valid for the whole run.
 */
#include "services/plot/dashboard/html_util.h"

#include <array>

namespace tarn::dashboard::html_util {

namespace {

// Short names are rows of their own, so a changed outline must be changed in both rows.
struct ClipShape {
    std::string_view name;
    std::string_view css;
};

// clang-format off
constexpr std::array<ClipShape, 8> CLIP_SHAPES{{
    {"circle",   "circle(50%)"},
    {"triangle", "polygon(50% 0%, 100% 100%, 0% 100%)"},
    {"tri",      "polygon(50% 0%, 100% 100%, 0% 100%)"},
    {"diamond",  "polygon(50% 0%, 100% 50%, 50% 100%, 0% 50%)"},
    {"pentagon", "polygon(50% 0%, 100% 38%, 82% 100%, 18% 100%, 0% 38%)"},
    {"pent",     "polygon(50% 0%, 100% 38%, 82% 100%, 18% 100%, 0% 38%)"},
    {"hexagon",  "polygon(25% 0%, 75% 0%, 100% 50%, 75% 100%, 25% 100%, 0% 50%)"},
    {"hex",      "polygon(25% 0%, 75% 0%, 100% 50%, 75% 100%, 25% 100%, 0% 50%)"},
}};
// clang-format on

}  // namespace

std::string_view clip_path_css(std::string_view name) {
    for (const ClipShape& s : CLIP_SHAPES)
        if (s.name == name) return s.css;
    return {};
}

}  // namespace tarn::dashboard::html_util
