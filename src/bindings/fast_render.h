// The standalone SVG chart of the C interface: a titled frame with a six-line
// value grid scaled to the data and two axes. The values only set the grid's
// scale; no mark is drawn for them and the labels are not drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::fast_render {

struct FastChartRenderer {
    std::string title;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::int32_t width;
    std::int32_t height;
    std::int32_t margin;
    std::int32_t plot_width;
    std::int32_t plot_height;

    // Kind 0 draws 1000 x 800 with margin 300; every other kind 1600 x 900 with
    // margin 80.
    FastChartRenderer(std::int32_t chart_kind, std::string title, std::vector<std::string> labels,
                      std::vector<double> values);

    std::string render() const;
};

}  // namespace tarn::fast_render
