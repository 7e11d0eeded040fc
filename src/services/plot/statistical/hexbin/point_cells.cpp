/*
 * Prepares the point data for cell drawing: it scales coordinates to plot pixels, gives the plot
 * rectangle as clip bounds, and turns cell values into ranks. Positions come first, since the
 * caller builds the cells from them and passes those cells to the ranking.
 */
#include "services/plot/statistical/hexbin/point_cells.h"

#include <algorithm>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::hexbin::point_cells {
namespace {

struct AxisMap {
    double lo = 0.0;
    double span = 1.0;
};

AxisMap axis_map(const std::vector<double>& values, std::size_t n, double extra) {
    const auto [lo, hi] = common::extent(values, n);
    // For data from 0 to 10 the pad is 0.5, giving -0.5 to 10.5; an extra of 0.07 adds 0.77 on
    // each side, giving -1.27 to 11.27. The floors keep the span above zero when all values are
    // equal.
    const double pad = std::max(hi - lo, 1e-9) * 0.05;
    double a = lo - pad;
    double b = hi + pad;
    if (extra != 0.0) {
        const double pad2 = extra * (b - a);
        a -= pad2;
        b += pad2;
    }
    return {a, std::max(b - a, 1e-9)};
}

}  // namespace

std::vector<common::Point> pixel_positions(const HexbinSpec& spec, const tarn::common::Frame& frame, double extra) {
    const std::size_t n = spec.point_count();
    const AxisMap xm = axis_map(spec.x, n, extra);
    const AxisMap ym = axis_map(spec.y, n, extra);
    const double left = frame.left;
    const double bottom = static_cast<double>(frame.top) + static_cast<double>(frame.plot_height);
    const double pw = frame.plot_width;
    const double ph = frame.plot_height;
    std::vector<common::Point> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = {left + (spec.x[i] - xm.lo) / xm.span * pw, bottom - (spec.y[i] - ym.lo) / ym.span * ph};
    }
    return out;
}

common::ClipBox clip_box(const tarn::common::Frame& frame) {
    const double left = frame.left;
    const double top = frame.top;
    return {left, top, left + frame.plot_width, top + frame.plot_height};
}

Ranked rank_values(const HexbinSpec& spec, const std::vector<common::Polygon>& cells) {
    const std::size_t n = cells.size();
    Ranked r;
    r.values.resize(n);
    // All or nothing: a values list even one entry short is ignored entirely.
    if (spec.values.size() >= n) {
        std::copy_n(spec.values.begin(), n, r.values.begin());
    } else {
        for (std::size_t i = 0; i < n; ++i) r.values[i] = 1.0 / std::max(common::polygon_area(cells[i]), 1.0);
    }
    r.vmin = std::numeric_limits<double>::infinity();
    r.vmax = -std::numeric_limits<double>::infinity();
    for (double v : r.values) {
        if (v < r.vmin) r.vmin = v;
        if (v > r.vmax) r.vmax = v;
    }
    r.order = core::worker_pool::sorted_order(r.values);
    r.rank.assign(n, 0.0);
    // A single point keeps rank 0, avoiding 0 / 0. Five points get 0, 0.25, 0.5, 0.75 and 1; equal
    // values still receive different ranks, by their place in the order.
    if (n > 1) {
        for (std::size_t k = 0; k < n; ++k) r.rank[r.order[k]] = static_cast<double>(k) / static_cast<double>(n - 1);
    }
    return r;
}

}  // namespace tarn::hexbin::point_cells
