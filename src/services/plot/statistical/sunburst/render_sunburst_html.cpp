/*
 * Draws the ring layout as one SVG picture, or hands it to the script-drawn page for Zoomable. The
 * layout comes first, and without one the output stays empty. Nodes are then drawn in
 * breadth-first order, each as a path followed by its label. The paint step returns the colour the
 * slice shows on white, and the label takes its ink from that, so paint must come before label.
 * The centre is added last, the picture is closed and the page is built around it.
 */
#include "services/plot/statistical/sunburst/render_sunburst_html.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/icicle/common.h"
#include "services/plot/statistical/sunburst/common.h"
#include "services/plot/statistical/sunburst/zoomable.h"

namespace tarn::sunburst {

namespace {

using common::Prepared;

// Opacity (or, for outlined, stroke width) texts of depths 0, 1, 2 and 3+.
using DepthTexts = std::array<std::string_view, 4>;
constexpr DepthTexts BASIC_OPACITY{"0.92", "0.76", "0.66", "0.56"};
constexpr DepthTexts DONUT_OPACITY{"0.92", "0.78", "0.68", "0.58"};
constexpr DepthTexts OUTLINED_WIDTH{"3", "2.4", "1.8", "1.4"};
constexpr DepthTexts GAPPED_OPACITY{"0.95", "0.82", "0.72", "0.62"};

// Depths past 3 share the last text: a Basic slice at depth 5 gets 0.56.
std::string_view by_depth(const DepthTexts& texts, std::uint32_t d) { return texts[std::min<std::uint32_t>(d, 3)]; }

// Radii are worked out in 64 bits so that ring width times depth does not overflow, and are
// clamped only when passed on.
std::int32_t narrow(std::int64_t v) { return kit::clamp_i32(v); }

// The paint after the path data, built in a local buffer and appended once.
// Gives what the slice shows over the white card.
std::uint32_t paint_tail(std::string& svg, SunburstVariant::Code variant, std::uint32_t colour, std::uint32_t d) {
    using tarn::common::put;
    char buf[160 + kit::F2_BYTES];
    char* at = buf;
    char hex[6];
    // Writes six digits without a terminator, hence the explicit length of the view below.
    icicle::common::put_hex6(hex, colour);
    const std::string_view rgb(hex, 6);
    if (variant == SunburstVariant::Outlined) {
        // The leading quote closes the path data attribute that the caller left open; the other
        // paint branch begins the same way.
        at = put(at, R"(" fill="#ffffff" fill-opacity="0.6" stroke="#)");
        at = put(at, rgb);
        at = put(at, R"(" stroke-width=")");
        at = put(at, by_depth(OUTLINED_WIDTH, d));
        at = put(at, R"(" stroke-linejoin="round"/>)");
        svg.append(buf, static_cast<std::size_t>(at - buf));
        // White at 0.6 over a white card is still white, so the label is inked for white and not
        // for the stroke colour.
        return 0xffffff;
    }
    at = put(at, R"(" fill="#)");
    at = put(at, rgb);
    at = put(at, R"(" opacity=")");
    const char* opacity_at = at;
    switch (variant) {
    case SunburstVariant::Donut: at = put(at, by_depth(DONUT_OPACITY, d)); break;
    case SunburstVariant::Gapped: at = put(at, by_depth(GAPPED_OPACITY, d)); break;
    // Falls by 0.18 a level from 1.0 and stops at 0.25: depth 4 gives 0.28, and depth 5 would give
    // 0.10 but is held at 0.25.
    case SunburstVariant::DepthFade: at = kit::write_f2(at, std::max(1.0 - 0.18 * d, 0.25)); break;
    // The same scheme from 0.95 in steps of 0.16, so depth 4 gives 0.31 and depth 5 is held at
    // 0.25.
    case SunburstVariant::Mono: at = kit::write_f2(at, std::max(0.95 - 0.16 * d, 0.25)); break;
    default: at = put(at, by_depth(BASIC_OPACITY, d)); break;
    }
    // The opacity as written, read back.
    double opacity = 1.0;
    // Must run before more text is added, while the end pointer still marks the end of the number.
    // Fixed texts and computed opacities are read the same way, so the returned colour matches the
    // markup.
    std::from_chars(opacity_at, at, opacity);
    switch (variant) {
    // Gapped slices are already parted by the space cut from their edges and get no white stroke.
    case SunburstVariant::Gapped: at = put(at, R"("/>)"); break;
    case SunburstVariant::Donut: at = put(at, R"(" stroke="#fff" stroke-width="1"/>)"); break;
    default: at = put(at, R"(" stroke="#fff" stroke-width="0.8"/>)"); break;
    }
    svg.append(buf, static_cast<std::size_t>(at - buf));
    return kit::blend_colour(colour, opacity, 0xffffff);
}

void donut_centre(std::string& svg, const Prepared& p) {
    svg += R"(<circle cx=")";
    kit::put_int(svg, p.cx);
    svg += R"(" cy=")";
    kit::put_int(svg, p.cy);
    svg += R"(" r=")";
    kit::put_int(svg, static_cast<std::int64_t>(p.r_hole) - 1);
    svg += R"~(" fill="none" stroke="rgba(255,255,255,0.18)" stroke-width="1"/><text x=")~";
    kit::put_int(svg, p.cx);
    svg += R"(" y=")";
    kit::put_int(svg, static_cast<std::int64_t>(p.cy) - 4);
    svg += R"(" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size="10" fill="#64748b">)"
           R"(TOTAL</text><text x=")";
    kit::put_int(svg, p.cx);
    svg += R"(" y=")";
    kit::put_int(svg, static_cast<std::int64_t>(p.cy) + 12);
    svg += R"(" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size="15" font-weight="700" )"
           R"(fill="#1a202c">)";
    // The unit is chosen on the unrounded total, and the number is divided to match: 2,500 is
    // shown as 2.5 with a k.
    if (p.total >= 1'000'000) {
        kit::put_f2(svg, p.total / 1'000'000);
        svg += 'M';
    } else if (p.total >= 1'000) {
        kit::put_f2(svg, p.total / 1'000);
        svg += 'k';
    } else {
        kit::put_f2(svg, p.total);
    }
    svg += "</text>";
}

}  // namespace

// Clears the output before anything can return, so a request without a hierarchy leaves an empty
// string and not the text of an earlier page.
void render_sunburst_html(std::string& out, const SunburstSpec& spec) {
    out.clear();
    const SunburstVariant::Code v = spec.variant;
    // The ratio sets the hole and thereby the room left for rings: at size 672 it is about 134
    // pixels for Donut and 60 for the others.
    const std::optional<Prepared> prepared = common::prepare_with_hole(spec, v == SunburstVariant::Donut ? 0.2 : 0.09);
    if (!prepared) return;
    const Prepared& p = *prepared;
    if (v == SunburstVariant::Zoomable) {
        zoomable::render(out, spec, p);
        return;
    }

    std::string svg;
    svg.reserve(p.count * 320 + (v == SunburstVariant::Donut ? 2048 : 1536));
    common::open_svg(svg, spec);
    const bool gapped = v == SunburstVariant::Gapped;
    const std::int64_t hole = p.r_hole, rw = p.ring_width, outer = p.r_max;
    for (std::size_t i : p.order) {
        const auto [a0, a1] = p.angles[i];
        // Gapped slices lose 0.036 radians below, so the limit of 0.045 leaves at least 0.009 and
        // the end angle stays after the start.
        if (a1 - a0 < (gapped ? 0.045 : 1e-4)) continue;
        const std::uint32_t d = p.depth[i];
        const std::int64_t base = hole + rw * d;
        // One pixel is left free between rings: with a hole of 60 and rings of 83, depth 1 runs
        // from 143 to 225 and depth 2 starts at 226.
        std::int64_t r_in = base, r_out = std::min(outer, base + rw - 1);
        double s0 = a0, s1 = a1;
        if (gapped) {
            s0 += 0.018;
            s1 -= 0.018;
            r_in = base + 1;
            // Takes a pixel off each side, 144 to 224 in the same example. The lower bound keeps
            // the slice at least one pixel thick where the ring itself is too thin for that.
            r_out = std::max(std::min(outer, base + rw - 1) - 1, base + 2);
        }
        // Branches past the end of the palette start over: with 20 colours, branch 21 gets colour
        // 1. The layout never leaves the palette empty, so the modulo is defined.
        const std::uint32_t colour =
            v == SunburstVariant::Mono ? p.palette[0] : p.palette[p.branch[i] % p.palette.size()];
        svg += "<path";
        common::slice_data_attrs(svg, p, i);
        svg += R"( d=")";
        common::arc_path(svg, p.cx, p.cy, narrow(r_in), narrow(r_out), s0, s1);
        const std::uint32_t shown = paint_tail(svg, v, colour, d);
        const bool light = v == SunburstVariant::Outlined ? false : (v == SunburstVariant::DepthFade ? d == 0 : true);
        // The label measures the node's full span from the layout, not the narrowed angles of a
        // gapped slice.
        common::label_arc(svg, p, i, light, shown);
    }
    if (v == SunburstVariant::Donut) {
        donut_centre(svg, p);
    } else {
        svg += R"(<circle cx=")";
        kit::put_int(svg, p.cx);
        svg += R"(" cy=")";
        kit::put_int(svg, p.cy);
        svg += R"(" r=")";
        kit::put_int(svg, hole - 1);
        svg += R"(" fill="none"/>)";
    }
    svg += "</svg>";
    common::rings_page(out, spec.title, svg, spec.hover);
}

}  // namespace tarn::sunburst
