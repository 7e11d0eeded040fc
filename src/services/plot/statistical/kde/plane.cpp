/*
 * Draws two-dimensional densities as a raster of small rectangles with the points on top.
 * render_plane splits the request into point sets and takes one padded extent over all of them;
 * each set then gets a bandwidth per axis, a density grid and its cells. The page is written in
 * paint order, since later SVG elements cover earlier ones: title and axes, cells, points, legend.
 * The point sets are views into the spec, which has to outlive them.
 */
#include "services/plot/statistical/kde/plane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 20;
// 1 / (2 pi), the constant factor of the two-dimensional Gaussian.
constexpr double INV_2PI = 0.15915494309189535;
// Terms with d2 at or beyond this (about 5.48 bandwidths) add nothing.
constexpr double CUT_OFF = 30.0;
// Below this many kernel terms a grid is summed on the calling thread.
constexpr std::size_t POOLED_TERMS = 1u << 18;
// The set colours when the request brings no palette.
constexpr std::array<std::uint32_t, 6> SET_COLOURS = {0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a, 0x19d3f3};

// Added in 64 bits and then held to the 32-bit range, so an extreme picture size cannot overflow a
// coordinate.
std::int32_t sum32(std::int64_t a, std::int64_t b) { return kit::clamp_i32(a + b); }

// Both lists are used in a circle: with the six built-in colours, set 6 takes the first one again.
// The index is the place in point_sets, so a category dropped there for having no points uses up
// no colour.
std::uint32_t set_colour(const KdeSpec& spec, std::size_t i) {
    if (spec.palette.empty()) return SET_COLOURS[i % SET_COLOURS.size()];
    return spec.palette[i % spec.palette.size()];
}

// Smallest and largest of the first n values of every set, NaN skipped.
std::pair<double, double> extent(std::span<const PointSet> sets, bool x_axis) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const PointSet& s : sets) {
        const std::span<const double> values = (x_axis ? s.x : s.y).first(s.n);
        for (double v : values) {
            if (v != v) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return {lo, hi};
}

// White blended toward the colour by f (1 gives the colour itself).
std::uint32_t tint(std::uint32_t colour, double f) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double channel = static_cast<double>((colour >> shift) & 0xff);
        // The cast drops the fraction: channel 0x63 (99) at f = 0.2 gives 255 - 31.2 = 223.8,
        // stored as 223. With f in 0..1 the result stays within a byte.
        const auto blended = static_cast<std::uint32_t>(255.0 + f * (channel - 255.0));
        out |= (blended & 0xff) << shift;
    }
    return out;
}

// Share of the maximum, held to 0..1 (NaN gives 0).
double share(double g, double gmax) {
    const double t = g / gmax;
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

// Five equal bands, 0 to 4, for a share in 0..1: 0.5 gives floor(2.5) = 2. The maximum itself,
// 1.0, would give 5 and is held to the top band.
int band_of(double t) { return std::min(static_cast<int>(std::floor(5.0 * t)), 4); }

void put_frame(tarn::common::Frame& f, const KdeSpec& spec, const GridBox& box) {
    std::string& page = f.page;
    const std::int32_t pw = f.plot_width;
    const std::int32_t ph = f.plot_height;
    const std::int32_t right = sum32(LEFT, pw);
    const std::int32_t bottom = sum32(TOP, ph);
    const kit::TickForm y_form = tarn::common::y_tick_form(box.y0, box.y0 + box.y_span, 5);
    const kit::TickForm x_form = tarn::common::x_tick_form(box.x0, box.x0 + box.x_span, 5);
    for (int j = 0; j <= 5; ++j) {
        // SVG y grows downward, so the fraction is turned round: with ph = 340, j = 1 lies at 20 +
        // 340 * 0.8 = 292 and carries the value one fifth up from y0.
        const std::int32_t y = sum32(TOP, kit::sat_i32(static_cast<double>(ph) * (1.0 - static_cast<double>(j) / 5.0)));
        // j = 0 falls on the axis line drawn further down, so it gets a tick but no grid line.
        if (j >= 1) tarn::common::svg_hgrid_vis(page, LEFT, right, y, spec.gridlines);
        tarn::common::svg_tick_y(page, LEFT - 4, sum32(y, 4), box.y0 + box.y_span * static_cast<double>(j) / 5.0,
                                     y_form);
    }
    for (int j = 0; j <= 5; ++j) {
        const std::int32_t x = sum32(LEFT, kit::sat_i32(static_cast<double>(pw) * static_cast<double>(j) / 5.0));
        if (j >= 1) tarn::common::svg_vgrid_vis(page, x, TOP, bottom, spec.gridlines);
        tarn::common::svg_tick_x(page, x, sum32(bottom, 14), box.x0 + box.x_span * static_cast<double>(j) / 5.0,
                                     x_form);
    }
    tarn::common::svg_axis_lines(page, LEFT, TOP, pw, ph);
    tarn::common::svg_x_label(page, spec.x_label, sum32(LEFT, pw / 2), sum32(spec.height, -4));
    tarn::common::svg_y_label(page, spec.y_label, 14, TOP, ph);
}

// Writes the cells of a set's density; gives whether any of them meets
// `title` (the box the title's letters may take).
bool put_cells(std::string& page, const PlaneStyle& style, std::span<const double> grid, std::uint32_t colour,
               bool several, double cw, double ch, std::string_view cell_size, const tarn::common::NameBox& title) {
    bool in_band = false;
    const std::size_t size = style.grid;
    // Each set is scaled by its own maximum, so a set with a low peak reaches the same full tint
    // as one with a high peak.
    double gmax = 0;
    for (double g : grid)
        if (g > gmax) gmax = g;
    gmax = tarn::common::density_divisor(gmax);
    const double threshold = several ? style.min_several : style.min_single;
    std::string set_colour_text;
    kit::put_hex_color(set_colour_text, colour);
    for (std::size_t v = 0; v < size; ++v) {
        for (std::size_t u = 0; u < size; ++u) {
            const double t = share(grid[v * size + u], gmax);
            if (t < threshold) continue;
            bool outlined = false;
            double f = t;
            double opacity = 0.0;
            if (style.shading == Shading::Bands) {
                // A whole band shares one tint and opacity: t = 0.5 is band 2, so f is 0.6 and the
                // opacity 0.69 for one set, 0.412 among several.
                const int band = band_of(t);
                f = static_cast<double>(band + 1) / 5.0;
                // Only the left and lower neighbours are compared, so a border between bands is
                // marked by one of its two cells. A neighbour too faint to be drawn still has a
                // band: 0.07 beside 0.05 are both band 0, and no outline appears.
                outlined = (u >= 1 && band_of(share(grid[v * size + u - 1], gmax)) != band) ||
                           (v >= 1 && band_of(share(grid[(v - 1) * size + u], gmax)) != band);
                opacity = several ? 0.16 + 0.42 * f : 0.30 + 0.65 * f;
            } else {
                opacity = several ? 0.10 + 0.35 * t : 0.25 + 0.65 * t;
            }
            const double x = static_cast<double>(LEFT) + static_cast<double>(u) * cw;
            // Row 0 is the bottom of the data range, so rows are counted from the far end to put
            // it lowest in the picture.
            const double y = static_cast<double>(TOP) + static_cast<double>(size - 1 - v) * ch;
            in_band = in_band || title.meets({x, y, x + cw, y + ch});
            page += "<rect x=\"";
            kit::put_f2(page, x);
            page += "\" y=\"";
            kit::put_f2(page, y);
            page += cell_size;
            page += "\" fill=\"";
            kit::put_hex_color(page, tint(colour, f));
            page += "\" fill-opacity=\"";
            kit::put_f2(page, opacity);
            page += '"';
            if (outlined) {
                page += " stroke=\"";
                page += set_colour_text;
                page += "\" stroke-width=\"1\" stroke-opacity=\"0.9\"";
            }
            page += "/>";
        }
    }
    return in_band;
}

void put_circles(std::string& page, std::span<const PointSet> sets, const KdeSpec& spec, const GridBox& box, double pw,
                 double ph, std::string_view opacity) {
    // k runs on through all the sets, because it ties a circle to its hover slot: after a first
    // set of 10 points the second starts at 10.
    std::size_t k = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        std::string colour;
        kit::put_hex_color(colour, set_colour(spec, i));
        const PointSet& s = sets[i];
        for (std::size_t j = 0; j < s.n; ++j, ++k) {
            page += "<circle data-idx=\"";
            kit::put_uint(page, k);
            page += "\" cx=\"";
            kit::put_f2(page, (s.x[j] - box.x0) / box.x_span * pw + static_cast<double>(LEFT));
            page += "\" cy=\"";
            kit::put_f2(page, (1.0 - (s.y[j] - box.y0) / box.y_span) * ph + static_cast<double>(TOP));
            page += "\" r=\"2\" fill=\"";
            page += colour;
            page += "\" fill-opacity=\"";
            page += opacity;
            page += "\"/>";
        }
    }
}

// Moves the title's text, written in page[at, end) after the picture's
// accessible title, to the end of the page so far, on a halo of the card.
void lift_title(std::string& page, std::size_t at, std::size_t end) {
    const std::size_t text_at = page.find("<text", at);
    if (text_at == std::string::npos || text_at >= end) return;
    std::string text = page.substr(text_at, end - text_at);
    // Erasing shifts everything behind the title, so offsets into the page taken after it no
    // longer hold.
    page.erase(text_at, end - text_at);
    std::string halo;
    kit::put_text_halo(halo, 0xffffff, {}, "4");
    // 5 is the length of the opening bracket and the tag name, so the halo goes in as attributes
    // of the text element.
    text.insert(5, halo);
    page += text;
}

void put_legend(std::string& page, std::span<const PointSet> sets, const KdeSpec& spec, std::int32_t pw,
                std::int32_t ph) {
    const auto m = static_cast<std::int64_t>(sets.size());
    std::int64_t pitch = pw / m;
    // Entries keep at least 70 pixels even if the row then outgrows the plot: 20 sets on 824
    // pixels would get 41 each and are raised to 70.
    if (pitch < 70) pitch = 70;
    // 64-bit sums, held to 32 bits: many sets push the row off the picture,
    // never around it.
    const std::int64_t start = (static_cast<std::int64_t>(pw) - m * pitch) / 2 + LEFT;
    const std::int32_t swatch_y = sum32(TOP, static_cast<std::int64_t>(ph) + 26);
    const std::int32_t text_y = sum32(TOP, static_cast<std::int64_t>(ph) + 34);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::int64_t sx = start + static_cast<std::int64_t>(i) * pitch;
        page += "<rect x=\"";
        kit::put_int(page, kit::clamp_i32(sx));
        page += "\" y=\"";
        kit::put_int(page, swatch_y);
        page += "\" width=\"9\" height=\"9\" rx=\"2\" fill=\"";
        kit::put_hex_color(page, set_colour(spec, i));
        page += "\"/><text x=\"";
        kit::put_int(page, kit::clamp_i32(sx + 13));
        page += "\" y=\"";
        kit::put_int(page, text_y);
        page += "\" font-family=\"system-ui,sans-serif\" font-size=\"10\" fill=\"#475569\">";
        // A name longer than its entry's room before the next is shortened
        // to it, whole in its tooltip.
        tarn::common::put_name_within(page, sets[i].name, static_cast<double>(pitch) - 13 - 6, 10);
        page += "</text>";
    }
}

}  // namespace

std::vector<PointSet> point_sets(const KdeSpec& spec) {
    std::vector<PointSet> sets;
    const std::size_t s = spec.series.size();
    if (s >= 2 && spec.y_series.size() == s) {
        for (std::size_t k = 0; k < s; ++k) {
            // Values pair up by position and the surplus of the longer list is ignored; a category
            // with an empty side is left out.
            const std::size_t n = std::min(spec.series[k].values.size(), spec.y_series[k].size());
            if (n > 0) sets.push_back({spec.series[k].name, spec.series[k].values, spec.y_series[k], n});
        }
        // Returned even when empty: grouped input never falls back to the single set.
        return sets;
    }
    const std::span<const double> x =
        s > 0 ? std::span<const double>(spec.series[0].values) : std::span<const double>();
    const std::size_t n = std::min(x.size(), spec.y.size());
    if (n > 0) sets.push_back({"Series", x, spec.y, n});
    return sets;
}

double axis_bandwidth(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < 2) return 1.0;
    double sum = 0.0;
    for (double v : values) sum += v;
    const double mean = sum / static_cast<double>(n);
    double squares = 0.0;
    for (double v : values) {
        const double d = v - mean;
        squares += d * d;
    }
    return 1.06 * std::sqrt(squares / static_cast<double>(n - 1)) * std::pow(static_cast<double>(n), -0.2);
}

std::vector<double> density_grid(const PointSet& set, const GridBox& box, std::size_t size, double hx, double hy) {
    std::vector<double> grid(size * size, 0.0);
    // Leaves before the divisions by hx, hy and size - 1, any of which could be by zero; the
    // caller still gets a grid of the full size.
    if (hx <= 0.0 || hy <= 0.0 || size < 2) return grid;
    const double w = INV_2PI / (static_cast<double>(set.n) * (hx * hy));
    const double steps = static_cast<double>(size - 1);
    std::vector<double> gx(size);
    // The x positions are the same for every row, so they are computed once; u = size - 1 lands on
    // the far edge, x0 + x_span.
    for (std::size_t u = 0; u < size; ++u) gx[u] = static_cast<double>(u) * box.x_span / steps + box.x0;

    struct Near {
        double x;  // the point's x
        double b;  // its y part of d2 at this row, below the cut-off
    };
    // One term per point and node: on a 50 by 50 grid 104 points make 260000, below the limit of
    // 262144, while 105 make 262500 and go to the pool row by row.
    const std::size_t terms = kit::sat_mul_u64(set.n, size * size);
    const std::size_t rows_per_chunk = terms < POOLED_TERMS ? size : 1;
    core::worker_pool::for_each_chunk(size, rows_per_chunk, [&](std::size_t, std::size_t begin, std::size_t end) {
        // Each chunk has its own list and writes only its own rows of the grid, so the sums need
        // no lock. The list keeps its capacity from row to row.
        std::vector<Near> near;
        for (std::size_t v = begin; v < end; ++v) {
            const double gy = static_cast<double>(v) * box.y_span / steps + box.y0;
            // Only points whose y part alone stays below the cut-off can add
            // to this row; the x part is never negative.
            near.clear();
            for (std::size_t k = 0; k < set.n; ++k) {
                const double dy = (gy - set.y[k]) / hy;
                const double b = dy * dy;
                if (b < CUT_OFF) near.push_back({set.x[k], b});
            }
            double* row = grid.data() + v * size;
            for (std::size_t u = 0; u < size; ++u) {
                double sum = 0.0;
                for (const Near& p : near) {
                    const double dx = (gx[u] - p.x) / hx;
                    const double a = dx * dx;
                    // Negated so that a NaN x is skipped along with the far points; leaving on the
                    // x part alone also saves the exponential.
                    if (!(a < CUT_OFF)) continue;
                    const double d2 = a + p.b;
                    if (d2 < CUT_OFF) sum += std::exp(-0.5 * d2) * w;
                }
                row[u] = sum;
            }
        }
    });
    return grid;
}

std::string render_plane(const KdeSpec& spec, const PlaneStyle& style) {
    const std::vector<PointSet> sets = point_sets(spec);
    if (sets.empty()) return {};
    const auto [x_min, x_max] = extent(sets, true);
    const auto [y_min, y_max] = extent(sets, false);
    const tarn::common::PaddedRange xr = tarn::common::padded_range(x_min, x_max, 1e-9, style.margin);
    const tarn::common::PaddedRange yr = tarn::common::padded_range(y_min, y_max, 1e-9, style.margin);
    const GridBox box{xr.lo, xr.span, yr.lo, yr.span};

    const bool several = sets.size() >= 2;
    const std::int32_t w = spec.width;
    const std::int32_t h = spec.height;
    const std::int32_t pw = sum32(w, -76);
    // With two or more sets the 16 pixels below the plot hold the legend.
    const std::int32_t ph = sum32(h, several ? -80 : -64);
    tarn::common::Frame f = tarn::common::Frame::begin(spec.title, w, h, LEFT, TOP, pw, ph,
                                                       reserve_for(style.reserve_per_set, sets.size(), 1, 18096));
    std::string& page = f.page;
    tarn::common::svg_open(page, w, h);
    // The title is marked by byte offsets, not pointers, since the page may move in memory as it
    // grows. They hold as long as text is only appended.
    const std::size_t title_at = page.size();
    const std::int32_t title_x = tarn::common::title_centre(spec.title, sum32(LEFT, pw / 2), w);
    tarn::common::svg_title(page, spec.title, title_x, 26);
    const std::size_t title_end = page.size();
    put_frame(f, spec, box);

    const double steps = static_cast<double>(style.grid);
    const double cw = static_cast<double>(pw) / steps;
    const double ch = static_cast<double>(ph) / steps;
    std::string cell_size = "\" width=\"";
    // The extra 0.6 makes neighbouring cells overlap, so no gap shows between them: 824 / 50 =
    // 16.48 is written as 17.08.
    kit::put_f2(cell_size, cw + 0.6);
    cell_size += "\" height=\"";
    kit::put_f2(cell_size, ch + 0.6);

    // The box the title's bold letters may take, centred at its baseline.
    const tarn::common::NameBox title_box =
        spec.title.empty() ? tarn::common::NameBox{} : tarn::common::name_box(spec.title, title_x, 26, 0, 15 * 1.1);
    bool in_band = false;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const PointSet& s = sets[i];
        double hx = spec.bandwidth;
        double hy = spec.bandwidth;
        // The negated test also sends a NaN bandwidth to the automatic one. A given bandwidth
        // serves both axes unchanged, on each in that axis's data units.
        if (!(spec.bandwidth > 0.0)) {
            hx = axis_bandwidth(s.x.first(s.n));
            hy = axis_bandwidth(s.y.first(s.n));
        }
        const std::vector<double> grid = density_grid(s, box, style.grid, hx, hy);
        // put_cells has to stand first in the or: the other way round, once one set had met the
        // title the sets after it would not be drawn.
        in_band = put_cells(page, style, grid, set_colour(spec, i), several, cw, ch, cell_size, title_box) ||
                  in_band;
    }
    // The title's band reaches into the plot's top: where the density fills
    // it there, the title stands over the cells, on a halo of the card.
    if (in_band && !spec.title.empty()) lift_title(page, title_at, title_end);
    // Written after the title has been lifted, so the points stay visible where they meet it.
    put_circles(page, sets, spec, box, static_cast<double>(pw), static_cast<double>(ph), style.point_opacity);
    if (several) put_legend(page, sets, spec, pw, ph);
    return std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::kde
