// Entry of the heatmap family in the function table, and the variant dispatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap {

// Largest matrix drawn whole; above it every b-th row and column is kept.
inline constexpr std::uint64_t MAX_DRAWN_CELLS = 40'000;

// What the entry owns for one request: the lists the render input views.
struct HeatmapInput {
    std::string title;
    std::vector<hover::HoverSlot> hover_json;
    std::vector<std::string> labels;
    std::vector<std::string> col_labels;
    std::vector<double> values;
    std::vector<std::uint32_t> palette;
    std::vector<double> widths;
    std::vector<double> ranges;
    std::string colorscale;
    std::string colorbar_position;
    HeatmapSpec spec;  // views of the lists above
};

// Assembles the matrix of a parsed request (rows of `matrix` joined as they
// are, else `values`), thins it above MAX_DRAWN_CELLS and fills the render
// input with its defaults. The result must not be copied or moved once the
// spec points into it, hence the pointer.
std::unique_ptr<HeatmapInput> fill_input(chart_input::ChartArgs args, std::string title,
                                         const chart_input::ChartOpts& opts);

// The page of the render input's variant, or the empty text when its renderer finds
// the matrix unusable.
std::string render_heatmap_html(const HeatmapSpec& spec);

// The family entry ("build_heatmap", family word "heatmap"): parse, fill,
// dispatch, post-pass. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

}  // namespace tarn::heatmap
