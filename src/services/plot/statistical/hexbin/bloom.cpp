/*
 * Turns the request's points into one SVG page string. Points are scaled into the plot rectangle,
 * their nearest-neighbour distances give the bandwidth, and kernel sums at grid nodes give each
 * tile its band and colour. Tiles, point circles and the text panel are appended to the same page
 * text, so the order of the code is also the paint order. The panel reads the band counts that the
 * tile loop gathers, so it has to come after that loop.
 */
#include "services/plot/statistical/hexbin/bloom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/tint.h"
#include "services/plot/statistical/hexbin/bloom_field.h"
#include "services/plot/statistical/hexbin/common.h"

namespace tarn::hexbin::bloom {
namespace {

// Four stops make three ramp segments; the factor 3 and the index caps 3 and 2 in `band_colour`
// depend on this size.
constexpr std::array<std::uint32_t, 4> STOPS{0xf7d9e6, 0xec4899, 0xd6336c, 0xf4c430};
constexpr std::uint32_t PEAK_COLOUR = 0x3ec9b0;
// The tile loop's factor 11 and clamp to 10, the peak count read from index 10 and the panel text
// "BANDS 11" all go with this number and must change with it.
constexpr std::size_t BANDS = 11;
// The grid grows with the picture; beyond this many columns or rows a finer
// grid shows nothing more and would only cost time and memory.
constexpr std::uint64_t MAX_GRID = 2048;

}  // namespace

// Spreads bands 0 to 9 over the three segments between stops. Band 4 gives t = 4 / 9 * 3 = 1.33,
// so it is a third of the way from stop 1 to stop 2.
std::uint32_t band_colour(std::size_t band) {
    const double t = std::min(static_cast<double>(band) / 9.0, 1.0) * 3;
    const std::size_t whole = static_cast<std::size_t>(std::floor(t));
    const std::size_t i0 = std::min<std::size_t>(whole, 3);
    // At t = 3 both indices are 3 and the fraction is 0, so the last stop is used without reading
    // past the array.
    const std::size_t i1 = std::min<std::size_t>(whole, 2) + 1;
    const double f = std::clamp(t - static_cast<double>(i0), 0.0, 1.0);
    return tarn::common::tint(STOPS[i0], STOPS[i1], f);
}

namespace {

// Leaves the text element open: the caller appends the content and the closing tag.
void text_row(std::string& out, std::int32_t x, std::int32_t y) {
    out += "<text x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, y);
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\">";
}

}  // namespace

std::string render(const HexbinSpec& spec) {
    const std::size_t n = spec.point_count();
    // The median further down reads `nearest[n / 2]`, which needs at least one point.
    if (n == 0) return {};
    const std::int32_t left = 50;
    const std::int32_t top = 40;
    // The 200 pixels are 50 on the left and 150 on the right, where the panel goes. A 900 by 520
    // picture leaves a plot of 700 by 440.
    const std::int32_t plot_width = kit::wrap_sub(spec.width, 200);
    const std::int32_t plot_height = kit::wrap_sub(spec.height, 80);
    tarn::common::Frame f = tarn::common::Frame::begin(spec.title, spec.width, spec.height, left, top, plot_width,
                                                       plot_height, tarn::common::page_reserve(n, 20, 234000));
    // An alias of the frame's page, good only until the frame is moved into `finalize` at the end.
    std::string& out = f.page;
    tarn::common::svg_open_rescalable(out, spec.width, spec.height, left, top, plot_width, plot_height,
                                      kit::LAYOUT_PLOT);
    tarn::common::svg_title(out, spec.title, kit::wrap_add(left, plot_width / 2), 26);

    const double pw = plot_width;
    const double ph = plot_height;
    std::vector<common::Point> p(n);
    {
        const auto [xlo, xhi] = common::extent(spec.x, n);
        const auto [ylo, yhi] = common::extent(spec.y, n);
        // A margin of 5 % on each side keeps the outer points off the plot's edge. Values 0 to 10
        // give a window from -0.5 to 10.5, so on a 700 pixel plot x = 0 lands at 50 + 0.5 / 11 *
        // 700 = 81.8. The 1e-9 floors keep the divisors above zero when all values are equal.
        const double xm = std::max(xhi - xlo, 1e-9) * 0.05;
        const double ym = std::max(yhi - ylo, 1e-9) * 0.05;
        const double x0 = xlo - xm;
        const double y0 = ylo - ym;
        const double xs = std::max((xhi + xm) - x0, 1e-9);
        const double ys = std::max((yhi + ym) - y0, 1e-9);
        for (std::size_t i = 0; i < n; ++i) {
            // SVG's y grows downwards, so the data's y is subtracted from the bottom edge.
            p[i] = {50 + (spec.x[i] - x0) / xs * pw, (40 + ph) - (spec.y[i] - y0) / ys * ph};
        }
    }

    // Bandwidth from the upper median of the nearest-neighbour distances.
    std::vector<double> nearest = nearest_distances(p);
    std::sort(nearest.begin(), nearest.end());
    // The floor of 1 pixel keeps the bandwidth at 3.5 or more when most points coincide and the
    // median distance is 0.
    const double h = std::max(nearest[n / 2], 1.0) * 3.5;

    // About one tile per 8 pixels, at least 20: a width of 700 gives 87.5, rounded to 88 columns,
    // and a height of 440 gives 55 rows.
    const std::uint64_t gx = std::min(std::max<std::uint64_t>(kit::sat_u64(std::round(pw * 0.125)), 20), MAX_GRID);
    const std::uint64_t gy = std::min(std::max<std::uint64_t>(kit::sat_u64(std::round(ph * 0.125)), 20), MAX_GRID);
    const double cw = pw / static_cast<double>(gx);
    const double ch = ph / static_cast<double>(gy);

    std::vector<double> weights;
    // Values count as weights only when there is one for each point; otherwise the vector stays
    // empty, which `kernel_sums` reads as weight 1. The 0.1 floor lets points with zero or
    // negative values still add to the density.
    if (spec.values.size() >= n) {
        weights.resize(n);
        for (std::size_t j = 0; j < n; ++j) weights[j] = std::max(spec.values[j], 0.1);
    }
    // Twice the squared bandwidth, the divisor of a Gaussian exponent. With h = 21 it is 882, and
    // the kernel's cut-off at 5 s is then about 66 pixels. For a single point it overflows to
    // infinity, so each exponential is 1 and the field is flat.
    const double s = (h + h) * h;

    // Node (row, col) at (50 + col cw, 40 + row ch), rows outer.
    const std::size_t cols = gx + 1;
    std::vector<common::Point> nodes;
    nodes.reserve(static_cast<std::size_t>(cols * (gy + 1)));
    for (std::uint64_t row = 0; row <= gy; ++row) {
        for (std::uint64_t col = 0; col < cols; ++col) {
            nodes.emplace_back(50 + static_cast<double>(col) * cw, 40 + static_cast<double>(row) * ch);
        }
    }
    const std::vector<double> density = kernel_sums(p, weights, s, nodes);
    nodes = {};
    double peak = 0.0;
    for (double d : density) {
        if (d > peak) peak = d;
    }
    // Keeps the division by the peak defined when the density is 0 at all nodes.
    peak = std::max(peak, 1e-9);

    std::array<std::uint32_t, 10> colours{};
    for (std::size_t b = 0; b < 10; ++b) colours[b] = band_colour(b);
    std::array<std::uint64_t, BANDS> band_counts{};
    out += "<g>";
    for (std::uint64_t row = 0; row < gy; ++row) {
        for (std::uint64_t col = 0; col < gx; ++col) {
            // `density` follows the node order, rows outer, so adding `cols` steps to the node
            // directly below. The spare column and row keep `up[1]` and `down[1]` in range for the
            // last tiles.
            const double* up = &density[row * cols + col];
            const double* down = up + cols;
            const double v = (((up[1] + up[0]) + down[0]) + down[1]) * 0.25 / peak;
            // Tiles under 5 % of the peak are neither drawn nor counted, which is what makes the
            // coverage figure fall below 100.
            if (v < 0.05) continue;
            // The exponent below 1 lifts the lower densities into higher bands: v = 0.5 gives
            // 0.651 * 11 = 7.16, band 7. At v = 1 the result is 11, hence the clamp to 10.
            const std::int64_t raw = kit::sat_i64(std::floor(std::pow(std::min(v, 1.0), 0.62) * 11));
            const std::size_t band = static_cast<std::size_t>(std::clamp<std::int64_t>(raw, 0, 10));
            ++band_counts[band];
            // The test on `raw` also guards the lookup, as `colours` ends at index 9.
            const std::uint32_t colour = raw > 9 ? PEAK_COLOUR : colours[band];
            // The jitter depends only on the tile's place and the column count, so the same grid
            // is drawn the same way each time. The offsets 91 to 94 give x, y, width and height
            // separate draws.
            const std::uint64_t key = row * (gx + 7) + 13 * col;
            // Shifts the tile by at most 17 % of a cell either way; the sizes below vary between
            // 0.85 and 1.15 of a cell, but not under 1 pixel.
            const double x = 50 + static_cast<double>(col) * cw + (common::jitter_unit(key + 91) - 0.5) * cw * 0.34;
            const double y = 40 + static_cast<double>(row) * ch + (common::jitter_unit(key + 92) - 0.5) * ch * 0.34;
            const double tw = std::max(cw * ((common::jitter_unit(key + 93) - 0.5) * 0.3 + 1), 1.0);
            const double th = std::max(ch * ((common::jitter_unit(key + 94) - 0.5) * 0.3 + 1), 1.0);
            out += "<rect x=\"";
            kit::put_f2(out, x);
            out += "\" y=\"";
            kit::put_f2(out, y);
            out += "\" width=\"";
            kit::put_f2(out, tw);
            out += "\" height=\"";
            kit::put_f2(out, th);
            out += "\" fill=\"";
            kit::put_hex_color(out, colour);
            out += "\"/>";
        }
    }
    out += "</g>";

    // The same weights and divisor as the tiles, but not divided by the peak. Each sum includes
    // the point's own weight, so an isolated point of weight 1 shows 1.00.
    const std::vector<double> seed_density = kernel_sums(p, weights, s, p);
    out += "<g>";
    // `p` was never reordered, only `nearest` was sorted, so the index is the point's place in the
    // request.
    for (std::size_t i = 0; i < n; ++i) {
        out += "<circle data-idx=\"";
        kit::put_uint(out, i);
        out += "\" data-y=\"";
        kit::put_f2(out, seed_density[i]);
        out += "\" cx=\"";
        kit::put_f2(out, p[i].first);
        out += "\" cy=\"";
        kit::put_f2(out, p[i].second);
        out += "\" r=\"1.6\" fill=\"#1a202c\" stroke=\"#fff\" stroke-width=\"0.5\" fill-opacity=\"0.75\"/>";
    }
    out += "</g>";

    std::uint64_t painted = 0;
    for (std::uint64_t c : band_counts) painted += c;
    // Painted tiles as a share of the whole grid: 1210 of 88 * 55 = 4840 gives 25.0.
    const double coverage =
        static_cast<double>(painted) / static_cast<double>(std::max<std::uint64_t>(gx * gy, 1)) * 100;
    const std::int32_t panel_x = kit::wrap_add(kit::wrap_add(50, plot_width), 14);
    out += "<text x=\"";
    kit::put_int(out, panel_x);
    out +=
        "\" y=\"48\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" fill=\"#6b7280\" "
        "letter-spacing=\"0.6\">DENSITY BLOOM</text>";
    text_row(out, panel_x, 66);
    out += "SEEDS ";
    kit::put_uint(out, n);
    out += "</text>";
    text_row(out, panel_x, 84);
    out += "BANDS 11</text>";
    text_row(out, panel_x, 102);
    out += "PEAK CELLS ";
    kit::put_uint(out, band_counts[10]);
    out += "</text>";
    text_row(out, panel_x, 120);
    out += "COVERAGE ";
    kit::put_f1(out, coverage);
    out += "%</text>";
    text_row(out, panel_x, 138);
    out += "BANDWIDTH ";
    // One point has no neighbour, so no bounded bandwidth: its figure of 155
    // digits is written short, inside the panel.
    kit::put_f1_or_compact(out, h);
    out += "px</text>";
    return common::finalize(std::move(f), spec.hover);
}

}  // namespace tarn::hexbin::bloom
