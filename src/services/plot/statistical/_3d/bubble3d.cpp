/*
 * Draws one sphere per point by trimming the coordinate and size lists to a common length, scaling
 * the sizes to 0..1 as script text, and passing both to the shared 3D frame.
 */
#include "services/plot/statistical/_3d/bubble3d.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {
namespace {

constexpr std::uint8_t BUBBLE_MODE = 16;

// Moves the list out of the request, so each can be taken once and n must be measured beforehand.
// It only ever shortens.
std::vector<double> first(std::optional<std::vector<double>>& list, std::size_t n) {
    if (!list) return {};
    std::vector<double> out = std::move(*list);
    out.resize(std::min(out.size(), n));
    return out;
}

}  // namespace

std::string bubble_sizes_script(const std::vector<double>& sizes) {
    double smallest = INFINITY;
    double largest = -INFINITY;
    for (double s : sizes) {
        if (std::isnan(s)) continue;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    const double spread = largest - smallest;
    // With sizes 10, 40 and 80 the span is 70 and 40 becomes 30 / 70 = 0.429. Equal sizes have no
    // spread; the floor avoids 0 / 0 and gives them all 0.000.
    const double span = spread > 1e-9 ? spread : 1e-9;  // NaN (no size) too
    std::string script = "var S=[";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) script += ',';
        kit::put_fixed3(script, (sizes[i] - smallest) / span);
    }
    script += "];";
    return script;
}

html::Page build_bubble3d_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    chart_input::ChartArgs& args = request.args;
    std::optional<std::vector<double>>& sizes = args.size ? args.size : args.sizes;
    // An absent list counts as length 0, so a request lacking any of the four draws nothing.
    const std::size_t n = std::min({args.x ? args.x->size() : 0, args.y ? args.y->size() : 0,
                                    args.z ? args.z->size() : 0, sizes ? sizes->size() : 0});
    Arrays3d arrays;
    arrays.x = first(args.x, n);
    arrays.y = first(args.y, n);
    arrays.z = first(args.z, n);
    arrays.extra = bubble_sizes_script(first(sizes, n));
    if (request.opts.color_values) arrays.values = *request.opts.color_values;
    if (request.opts.color_labels) arrays.labels = *request.opts.color_labels;
    return render_frame(BUBBLE_MODE, request, arrays, Defaults3d{});
}

}  // namespace tarn::_3d
