/*
 * Turns numbers and names into the pieces a heatmap picture is built from: fill colours, pixel
 * edges, value ranges and escaped SVG text. cell_color is the one entry to the colour code; it may
 * first snap the position to a level, then hands it to a palette, a named scale or one of the
 * local interpolations. The functions share no mutable state, and those that write SVG append to
 * the caller's string, so the order of calls is the order in the markup.
 */
#include "services/plot/statistical/heatmap/common.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/colorscale.h"

namespace tarn::heatmap {
namespace {

constexpr std::array<std::uint32_t, 5> VIRIDIS_STOPS = {0x440154, 0x3b528b, 0x21908c, 0x5dc863, 0xfde725};

double channel(std::uint32_t rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xff); }

std::uint32_t assemble(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

// Nearest integer, halves away from zero, negative results 0.
std::uint32_t rounded_channel(double v) { return kit::sat_u8(std::round(v)); }

// The five stops bound four equal segments: t = 0.5 gives s = 2, so i = 2, f = 0 and the middle
// stop itself. At t = 1, i is 4 and f is 0; capping i at 3 before adding 1 keeps the upper index
// inside the array.
std::uint32_t viridis(double t) {
    const double s = std::min(std::max(t, 0.0), 1.0) * 4.0;
    const auto i = static_cast<std::size_t>(std::floor(s));
    const double f = s - static_cast<double>(i);
    const std::uint32_t c0 = VIRIDIS_STOPS[i];
    const std::uint32_t c1 = VIRIDIS_STOPS[std::min<std::size_t>(i, 3) + 1];
    std::uint32_t out[3];
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        out[k] = rounded_channel((channel(c1, shift) - channel(c0, shift)) * f + channel(c0, shift));
    }
    return assemble(out[0], out[1], out[2]);
}

// Both halves meet at color_mid, as f is 1 at t = 0.5 from below and starts at 0 above it. For t =
// 0.75, f = 0.5, halfway from color_mid to color_high.
std::uint32_t ramp(const HeatmapSpec& spec, double t) {
    const bool lower = t <= 0.5;
    const std::uint32_t c0 = lower ? spec.color_low : spec.color_mid;
    const std::uint32_t c1 = lower ? spec.color_mid : spec.color_high;
    const double f = lower ? 2.0 * t : 2.0 * (t - 0.5);
    std::uint32_t out[3];
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        out[k] = kit::sat_u8((channel(c1, shift) - channel(c0, shift)) * f + channel(c0, shift));
    }
    return assemble(out[0], out[1], out[2]);
}

}  // namespace

bool HeatmapSpec::matrix_usable() const {
    const std::size_t r = rows();
    const std::size_t c = cols();
    // The saturating product cannot wrap to a small number and let a short array pass. Renderers
    // index values by row and column on the strength of this test. Surplus values are accepted.
    return r >= 1 && c >= 1 && values.size() >= kit::sat_mul_u64(r, c);
}

std::span<const std::uint32_t> default_palette() { return chart_input::DEFAULT_PALETTE; }

std::uint32_t cell_color(const HeatmapSpec& spec, double t) {
    if (spec.bins > 0) {
        // At least two levels, so the divisor m - 1 below is never zero.
        const std::size_t m = std::max<std::size_t>(spec.bins, 2);
        // With 4 levels, t = 0.6 gives level 2, which is palette entry 2 or position 2/3 on a
        // scale. t = 1 gives 4, one past the last level, hence the caps below.
        const double level = std::floor(t * static_cast<double>(m));
        if (!spec.palette.empty()) {
            const std::size_t k = std::min<std::size_t>(kit::sat_u64(level), m - 1);
            // A palette shorter than the level count repeats from its start.
            return spec.palette[k % spec.palette.size()];
        }
        const double top = static_cast<double>(m - 1);
        // The self-comparison is true only for NaN, which takes the top level.
        t = (level != level ? top : std::min(level, top)) / top;
    }
    if (!spec.colorscale.empty()) return common::colorscale_color(spec.colorscale, t);
    if (spec.viridis) return viridis(t);
    if (spec.diverging) return common::colorscale_color("rdbu_r", t);
    return ramp(spec, t);
}

std::vector<std::int32_t> cumulative(std::span<const double> weights, std::size_t n, std::int32_t span) {
    std::vector<std::int32_t> out(n + 1, 0);
    n = std::min(n, weights.size());
    auto counted = [&](std::size_t i) {
        const double w = weights[i];
        return std::isfinite(w) && w > 0 ? w : 0.0;
    };
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) total += counted(i);
    // Keeps the division defined when no weight counts; every edge is then 0.
    const double d = std::max(total, 1e-12);
    double running = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        running += counted(k - 1);
        // Rounding the running sum, not each width, stops errors adding up: three equal weights
        // over 100 give 0, 33, 67, 100.
        out[k] = kit::sat_i32(std::round(running / d * static_cast<double>(span)));
    }
    return out;
}

ValueRange finite_range(std::span<const double> values, std::size_t count) {
    count = std::min(count, values.size());
    double lo = 0;
    double hi = 0;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        // Seeding from the first finite value keeps the initial 0 out of the result, so -5 and -3
        // give -5 to -3.
        if (!any) {
            lo = hi = v;
            any = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return any ? ValueRange{lo, hi} : ValueRange{0.0, 1.0};
}

void put_cut_label(std::string& out, std::string_view label, std::size_t max_bytes) {
    // Cutting before escaping means the limit counts the name's own bytes and no entity is split.
    kit::escape_xml(out, kit::utf8_cut(label, max_bytes));
}

void put_cell_names(std::string& out, std::string_view row, std::string_view column) {
    out += " data-r=\"";
    kit::escape_xml(out, row);
    out += "\" data-c=\"";
    kit::escape_xml(out, column);
    out += '"';
}

double name_width(std::string_view label) {
    constexpr std::size_t drawn = 14;
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < label.size() && n < drawn) {
        kit::utf8_decode_next(label, pos);
        ++n;
    }
    return 5.3 * static_cast<double>(n);
}

std::string ink_on(std::uint32_t rgb) {
    std::string out;
    kit::put_hex_color(out, kit::ink_on_fill(rgb, 0xf9fafb));
    return out;
}

std::string hover_data(std::span<const hover::HoverSlot> slots) {
    if (slots.empty()) return "[]";
    return hover::slots_to_json(std::vector<hover::HoverSlot>(slots.begin(), slots.end()));
}

void open_picture(std::string& svg, std::int32_t width, std::int32_t height) {
    svg += R"(<svg xmlns="http://www.w3.org/2000/svg" role="group" width=")";
    kit::put_int(svg, width);
    svg += R"(" height=")";
    kit::put_int(svg, height);
    svg += R"(" viewBox="0 0 )";
    kit::put_int(svg, width);
    svg += ' ';
    kit::put_int(svg, height);
    svg += '"';
    // Must come before the closing bracket, since it adds to the still open svg tag. The caller
    // writes the closing tag.
    kit::put_layout(svg, kit::LAYOUT_CELLS);
    svg += R"(><rect width="100%" height="100%" fill="#f8f9fa"/>)";
}

ValueRange plain_range(std::span<const double> values) {
    ValueRange r{values[0], values[0]};
    for (double v : values) {
        // The running value stands first because std::min returns its first argument when a
        // comparison with NaN fails. Infinities do count here, unlike in finite_range.
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    return r;
}

}  // namespace tarn::heatmap
