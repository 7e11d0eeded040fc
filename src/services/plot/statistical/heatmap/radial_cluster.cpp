/*
 * Draws a heat wheel whose columns are reordered so that similar ones stand side by side, with the
 * tree of their merges in the hollow centre. The values are first copied column by column for
 * clustering, and the resulting tree gives the order in which a second copy of the matrix, the
 * labels and the range are built. From there on everything is indexed by display position, not by
 * source column. The picture is appended to one string in painting order, while a parallel list of
 * tooltips grows cell by cell. The two are joined into a page at the end.
 */
#include "services/plot/statistical/heatmap/radial_cluster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/dendrogram.h"
#include "services/plot/statistical/heatmap/wheel.h"

namespace tarn::heatmap::radial_cluster {
namespace {

using wheel::Centre;
using wheel::put_point;

constexpr double PI = std::numbers::pi;

void circle(std::string& svg, Centre c, double r, std::string_view stroke) {
    wheel::circle_open(svg, c, r);
    svg += " fill=\"none\" stroke=\"";
    svg += stroke;
    svg += "\" stroke-width=\"1\"/>";
}

// "x1" .. "y2" of a line between two points of the wheel at one angle.
void line_ends(std::string& svg, Centre c, double angle, double r1, double r2) {
    svg += "<line x1=\"";
    kit::put_f2(svg, c.x + r1 * std::cos(angle));
    svg += "\" y1=\"";
    kit::put_f2(svg, c.y + r1 * std::sin(angle));
    svg += "\" x2=\"";
    kit::put_f2(svg, c.x + r2 * std::cos(angle));
    svg += "\" y2=\"";
    kit::put_f2(svg, c.y + r2 * std::sin(angle));
    svg += '"';
}

void legend_number(std::string& svg, std::int64_t x, std::int64_t y, std::string_view anchor, double v) {
    svg += "<text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += "\" text-anchor=\"";
    svg += anchor;
    svg += "\" font-family=\"system-ui,sans-serif\" font-size=\"6.5\" fill=\"#334155\">";
    kit::escape_xml(svg, kit::fmt_fixed(v, 0));
    svg += "</text>";
}

}  // namespace

// A whole spoke segment, tag closed; the two radii may come in either order.
void radial_line(std::string& svg, double cx, double cy, double angle, double r1, double r2) {
    line_ends(svg, Centre{cx, cy}, angle, r1, r2);
    svg += " stroke=\"#64748b\" stroke-width=\"1\" fill=\"none\"/>";
}

std::string render(const HeatmapSpec& spec) {
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.cols();
    // The product saturates, so huge counts cannot wrap to a small number and pass the size test
    // below.
    const std::uint64_t cells = kit::sat_mul_u64(rows, cols);
    if (rows == 0 || cols < 2 || spec.values.size() < cells) return {};

    // Columns in the order of their clustering (non-finite values count as 0).
    std::vector<std::vector<double>> vectors(cols, std::vector<double>(rows));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t q = 0; q < cols; ++q) {
            const double v = spec.values[r * cols + q];
            vectors[q][r] = std::isfinite(v) ? v : 0.0;
        }
    const Dendrogram tree = hierarchical_dendrogram(vectors);
    // Frees the column copies before the reordered matrix is allocated.
    vectors.clear();
    // order[p] is the source column shown at position p.
    const std::vector<std::size_t> order = display_order(tree, cols);
    std::vector<std::string_view> col_labels(cols);
    for (std::size_t p = 0; p < cols; ++p) col_labels[p] = spec.col_label(order[p]);
    // The matrix in display order, with non-finite values kept as they are. With three columns and
    // order 2, 0, 1, a row a, b, c becomes c, a, b.
    std::vector<double> m(cells);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t p = 0; p < cols; ++p) m[r * cols + p] = spec.values[r * cols + order[p]];
    // Taken over the reordered cells only, so surplus values beyond rows times cols do not stretch
    // the colour scale.
    const ValueRange range = finite_range(m, m.size());

    const double w = spec.width;
    const double h = spec.height;
    const double side = std::min(spec.width, spec.height);
    // Radii follow the shorter side: in a 600 by 600 picture the rings run from 87 to 231, so four
    // rows get 36 each.
    const double r_in = 0.145 * side;
    const double r_out = 0.385 * side;
    const double ring = (r_out - r_in) / static_cast<double>(rows);
    const Centre c{w * 0.5, h * 0.5 + 10};
    const double n = static_cast<double>(cols);
    // The angle of the middle of position p, clockwise from the top because y grows downward.
    // Fractions are allowed, as merged branches lie between columns: with four columns, 0 gives
    // -45 degrees and 0.5 gives 0.
    auto axis = [n](double p) { return 2 * PI * (p + 0.5) / n - PI / 2; };
    const double leaf_radius = 0.92 * r_in;
    const double depth = leaf_radius - 0.1 * r_in;
    // The floor keeps the division below defined when all columns are alike and every merge has
    // height 0.
    const double top_height = std::max(tree.max_height, 1e-9);
    // Leaves lie just inside the first ring and higher merges move towards the centre. With r_in
    // 87, height 0 gives 80.04, half the top height 44.37 and the top itself 8.7.
    auto radius_of = [&](double height) {
        return height > 1e-9 ? leaf_radius - (height / top_height) * depth : leaf_radius;
    };
    const std::int64_t lx = (std::int64_t{spec.width} - 200) / 2;
    const std::int64_t ly = kit::sat_i32(c.y + r_out + 30);

    std::vector<hover::HoverSlot> slots;
    slots.reserve(cells);
    std::string svg;
    svg.reserve(kit::sat_add_u64(kit::sat_mul_u64(cells, 220), 16384));
    // The wheel scales down to a window narrower than its picture (a
    // phone), which would cut its sides.
    common::svg_open(svg, spec.width, spec.height);
    wheel::scale_gradient(svg, "rc-cscale", spec.color_low, spec.color_high);
    for (std::size_t k = 1; k < rows; ++k) circle(svg, c, r_in + static_cast<double>(k) * ring, "#0f172a");

    for (std::size_t i = 0; i < rows; ++i) {
        const double inner = r_in + static_cast<double>(i) * ring + 0.8;
        const double outer = r_in + static_cast<double>(i + 1) * ring - 0.8;
        for (std::size_t j = 0; j < cols; ++j) {
            const double a0 = 2 * PI * static_cast<double>(j) / n - PI / 2 + wheel::SECTOR_GAP;
            const double a1 = 2 * PI * static_cast<double>(j + 1) / n - PI / 2 - wheel::SECTOR_GAP;
            const double v = m[i * cols + j];
            // The index given to the sector equals the place of its slot in the list, so both must
            // keep this row by row order. The whole-turn flag is false because at least two
            // columns are guaranteed.
            wheel::sector(svg, static_cast<std::int64_t>(i * cols + j), c, inner, outer, a0, a1, false,
                          cell_color(spec, wheel::scale_position(v, range.min, range.max)));
            hover::HoverSlot slot;
            slot.title = spec.labels[i] + " \u00b7 " + std::string(col_labels[j]);
            slot.add_kv("Valeur", kit::fmt_fixed(v, 2))
                .add_kv("Ligne", spec.labels[i])
                .add_kv("Colonne (regroupee)", std::string(col_labels[j]));
            slots.push_back(std::move(slot));
        }
    }

    // Each merge is a bracket: two spokes from the children's radii to the merge radius, joined by
    // an arc there.
    for (const MergeSegment& s : tree.segments) {
        const double merge = radius_of(s.merge_height);
        radial_line(svg, c.x, c.y, axis(s.left_pos), radius_of(s.left_height), merge);
        radial_line(svg, c.x, c.y, axis(s.right_pos), radius_of(s.right_height), merge);
        // Sorted, because the arc below is always swept clockwise from the smaller angle to the
        // larger.
        const double from = std::min(axis(s.left_pos), axis(s.right_pos));
        const double to = std::max(axis(s.left_pos), axis(s.right_pos));
        svg += "<path d=\"M ";
        put_point(svg, c, merge, from);
        svg += " A ";
        kit::put_f2(svg, merge);
        svg += ' ';
        kit::put_f2(svg, merge);
        // The first flag picks the longer arc when the span exceeds half a turn. With four
        // columns, joining positions 0.5 and 3 spans 225 degrees and needs it.
        svg += to - from > PI ? " 0 1 1 " : " 0 0 1 ";
        put_point(svg, c, merge, to);
        svg += "\" stroke=\"#64748b\" stroke-width=\"1\" fill=\"none\"/>";
    }
    circle(svg, c, r_out, "#1e293b");

    // Column names that may reach past the picture or into their neighbours
    // (long ones, many columns) are fitted by the page, each whole in its
    // tooltip.
    std::vector<tarn::common::RayName> rays(cols);
    for (std::size_t j = 0; j < cols; ++j) {
        const double theta = axis(static_cast<double>(j));
        // The same anchor points as the texts drawn below; change both together, or the crowding
        // test judges other places than those used.
        rays[j] = {col_labels[j], c.x + (r_out + 9) * std::cos(theta), c.y + (r_out + 9) * std::sin(theta), theta};
    }
    const bool names_fitted = tarn::common::ray_names_crowd(rays, 7, {0, 0, w, h});
    for (std::size_t j = 0; j < cols; ++j) {
        const double theta = axis(static_cast<double>(j));
        line_ends(svg, c, theta, r_out, r_out + 6);
        svg += " stroke=\"#1e293b\" stroke-width=\"0.6\"/>";
        const double x = c.x + (r_out + 9) * std::cos(theta);
        const double y = c.y + (r_out + 9) * std::sin(theta);
        const bool left = std::cos(theta) < 0;  // read from the outside in, never upside down
        svg += "<text x=\"";
        kit::put_f2(svg, x);
        svg += "\" y=\"";
        kit::put_f2(svg, y);
        svg += '"';
        // The factor turns radians into degrees. On the left half the extra 180 degrees keeps
        // letters upright, and the end anchor then makes the name still run outward from the rim.
        tarn::common::attr_rotate(svg, theta * 57.29577951308232 + (left ? 180 : 0), x, y, tarn::common::TURN_F2);
        svg += left ? " text-anchor=\"end\"" : " text-anchor=\"start\"";
        if (names_fitted) svg += " class=\"tw-rcn\"";
        svg += " dominant-baseline=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"7\" fill=\"#334155\"";
        // A long name along a spoke near the foot of the wheel crosses the
        // colour bar, whose dark end it would not read on: it is written on
        // a band of the ground.
        const double reach = r_out + 9 + tarn::common::name_width_bound(col_labels[j], 7);
        if (wheel::spoke_meets_box(c, theta, r_out + 9, reach, 3.5, static_cast<double>(lx), static_cast<double>(ly),
                                   static_cast<double>(lx) + 200, static_cast<double>(ly) + 5))
            kit::put_text_halo(svg, 0xffffff);
        svg += '>';
        kit::escape_xml(svg, col_labels[j]);
        svg += "</text>";
    }

    svg += "<rect x=\"";
    kit::put_int(svg, lx);
    svg += "\" y=\"";
    kit::put_int(svg, ly);
    svg += "\" width=\"200\" height=\"5\" rx=\"2\" fill=\"url(#rc-cscale)\"/>";
    // The scale's ends are written beside it, on its line, inside the picture.
    legend_number(svg, lx - 4, ly + 5, "end", range.min);
    legend_number(svg, lx + 204, ly + 5, "start", range.max);
    wheel::title(svg, spec.title, w * 0.5);
    svg += "</svg>";
    // The class here must match the one set on the names above, which is written under the same
    // condition.
    if (names_fitted) tarn::common::put_name_fit(svg, ".tw-rcn");
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::heatmap::radial_cluster
