/*
 * Builds the globe page from the request's latitudes, longitudes and values, cut to the shortest
 * of the three. Longitude goes to x, latitude to y and the value to z, and the world outlines
 * travel along as extra script text. `render_frame` turns these arrays and the defaults into the
 * page, and an exception on the way yields the failure page instead.
 */
#include "services/plot/map/_3d/globe.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/map/world_data.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

namespace {

// A unit-square coordinate in ten-thousandths: the product in 32-bit floats,
// rounded half away from zero, saturated to 32 bits (NaN 0).
void put_unit(std::string& out, float v) { kit::put_int(out, kit::sat_i32(std::round(v * 10000.0f))); }

std::string build_outline_script() {
    std::string out;
    out.reserve(120000);
    out += "var MAP=[";
    bool first = true;
    for (const auto& rings : map::world_data::normalized_countries()) {
        for (const auto& ring : rings) {
            // Fewer than three points enclose no area. The test stands before the comma is
            // written, so a skipped ring leaves no empty slot in the array.
            if (ring.size() < 3) continue;
            if (!first) out += ',';
            first = false;
            out += '[';
            bool first_point = true;
            for (std::size_t i : kept_points(ring.size())) {
                if (!first_point) out += ',';
                first_point = false;
                // Points are written flat, without brackets of their own: (0.25, 0.5) adds
                // `2500,5000` to the ring.
                put_unit(out, ring[i].first);
                out += ',';
                put_unit(out, ring[i].second);
            }
            out += ']';
        }
    }
    out += "];\n";
    return out;
}

}  // namespace

std::vector<std::size_t> kept_points(std::size_t count) {
    // A ring of 250 points has step 5, which keeps 0, 5, up to 245 and then the last, 249: 51
    // points within the 52 reserved. Keeping the last point holds the ring's end in place when the
    // step would miss it.
    const std::size_t step = count > 200 ? 5 : count > 80 ? 3 : count > 30 ? 2 : 1;
    std::vector<std::size_t> kept;
    kept.reserve(count / step + 2);
    for (std::size_t i = 0; i < count; ++i)
        if (i % step == 0 || i + 1 == count) kept.push_back(i);
    return kept;
}

const std::string& outline_script() {
    // The map never changes in a process: its outline text is written once.
    static const std::string SCRIPT = build_outline_script();
    return SCRIPT;
}

html::Page build_globe3d_chart(chart_input::Request& read) {
    try {
        chart_input::ChartRequest& request = read.records();
        auto& args = request.args;
        // An absent array counts as length 0, so the page is still built, with no points.
        const std::size_t n = std::min({args.lats ? args.lats->size() : 0, args.lons ? args.lons->size() : 0,
                                        args.values ? args.values->size() : 0});
        Arrays3d arrays;
        if (n > 0) {
            arrays.x.assign(args.lons->begin(), args.lons->begin() + n);
            arrays.y.assign(args.lats->begin(), args.lats->begin() + n);
            arrays.z.assign(args.values->begin(), args.values->begin() + n);
        }
        arrays.values.resize(n);
        // Holds the point's index, 0 to n - 1; the measured value is in `z`.
        for (std::size_t i = 0; i < n; ++i) arrays.values[i] = static_cast<double>(i);
        if (request.opts.point_labels && !request.opts.point_labels->empty()) {
            // Labels from the request are taken as they are, not cut or filled up to `n`; the
            // made-up names start at "Point 1".
            arrays.labels = *request.opts.point_labels;
        } else {
            arrays.labels.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                std::string name = "Point ";
                kit::put_uint(name, i + 1);
                arrays.labels.push_back(std::move(name));
            }
        }
        arrays.extra = outline_script();
        Defaults3d defaults;
        defaults.width = 800;
        defaults.height = 600;
        defaults.x_name = "Longitude";
        defaults.y_name = "Latitude";
        defaults.z_name = "Value";
        return render_frame(15, request, arrays, defaults);
    } catch (...) {
        return html::failed("globe", &html::apply_bg3d);
    }
}

}  // namespace tarn::_3d
