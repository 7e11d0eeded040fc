/*
 * Draws bars along a spiral that starts at a small hub and moves outward a little with each bar,
 * encoding every value twice, as bar length and as colour. `render` first derives the value range
 * and geometry, then appends the SVG from back to front: spokes, guide line, bars, hub, turn names
 * and two legends. The legends reuse the bars' own length formula and colour midpoint, so a change
 * to either must be made in both places.
 */
#include "services/plot/statistical/bar/spiral_common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/radial_frame.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bar::spiral_common {
namespace {

using radial_frame::put_point;
using std::numbers::pi;

// Counted in bytes, so a name with accented letters keeps fewer than ten characters.
constexpr std::size_t TURN_LABEL_BYTES = 10;
// Starts with a space so that it can follow another attribute directly; `text_head` writes only
// the position, so each caller appends this itself.
constexpr std::string_view FONT = " font-family=\"-apple-system,Arial,sans-serif\"";

std::uint32_t channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xff; }

// Averages each channel separately, rounding down: 0x00 and 0xff give 0x7f. The sum is halved
// before the shift, so it never carries into the next channel.
std::uint32_t mid_colour(std::uint32_t low, std::uint32_t high) {
    std::uint32_t mid = 0;
    for (const int shift : {16, 8, 0}) mid |= ((channel(low, shift) + channel(high, shift)) / 2) << shift;
    return mid;
}

std::uint32_t blend(std::uint32_t from, std::uint32_t to, double f) {
    std::uint32_t out = 0;
    for (const int shift : {16, 8, 0}) {
        // Doubles, because a channel that falls from `from` to `to` needs a negative difference,
        // which would wrap in unsigned arithmetic.
        const double a = channel(from, shift);
        const double b = channel(to, shift);
        out |= std::uint32_t{kit::sat_u8(a + (b - a) * f)} << shift;
    }
    return out;
}

// A text element's head with the font; the caller adds the rest.
void text_head(std::string& svg, double x, double y) {
    svg += "<text";
    common::attr_f2(svg, "x", x);
    common::attr_f2(svg, "y", y);
}

}  // namespace

// Two straight blends that meet at the midpoint: t = 0.5 gives exactly `mid`, and t = 0.75 lies
// halfway between `mid` and `high`.
std::uint32_t ramp(std::uint32_t low, std::uint32_t high, double t) {
    const std::uint32_t mid = mid_colour(low, high);
    if (t <= 0.5) return blend(low, mid, 2 * t);
    return blend(mid, high, 2 * (t - 0.5));
}

std::string render(const BarSpec& spec) {
    const std::size_t n = radial_frame::bar_count(spec);
    // Returns before the page is opened. Past this point n is at least 1, so the divisions by n
    // are sound.
    if (n == 0) return {};

    double vmin = std::numeric_limits<double>::infinity();
    double vmax = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        if (std::isnan(v)) continue;
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
    }
    // The floor keeps the later division defined when all values are equal; every t is then 0,
    // giving the shortest bar in the low colour.
    const double span = std::fmax(vmax - vmin, 1e-9);
    // Aims at about 3.2 turns, within 12 to 48 bars per turn: 100 bars give ceil(31.25) = 32,
    // while 20 bars give 7, raised to 12. Above 153 bars the cap holds and the number of turns
    // grows instead.
    const std::size_t per_turn =
        static_cast<std::size_t>(std::clamp(std::ceil(static_cast<double>(n) / 3.2), 12.0, 48.0));
    const std::size_t spokes = std::min<std::size_t>(per_turn / 2, 16);
    const double step = 2 * pi / static_cast<double>(per_turn);
    const double cx = spec.width * 0.5;
    const double cy = spec.height * 0.5 + 20;
    const double r_outer = std::min(spec.width, spec.height) * 0.42;
    const double r0 = 0.06 * r_outer;
    const double band = 0.28 * (r_outer - r0);
    // Taking `band` off first keeps even a full-length last bar inside `r_outer`. On an 800 x 500
    // page, r_outer is 210, r0 12.6 and band 55.27, so 100 bars get a pitch of about 1.42.
    const double pitch = (r_outer - r0 - band) / static_cast<double>(n);
    const std::uint32_t low = spec.color_low;
    const std::uint32_t high = spec.color_high;

    std::string svg = radial_frame::open(spec, common::page_reserve(n, 220, 8192), 24);

    svg += "<g stroke=\"#e2e8f0\" stroke-width=\"0.6\">";
    for (std::size_t k = 0; k < spokes; ++k) {
        const double alpha = static_cast<double>(k) * 2 * pi / static_cast<double>(spokes) - pi / 2;
        svg += "<line";
        common::attr_f2(svg, "x1", cx + r0 * std::cos(alpha));
        common::attr_f2(svg, "y1", cy + r0 * std::sin(alpha));
        common::attr_f2(svg, "x2", cx + r_outer * std::cos(alpha));
        common::attr_f2(svg, "y2", cy + r_outer * std::sin(alpha));
        svg += "/>";
    }
    svg += "</g>";

    // Bar 0 points straight up, and since SVG's y axis runs downward, growing angles go clockwise.
    // The angle isn't wrapped after a full turn.
    const auto angle = [&](std::size_t i) { return step * static_cast<double>(i) - pi / 2; };
    // The radius grows with each bar, not once per turn, which is what makes a spiral instead of
    // rings.
    const auto track = [&](std::size_t i) { return pitch * static_cast<double>(i) + r0; };

    svg += "<path fill=\"none\" stroke=\"#cbd5e1\" stroke-width=\"1\" stroke-dasharray=\"1,3\" d=\"";
    for (std::size_t i = 0; i < n; ++i) {
        svg += i == 0 ? "M" : " L";
        put_point(svg, cx + track(i) * std::cos(angle(i)), cy + track(i) * std::sin(angle(i)));
    }
    svg += "\"/>";

    // The name of each turn's first bar, written over the hub (the first
    // turn's lies on it).
    std::string turns;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        const double theta = angle(i);
        const double ri = track(i);
        const double t = (v - vmin) / span;
        // Length runs from 2 px at the minimum, so that bar stays visible, to the full `band` at
        // the maximum.
        const double ro = ri + ((band - 2) * t + 2);
        // Half a step back centres the bar on its angle; its far edge is the next bar's near edge,
        // so neighbours touch.
        const double a = theta - step / 2;
        const double b = a + step;
        const std::uint32_t colour = ramp(low, high, t);
        svg += "<path";
        common::attr_index(svg, "data-idx", i);
        common::attr_f2(svg, "data-v", v);
        common::attr_text(svg, "data-lbl", spec.labels[i]);
        svg += " d=\"M";
        // Corners go inner, outer, outer, inner; another order would make the outline cross
        // itself. The sides are straight lines, not arcs.
        put_point(svg, cx + ri * std::cos(a), cy + ri * std::sin(a));
        svg += " L";
        put_point(svg, cx + ro * std::cos(a), cy + ro * std::sin(a));
        svg += " L";
        put_point(svg, cx + ro * std::cos(b), cy + ro * std::sin(b));
        svg += " L";
        put_point(svg, cx + ri * std::cos(b), cy + ri * std::sin(b));
        svg += " Z\"";
        common::attr_color(svg, "fill", colour);
        // A long bar can reach into the next turn's track, so the fill is translucent and
        // multiplied to keep both bars readable.
        svg += " fill-opacity=\"0.74\" style=\"mix-blend-mode:multiply\"/>";
        // The thin outline: only its starting corner, so it draws nothing.
        svg += "<path fill=\"none\"";
        common::attr_color(svg, "stroke", colour);
        svg += " stroke-width=\"0.4\" stroke-opacity=\"0.5\" d=\"M";
        put_point(svg, cx + ri * std::cos(a), cy + ri * std::sin(a));
        svg += "\"/>";
        if (i % per_turn == 0) {
            // The name sits 8 px inward from its bar's inner end; the 3 px added to y lowers the
            // baseline to centre the small text roughly on that point.
            const double rl = ri - 8;
            text_head(turns, cx + rl * std::cos(theta), cy + rl * std::sin(theta) + 3);
            turns += " text-anchor=\"middle\"";
            turns += FONT;
            turns += " font-size=\"7.5\" fill=\"#475569\"";
            // Bars of the turn before that reach up to the name run under
            // it: it stands on a halo of the ground there.
            bool on_bar = false;
            if (i >= per_turn) {
                // Checks the bar one turn earlier and its two neighbours. With 32 per turn, i = 64
                // checks 31 to 33, but i = 32 checks only 0 and 1, since going one lower would
                // wrap the unsigned index. The upper end stays below i because a turn has at least
                // 12 bars.
                for (std::size_t j = i - per_turn - (i > per_turn ? 1 : 0); j <= i - per_turn + 1; ++j) {
                    const double tj = (spec.values[j] - vmin) / span;
                    // Repeats the outer radius formula of the bars and allows 6 px for the text.
                    // In the example above, bar 32 has rl near 50.1, so a full-length bar 0,
                    // reaching 67.9, triggers the halo, and a shortest one, reaching 14.6,
                    // doesn't.
                    on_bar = on_bar || track(j) + ((band - 2) * tj + 2) > rl - 6;
                }
            }
            if (on_bar) kit::put_text_halo(turns, 0xffffff);
            turns += '>';
            // Cut before escaping, so the cut can't split an entity.
            kit::escape_xml(turns, kit::utf8_cut(spec.labels[i], TURN_LABEL_BYTES));
            turns += "</text>";
        }
    }

    // Comes after the bars so that it covers whatever they draw over the centre, and before the
    // names so that they stay on top.
    svg += "<circle";
    common::attr_f2(svg, "cx", cx);
    common::attr_f2(svg, "cy", cy);
    common::attr_f2(svg, "r", r0);
    svg += " fill=\"#f1f5f9\" stroke=\"#cbd5e1\" stroke-width=\"1\"/>";
    svg += turns;

    const double ly = spec.height - 46.0;
    text_head(svg, 20, ly - 10);
    svg += FONT;
    svg += " font-size=\"8\" font-weight=\"700\" fill=\"#475569\">LONGUEUR = VALEUR</text>";
    for (int k = 0; k <= 2; ++k) {
        const double f = k * 0.5;
        const double x1 = 20 + 66.0 * k;
        svg += "<line";
        common::attr_f2(svg, "x1", x1);
        common::attr_f2(svg, "y1", ly);
        // The same length formula as the bars, sampled at the minimum, middle and maximum; values
        // from 10 to 50 are labelled 10, 30 and 50.
        common::attr_f2(svg, "x2", x1 + (band - 2) * f + 2);
        common::attr_f2(svg, "y2", ly);
        svg += " stroke=\"#94a3b8\" stroke-width=\"4\"/>";
        text_head(svg, x1, ly + 14);
        svg += FONT;
        svg += " font-size=\"7\" fill=\"#64748b\">";
        kit::put_fixed0(svg, vmin + f * span);
        svg += "</text>";
    }

    const double gx = spec.width - 150.0;
    text_head(svg, gx, ly - 10);
    svg += FONT;
    svg += " font-size=\"8\" font-weight=\"700\" fill=\"#475569\">COULEUR = VALEUR</text>";
    svg += "<defs><linearGradient id=\"twSpiralGrad\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\">";
    // Sharing `mid_colour` with `ramp` makes the strip show the colours the bars really get.
    const std::uint32_t stops[] = {low, mid_colour(low, high), high};
    const std::string_view offsets[] = {"0%", "50%", "100%"};
    for (int k = 0; k < 3; ++k) {
        svg += "<stop offset=\"";
        svg += offsets[k];
        svg += '"';
        common::attr_color(svg, "stop-color", stops[k]);
        svg += "/>";
    }
    svg += "</linearGradient></defs><rect";
    common::attr_f2(svg, "x", gx);
    common::attr_f2(svg, "y", ly - 6);
    svg += " width=\"120\" height=\"7\" fill=\"url(#twSpiralGrad)\" rx=\"2\"/>";
    text_head(svg, gx, ly + 14);
    svg += FONT;
    svg += " font-size=\"7\" fill=\"#64748b\">";
    kit::put_fixed0(svg, vmin);
    svg += "</text>";
    // Anchored at its end, 120 px along, so the maximum lines up with the strip's right edge; this
    // offset must follow the strip's width.
    text_head(svg, gx + 120, ly + 14);
    svg += " text-anchor=\"end\"";
    svg += FONT;
    svg += " font-size=\"7\" fill=\"#64748b\">";
    kit::put_fixed0(svg, vmax);
    svg += "</text>";

    return radial_frame::close(spec, svg, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::spiral_common
