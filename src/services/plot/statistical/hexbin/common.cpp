/*
 * Holds the drawing and geometry helpers of the hexbin pages. The writers append SVG text to a
 * string the caller owns, and the count legend passes through the general colour bar, which
 * defines its gradient before the rectangle that refers to it. Voronoi cells are made by cutting
 * the clip box once per other site, and the resulting polygons can go to the path writer or the
 * area sum, both of which accept an empty one.
 */
#include "services/plot/statistical/hexbin/common.h"

#include <algorithm>
#include <cmath>

#include "core/worker_pool.h"
#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/splitmix.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/finalize.h"

namespace tarn::hexbin::common {

// Steps the angle by a sixth of a turn in radians. For centre (100, 50) and radius 10 the first
// corner is (110, 50) and the second (105, 58.66), lower on the page because y grows downwards.
void hex_path(std::string& out, double cx, double cy, double r) {
    out += "M ";
    for (int k = 0; k < 6; ++k) {
        const double a = k * 1.0471975511965976;
        if (k > 0) out += " L ";
        kit::put_f2(out, cx + r * std::cos(a));
        out += ' ';
        kit::put_f2(out, cy + r * std::sin(a));
    }
    out += " Z";
}

// The bin supplies the centre and the count, while radius and colour come from the caller. Each
// attribute's closing quote is written with the start of the next piece, so the pieces must stay
// in this order.
void draw_hex_cell(std::string& out, std::int32_t idx, const Bin& bin, std::uint32_t colour,
                   std::optional<double> opacity, bool stroke, double radius, bool label) {
    out += "<path data-idx=\"";
    kit::put_int(out, idx);
    out += "\" data-y=\"";
    kit::put_uint(out, bin.count);
    out += "\" d=\"";
    hex_path(out, bin.cx, bin.cy, radius);
    out += "\" fill=\"";
    kit::put_hex_color(out, colour);
    // Both branches have to close the path element, with or without a stroke; the outline is 1.4
    // wide over a translucent fill and 1 over a solid one.
    if (opacity) {
        out += "\" fill-opacity=\"";
        kit::put_f2(out, *opacity);
        out += stroke ? "\" stroke=\"#fff\" stroke-width=\"1.4\"/>" : "\"/>";
    } else {
        out += stroke ? "\" stroke=\"#fff\" stroke-width=\"1\"/>" : "\"/>";
    }
    // The label follows the path so that it is painted on top of the cell.
    if (label) {
        out += "<text x=\"";
        kit::put_f2(out, bin.cx);
        out += "\" y=\"";
        // SVG places text by its baseline, so the 3.5 pixel shift brings the 9 pixel digits to
        // about the middle of the cell.
        kit::put_f2(out, bin.cy + 3.5);
        out +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        // The count on what the cell shows over the white card.
        tarn::common::put_fill_ink(out, kit::blend_colour(colour, opacity.value_or(1.0), 0xffffff), 0xffffff, "#fff");
        // Lets the pointer through to the path below, which carries the data attributes.
        out += "\" pointer-events=\"none\">";
        kit::put_uint(out, bin.count);
        out += "</text>";
    }
}

// Needs at least two stops, because offsets are divided by `stops - 1`. The id has to be unique
// within the page, as fills find the gradient by it.
void vertical_gradient(std::string& out, std::string_view id, int stops, std::string_view scale,
                       std::uint32_t (*colour)(std::string_view scale, double t)) {
    out += "<defs><linearGradient id=\"";
    out += id;
    out += "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    for (int i = 0; i < stops; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(stops - 1);
        out += "<stop offset=\"";
        kit::put_f2(out, t);
        out += "\" stop-color=\"";
        kit::put_hex_color(out, colour(scale, t));
        out += "\"/>";
    }
    out += "</linearGradient></defs>";
}

// Reads the plot rectangle from the frame, so that must be set before the call. The bar starts 18
// pixels right of the plot and is 14 wide, which leaves 4 pixels before the labels at 36.
void legend_bar_with(tarn::common::Frame& frame, std::string_view colorscale, std::string_view gradient_id,
                     std::string_view high_label, std::string_view low_label) {
    std::string& out = frame.page;
    // Leaves 6 pixels free at the top and bottom of the plot: a height of 440 gives a bar of 428.
    // Below a plot height of 52 the bar stays at 40.
    const std::int32_t h = std::max(kit::wrap_sub(frame.plot_height, 12), 40);
    const std::string_view scale = colorscale.empty() ? std::string_view("viridis") : colorscale;
    const std::int32_t right = kit::wrap_add(frame.left, frame.plot_width);
    vertical_gradient(out, gradient_id, 8, scale, &tarn::common::colorscale_color);
    out += "<rect x=\"";
    kit::put_int(out, kit::wrap_add(right, 18));
    out += "\" y=\"";
    kit::put_int(out, kit::wrap_add(frame.top, 6));
    out += "\" width=\"14\" height=\"";
    kit::put_int(out, h);
    out += "\" fill=\"url(#";
    out += gradient_id;
    out += ")\" stroke=\"#475569\" stroke-width=\"0.5\"/>";
    const auto label = [&](std::int32_t y, std::string_view text) {
        out += "<text x=\"";
        kit::put_int(out, kit::wrap_add(right, 36));
        out += "\" y=\"";
        kit::put_int(out, y);
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">";
        out += text;
        out += "</text>";
    };
    // The high label goes at the top and the low one at the bar's lower edge, matching the
    // gradient, whose offset 0 is at the bottom.
    label(kit::wrap_add(frame.top, 14), high_label);
    label(kit::wrap_add(kit::wrap_add(frame.top, 6), h), low_label);
}

// The gradient id is fixed, so a page can hold one such bar; a second bar needs `legend_bar_with`
// and an id of its own.
void legend_bar(tarn::common::Frame& frame, std::string_view colorscale, std::uint32_t low, std::uint32_t high) {
    std::string high_text;
    std::string low_text;
    kit::put_uint(high_text, high);
    kit::put_uint(low_text, low);
    legend_bar_with(frame, colorscale, "twhb", high_text, low_text);
}

std::string finalize(tarn::common::Frame frame, const std::vector<hover::HoverSlot>& hover) {
    return tarn::common::finalize(std::move(frame), hover);
}

// Starts from the whole box and, for each other site, keeps the part nearer to site i, walking the
// polygon edge by edge. A site at the very same position gives a zero normal and cuts nothing, so
// coincident sites get equal cells.
Polygon voronoi_cell(std::size_t i, std::span<const Point> sites, const ClipBox& box) {
    Polygon poly{{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    Polygon next;
    const Point e = sites[i];
    for (std::size_t h = 0; h < sites.size(); ++h) {
        if (h == i) continue;
        const double mx = (e.first + sites[h].first) / 2;
        const double my = (e.second + sites[h].second) / 2;
        // The normal points from the other site towards this one, so a positive side value means
        // nearer to this one. For sites (0, 0) and (10, 0) the midpoint is (5, 0) and the normal
        // (-10, 0): the point (2, 3) gives 30 and stays, (8, 3) gives -30 and goes.
        const double nx = e.first - sites[h].first;
        const double ny = e.second - sites[h].second;
        next.clear();
        // Cutting a convex polygon with a line adds at most one vertex.
        next.reserve(poly.size() + 1);
        const auto side = [&](const Point& p) { return (p.first - mx) * nx + (p.second - my) * ny; };
        for (std::size_t k = 0; k < poly.size(); ++k) {
            const Point& o = poly[k];
            // The vertex before `o`, wrapping to the last one at k = 0, so that the closing edge
            // is clipped too.
            const Point& t = poly[k == 0 ? poly.size() - 1 : k - 1];
            const double v = side(o);
            const double a = side(t);
            // A side value that is not a number counts as outside.
            const bool o_in = v >= 0;
            const bool t_in = a >= 0;
            if (o_in != t_in) {
                // The fraction of the way from `t` to `o` where the side value is 0: a = 30 and v
                // = -10 give 0.75. One value is negative and the other is not, so for finite
                // values the divisor is not 0.
                const double s = a / (a - v);
                next.emplace_back(t.first + s * (o.first - t.first), t.second + s * (o.second - t.second));
            }
            // Comes after the crossing point, which lies before `o` on the edge; swapping the two
            // would break the vertex order.
            if (o_in) next.push_back(o);
        }
        // Swapping lets the two buffers be reused from one cut to the next.
        std::swap(poly, next);
        if (poly.empty()) break;
    }
    return poly;
}

std::vector<Polygon> voronoi_cells(std::span<const Point> sites, const ClipBox& box) {
    // Sized in advance, so each chunk writes only its own slots and no lock is needed. Each cell
    // passes over all sites, so the work grows with the square of their number.
    std::vector<Polygon> cells(sites.size());
    // Each cell is the same whichever thread clips it.
    core::worker_pool::for_each_chunk(sites.size(), 32, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) cells[i] = voronoi_cell(i, sites, box);
    });
    return cells;
}

void polygon_path(std::string& out, const Polygon& polygon) {
    if (polygon.empty()) return;
    out += "M ";
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        if (k > 0) out += " L ";
        kit::put_f2(out, polygon[k].first);
        out += ' ';
        kit::put_f2(out, polygon[k].second);
    }
    out += " Z";
}

// The remainder joins the last vertex to the first. A 4 by 3 rectangle from the origin sums to 24
// and gives 12; the absolute value makes the result the same for either direction of travel.
double polygon_area(const Polygon& cell) {
    if (cell.size() < 3) return 0.0;
    double sum = 0.0;
    for (std::size_t k = 0; k < cell.size(); ++k) {
        const Point& a = cell[k];
        const Point& b = cell[(k + 1) % cell.size()];
        sum += a.first * b.second - a.second * b.first;
    }
    return std::abs(sum) / 2;
}

// The result runs from 0 to 0.999999 and depends on `k` alone, so callers get repeatable jitter
// without shared state, from whichever thread they call. Subtracting 0.5 centres it around zero.
double jitter_unit(std::uint64_t k) {
    return static_cast<double>(kit::splitmix64_mix(k ^ 0x9e3779b97f4a7c15ULL) % 1000000) / 1000000.0;
}

}  // namespace tarn::hexbin::common
