// Frozen: src/services/plot/seaborn/_3d/points.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/seaborn/_3d/frame.h"
#include "services/plot/seaborn/_3d/points.h"

namespace tarn::oracle::path::_3d {
using namespace ::tarn::_3d;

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
    // Qualified: the library's render_frame of the same arguments is found too.
    return ::tarn::oracle::path::_3d::render_frame(kind, request, arrays, Defaults3d{});
}

}  // namespace

std::string build_scatter3d_chart(std::string_view request) { return build_points(SCATTER_MODE, request); }

std::string build_line3d_chart(std::string_view request) { return build_points(LINE_MODE, request); }

}  // namespace tarn::oracle::path::_3d
