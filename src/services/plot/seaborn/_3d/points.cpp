#include "services/plot/seaborn/_3d/points.h"

#include "services/plot/chart_input/parse.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

namespace {

constexpr std::uint8_t SCATTER_MODE = 0;
constexpr std::uint8_t LINE_MODE = 2;

std::string build_points(std::uint8_t kind, std::string_view text) {
    chart_input::ChartRequest request = chart_input::parse_all(text);
    Arrays3d arrays;
    if (request.args.x) arrays.x = std::move(*request.args.x);
    if (request.args.y) arrays.y = std::move(*request.args.y);
    if (request.args.z) arrays.z = std::move(*request.args.z);
    if (request.opts.color_values) arrays.values = *request.opts.color_values;
    if (request.opts.color_labels) arrays.labels = *request.opts.color_labels;
    return render_frame(kind, request, arrays, Defaults3d{});
}

}  // namespace

std::string build_scatter3d_chart(std::string_view request) { return build_points(SCATTER_MODE, request); }

std::string build_line3d_chart(std::string_view request) { return build_points(LINE_MODE, request); }

}  // namespace tarn::_3d
