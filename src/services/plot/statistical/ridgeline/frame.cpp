/*
 * Runs the drawing loop shared by the ridgeline variants. draw_ridges turns each density curve
 * into pixel points, hands them to the style's marks callback inside an open group, then adds the
 * label and closes the page. The remaining functions are helpers for such callbacks; they use the
 * same value and density mapping as the loop, so extra marks line up with the curve.
 */
#include "services/plot/statistical/ridgeline/frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"

namespace tarn::ridgeline {
namespace {

// A reservation is a guess made before drawing; beyond this the picture grows
// as it is written.
constexpr std::size_t LARGEST_RESERVE = std::size_t{1} << 26;

// At 24 bytes a point, 60 points and 5 ridges this reserves 24 * 60 * 5 + 2048 = 9248 bytes. The
// saturating steps keep huge counts from wrapping to a small number before the cap applies.
std::size_t reserve_for(const RidgeStyle& style, std::size_t ridges, std::size_t points) {
    const std::uint64_t per_ridge =
        kit::sat_add_u64(kit::sat_mul_u64(style.bytes_per_point, points), style.bytes_per_ridge);
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(kit::sat_add_u64(kit::sat_mul_u64(per_ridge, ridges), 2048), LARGEST_RESERVE));
}

}  // namespace

std::uint32_t palette_colour(const RidgelineSpec& spec, std::size_t index, std::size_t) {
    return tarn::common::palette_color(spec.pal, index);
}

std::string draw_ridges(const RidgelineSpec& spec, const Prepared& p, const RidgeStyle& style) {
    const RidgeLayout& l = p.layout;
    std::string svg;
    svg.reserve(reserve_for(style, p.names.size(), p.xs.size()));
    common::open_svg(svg, spec, l, p.x_lo, p.x_span);

    // One buffer serves all ridges and Ridge only views it, so a marks callback must not keep the
    // points or the colour after it returns.
    std::vector<common::Point> points;
    const double plot_w = static_cast<double>(l.plot_w);
    const double ridge_h = static_cast<double>(l.ridge_h);
    // Only the paint order changes here: i remains the display position, so row, colour and
    // data-idx stay with the ridge.
    for (std::size_t i : common::draw_order(p.names.size(), spec.priority)) {
        // The baseline is the bottom edge of the row: with top 36 and row_h 88, ridge 1 stands on
        // 36 + 2 * 88 = 212, and a ridge_h of 132 lets the largest density peak at 80.
        const std::int32_t base =
            kit::clamp_i32(std::int64_t{l.top} + static_cast<std::int64_t>(i + 1) * std::int64_t{l.row_h});
        // The leading "#" is dropped because the writers put their own before the colour.
        const std::string colour = kit::hex_color(style.colour(spec, i, p.names.size())).substr(1);
        const std::vector<double>& d = p.dens[i];
        const std::size_t m = std::min(d.size(), p.xs.size());
        points.clear();
        for (std::size_t j = 0; j < m; ++j) {
            points.emplace_back(static_cast<double>(l.left) + (p.xs[j] - p.x_lo) / p.x_span * plot_w,
                                static_cast<double>(base) - d[j] / p.max_density * ridge_h);
        }
        svg += "<g data-series=\"";
        kit::put_uint(svg, i);
        svg += "\" data-idx=\"";
        kit::put_uint(svg, i);
        svg += "\">";
        style.marks(svg, spec, p, Ridge{i, base, colour, points});
        common::ridge_label(svg, l, base, p.names[i]);
        svg += "</g>";
    }
    if (style.legend) {
        common::close_svg(svg, spec, p);
    } else {
        common::close_svg_without_legend(svg, spec, l);
    }
    return common::finalize(std::move(svg), spec);
}

double fill_share(const RidgelineSpec& spec) {
    return std::clamp(static_cast<double>(spec.fill_opacity) / 255.0, 0.05, 1.0);
}

// The same area is written twice: the coloured fill is usually translucent, and without the opaque
// white beneath it the ridges behind would show through.
void underlay_and_fill(std::string& svg, const Ridge& ridge, double opacity) {
    const double base = static_cast<double>(ridge.base);
    common::area_path(svg, ridge.points, base);
    svg += " fill=\"#ffffff\"/>";
    common::area_path(svg, ridge.points, base);
    svg += " fill=\"#";
    svg += ridge.colour;
    svg += "\" fill-opacity=\"";
    kit::put_f2(svg, opacity);
    svg += "\"/>";
}

// Not clamped: a value outside the grid range lands outside the plot.
double value_x(const Prepared& p, double value) {
    return static_cast<double>(p.layout.left) + (value - p.x_lo) / p.x_span * static_cast<double>(p.layout.plot_w);
}

// The column is formatted once and used for both ends, so the line is exactly vertical.
std::string open_mark_line(std::string& svg, const Prepared& p, const Ridge& ridge, double value) {
    std::string x;
    kit::put_f2(x, value_x(p, value));
    svg += "<line x1=\"";
    svg += x;
    svg += "\" y1=\"";
    kit::put_f2(svg, outline_y(p, ridge, value));
    svg += "\" x2=\"";
    svg += x;
    svg += "\" y2=\"";
    kit::put_int(svg, ridge.base);
    svg += "\" stroke=\"#";
    svg += ridge.colour;
    svg += '"';
    return x;
}

double outline_y(const Prepared& p, const Ridge& ridge, double value) {
    const std::vector<double>& d = p.dens[ridge.index];
    const std::size_t m = d.size();
    double density = 0.0;
    // An empty curve must be caught first, as front, back and m - 1 all need at least one point.
    if (m == 0) {
        density = 0.0;
    } else if (value <= p.x_lo) {
        density = d.front();
    } else if (value >= p.x_hi) {
        density = d.back();
    } else {
        // With 60 points over a span of 118, a value 45 above x_lo gives position 22.5, halfway
        // between densities 22 and 23.
        const double pos = (value - p.x_lo) / p.x_span * static_cast<double>(m - 1);
        // A value that is not a number reads the first grid position.
        const std::size_t lo = std::min<std::size_t>(kit::sat_u64(std::floor(pos)), m - 1);
        // Keeps the right neighbour inside the curve when rounding puts the position on the last
        // point.
        const std::size_t hi = std::min(lo + 1, m - 1);
        const double f = pos - static_cast<double>(lo);
        density = (1.0 - f) * d[lo] + f * d[hi];
    }
    return static_cast<double>(ridge.base) - density / p.max_density * static_cast<double>(p.layout.ridge_h);
}

}  // namespace tarn::ridgeline
