// A small summary of a finished chart page: its size and how many paths,
// rectangles and circles its text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::chart_info {

struct ChartSummary {
    std::size_t size = 0;  // bytes of the page text
    std::size_t paths = 0;
    std::size_t rects = 0;
    std::size_t circles = 0;
    bool has_svg = false;
};

// Plain, case-sensitive counts of "<path", "<rect" and "<circle" over the
// whole text (scripts and styles included; markup written with entities, as
// in embedded srcdoc pages, does not count).
ChartSummary summarize(std::string_view page);

// {"circles":..,"has_svg":..,"paths":..,"rects":..,"size":..}
std::string summary_json(std::string_view page);

}  // namespace tarn::chart_info
