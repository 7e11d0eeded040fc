/*
 * Builds the neural page as one SVG text by placing the points in pixels, computing three
 * tessellations, and ranking and weighting the points. It then paints blurred glows, sharp
 * outlines, particle strokes and the legend in that order, later parts covering earlier ones.
 * Entry i of the positions, ranks, weights and each layer belongs to the same point, so no step
 * may reorder or drop entries; drawing order comes from a separate index list. Cells and legend
 * bar share one colour rule and therefore agree.
 */
#include "services/plot/statistical/hexbin/neural.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/tint.h"
#include "services/plot/statistical/hexbin/point_cells.h"

namespace tarn::hexbin::neural {
namespace {

// Ordered from weight 0 to weight 1. The literals 5 and 4 in colour_of are the last index and the
// last segment start of this array, so a change in its length must change them too.
constexpr std::array<std::uint32_t, 6> RAMP{0x475569, 0x7f1d1d, 0xea580c, 0xfbbf24, 0xfef9c3, 0xfffef2};

// The filter regions reach far past the shape's bounding box because blur spreads outward and
// would be cut off at the edge. The first filter outputs the blur alone, the second lays the sharp
// source over its blur. The ids are referenced by the two glow groups in render.
constexpr std::string_view FILTERS =
    "<defs><filter id=\"nglowSoft\" x=\"-120%\" y=\"-120%\" width=\"340%\" height=\"340%\" "
    "color-interpolation-filters=\"sRGB\"><feGaussianBlur stdDeviation=\"4.4\"/></filter><filter id=\"nglow\" "
    "x=\"-80%\" y=\"-80%\" width=\"260%\" height=\"260%\" color-interpolation-filters=\"sRGB\"><feGaussianBlur "
    "stdDeviation=\"1.9\" result=\"b\"/><feMerge><feMergeNode in=\"b\"/><feMergeNode "
    "in=\"SourceGraphic\"/></feMerge></filter></defs>";

constexpr std::array<std::string_view, 3> CAPTION{"Voronoi cells,", "sized by inverse", "local point density"};

// Eases from 0 to 1 with a flat slope at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5. It
// does not clamp, so callers pass s already limited to 0..1.
double smoothstep(double s) { return s * s * (3 - 2 * s); }

struct Core {
    double cx = 0.0;
    double cy = 0.0;
    double rho = 0.0;
};

// The mean position of the points ranked above 0.55 and their mean distance
// from it; without such points the plot centre and 0.3 of its shorter side.
Core core_of(const std::vector<common::Point>& p, const std::vector<double>& rank, const tarn::common::Frame& f) {
    Core c;
    std::size_t dense = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (rank[i] > 0.55) {
            c.cx += p[i].first;
            c.cy += p[i].second;
            ++dense;
        }
    }
    // Reached for a single point, for example, whose rank is 0. With two points the ranks are 0
    // and 1, so one point is the whole core and rho becomes 0.
    if (dense == 0) {
        c.cx = f.left + f.plot_width * 0.5;
        c.cy = f.top + f.plot_height * 0.5;
        c.rho = 0.3 * std::min(f.plot_width, f.plot_height);
        return c;
    }
    c.cx /= static_cast<double>(dense);
    c.cy /= static_cast<double>(dense);
    // A second pass is needed because distances can be measured only once the mean is final.
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (rank[i] > 0.55) c.rho += std::hypot(p[i].first - c.cx, p[i].second - c.cy);
    }
    c.rho /= static_cast<double>(dense);
    return c;
}

// Shifts each point by an offset derived from the base and its index, with different keys for x
// and y and no random source. The result keeps the order of p, so cell i of a jittered layer still
// belongs to point i. The two bases passed by render give the copies different keys.
std::vector<common::Point> jittered(const std::vector<common::Point>& p, std::uint64_t base) {
    std::vector<common::Point> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const std::uint64_t k = base + 7919 * static_cast<std::uint64_t>(i);
        out[i] = {p[i].first + (2 * common::jitter_unit(k - 3) - 1) * 2.6,
                  p[i].second + (2 * common::jitter_unit(k) - 1) * 2.6};
    }
    return out;
}

// Leaves the text element open: the caller appends the content and the closing tag.
void put_label(std::string& out, std::int32_t x, std::int32_t y) {
    out += "<text x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, y);
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#1a202c\">";
}

}  // namespace

void path_d(std::string& svg, const common::Polygon& points) { common::polygon_path(svg, points); }

void draw_glow_cell(std::string& svg, const common::Polygon& points, std::uint32_t colour, double width) {
    svg += "<path d=\"";
    path_d(svg, points);
    svg += "\" stroke=\"";
    kit::put_hex_color(svg, colour);
    svg += "\" stroke-width=\"";
    kit::put_f2(svg, width);
    svg += "\" stroke-opacity=\"0.16\"/>";
}

std::uint32_t colour_of(std::string_view colorscale, double w) {
    if (!colorscale.empty()) return tarn::common::colorscale_color(colorscale, w);
    // A weight that is not a number (a point without coordinates) counts as 0.
    const double q = std::pow(w >= 0 ? std::min(w, 1.0) : 0.0, 2.1) * 5;
    const std::uint64_t f = kit::sat_u64(std::floor(q));
    const std::uint32_t lo = RAMP[std::min<std::uint64_t>(f, 5)];
    // The start index is capped at 4 so that adding 1 stays inside the array. At w = 1 both lo and
    // hi are the last stop and t is 0.
    const std::uint32_t hi = RAMP[std::min<std::uint64_t>(f, 4) + 1];
    const double t = std::clamp(q - static_cast<double>(std::min<std::uint64_t>(f, 5)), 0.0, 1.0);
    return tarn::common::tint(lo, hi, t);
}

void legend(tarn::common::Frame& frame, std::string_view colorscale, double vmin, double vmax) {
    std::string& out = frame.page;
    const std::int32_t r = kit::wrap_add(frame.left, frame.plot_width);
    const std::int32_t x = kit::wrap_add(r, 24);
    // A plot height of 450 gives a bar of 320 px; short plots keep a bar of at least 60 px. The
    // lower label and the particle key are placed from the bar's end b, so they move with it.
    const std::int32_t lh = std::max(kit::wrap_sub(frame.plot_height, 130), 60);
    const std::int32_t b = kit::wrap_add(kit::wrap_add(frame.top, 60), lh);
    for (std::size_t i = 0; i < CAPTION.size(); ++i) {
        out += "<text x=\"";
        kit::put_int(out, x);
        out += "\" y=\"";
        kit::put_int(out, kit::wrap_add(frame.top, 6 + 12 * static_cast<std::int64_t>(i)));
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"9.5\" font-style=\"italic\" fill=\"#6b7280\">";
        out += CAPTION[i];
        out += "</text>";
    }
    // Defines the gradient that the bar's fill refers to as twmesh, so the two names must match.
    // Passing colour_of gives the bar the same colours as the cells, including the built-in ramp
    // for an empty scale name.
    common::vertical_gradient(out, "twmesh", 10, colorscale, &colour_of);
    out += "<text x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, kit::wrap_add(frame.top, 52));
    out +=
        "\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" fill=\"#6b7280\" "
        "letter-spacing=\"0.6\">DENSITY</text><rect x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, kit::wrap_add(frame.top, 60));
    out += "\" width=\"14\" height=\"";
    kit::put_int(out, lh);
    out += "\" fill=\"url(#twmesh)\" stroke=\"#334155\" stroke-width=\"0.6\" rx=\"2\"/>";
    const std::int32_t label_x = kit::wrap_add(r, 44);
    put_label(out, label_x, kit::wrap_add(frame.top, 69));
    kit::put_f2(out, vmax);
    out += "</text>";
    put_label(out, label_x, b);
    kit::put_f2(out, vmin);
    out += "</text><line x1=\"";
    kit::put_int(out, x);
    out += "\" y1=\"";
    kit::put_int(out, kit::wrap_add(b, 30));
    out += "\" x2=\"";
    kit::put_int(out, kit::wrap_add(r, 38));
    out += "\" y2=\"";
    kit::put_int(out, kit::wrap_add(b, 30));
    out += "\" stroke=\"#dc2626\" stroke-width=\"1.1\" stroke-linecap=\"round\"/>";
    put_label(out, label_x, kit::wrap_add(b, 33));
    out += "Particle tracking</text>";
}

std::string render(const HexbinSpec& spec) {
    const std::size_t n = spec.point_count();
    // Returning here also protects the code below from an empty point set, for which no page is
    // wanted.
    if (n == 0) return {};
    const std::int32_t left = 20;
    const std::int32_t top = 46;
    // Of the 180 px, 20 are the left margin and 160 the band that the legend fills; of the 70 px
    // taken from the height, 46 lie above the plot.
    const std::int32_t plot_width = kit::wrap_sub(spec.width, 180);
    const std::int32_t plot_height = kit::wrap_sub(spec.height, 70);
    tarn::common::Frame f = tarn::common::Frame::begin(spec.title, spec.width, spec.height, left, top, plot_width,
                                                       plot_height, tarn::common::page_reserve(n, 270, 22192));
    std::string& out = f.page;
    tarn::common::svg_open_rescalable(out, spec.width, spec.height, left, top, plot_width, plot_height,
                                      kit::LAYOUT_PLOT);
    tarn::common::svg_title(out, spec.title, kit::wrap_add(left, plot_width / 2), 28);
    out += FILTERS;

    const std::vector<common::Point> p = point_cells::pixel_positions(spec, f, 0.07);
    const common::ClipBox box = point_cells::clip_box(f);
    std::array<std::vector<common::Polygon>, 3> layers;
    // The unshifted cells come first because rank_values may need their areas, and core_of in turn
    // needs the ranks.
    layers[0] = common::voronoi_cells(p, box);
    const point_cells::Ranked ranked = point_cells::rank_values(spec, layers[0]);
    const Core core = core_of(p, ranked.rank, f);
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::hypot(p[i].first - core.cx, p[i].second - core.cy);
        // The weight is the full rank up to 1.5 rho from the core and 0 from 3.6 rho on. With rho
        // = 100 it starts to fall at 150 px, is halved at 255 px and is gone at 360 px. The floor
        // keeps the divisor above zero when rho is 0.
        const double s = std::clamp((d - 1.5 * core.rho) / std::max(3.6 * core.rho - 1.5 * core.rho, 1e-9), 0.0, 1.0);
        w[i] = ranked.rank[i] * (1 - smoothstep(s));
    }
    layers[1] = common::voronoi_cells(jittered(p, 104732), box);
    layers[2] = common::voronoi_cells(jittered(p, 209461), box);

    // Glow passes: every layer, highest rank first, so lower-ranked outlines lie on top.
    const auto glow = [&](std::string_view group, double threshold, auto&& width_of) {
        out += group;
        for (const auto& layer : layers) {
            // Testing before decrementing visits n - 1 down to 0 without the unsigned counter
            // wrapping inside the body.
            for (std::size_t k = n; k-- > 0;) {
                const std::size_t i = ranked.order[k];
                // Fewer than three vertices enclose no area, so there is no outline to draw.
                if (w[i] < threshold || layer[i].size() < 3) continue;
                draw_glow_cell(out, layer[i], colour_of(spec.colorscale, w[i]), width_of(w[i]));
            }
        }
        out += "</g>";
    };
    // The wide blur is painted first and only for weights from 0.68, so it lies beneath the
    // tighter glow. That one starts at 0.5 and widens with the weight, from 2.25 px to 3 px.
    glow("<g fill=\"none\" filter=\"url(#nglowSoft)\">", 0.68, [](double) { return 2.6; });
    glow("<g fill=\"none\" filter=\"url(#nglow)\">", 0.5, [](double wi) { return 1.5 + 1.5 * wi; });

    out += "<g fill=\"none\">";
    for (std::size_t k = n; k-- > 0;) {
        const std::size_t i = ranked.order[k];
        const std::uint32_t c = colour_of(spec.colorscale, w[i]);
        // Width runs from 0.28 to 0.83 px and the opacity below from 0.24 to 0.92 as the weight
        // goes from 0 to 1, so even cells of weight 0 keep a faint outline.
        const double sw = 0.28 + 0.55 * std::pow(w[i], 1.15);
        const double op = 0.24 + 0.68 * std::pow(w[i], 1.3);
        if (layers[0][i].size() >= 3) {
            // Only the unshifted cell carries data-idx and data-y, which leaves one tagged path
            // per point. data-y holds the point's value, not its weight.
            out += "<path data-idx=\"";
            kit::put_uint(out, i);
            out += "\" data-y=\"";
            kit::put_f2(out, ranked.values[i]);
            out += "\" d=\"";
            path_d(out, layers[0][i]);
            out += "\" stroke=\"";
            kit::put_hex_color(out, c);
            out += "\" stroke-width=\"";
            kit::put_f2(out, sw);
            out += "\" stroke-opacity=\"";
            kit::put_f2(out, op);
            out += "\"/>";
        }
        // Fades the jittered copies in: nothing up to w = 0.22, half at 0.40, full from 0.58.
        // Copies too faint to see are skipped, which keeps the page smaller.
        const double e = smoothstep(std::clamp((w[i] - 0.22) / 0.36, 0.0, 1.0));
        if (e > 0.01) {
            for (int layer = 1; layer <= 2; ++layer) {
                if (layers[layer][i].size() < 3) continue;
                out += "<path d=\"";
                path_d(out, layers[layer][i]);
                out += "\" stroke=\"";
                kit::put_hex_color(out, c);
                out += "\" stroke-width=\"";
                kit::put_f2(out, 0.9 * sw);
                out += "\" stroke-opacity=\"";
                kit::put_f2(out, 0.5 * op * e);
                out += "\"/>";
            }
        }
    }
    out += "</g>";

    // Particles: short red strokes from low-ranked points near the core,
    // pointing away from it.
    const double reach = 2.3 * core.rho;
    out += "<g stroke=\"#dc2626\" stroke-linecap=\"round\">";
    for (std::size_t i = 0; i < n; ++i) {
        if (!(ranked.rank[i] < 0.3)) continue;
        // The floor avoids dividing by zero for a point exactly on the core; its direction is then
        // (0, 0) and its stroke has no length.
        const double d = std::max(std::hypot(p[i].first - core.cx, p[i].second - core.cy), 1e-6);
        // Written as a negated comparison so that a NaN distance is skipped as well.
        if (!(d <= reach)) continue;
        const std::uint64_t ui = i;
        // Each draw has its own multiplier and offset, so turn, length, opacity and width use
        // separate key sequences.
        const double u1 = common::jitter_unit(5039 * ui + 11);
        const double u2 = common::jitter_unit(6151 * ui + 17);
        const double u3 = common::jitter_unit(3067 * ui + 23);
        const double u4 = common::jitter_unit(4211 * ui + 29);
        const double ux = (p[i].first - core.cx) / d;
        const double uy = (p[i].second - core.cy) / d;
        // For units from 0 to 1 the stroke turns at most 0.35 radians either way from the outward
        // direction and is 7 to 19 px long. The end point below is that unit direction rotated by
        // a and scaled by len.
        const double a = (u1 - 0.5) * 0.7;
        const double len = 7 + 12 * u2;
        out += "<line x1=\"";
        kit::put_f2(out, p[i].first);
        out += "\" y1=\"";
        kit::put_f2(out, p[i].second);
        out += "\" x2=\"";
        kit::put_f2(out, p[i].first + len * (ux * std::cos(a) - uy * std::sin(a)));
        out += "\" y2=\"";
        kit::put_f2(out, p[i].second + len * (uy * std::cos(a) + ux * std::sin(a)));
        out += "\" stroke-width=\"";
        kit::put_f2(out, 0.6 + 0.7 * u4);
        out += "\" stroke-opacity=\"";
        kit::put_f2(out, 0.3 + 0.4 * u3);
        out += "\"/>";
    }
    out += "</g>";
    legend(f, spec.colorscale, ranked.vmin, ranked.vmax);
    // The page text moves out with f here, so out, a reference into f, must not be used
    // afterwards.
    return common::finalize(std::move(f), spec.hover);
}

}  // namespace tarn::hexbin::neural
