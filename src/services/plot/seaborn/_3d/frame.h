// The steps every 3D chart builder shares: read the request, settle the axis
// titles, background, scene and size, write the 3D page under the family's
// drawing mode and finish it with the 3D post-pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// What a family hands to the page: the points, their category values and
// labels, and script text declared before the viewer.
struct Arrays3d {
    std::vector<double> x, y, z;
    std::vector<double> values;
    std::vector<std::string> labels;
    std::string extra;
};

// A family's defaults where the request says nothing.
struct Defaults3d {
    std::string_view x_label;
    std::string_view y_label;
    std::string_view z_label = "Z";
    std::int32_t width = 900;
    std::int32_t height = 560;
    // Axis titles a family settles itself from the request, in place of the
    // request's x_label, y_label and z_label (each when set).
    std::optional<std::string_view> x_name;
    std::optional<std::string_view> y_name;
    std::optional<std::string_view> z_name;
};

// `background` when present and not empty; when it is absent, `bg_color` when
// present and not empty; otherwise none (an empty `background` does not fall
// back to `bg_color`).
std::optional<std::string> background_of(const chart_input::ChartOpts& opts);

// The page of a family with drawing mode `kind` before the post-pass: the
// page of `arrays` with the request's axis titles, size, background and scene
// (the empty text when it has no points).
std::string render_page(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                        const Defaults3d& defaults);

// A page of `render_page` through the 3D post-pass.
html::Page finish_page(std::string page, const chart_input::ChartOpts& opts);

// The finished page of a family with drawing mode `kind`: the page of
// `arrays` (the empty text when it has no points) through the 3D post-pass.
html::Page render_frame(std::uint8_t kind, const chart_input::ChartRequest& request, const Arrays3d& arrays,
                        const Defaults3d& defaults);

}  // namespace tarn::_3d
