/*
 * Draws each point as a circle whose radius and colour both follow its entry in the colour values.
 * The range of those values is found first, then every value becomes a share t from 0 to 1 that
 * drives the radius and the colour ramp alike. The size legend repeats the same two formulas for
 * evenly spaced shares, so a change to one place must be made in the other.
 */
#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/colour_ramp.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::sized {

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    const std::int32_t pw = kit::wrap_sub(s.width, 186);
    Plot p = open_plot(s, pw, padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;

    Extent v;
    // Values beyond the last point are not drawn, so they must not stretch the range either.
    const std::size_t m = std::min(s.color_values.size(), n);
    for (std::size_t i = 0; i < m; ++i) v.add(s.color_values[i]);
    // Without a finite low end there is no range to map. With 0 to 1 in its place, points that
    // have no value land at t = 0.
    if (!std::isfinite(v.lo)) {
        v.lo = 0;
        v.hi = 1;
    }
    // When all values are equal the range is 0; the floor avoids 0/0, and every circle gets the
    // smallest radius.
    const double vspan = std::max(v.hi - v.lo, 1e-9);
    // The largest radius is kept at least 1 above the smallest: sizes of 30 and 18 give radii from
    // 30 to 31.
    const double rmin = std::max(s.min_size, 1.0);
    const double rmax = std::max(s.max_size, rmin + 1);
    std::string outline;
    kit::put_f2(outline, std::max(s.stroke_width, 1.0));
    // The order of the arguments matters: std::max(0.0, NaN) gives 0.0, so a NaN value is drawn as
    // the least one and not with a NaN radius.
    const auto position = [&](double value) { return std::min(1.0, std::max(0.0, (value - v.lo) / vspan)); };

    for (std::size_t i = 0; i < n; ++i) {
        const double value = i < s.color_values.size() ? s.color_values[i] : v.lo;
        const double t = position(value);
        const auto colour = common::hex6(ramp_colour(s.color_low, s.color_high, t));
        out += "<circle data-idx=\"";
        kit::put_uint(out, i);
        out += '"';
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        attr_f2(out, "data-v", value);
        if (i < s.labels.size()) attr_text(out, "data-lbl", s.labels[i]);
        out += " cx=\"";
        kit::put_int(out, p.px_scaled(s.x[i]));
        out += "\" cy=\"";
        kit::put_int(out, p.py_scaled(s.y[i]));
        out += "\" r=\"";
        // With the default sizes 4 and 18, a value in the middle of the range has t = 0.5 and
        // radius 11.
        kit::put_f2(out, rmin + t * (rmax - rmin));
        out += "\" fill=\"#";
        out += common::hex6_view(colour);
        out += "\" fill-opacity=\"0.78\" stroke=\"#";
        out += common::hex6_view(colour);
        out += "\" stroke-width=\"";
        out += outline;
        out += "\"/>";
    }

    // Size legend: the values at 0, 1/3, 2/3 and 1 of the range; beside a
    // plot too short for four rows, as many as it holds, from the least to
    // the largest.
    const std::int32_t step = kit::sat_i32(rmax);
    // A row takes the largest diameter and a gap of 10, whatever its own circle: a radius of 18
    // gives 46.
    const double pitch = 2.0 * step + 10;
    // Rows stand above the foot of the plot, clear of the value axis's names.
    const double room = static_cast<double>(p.frame.top) + p.frame.plot_height - (PLOT_TOP + 38);
    // At a pitch of 46 four rows need 184; a room of 100 holds 2. The clamp keeps one row even
    // where the room is negative.
    const int rows = pitch > 0 && room < 4 * pitch ? std::clamp(static_cast<int>(room / pitch), 1, 4) : 4;
    out += "<g data-legend=\"size\"><text x=\"";
    kit::put_int(out, kit::wrap_sub(s.width, 118));
    out += "\" y=\"";
    kit::put_int(out, PLOT_TOP + 14);
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" fill=\"#64748b\">size</text>";
    std::int32_t y = PLOT_TOP + 38;
    const std::int32_t cx = kit::wrap_sub(s.width, 106);
    for (int k = 0; k < rows; ++k) {
        // A single row shows the largest value, which also avoids dividing 0 by 0. Three rows
        // stand at 0, 0.5 and 1.
        const double t = rows == 1 ? 1.0 : k / static_cast<double>(rows - 1);
        const std::int32_t cy = kit::wrap_add(y, step);
        const auto colour = common::hex6(ramp_colour(s.color_low, s.color_high, t));
        out += "<circle cx=\"";
        kit::put_int(out, cx);
        out += "\" cy=\"";
        kit::put_int(out, cy);
        out += "\" r=\"";
        kit::put_f2(out, rmin + t * (rmax - rmin));
        out += "\" fill=\"#";
        out += common::hex6_view(colour);
        out += "\" fill-opacity=\"0.78\" stroke=\"#";
        out += common::hex6_view(colour);
        out += "\" stroke-width=\"1\"/><text x=\"";
        kit::put_int(out, kit::wrap_add(kit::wrap_add(cx, step), 10));
        out += "\" y=\"";
        kit::put_int(out, kit::wrap_add(cy, 4));
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">";
        // A figure of a dozen digits would run past the picture: in short.
        kit::put_f2_or_compact(out, v.lo + t * vspan);
        out += "</text>";
        // Moves on by twice the step and 10, which must stay equal to the pitch the row count was
        // worked out with.
        y = kit::wrap_add(kit::wrap_add(cy, step), 10);
    }
    out += "</g>";
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::sized
